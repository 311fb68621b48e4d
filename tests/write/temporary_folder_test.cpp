// The test programs make their temporary folders, the program folders the failing-step tables
// write and sync thousands of times among them, in memory where the machine has a memory
// folder they may use, and in the usual temporary folder where it has none.
#include "support/temporary_folder.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <limits>

namespace pw::test {
namespace {

class TemporaryFolderTest : public PunchwellTest {};

// Each folder that is no memory folder a test may use leaves the temporary folders where the
// system makes them.
TEST_F(TemporaryFolderTest, AFolderNotInMemoryOrNotToBeWrittenIsNotUsed) {
    WriteBytes(Data("plain"), "a file");
    struct Case {
        const char* what;
        QString folder;
        qint64 room;
    };
    const Case cases[] = {
        {"no folder named", QString(), 0},
        {"a folder that is not there", Data("missing"), 0},
        {"a file", Data("plain"), 0},
        {"a folder below a file", Data("plain/below"), 0},
        {"the process file system, held by no disk but not memory to write in",
         QStringLiteral("/proc"), 0},
        {"a folder without the room asked", dir_.path(), std::numeric_limits<qint64>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MemoryFolder(c.folder, c.room).toStdString(), "");
        if (c.room == 0) {
            EXPECT_EQ(ChooseTemporaryFolder(QString(), c.folder).toStdString(), "");
        }
    }
    // Nothing was made where a folder was tried.
    EXPECT_FALSE(QFileInfo::exists(Data("missing")));
    EXPECT_EQ(ReadBytes(Data("plain")), QByteArray("a file"));
}

// A folder the runner names (TMPDIR) is kept, memory or not.
TEST_F(TemporaryFolderTest, TheRunnersFolderIsKept) {
    EXPECT_EQ(ChooseTemporaryFolder(Data("mine"), QLatin1String(kMemoryFolderCandidate)),
              Data("mine"));
    EXPECT_EQ(ChooseTemporaryFolder(Data("mine"), Data("missing")), Data("mine"));
}

// The program folder every test starts in lies in the folder chosen: in memory, where syncs
// cost nothing, when the runner names no folder and the machine has a memory folder to use.
TEST_F(TemporaryFolderTest, TheProgramFolderLiesInTheFolderChosen) {
    const QString chosen =
        ChooseTemporaryFolder(RunnersTemporaryFolder(), QLatin1String(kMemoryFolderCandidate));
    const QString system = QDir::cleanPath(QDir::tempPath());
    if (!chosen.isEmpty()) {
        EXPECT_EQ(system.toStdString(), QDir::cleanPath(chosen).toStdString());
    }
    EXPECT_TRUE(dir_.path().startsWith(system + QLatin1Char('/')))
        << dir_.path().toStdString() << " not in " << system.toStdString();
    const bool memory = RunnersTemporaryFolder().isEmpty() &&
                        !MemoryFolder(QLatin1String(kMemoryFolderCandidate)).isEmpty();
    if (memory) {
        const auto held = [&] {
            return QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        };
        const QStringList before = held();
        EXPECT_EQ(MemoryFolder(dir_.path()).toStdString(), dir_.path().toStdString());
        EXPECT_EQ(held(), before);  // the folder made to try it is gone again
    }
}

// A test program leaves the temporary folder as it found it: this one, run again on one of its
// cases with a temporary folder of its own and no runtime folder named, as a runner that names
// none starts it, leaves that folder empty.
TEST_F(TemporaryFolderTest, AProgramLeavesTheTemporaryFolderAsItFoundIt) {
    const QString folder = dir_.path() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcess child;
    child.setProcessEnvironment(WithTemporaryFolder(OneCaseEnvironment(), folder));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TemporaryFolderTest.TheRunnersFolderIsKept")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString said = QString::fromLocal8Bit(child.readAll());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << said.toStdString();
    ASSERT_EQ(child.exitCode(), 0) << said.toStdString();
    ASSERT_TRUE(said.contains(QStringLiteral("[  PASSED  ] 1 test"))) << said.toStdString();
    EXPECT_EQ(LeftIn(folder).join(QLatin1Char(' ')).toStdString(), "");
}

}  // namespace
}  // namespace pw::test
