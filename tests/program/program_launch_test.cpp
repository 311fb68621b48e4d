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
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        bool crashed = false;  // ended by a signal (an abort), its exit code meaningless
        int exitCode = -1;
        QString out;
        QString err;
    };

    // Starts `program` on `folder` in the test's folder and lets it leave once its main window
    // is on the screen. A program that waits on a question does not finish.
    Run Start(const QString& program, const QString& folder, int closeAfterMs = 0) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (closeAfterMs > 0) {
            // A message the start shows is answered as its default answer would be.
            env.insert(QStringLiteral("PUNCHWELL_CLOSE_AFTER_MS"), QString::number(closeAfterMs));
        }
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
        run.crashed = process.exitStatus() == QProcess::CrashExit;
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
        // Each workstation runs its own installed program: none is put into the shared folder.
        EXPECT_FALSE(QFileInfo::exists(data + QLatin1Char('/') +
                                       ExecutableFileName(QLatin1String(kWorkstationProgramFile))));
    }
}

// What the program makes in its folder is its user's and the folder's group's, and no one
// else's, whatever the mask for new files of the shell it was started from; what that mask
// takes from the group stays taken. Nothing it makes there can be run.
TEST_F(ProgramLaunchTest, WhatTheProgramMakesIsKeptFromUsersOutsideTheGroup) {
    const QString data = dir_.path() + QStringLiteral("/data");
    QStringList before;
    QDirIterator old(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (old.hasNext()) {
        before << old.next();
    }
    const mode_t mask = ::umask(022);  // a usual shell's: files 0644, folders 0755
    const Run run = Start(QStringLiteral("bin/Punchwell"), QStringLiteral("data"));
    ::umask(mask);
    ASSERT_TRUE(run.finished) << "waits: " << run.out.toStdString() << run.err.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    int files = 0;
    QDirIterator made(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (made.hasNext()) {
        const QString path = made.next();
        if (before.contains(path)) {
            continue;
        }
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        const mode_t mode = st.st_mode & 07777;
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(mode & S_IRWXO, 0u) << std::oct << mode;
        const QString name = QFileInfo(path).fileName();
        if (S_ISDIR(st.st_mode)) {
            EXPECT_EQ(mode, 0750u) << std::oct << mode;
        } else {
            EXPECT_EQ(mode, 0640u) << std::oct << mode << " " << name.toStdString();
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

// A FIFO or a sparse file of a terabyte in place of the employee file: the start neither waits
// on the FIFO nor takes the file into memory; it says why the employees were not loaded and
// goes on.
TEST_F(ProgramLaunchTest, AHostileEmployeeFileIsRefusedAndTheStartGoesOn) {
    const QByteArray employees = QFile::encodeName(DataPath + QLatin1String(kEmployeeFile));
    for (const bool giant : {false, true}) {
        SCOPED_TRACE(giant ? "a giant file" : "a FIFO");
        ASSERT_EQ(::unlink(employees.constData()), 0);
        if (giant) {
            const int fd = ::open(employees.constData(), O_WRONLY | O_CREAT, 0666);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::ftruncate(fd, off_t{1} << 40), 0);
            ::close(fd);
        } else {
            ASSERT_EQ(::mkfifo(employees.constData(), 0666), 0);
        }
        // It ends through the main window's exit once the window is shown (a start that ended
        // early would end with 1, one that broke off with a signal).
        const Run run = Start(QStringLiteral("bin/Punchwell"), QStringLiteral("data"), 500);
        ASSERT_TRUE(run.finished) << "waits: " << run.out.toStdString() << run.err.toStdString();
        EXPECT_FALSE(run.crashed) << run.err.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
}

// A host started on its own folder (the program with its modules beside it, as the build leaves
// them) finds the program, its workstation copy and its modules there: it removes none of them
// and says nothing, so that it starts as on any other folder. Started on a program folder with
// copies an earlier version put there, it removes them.
TEST_F(ProgramLaunchTest, AHostStartedOnItsOwnFolderKeepsItsProgramAndItsModules) {
    // The program folder is the program's own: its configuration, employees and font marker
    // are made there as in the data folder.
    const QString bin = dir_.path() + QStringLiteral("/bin/");
    ASSERT_TRUE(QFile::copy(Bin(QStringLiteral("Punchwell")), Bin(QStringLiteral("PwlPWS"))));
    ASSERT_TRUE(QFile::setPermissions(Bin(QStringLiteral("PwlPWS")),
                                      QFile::permissions(Bin(QStringLiteral("Punchwell")))));
    QMap<QString, QByteArray> program;
    for (const QString& name : QDir(bin).entryList(QDir::Files)) {
        program.insert(name, ReadBytes(bin + name));
    }
    ASSERT_GT(program.size(), 2);  // the program, its workstation copy and its modules
    const QString dataPath = DataPath;
    DataPath = bin;
    ConfigRecord rec;
    rec.MgmtAllowed = -1;
    ASSERT_TRUE(SaveHostConfig(rec));
    for (int n = 1; n <= kMaxEmployees; ++n) {
        ASSERT_TRUE(WriteEmployeeSlot(n, EmployeeRecord{}));
    }
    DataPath = dataPath;
    ASSERT_TRUE(QDir().mkpath(bin + QLatin1String(kPersonalFolder) + QLatin1Char('/') +
                              QLatin1String(kComputer) + QLatin1Char('/') +
                              QLatin1String(kFontCheckMarker)));

    // A message would wait for its answer: the start ends on its own only when it said nothing.
    const Run own = Start(QStringLiteral("bin/Punchwell"), QStringLiteral("bin"));
    ASSERT_TRUE(own.finished) << "waits: " << own.out.toStdString() << own.err.toStdString();
    EXPECT_EQ(own.exitCode, 0) << own.err.toStdString();
    EXPECT_TRUE(own.out.contains(QLatin1String("start-probe shown"))) << own.out.toStdString();
    for (auto it = program.cbegin(); it != program.cend(); ++it) {
        EXPECT_TRUE(QFileInfo::exists(bin + it.key())) << it.key().toStdString();
        EXPECT_EQ(ReadBytes(bin + it.key()), it.value()) << it.key().toStdString();
    }

    // Copies planted in another program folder go, as an earlier version's copies do.
    const QString data = dir_.path() + QStringLiteral("/data/");
    for (const char* name : {"PwlPWS", "libpunchwell_mail.so"}) {
        WriteBytes(data + QLatin1String(name), "#!/bin/sh\necho planted\n");
    }
    const Run planted = Start(QStringLiteral("bin/Punchwell"), QStringLiteral("data"), 500);
    ASSERT_TRUE(planted.finished) << "waits: " << planted.out.toStdString()
                                  << planted.err.toStdString();
    EXPECT_EQ(planted.exitCode, 0) << planted.err.toStdString();
    for (const char* name : {"PwlPWS", "libpunchwell_mail.so"}) {
        EXPECT_FALSE(QFileInfo::exists(data + QLatin1String(name))) << name;
    }
    for (auto it = program.cbegin(); it != program.cend(); ++it) {
        EXPECT_EQ(ReadBytes(bin + it.key()), it.value()) << it.key().toStdString();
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
