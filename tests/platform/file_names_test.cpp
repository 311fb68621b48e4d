#include "platform/file_names.h"

#include "core/state_paths.h"
#include "platform/file_steps.h"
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
// its exact spelling or by the walk that matches letter case: it is not there, and the path is
// not one through the link. Outside the program folder (the program's own installed files) a
// path is looked up as it stands, links and all; a link at a file's own name counts by what it
// points at, as before (its readers refuse it).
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
    };
    const Case cases[] = {
        {Data("PwlCards/Ann/Bulletin.txt"), {}},
        {Data("PwlCards/Ann/bulletin.TXT"), {}},
        {Data("PwlCards/ann/Bulletin.txt"), {}},
        {Data("Linked/Sub/Alert.txt"), {}},
        {Data("linked/sub/alert.txt"), {}},
        {Data("Real/bulletin.txt"), Data("Real/Bulletin.txt")},
        {Data("Real/Named.txt"), Data("Real/Named.txt")},
        {outside.path() + "/sub/alert.txt", outside.path() + "/Sub/Alert.txt"},
    };
    for (const bool inOneStep : {true, false}) {
        OpenInOneStepForTest(inOneStep);
        for (const Case& c : cases) {
            SCOPED_TRACE((inOneStep ? "one step: " : "part by part: ") + c.path.toStdString());
            EXPECT_EQ(FindExistingFile(c.path), c.found);
            EXPECT_EQ(FileExists(c.path), !c.found.isEmpty());
            EXPECT_EQ(PathForWriting(c.path), c.found.isEmpty() ? c.path : c.found);
        }
    }
    // Outside the program folder, a link in the place of a folder is followed as before.
    const QString through = Data("PwlCards/Ann/Sub/alert.txt");
    DataPath = Data("Real/");
    EXPECT_EQ(FindExistingFile(through), through.left(through.size() - 9) + "Alert.txt");
}

}  // namespace
}  // namespace pw::test
