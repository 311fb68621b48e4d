#include "platform/file_names.h"

#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

// Plain paths come back as they are, every other one as the library cleans it: the two agree
// on every path.
TEST(CleanedPath, AgreesWithTheLibraryOnPlainAndOtherPaths) {
    const char* paths[] = {
        "/data/Punchwell/PwlEmployeeV6.lck",
        "/data/Punchwell/PwlCards/AdaLovelace1001/Dec 14 2026 - Dec 20 2026.bak",
        "/x",
        "/",
        "/data//Punchwell/AC.lck",
        "/data/./Punchwell/AC.lck",
        "/data/Old/../Punchwell/AC.lck",
        "/data/Punchwell/",
        "/data/Punchwell//",
        "/data/Punchwell/.",
        "/data/Punchwell/..",
        "//",
        "/data/.hidden/AC.lck",
        "data/Punchwell/AC.lck",
        "./AC.lck",
        "/data\\Punchwell/AC.lck",
        "",
    };
    for (const char* path : paths) {
        const QString text = QString::fromUtf8(path);
        EXPECT_EQ(CleanedPath(text), QDir::cleanPath(text)) << path;
    }
}

class FileNamesTest : public PunchwellTest {};

// Below the program folder a file is never found through a link in the place of a folder, by
// its exact spelling or by the walk that matches letter case: the look-up is refused (it could
// not look), never "not there", and no path for writing is given through the link. Outside the
// program folder (the program's own installed files) a path is looked up as it stands, links and
// all; a link at a file's own name counts by what it points at, as before (its readers refuse it).
TEST_F(FileNamesTest, NoFileBelowTheProgramFolderIsFoundThroughALinkInPlaceOfAFolder) {
    const auto oneStep = qScopeGuard([] { OpenInOneStepForTest(true); });
    QTemporaryDir outside;
    WriteBytes(outside.path() + "/Bulletin.txt", "theirs");
    ASSERT_TRUE(QDir().mkpath(outside.path() + "/Sub"));
    WriteBytes(outside.path() + "/Sub/Alert.txt", "theirs");
    ASSERT_TRUE(QDir().mkpath(Data("PwlCards")));
    ASSERT_TRUE(QFile::link(outside.path(), Data("PwlCards/Ann")));
    ASSERT_TRUE(QFile::link(outside.path(), Data("Linked")));
    WriteBytes(Data("Real/Bulletin.txt"), "ours");
    ASSERT_TRUE(QFile::link(outside.path() + "/Bulletin.txt", Data("Real/Named.txt")));
    struct Case {
        QString path;
        QString found;
        int error;
    };
    const Case cases[] = {
        {Data("PwlCards/Ann/Bulletin.txt"), {}, kFolderIsLink},
        {Data("PwlCards/Ann/bulletin.TXT"), {}, kFolderIsLink},
        {Data("PwlCards/ann/Bulletin.txt"), {}, kFolderIsLink},
        {Data("Linked/Sub/Alert.txt"), {}, kFolderIsLink},
        {Data("linked/sub/alert.txt"), {}, kFolderIsLink},
        {Data("Real/bulletin.txt"), Data("Real/Bulletin.txt"), 0},
        {Data("Real/Named.txt"), Data("Real/Named.txt"), 0},
        {Data("Real/Missing.txt"), {}, ENOENT},
        {Data("Real/Bulletin.txt/below.txt"), {}, ENOENT},
        {outside.path() + "/sub/alert.txt", outside.path() + "/Sub/Alert.txt", 0},
    };
    for (const bool inOneStep : {true, false}) {
        OpenInOneStepForTest(inOneStep);
        for (const Case& c : cases) {
            SCOPED_TRACE((inOneStep ? "one step: " : "part by part: ") + c.path.toStdString());
            const FoundFile found = LookUpFile(c.path);
            EXPECT_EQ(found.path, c.found);
            EXPECT_EQ(found.error, c.error) << SystemErrorText(found.error).toStdString();
            const FoundFile target = PathForWriting(c.path);
            EXPECT_EQ(target.error, c.error);
            EXPECT_EQ(target.path, c.error == ENOENT ? c.path : c.found);
        }
    }
    // Outside the program folder, a link in the place of a folder is followed as before.
    const QString through = Data("PwlCards/Ann/Sub/alert.txt");
    DataPath = Data("Real/");
    EXPECT_EQ(LookUpFile(through).path, through.left(through.size() - 9) + "Alert.txt");
}

// A name in a folder that cannot be opened (an I/O error, too many open files, no permission)
// could not be looked up: the look-up says so with the reason, by its exact spelling and by
// another, and gives no path to write to, so that no second file is made beside the first.
TEST_F(FileNamesTest, ALookUpInAFolderThatCannotBeOpenedIsNeverNotThere) {
    WriteBytes(Data("Cards/Ann/Card.crd"), "card");
    for (const int error : {EIO, EMFILE, EACCES}) {
        SCOPED_TRACE(SystemErrorText(error).toStdString());
        ClearFolderFaultsForTest();
        FailFolderOpenForTest(Data("Cards/Ann"), error);
        for (const char* name : {"Cards/Ann/Card.crd", "Cards/Ann/card.CRD", "Cards/ann/Card.crd",
                                 "Cards/Ann/Other.crd"}) {
            SCOPED_TRACE(name);
            const FoundFile found = LookUpFile(Data(name));
            EXPECT_TRUE(found.Failed());
            EXPECT_EQ(found.error, error);
            EXPECT_TRUE(found.path.isEmpty());
            const FoundFile target = PathForWriting(Data(name));
            EXPECT_EQ(target.error, error);
            EXPECT_TRUE(target.path.isEmpty());
            EXPECT_TRUE(LookUpErrorText(Data(name), error).contains(SystemErrorText(error)));
        }
    }
    ClearFolderFaultsForTest();
    EXPECT_EQ(LookUpFile(Data("Cards/ann/card.CRD")).path, Data("Cards/Ann/Card.crd"));
    EXPECT_EQ(PathForWriting(Data("Cards/Ann/New.crd")).path, Data("Cards/Ann/New.crd"));
}

// On a disk that fails every open from some point on (a full disk, an I/O error), a look-up
// that met the failure, at whatever point of it, could not look: it says so with the reason and
// gives no path, by the exact spelling, by another and for a name not there; one that did not
// meet it answers as before.
TEST_F(FileNamesTest, ALookUpOnADiskThatFailsItsOpensCouldNotLook) {
    WriteBytes(Data("Cards/Ann/Card.crd"), "card");
    const struct {
        const char* name;
        const char* found;  // what the look-up finds with the disk well ("": not there)
    } names[] = {{"Cards/Ann/Card.crd", "Cards/Ann/Card.crd"},
                 {"cards/ann/card.CRD", "Cards/Ann/Card.crd"},
                 {"Cards/Ann/Other.crd", ""}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        ClearFileFault();
        const QString found = n.found[0] == '\0' ? QString() : Data(n.found);
        EXPECT_EQ(LookUpFile(Data(n.name)).path, found);
        const int opens = FileStepsDone(FileStep::Open);
        ASSERT_GE(opens, 1);
        for (int at = 1; at <= opens; ++at) {
            for (const FileFaultKind kind : {FileFaultKind::NoSpace, FileFaultKind::IoError}) {
                SCOPED_TRACE(at);
                const int err = kind == FileFaultKind::NoSpace ? ENOSPC : EIO;
                InjectFileFault({FileStep::Open, at, kind, true});
                const FoundFile lookedUp = LookUpFile(Data(n.name));
                const bool hit = FileFaultsHit() > 0;
                InjectFileFault({FileStep::Open, at, kind, true});
                const FoundFile target = PathForWriting(Data(n.name));
                const bool targetHit = FileFaultsHit() > 0;
                ClearFileFault();
                // The first open of each is its own: it meets the failure then.
                EXPECT_TRUE(at > 1 || (hit && targetHit));
                const int wellError = found.isEmpty() ? ENOENT : 0;
                const auto check = [err, wellError](const FoundFile& answer, bool met,
                                                    const QString& well) {
                    EXPECT_EQ(answer.error, met ? err : wellError);
                    EXPECT_EQ(answer.path, met ? QString() : well);
                };
                check(lookedUp, hit, found);
                // The path to write a name not there is the name itself.
                check(target, targetHit, found.isEmpty() ? Data(n.name) : found);
            }
        }
    }
}

// The program folder named through a link, or lying below one, is looked in exactly as the
// folder itself: a name at its top level spelled in other letters is found, and the path for
// writing it is the file there, not a second one beside it. A link below it stays refused.
TEST_F(FileNamesTest, AProgramFolderNamedThroughALinkIsLookedInAsTheFolderItself) {
    const QString real = DataPath;
    WriteBytes(Data("PwlEmployeeV6.dat"), "employees");
    ASSERT_TRUE(QDir().mkpath(Data("PWLCARDS/ann")));
    WriteBytes(Data("PWLCARDS/ann/Card.crd"), "card");
    QTemporaryDir links;
    ASSERT_TRUE(QFile::link(QDir::cleanPath(real), links.path() + "/named"));
    ASSERT_TRUE(QFile::link(links.path() + "/named", Data("PWLCARDS/linked")));
    for (const QString& programFolder : {real, links.path() + "/named/"}) {
        SCOPED_TRACE(programFolder.toStdString());
        DataPath = programFolder;
        EXPECT_EQ(LookUpFile(DataPath + "pwlemployeev6.DAT").path, DataPath + "PwlEmployeeV6.dat");
        EXPECT_EQ(PathForWriting(DataPath + "PWLEMPLOYEEV6.dat").path,
                  DataPath + "PwlEmployeeV6.dat");
        EXPECT_EQ(LookUpFile(DataPath + "PwlCards/Ann/card.crd").path,
                  DataPath + "PWLCARDS/ann/Card.crd");
        EXPECT_TRUE(
            ReadFolder(QString(), DataPath, FolderEntries::Folders).names.contains("PWLCARDS"));
        EXPECT_EQ(LookUpFile(DataPath + "PwlCards/linked/PwlEmployeeV6.dat").error, kFolderIsLink);
    }
    DataPath = real;
}

}  // namespace
}  // namespace pw::test
