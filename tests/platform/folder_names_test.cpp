#include "platform/folder_names.h"

#include "core/state_paths.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    const FolderRead files = ReadFolder(QString(), folder, FolderEntries::Files);
    EXPECT_TRUE(files.Listed());
    EXPECT_EQ(files.names, dir.entryList(QDir::Files, QDir::Name));
    EXPECT_EQ(ReadFolder(QString(), folder, FolderEntries::All).names,
              dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name));
    EXPECT_TRUE(ReadFolder(QString(), Data("missing"), FolderEntries::Files).Missing());
    const FolderRead file = ReadFolder(QString(), folder + "/a.txt", FolderEntries::Files);
    EXPECT_TRUE(file.Unreadable());
    EXPECT_TRUE(file.names.isEmpty());

    // Only the names with an ending, letter case ignored, of the same kinds and in the same order.
    QDir().mkpath(folder + "/folder.crd");
    for (const char* name : {"crd", ".crd", "c.crdx", "d.cr", "e.CRd", "été.cRD"}) {
        WriteBytes(folder + "/" + QString::fromUtf8(name), "x");
    }
    ASSERT_TRUE(QFile::link(folder + "/a.txt", folder + "/link.CRD"));
    ASSERT_TRUE(QFile::link(folder + "/gone", folder + "/broken.crd"));
    // A name that is no UTF-8 (which the text library's own listing leaves out).
    const QByteArray undecodable = QFile::encodeName(folder + "/").append("\xff\xfe.Crd");
    const int raw = ::open(undecodable.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(raw, 0);
    ::close(raw);
    QStringList ending;
    for (const QString& name : ReadFolder(QString(), folder, FolderEntries::Files).names) {
        if (name.endsWith(QLatin1String(".crd"), Qt::CaseInsensitive)) {
            ending << name;
        }
    }
    EXPECT_EQ(ending.size(), 6);
    const FolderRead crd = ReadFolderEnding(QString(), folder, FolderEntries::Files, ".crd");
    EXPECT_TRUE(crd.Listed());
    EXPECT_EQ(crd.names, ending);
    EXPECT_TRUE(
        ReadFolderEnding(QString(), Data("missing"), FolderEntries::Files, ".crd").Missing());
    EXPECT_TRUE(
        ReadFolderEnding(QString(), folder + "/a.txt", FolderEntries::Files, ".crd").Unreadable());
    ::unlink(undecodable.constData());
}

// A folder of more names than one read from the system holds is listed whole.
TEST_F(FolderNamesTest, ALargeFolderIsListedWhole) {
    const QString folder = Data("large");
    QDir().mkpath(folder);
    QStringList names;
    for (int i = 0; i < 1500; ++i) {
        names
            << QStringLiteral("Dec %1 2026 - a long card name.Crd").arg(i, 4, 10, QLatin1Char('0'));
        WriteBytes(folder + "/" + names.back(), "");
    }
    const FolderRead read = ReadFolder(QString(), folder, FolderEntries::Files);
    EXPECT_TRUE(read.Listed());
    EXPECT_EQ(read.names, names);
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
    EXPECT_EQ(LookUpFile(folder + "/alerts.dat").path, folder + "/Alerts.DAT");
    EXPECT_EQ(LookUpFile(folder + "/ALERTS.dat").path, folder + "/Alerts.DAT");
    EXPECT_TRUE(LookUpFile(folder + "/bulletin.txt").Missing());

    ASSERT_TRUE(QFile::rename(folder + "/Alerts.DAT", folder + "/ALERTS.dat"));
    Settle(folder);
    EXPECT_EQ(LookUpFile(folder + "/alerts.dat").path, folder + "/ALERTS.dat");

    WriteBytes(folder + "/Bulletin.TXT", "b");
    Settle(folder);
    EXPECT_EQ(LookUpFile(folder + "/bulletin.txt").path, folder + "/Bulletin.TXT");

    ASSERT_TRUE(QFile::remove(folder + "/ALERTS.dat"));
    Settle(folder);
    EXPECT_TRUE(LookUpFile(folder + "/alerts.dat").Missing());
    EXPECT_FALSE(LookUpFile(folder + "/Alerts.dat").Found());
}

// A folder of the program folder that cannot be read is told apart from one that is not there
// and from an empty one, by the listing and by the listing kept from one look to the next; a
// link in the place of the folder, or of any folder above it below the program folder, is
// refused, never followed.
TEST_F(FolderNamesTest, AFolderThatCannotBeReadIsNeitherMissingNorEmpty) {
    const QString outside = Data("outside");
    QDir().mkpath(outside + "/deeper");
    WriteBytes(outside + "/secret.Crd", "s");
    WriteBytes(outside + "/deeper/secret.Crd", "s");
    const QString root = Data("program");
    QDir().mkpath(root + "/Cards/Full");
    QDir().mkpath(root + "/Cards/Empty");
    WriteBytes(root + "/Cards/Full/a.Crd", "a");
    ASSERT_TRUE(QFile::link(outside, root + "/Cards/Linked"));
    ASSERT_TRUE(QFile::link(outside, root + "/LinkedRoot"));
    WriteBytes(root + "/Cards/File", "f");
    for (const char* name : {"Eio", "Emfile", "Eacces"}) {
        QDir().mkpath(root + "/Cards/" + name);
        WriteBytes(root + "/Cards/" + name + "/b.Crd", "b");
    }
    FailFolderOpenForTest(root + "/Cards/Eio", EIO);
    FailFolderOpenForTest(root + "/Cards/Emfile/", EMFILE);
    FailFolderOpenForTest(root + "/Cards/Eacces", EACCES);

    struct Case {
        const char* folder;
        int error;
        QStringList names;
    };
    const Case cases[] = {
        {"Cards/Full", 0, {"a.Crd"}},
        {"Cards/Empty", 0, {}},
        {"Cards/Missing", ENOENT, {}},
        {"Cards/Linked", kFolderIsLink, {}},
        {"LinkedRoot/deeper", kFolderIsLink, {}},
        {"Cards/File", ENOTDIR, {}},
        {"Cards/Eio", EIO, {}},
        {"Cards/Emfile", EMFILE, {}},
        {"Cards/Eacces", EACCES, {}},
    };
    // Below a folder chosen elsewhere each part is opened from the one above; below the program
    // folder the whole path opens in one step, or part by part where the system refuses that.
    struct Mode {
        const char* name;
        QString programFolder;
        bool oneStep;
    };
    const QString dataPath = DataPath;
    const Mode modes[] = {{"a folder chosen elsewhere", dataPath, true},
                          {"the program folder", root + "/", true},
                          {"the program folder, opened part by part", root + "/", false}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        DataPath = mode.programFolder;
        OpenInOneStepForTest(mode.oneStep);
        FolderNamesCache cache;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.folder);
            const QString folder = root + "/" + c.folder;
            for (const FolderRead& read :
                 {ReadFolder(root, folder, FolderEntries::Files),
                  cache.Read(root, folder, FolderEntries::Files),
                  ReadFolderEnding(root, folder, FolderEntries::Files, ".CRD")}) {
                EXPECT_EQ(read.error, c.error) << SystemErrorText(read.error).toStdString();
                EXPECT_EQ(read.names, c.names);
                EXPECT_EQ(read.Listed(), c.error == 0);
                EXPECT_EQ(read.Missing(), c.error == ENOENT);
                EXPECT_EQ(read.Unreadable(), c.error != 0 && c.error != ENOENT);
            }
            const int fd = OpenFolderBelow(root, folder);
            EXPECT_EQ(fd >= 0 ? 0 : errno, c.error);
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    OpenInOneStepForTest(true);
    DataPath = dataPath;
    // The program folder itself may be reached through a link; so may a folder chosen
    // outside it, whose last part alone is taken as it stands. (The link lies outside the
    // program folder that DataPath names, below which no link is followed.)
    QTemporaryDir elsewhere;
    const QString link = elsewhere.path() + "/program link";
    ASSERT_TRUE(QFile::link(root, link));
    EXPECT_EQ(ReadFolder(link, link + "/Cards/Full", FolderEntries::Files).names,
              QStringList{"a.Crd"});
    EXPECT_EQ(ReadFolder(root, link + "/Cards/Full", FolderEntries::Files).names,
              QStringList{"a.Crd"});
    EXPECT_EQ(ReadFolder(root, root + "/LinkedRoot", FolderEntries::Files).error, kFolderIsLink);
    EXPECT_EQ(ReadFolder(root, root + "/Cards/../LinkedRoot/deeper", FolderEntries::Files).error,
              kFolderIsLink);
    ClearFolderFaultsForTest();
    EXPECT_EQ(ReadFolder(root, root + "/Cards/Eio", FolderEntries::Files).names,
              QStringList{"b.Crd"});
}

TEST_F(FolderNamesTest, FoldersAreListedWithTheLinksInAFoldersPlace) {
    const QString folder = Data("sets");
    for (const char* name : {"b", "A", ".hidden"}) {
        QDir().mkpath(folder + "/" + name);
    }
    WriteBytes(folder + "/file", "f");
    ASSERT_TRUE(QFile::link(folder + "/A", folder + "/link to folder"));
    ASSERT_TRUE(QFile::link(folder + "/file", folder + "/link to file"));
    EXPECT_EQ(ReadFolder(Data(QString()), folder, FolderEntries::Folders).names,
              (QStringList{"A", "b", "link to folder"}));
}

}  // namespace
}  // namespace pw::test
