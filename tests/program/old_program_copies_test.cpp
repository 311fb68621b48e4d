// The copies of the workstation program and its modules that earlier versions put into the
// shared program folder: a host's start removes the regular files of those names lying directly
// in the folder, never a link or what it points to, each removal synced, and tells what it did.
#include "program/old_program_copies.h"

#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace pw {
namespace {

class OldProgramCopiesTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // The running program: a stand-in in a folder of its own, beside the program folder.
        own_ = dir_.path() + QStringLiteral("/bin/Punchwell");
        WriteBytes(own_, QByteArray("\x7f"
                                    "ELF") +
                             QByteArray(64, '\0'));
    }
    void TearDown() override {
        ClearFileFault();
        PunchwellTest::TearDown();
    }
    bool There(const QString& name) const {
        struct stat st {};
        return ::lstat(QFile::encodeName(Data(name)).constData(), &st) == 0;
    }
    static QStringList Sorted(QStringList names) {
        std::sort(names.begin(), names.end());
        return names;
    }
    QString own_;
};

TEST(OldProgramCopyNames, TheWorkstationProgramAndTheModulesLetterCaseIgnored) {
    struct Case {
        const char* name;
        bool copy;
    };
    const Case cases[] = {
        {"PwlPWS", true},
        {"pwlpws", true},
        {"libpunchwell_mail.so", true},
        {"libpunchwell_sound.so", true},
        {"LIBPUNCHWELL_PRINT.SO", true},
        {"libpunchwell_.so", true},
        {"PwlPWS.exe", false},
        {"PwlPWS.bak", false},
        {"xPwlPWS", false},
        {"libpunchwell_mail.so.1", false},
        {"libpunchwell_mail", false},
        {"libpunchwell.so", false},
        {"Punchwell", false},
        {"PwlEmployeeV6.dat", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOldProgramCopyName(QString::fromLatin1(c.name)), c.copy) << c.name;
    }
}

// Regular files of those names go, each removal synced into the folder; a link of such a name
// and the file it points to, a folder, a FIFO, other names and files below the folder stay.
TEST_F(OldProgramCopiesTest, RegularCopiesGoAndNothingElse) {
    const QByteArray elf = QByteArray(
                               "\x7f"
                               "ELF") +
                           QByteArray(64, '\0');
    for (const char* name : {"PwlPWS", "libpunchwell_mail.so", "LibPunchwell_Sound.SO"}) {
        WriteBytes(Data(QString::fromLatin1(name)), elf);
        ASSERT_EQ(::chmod(QFile::encodeName(Data(QString::fromLatin1(name))).constData(), 0755), 0);
    }
    // A file outside the folder that a link of such a name points at.
    const QString outside = dir_.path() + QStringLiteral("/own-program");
    WriteBytes(outside, elf);
    ASSERT_EQ(
        ::symlink(QFile::encodeName(outside).constData(),
                  QFile::encodeName(Data(QStringLiteral("libpunchwell_print.so"))).constData()),
        0);
    ASSERT_TRUE(QDir(DataPath).mkdir(QStringLiteral("libpunchwell_folder.so")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Data(QStringLiteral("pwlpws"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir(DataPath).mkdir(QStringLiteral("sub")));
    WriteBytes(Data(QStringLiteral("sub/PwlPWS")), elf);
    WriteBytes(Data(QStringLiteral("PwlPWS.bak")), elf);
    WriteBytes(Data(QStringLiteral("libpunchwell_mail.so.1")), elf);

    ClearFileFault();  // the counts start here
    const OldCopiesRemoval removal = RemoveOldProgramCopies(DataPath, own_);
    EXPECT_EQ(Sorted(removal.removed),
              Sorted({QStringLiteral("PwlPWS"), QStringLiteral("libpunchwell_mail.so"),
                      QStringLiteral("LibPunchwell_Sound.SO")}));
    EXPECT_TRUE(removal.failed.isEmpty()) << removal.failed.join(' ').toStdString();
    EXPECT_TRUE(removal.unreadable.isEmpty());
    EXPECT_EQ(FileStepsDone(FileStep::Remove), 3);
    EXPECT_EQ(FileStepsDone(FileStep::Sync), 3);

    for (const char* gone : {"PwlPWS", "libpunchwell_mail.so", "LibPunchwell_Sound.SO"}) {
        EXPECT_FALSE(There(QString::fromLatin1(gone))) << gone;
    }
    for (const char* kept : {"libpunchwell_print.so", "libpunchwell_folder.so", "pwlpws",
                             "sub/PwlPWS", "PwlPWS.bak", "libpunchwell_mail.so.1"}) {
        EXPECT_TRUE(There(QString::fromLatin1(kept))) << kept;
    }
    EXPECT_TRUE(QFileInfo(Data(QStringLiteral("libpunchwell_print.so"))).isSymLink());
    EXPECT_EQ(ReadBytes(outside), elf);

    // Nothing left: the next start has nothing to remove and nothing to tell.
    const OldCopiesRemoval again = RemoveOldProgramCopies(DataPath, own_);
    EXPECT_TRUE(again.Nothing());
    EXPECT_TRUE(OldCopiesMessageOf(again).title.isEmpty());
}

// The running program's own folder holds the program, its workstation copy and its modules: a
// host started on that folder (by its own path, through a link, or on a folder where a copy is
// the running program itself) removes none of them and says nothing. Where the running program
// cannot be looked at, nothing is removed, and the message says why.
TEST_F(OldProgramCopiesTest, TheProgramsOwnFolderKeepsEverythingAndSaysNothing) {
    const QByteArray module = "module";
    const QString bin = QFileInfo(own_).absolutePath() + QLatin1Char('/');
    const QString linked = dir_.path() + QStringLiteral("/linked-bin");
    ASSERT_EQ(::symlink(QFile::encodeName(bin).constData(), QFile::encodeName(linked).constData()),
              0);
    struct Case {
        const char* name;
        QString folder;   // the program folder the host starts on
        QString program;  // the running program
        bool hardLinked;  // the folder's "PwlPWS" is the running program, by another name
        bool told;        // the message says why nothing was removed
    };
    const Case cases[] = {
        {"its own folder", bin, own_, false, false},
        {"its own folder through a link", linked + QLatin1Char('/'), own_, false, false},
        {"its own folder, the program named through a link", bin,
         linked + QStringLiteral("/Punchwell"), false, false},
        {"a folder whose copy is the running program", DataPath, own_, true, false},
        {"a program that cannot be looked at", DataPath, bin + QStringLiteral("Gone"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = c.folder;
        for (const char* name : {"libpunchwell_mail.so", "libpunchwell_sound.so"}) {
            WriteBytes(folder + QLatin1String(name), module);
        }
        const QString copy = folder + QStringLiteral("PwlPWS");
        QFile::remove(copy);
        if (c.hardLinked) {
            ASSERT_EQ(
                ::link(QFile::encodeName(own_).constData(), QFile::encodeName(copy).constData()),
                0);
        } else {
            WriteBytes(copy, module);
        }
        QStringList shown;
        Hooks.ProgramMessage = [&shown](int16_t preset) {
            shown << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
            return preset;
        };
        const QString dataPath = DataPath;
        DataPath = folder;
        RemoveAndTellOldProgramCopies(c.program);
        DataPath = dataPath;
        if (c.told) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Old Program Copies Not Removed")))
                << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QStringLiteral("could not be told apart")))
                << shown[0].toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(' ').toStdString();
        }
        for (const char* name : {"PwlPWS", "libpunchwell_mail.so", "libpunchwell_sound.so"}) {
            EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(name))) << name;
        }
        EXPECT_TRUE(QFileInfo::exists(own_));
    }
}

// What the message says: which copies went, which stayed and why, a folder that could not be
// read; and every time that each workstation runs its own installed program.
TEST_F(OldProgramCopiesTest, TheMessageSaysWhatWasDoneAndThatWorkstationsRunTheirOwnProgram) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* title;
        QStringList says;
        bool stays;
    };
    const QString copy = QStringLiteral("libpunchwell_mail.so");
    const Case cases[] = {
        {"removed", [] {}, "Old Program Copies Removed", {copy + QLatin1Char('.')}, false},
        {"the removal fails",
         [] {
             InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, true});
         },
         "Old Program Copies Not Removed",
         {QStringLiteral("remove them by hand"), QStringLiteral("Could not remove"), copy,
          QStringLiteral("Input/output error")},
         true},
        {"the folder cannot be read",
         [] { FailFolderOpenForTest(DataPath, EIO); },
         "Old Program Copies Not Removed",
         {QStringLiteral("was not searched"), QStringLiteral("Input/output error")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        WriteBytes(Data(copy), "module");
        c.fault();
        QStringList shown;
        Hooks.ProgramMessage = [&shown](int16_t preset) {
            shown << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
            return preset;
        };
        RemoveAndTellOldProgramCopies(own_);
        ClearFileFault();
        ClearFolderFaultsForTest();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QString::fromLatin1(c.title))) << shown[0].toStdString();
        for (const QString& part : c.says) {
            EXPECT_TRUE(shown[0].contains(part))
                << part.toStdString() << " in " << shown[0].toStdString();
        }
        EXPECT_TRUE(shown[0].contains(
            QStringLiteral("Each workstation runs the Punchwell program installed on it")));
        EXPECT_EQ(There(copy), c.stays);
    }
}

}  // namespace
}  // namespace pw
