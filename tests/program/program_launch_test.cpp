// The real program started on a prepared program folder, the way a user starts it from a shell:
// with the program and the folder named relative to the working folder, or absolutely.
#include "core/computer_setup.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/widget_kit_ui.h"
#include "platform/program_files.h"
#include "program/startup.h"
#include "security/config_files.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace pw {
namespace {

constexpr char kComputer[] = "LAUNCHPC";

class ProgramLaunchTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        if (QString(QStringLiteral(PW_PROGRAM)).isEmpty()) {
            GTEST_SKIP() << "this build has no program";
        }
        StartProgramFolder(QStringLiteral("data"));
        ConfigRecord rec;
        rec.MgmtAllowed = -1;
        ASSERT_TRUE(SaveHostConfig(rec));
        ASSERT_TRUE(
            WriteEmployeeSlot(1, test::EmployeeBuilder().Name("Ada", "", "Lovelace").Build()));
        for (int n = 2; n <= kMaxEmployees; ++n) {
            ASSERT_TRUE(WriteEmployeeSlot(n, EmployeeRecord{}));
        }
        // The font question is this computer's own business, not the start's.
        ASSERT_TRUE(QDir().mkpath(DataPath + QLatin1String(kPersonalFolder) + QLatin1Char('/') +
                                  QLatin1String(kComputer) + QLatin1Char('/') +
                                  QLatin1String(kFontCheckMarker)));
        // The program under the host build's name, its modules beside it.
        ASSERT_TRUE(QDir().mkpath(dir_.path() + QStringLiteral("/bin")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PW_PROGRAM), Bin(QStringLiteral("Punchwell"))));
        const QDir modules(QStringLiteral(PW_MODULE_DIR));
        for (const QString& module :
             modules.entryList({QStringLiteral("libpunchwell_*.so")}, QDir::Files)) {
            ASSERT_TRUE(QFile::copy(modules.filePath(module), Bin(module)));
        }
        ASSERT_TRUE(QDir().mkpath(dir_.path() + QStringLiteral("/home")));
        ASSERT_TRUE(QDir().mkpath(dir_.path() + QStringLiteral("/runtime")));
        QFile::setPermissions(
            dir_.path() + QStringLiteral("/runtime"),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString Bin(const QString& name) const { return dir_.path() + QStringLiteral("/bin/") + name; }

    struct Run {
        bool finished = false;
        int exitCode = -1;
        QString out;
        QString err;
    };

    // Starts `program` on `folder` in the test's folder and lets it leave once its main window
    // is on the screen. A program that waits on a question does not finish.
    Run Start(const QString& program, const QString& folder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PUNCHWELL_START_PROBE"), QStringLiteral("0"));
        env.insert(QStringLiteral("COMPUTERNAME"), QLatin1String(kComputer));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path() + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path() + QStringLiteral("/runtime"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir_.path());
        process.start(program, {folder});
        Run run;
        run.finished = process.waitForFinished(120000);
        if (!run.finished) {
            process.kill();
            process.waitForFinished();
        }
        run.exitCode = process.exitCode();
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }
};

TEST_F(ProgramLaunchTest, StartsOnItsFolderNamedRelativelyOrAbsolutely) {
    const QString data = dir_.path() + QStringLiteral("/data");
    const struct {
        QString program;
        QString folder;
    } cases[] = {
        {QStringLiteral("bin/Punchwell"), QStringLiteral("data")},
        {QStringLiteral("./bin/../bin/Punchwell"), QStringLiteral("./data/")},
        {Bin(QStringLiteral("Punchwell")), data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.program + QLatin1Char(' ') + c.folder).toStdString());
        const Run run = Start(c.program, c.folder);
        ASSERT_TRUE(run.finished) << "waits: " << run.out.toStdString() << run.err.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QLatin1String("start-probe shown"))) << run.out.toStdString();
        // The folder it was given, not one of that name inside it.
        EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/data")));
        EXPECT_TRUE(QFileInfo::exists(data + QLatin1Char('/') +
                                      ExecutableFileName(QLatin1String(kWorkstationProgramFile))));
    }
}

// The font check of the start takes the program font's family as the font set's worker found it
// while the window was made: where the program's font or its metric twin is installed, the start
// asks nothing and the window shows.
TEST_F(ProgramLaunchTest, StartsWithoutTheFontQuestionWhereTheProgramFontIsInstalled) {
    const QString family = QFontInfo(ProgramFont(8.25)).family().toUpper();
    if (family != QLatin1String("ARIAL") && family != QLatin1String("LIBERATION SANS")) {
        GTEST_SKIP() << "neither Arial nor Liberation Sans is installed here";
    }
    ASSERT_TRUE(QDir(DataPath + QLatin1String(kPersonalFolder) + QLatin1Char('/') +
                     QLatin1String(kComputer) + QLatin1Char('/') + QLatin1String(kFontCheckMarker))
                    .removeRecursively());
    const Run run = Start(QStringLiteral("bin/Punchwell"), QStringLiteral("data"));
    ASSERT_TRUE(run.finished) << "waits: " << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("start-probe shown"))) << run.out.toStdString();
}

}  // namespace
}  // namespace pw
