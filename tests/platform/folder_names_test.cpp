#include "platform/folder_names.h"

#include "platform/file_names.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw::test {
namespace {

class FolderNamesTest : public PunchwellTest {
protected:
    // Moves the folder's last change an hour back, as a folder nobody touched lately.
    static void Settle(const QString& folder) {
        timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
    }
};

TEST_F(FolderNamesTest, ListingMatchesQtsNameSortedListingOfTheSameKinds) {
    const QString folder = Data("mixed");
    QDir().mkpath(folder + "/sub");
    for (const char* name : {"b.Crd", "B.crd", "a.txt", ".hidden", "M\u00fcller New.txt", "Z"}) {
        WriteBytes(folder + "/" + QString::fromUtf8(name), "x");
    }
    ASSERT_TRUE(QFile::link(folder + "/a.txt", folder + "/link to file"));
    ASSERT_TRUE(QFile::link(folder + "/sub", folder + "/link to folder"));
    ASSERT_TRUE(QFile::link(folder + "/gone", folder + "/broken link"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe").constData(), 0600), 0);

    const QDir dir(folder);
    EXPECT_EQ(ListFolder(folder, FolderEntries::Files), dir.entryList(QDir::Files, QDir::Name));
    EXPECT_EQ(ListFolder(folder, FolderEntries::All),
              dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name));
    EXPECT_EQ(ListFolder(Data("missing"), FolderEntries::Files), std::nullopt);
    EXPECT_EQ(ListFolder(folder + "/a.txt", FolderEntries::Files), std::nullopt);
}

TEST_F(FolderNamesTest, CacheListsAgainWhenTheFolderChangedOrHasJustChanged) {
    const QString folder = Data("cards");
    QDir().mkpath(folder);
    WriteBytes(folder + "/one.Crd", "1");
    FolderNamesCache cache;

    // Just changed: a change in the same clock tick could hide, so it is listed every time.
    EXPECT_EQ(cache.Names(folder, FolderEntries::Files), QStringList{"one.Crd"});
    EXPECT_EQ(cache.Names(folder, FolderEntries::Files), QStringList{"one.Crd"});
    EXPECT_EQ(cache.listings(), 2);

    // Settled and unchanged: one look at the folder answers.
    Settle(folder);
    EXPECT_EQ(cache.Names(folder, FolderEntries::Files), QStringList{"one.Crd"});
    EXPECT_EQ(cache.Names(folder, FolderEntries::Files), QStringList{"one.Crd"});
    EXPECT_EQ(cache.listings(), 3);

    // A new file is seen even when the folder's time is put back to what it was.
    WriteBytes(folder + "/two.Crd", "2");
    Settle(folder);
    EXPECT_EQ(cache.Names(folder, FolderEntries::Files), (QStringList{"one.Crd", "two.Crd"}));
    EXPECT_EQ(cache.listings(), 4);

    // Another folder moved into its place, with the same time, is another folder.
    const QString other = Data("other");
    QDir().mkpath(other);
    WriteBytes(other + "/three.Crd", "3");
    Settle(other);
    Settle(folder);
    EXPECT_EQ(cache.Names(folder, FolderEntries::Files), (QStringList{"one.Crd", "two.Crd"}));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QDir().rename(other, folder));
    EXPECT_EQ(cache.Names(folder, FolderEntries::Files), QStringList{"three.Crd"});

    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(cache.Names(folder, FolderEntries::Files), std::nullopt);
}

// A file found ignoring letter case in a folder nobody touched lately is found from memory; a
// rename, a removal or a new spelling in that folder is seen at the next look all the same,
// even with the folder's time put back.
TEST_F(FolderNamesTest, FilesFoundIgnoringCaseFollowTheFolder) {
    const QString folder = Data("shared");
    QDir().mkpath(folder);
    WriteBytes(folder + "/Alerts.DAT", "a");
    Settle(folder);
    EXPECT_EQ(FindExistingFile(folder + "/alerts.dat"), folder + "/Alerts.DAT");
    EXPECT_EQ(FindExistingFile(folder + "/ALERTS.dat"), folder + "/Alerts.DAT");
    EXPECT_TRUE(FindExistingFile(folder + "/bulletin.txt").isEmpty());

    ASSERT_TRUE(QFile::rename(folder + "/Alerts.DAT", folder + "/ALERTS.dat"));
    Settle(folder);
    EXPECT_EQ(FindExistingFile(folder + "/alerts.dat"), folder + "/ALERTS.dat");

    WriteBytes(folder + "/Bulletin.TXT", "b");
    Settle(folder);
    EXPECT_EQ(FindExistingFile(folder + "/bulletin.txt"), folder + "/Bulletin.TXT");

    ASSERT_TRUE(QFile::remove(folder + "/ALERTS.dat"));
    Settle(folder);
    EXPECT_TRUE(FindExistingFile(folder + "/alerts.dat").isEmpty());
    EXPECT_FALSE(FileExists(folder + "/Alerts.dat"));
}

}  // namespace
}  // namespace pw::test
