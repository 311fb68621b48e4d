#include "platform/file_steps.h"

#include "core/state_paths.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace pw::test {
namespace {

// A path taken as plain is one the library's cleaning leaves as it is (but for a separator at
// its end); every path with a part the cleaning could change is not plain.
TEST(IsPlainAbsolutePath, TakesAsPlainOnlyWhatCleaningLeavesAlone) {
    struct Case {
        const char* path;
        bool plain;
    };
    const Case cases[] = {
        {"/data/Punchwell/PwlEmployeeV6.lck", true},
        {"/data/Punchwell/PwlCards/AdaLovelace1001/Dec 14 2026 - Dec 20 2026.Crd", true},
        {"/x", true},
        {"/", true},
        {"/data/Punchwell/", true},  // plain, but cleaning drops the last separator
        {"/data/Pun.chwell/AC.dat", true},
        {"/data//Punchwell/AC.dat", false},
        {"/data/./Punchwell/AC.dat", false},
        {"/data/Old/../Punchwell/AC.dat", false},
        {"/data/.hidden/AC.dat", false},
        {"/data/Punchwell/.", false},
        {"/data/Punchwell//", false},
        {"/data\\Punchwell/AC.dat", false},
        {"data/Punchwell/AC.dat", false},
        {"./AC.dat", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(IsPlainAbsolutePath(path), c.plain) << c.path;
        if (IsPlainAbsolutePath(path) && !path.endsWith(QLatin1Char('/'))) {
            EXPECT_EQ(QDir::cleanPath(path), path) << c.path;
        }
    }
}

// Only a regular file is opened: a link is not followed (not even to make a file where it points),
// a FIFO is not waited on, a folder or a device is not opened for use; each is "not a regular
// file", and a cut (O_TRUNC) touches nothing that is not one.
TEST(OpenRegular, OpensOnlyARegularFileAndNeverWaits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&dir](const char* name) { return QFile::encodeName(dir.filePath(name)); };
    {
        QFile file(dir.filePath("target"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    ASSERT_EQ(::symlink(at("target").constData(), at("link").constData()), 0);
    ASSERT_EQ(::symlink(at("nowhere").constData(), at("dangling").constData()), 0);
    ASSERT_EQ(::mkfifo(at("fifo").constData(), 0666), 0);
    ASSERT_EQ(::mkdir(at("folder").constData(), 0777), 0);
    struct Case {
        QByteArray path;
        int flags;
        int error;  // 0: opened
    };
    const Case cases[] = {
        {at("target"), O_RDONLY, 0},
        {at("target"), O_RDWR, 0},
        {at("made"), O_WRONLY | O_CREAT | O_EXCL, 0},
        {at("missing"), O_RDONLY, ENOENT},
        {at("link"), O_RDONLY, kNotRegularFile},
        {at("link"), O_RDWR | O_TRUNC, kNotRegularFile},
        {at("dangling"), O_WRONLY | O_CREAT, kNotRegularFile},
        {at("dangling"), O_WRONLY | O_CREAT | O_EXCL, EEXIST},
        {at("fifo"), O_RDONLY, kNotRegularFile},
        {at("fifo"), O_WRONLY, kNotRegularFile},
        {at("fifo"), O_RDWR | O_TRUNC, kNotRegularFile},
        {at("folder"), O_RDONLY, kNotRegularFile},
        {at("folder"), O_RDWR, kNotRegularFile},
        {"/dev/null", O_RDWR | O_TRUNC, kNotRegularFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.flags));
        struct stat info {};
        const int fd = OpenRegular(c.path, c.flags, 0666, &info);
        EXPECT_EQ(fd >= 0 ? 0 : errno, c.error);
        if (fd >= 0) {
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // reads and writes block as usual
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            ::close(fd);
        }
    }
    QFile target(dir.filePath("target"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "kept");
    EXPECT_FALSE(QFile::exists(dir.filePath("nowhere")));
    EXPECT_EQ(SystemErrorText(kNotRegularFile), QStringLiteral("not a regular file"));
    EXPECT_EQ(SystemErrorText(kFileTooLarge), QStringLiteral("too large"));
}

// Reading a file or listing a folder writes nothing to the disk: their access times stay as
// they were, even where the system would move them on (an access time before the last change).
TEST(OpenLeavingAccessTime, AReadLeavesTheAccessTimeAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.filePath("folder"));
    const QByteArray file = folder + "/card";
    ASSERT_EQ(::mkdir(folder.constData(), 0777), 0);
    {
        QFile out(QFile::decodeName(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("kept");
    }
    // Each access time an hour before its last change: any read that touches it moves it on.
    const auto backdate = [](const QByteArray& path) {
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        const timespec times[2] = {{st.st_mtim.tv_sec - 3600, 0}, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    };
    const auto accessed = [](const QByteArray& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.constData(), &st), 0);
        return st.st_atim.tv_sec;
    };
    const auto readFile = [](int fd) {
        char bytes[16];
        const ssize_t got = ::read(fd, bytes, sizeof bytes);
        ::close(fd);
        return got;
    };
    const auto listFolder = [](int fd) {
        DIR* listing = ::fdopendir(fd);
        int names = 0;
        while (listing != nullptr && ::readdir(listing) != nullptr) {
            ++names;
        }
        if (listing != nullptr) {
            ::closedir(listing);
        }
        return names;
    };
    backdate(file);
    backdate(folder);
    const time_t fileBefore = accessed(file);
    const time_t folderBefore = accessed(folder);
    EXPECT_EQ(readFile(OpenRegular(file, O_RDONLY)), 4);
    EXPECT_EQ(readFile(OpenLeavingAccessTime(AT_FDCWD, file.constData(), O_RDONLY)), 4);
    EXPECT_EQ(listFolder(OpenLeavingAccessTime(AT_FDCWD, folder.constData(),
                                               O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
              3);
    EXPECT_EQ(accessed(file), fileBefore);
    EXPECT_EQ(accessed(folder), folderBefore);

    // A plain read of the same file moves its access time on here, or this file system keeps
    // no access times and the check above proves nothing.
    EXPECT_EQ(readFile(::open(file.constData(), O_RDONLY | O_CLOEXEC)), 4);
    if (accessed(file) == fileBefore) {
        GTEST_SKIP() << "this file system does not record access times on reads";
    }
}

class FileStepsTest : public PunchwellTest {};

// A rename, a removal and a folder made or removed by a path below the program folder never go
// through a link in the place of a folder (the folder itself or one above it): each is refused
// as such and nothing outside changes. Without a link each is made as before, and outside the
// program folder a path is taken as it stands, links and all.
TEST_F(FileStepsTest, NoStepByAPathGoesThroughALinkInPlaceOfAFolderOfTheProgramFolder) {
    const auto oneStep = qScopeGuard([] { OpenInOneStepForTest(true); });
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const auto there = [&outside](const char* name) { return outside.path() + "/" + name; };
    const auto native = [](const QString& path) { return QFile::encodeName(path); };
    ASSERT_TRUE(QDir().mkpath(Data("PwlCards")));
    ASSERT_TRUE(QFile::link(outside.path(), Data("PwlCards/Ann")));
    ASSERT_TRUE(QFile::link(outside.path(), Data("Linked")));
    for (const bool inOneStep : {true, false}) {
        SCOPED_TRACE(inOneStep ? "one step" : "part by part");
        OpenInOneStepForTest(inOneStep);
        WriteBytes(there("card.crd"), "theirs");
        ASSERT_TRUE(QDir().mkpath(there("Sub")));
        WriteBytes(Data("mine.txt"), "ours");
        const struct {
            const char* what;
            int rc;
        } refused[] = {
            {"remove", StepRemove(native(Data("PwlCards/Ann/card.crd")))},
            {"remove, a link above", StepRemove(native(Data("Linked/card.crd")))},
            {"rename from",
             StepRename(native(Data("PwlCards/Ann/card.crd")), native(Data("took")))},
            {"rename to", StepRename(native(Data("mine.txt")), native(Data("Linked/mine.txt")))},
            {"make folder", StepMakeDir(native(Data("PwlCards/Ann/New")))},
            {"remove folder", StepRemoveDir(native(Data("Linked/Sub")))},
        };
        for (const auto& r : refused) {
            EXPECT_EQ(r.rc, -1) << r.what;
        }
        errno = 0;
        EXPECT_EQ(StepRemove(native(Data("PwlCards/Ann/card.crd"))), -1);
        EXPECT_EQ(errno, kFolderIsLink);
        EXPECT_EQ(ReadBytes(there("card.crd")), "theirs");
        EXPECT_TRUE(QFileInfo(there("Sub")).isDir());
        EXPECT_FALSE(QFileInfo::exists(there("New")));
        EXPECT_FALSE(QFileInfo::exists(there("mine.txt")));
        EXPECT_FALSE(QFileInfo::exists(Data("took")));
        EXPECT_EQ(ReadBytes(Data("mine.txt")), "ours");

        // No link: each step is made.
        EXPECT_EQ(StepMakeDir(native(Data("PwlCards/Bea"))), 0);
        EXPECT_EQ(StepRename(native(Data("mine.txt")), native(Data("PwlCards/Bea/mine.txt"))), 0);
        EXPECT_EQ(ReadBytes(Data("PwlCards/Bea/mine.txt")), "ours");
        EXPECT_EQ(StepRemove(native(Data("PwlCards/Bea/mine.txt"))), 0);
        EXPECT_EQ(StepRemoveDir(native(Data("PwlCards/Bea/"))), 0);
        EXPECT_FALSE(QFileInfo::exists(Data("PwlCards/Bea")));
    }
    // Outside the program folder the path stands as it is.
    const QString throughLink = Data("Linked/card.crd");
    DataPath = Data("PwlCards/");
    EXPECT_EQ(StepRemove(native(throughLink)), 0);
    EXPECT_FALSE(QFileInfo::exists(there("card.crd")));
}

// The open in one step and the open part by part (where the system refuses the first) answer
// alike for every path below the program folder, one that ends in a separator among them: a
// folder opens, a file or nothing at all is no folder, a link is refused, a write or a new file
// in a folder's place is refused as a folder.
TEST_F(FileStepsTest, TheOpenInOneStepAndThePartByPartOpenAgreeOnEveryPath) {
    const auto oneStep = qScopeGuard([] { OpenInOneStepForTest(true); });
    QTemporaryDir outside;
    ASSERT_TRUE(QDir().mkpath(Data("Cards/Ann")));
    WriteBytes(Data("Cards/Ann/card.crd"), "card");
    ASSERT_TRUE(QFile::link(outside.path(), Data("Cards/Linked")));
    const char* paths[] = {"Cards",
                           "Cards/",
                           "Cards//",
                           "Cards/Ann/",
                           "Cards/Ann/card.crd",
                           "Cards/Ann/card.crd/",
                           "Cards/Missing/",
                           "Cards/Missing/x/",
                           "Cards/Linked",
                           "Cards/Linked/",
                           "",
                           "Cards/Ann/./",
                           "Cards/Ann/../Ann/"};
    const int flags[] = {
        O_RDONLY, O_RDONLY | O_DIRECTORY, O_WRONLY, O_RDWR | O_CREAT, O_WRONLY | O_CREAT | O_EXCL,
        O_PATH,   O_RDONLY | O_NOFOLLOW};
    const auto open = [](const QString& path, int how) {
        errno = 0;
        const int fd = OpenLeavingAccessTime(AT_FDCWD, QFile::encodeName(path).constData(),
                                             how | O_CLOEXEC, 0600);
        const int err = fd >= 0 ? 0 : errno;
        if (fd >= 0) {
            ::close(fd);
        }
        return err;
    };
    for (const char* path : paths) {
        for (const int how : flags) {
            SCOPED_TRACE(std::string(path) + " with flags " + std::to_string(how));
            OpenInOneStepForTest(true);
            const int inOneStep = open(Data(path), how);
            OpenInOneStepForTest(false);
            const int partByPart = open(Data(path), how);
            EXPECT_EQ(partByPart, inOneStep)
                << SystemErrorText(partByPart).toStdString() << " part by part, "
                << SystemErrorText(inOneStep).toStdString() << " in one step";
        }
    }
    EXPECT_FALSE(QFileInfo::exists(Data("Cards/Missing")));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

// A synced write lands whole at its place, with the sync made, whether the system takes the
// sync with the write or apart from it, and a write the file refuses is told as refused.
TEST_F(FileStepsTest, ASyncedWriteLandsWholeOnEitherPath) {
    const auto withWrite = qScopeGuard([] { SyncWithWriteForTest(true); });
    for (const bool together : {true, false}) {
        SCOPED_TRACE(together ? "sync with the write" : "sync apart");
        SyncWithWriteForTest(together);
        const QString path = Data("record.dat");
        WriteBytes(path, "0123456789");
        const QByteArray native = QFile::encodeName(path);
        const auto writeAt = [&native](const QByteArray& bytes, qint64 offset, qint64* written,
                                       int flags = O_RDWR, qint64 length = -1) {
            const int fd = ::open(native.constData(), flags | O_CLOEXEC);
            const int err = WriteAllAtSynced(fd, bytes, offset, length, written);
            ::close(fd);
            return err;
        };

        ClearFileFault();
        qint64 written = -1;
        EXPECT_EQ(writeAt("abc", 4, &written), 0);
        EXPECT_EQ(written, 3);
        EXPECT_EQ(ReadBytes(path), "0123abc789");
        EXPECT_EQ(writeAt("WXYZ", 8, nullptr), 0);  // past the old end: the file grows
        EXPECT_EQ(ReadBytes(path), "0123abc7WXYZ");
        EXPECT_EQ(FileStepsDone(FileStep::Write), 2);
        EXPECT_EQ(FileStepsDone(FileStep::Sync), 2);
        // With the file's new length: cut there before the sync.
        EXPECT_EQ(writeAt("ab", 10, nullptr, O_RDWR, 11), 0);
        EXPECT_EQ(ReadBytes(path), "0123abc7WXa");
        EXPECT_EQ(writeAt("YZ", 10, nullptr, O_RDWR, 12), 0);
        EXPECT_EQ(ReadBytes(path), "0123abc7WXYZ");
        EXPECT_EQ(FileStepsDone(FileStep::Sync), 4);

        // A file open for reading only: the write is refused, and no sync is counted.
        EXPECT_EQ(writeAt("no", 0, &written, O_RDONLY), EBADF);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(FileStepsDone(FileStep::Sync), 4);
        EXPECT_EQ(ReadBytes(path), "0123abc7WXYZ");
    }
}

// A test's fault acts on the way a synced write is made in use: inside the one system call
// that carries the sync (a refused sync flag, a write failing before any byte, after part of
// them, or at its sync), and at the write or the sync of the two steps, where the same faults
// give the same file and the same error.
TEST_F(FileStepsTest, ASyncedWriteFailsWhereItIsMadeToFailOnEitherPath) {
    const auto withWrite = qScopeGuard([] { SyncWithWriteForTest(true); });
    using K = FileFaultKind;
    const auto AtWrite = [](K kind, bool persistent = false) {
        return FileFault{FileStep::Write, 1, kind, persistent};
    };
    const auto AtSync = [](K kind) { return FileFault{FileStep::Sync, 1, kind, false}; };
    // A number for the one-step way and one for the two steps.
    struct OnEach {
        qint64 oneStep;
        qint64 twoSteps;
    };
    const struct {
        const char* what;
        FileFault fault;
        const char* bytes;  // written at `offset` over "0123456789"
        qint64 offset;
        int err;
        const char* file;  // what the file holds afterwards
        // How many bytes the write says reached the file: a synced write whose sync failed
        // answers with the error alone.
        OnEach written;
        OnEach writes;  // the writes counted
        int syncs;      // the syncs counted, the same on each
    } cases[] = {
        // clang-format off
        {"a full disk, no byte",            AtWrite(K::NoSpace),           "more", 10, ENOSPC,
         "0123456789",   {0, 0}, {1, 1}, 0},
        {"an I/O error, no byte",           AtWrite(K::IoError),           "ab",   0,  EIO,
         "0123456789",   {0, 0}, {1, 1}, 0},
        {"a short write, the rest after it", AtWrite(K::ShortWrite),       "WXYZ", 8,  0,
         "01234567WXYZ", {4, 4}, {2, 2}, 1},
        {"a short write, then a full disk", AtWrite(K::ShortWrite, true),  "WXYZ", 8,  ENOSPC,
         "01234567WX",   {2, 2}, {2, 2}, 0},
        {"the sync fails",                  AtSync(K::IoError),            "ab",   0,  EIO,
         "ab23456789",   {0, 2}, {1, 1}, 1},
        {"the sync fails, the disk full",   AtSync(K::NoSpace),            "WXYZ", 8,  ENOSPC,
         "01234567WXYZ", {0, 4}, {1, 1}, 1},
        {"the sync flag refused",           AtWrite(K::SyncRefused, true), "ab",   0,  0,
         "ab23456789",   {2, 2}, {2, 1}, 1},
        // clang-format on
    };
    for (const bool together : {true, false}) {
        SCOPED_TRACE(together ? "sync with the write" : "sync apart");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            SyncWithWriteForTest(together);
            const QString path = Data("record.dat");
            WriteBytes(path, "0123456789");
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            InjectFileFault(c.fault);
            qint64 written = -1;
            EXPECT_EQ(WriteAllAtSynced(fd, c.bytes, c.offset, -1, &written), c.err);
            const auto way = [together](OnEach each) {
                return together ? each.oneStep : each.twoSteps;
            };
            EXPECT_EQ(written, way(c.written));
            EXPECT_EQ(FileStepsDone(FileStep::Write), way(c.writes));
            EXPECT_EQ(FileStepsDone(FileStep::Sync), c.syncs);
            EXPECT_EQ(FileFaultsHit(), c.err != 0 ? 1 : 0);
            EXPECT_EQ(ReadBytes(path), c.file);
            if (c.fault.kind == FileFaultKind::SyncRefused) {
                // Refused once, the layer makes every later synced write in two steps: the
                // refusal, set from then on, is not met again.
                EXPECT_EQ(WriteAllAtSynced(fd, "cd", 2, -1, &written), 0);
                EXPECT_EQ(FileStepsDone(FileStep::Write), way(c.writes) + 1);
                EXPECT_EQ(ReadBytes(path), "abcd456789");
            }
            ::close(fd);
            ClearFileFault();
        }
    }
}

// Every open of this layer is an open step: a file read or made by its path, in a folder already
// open, or outside the program folder, a folder, and a look-up. Made to fail from the n-th on
// (a full disk, an I/O error), the n-th and every later one fail with that error and make
// nothing; made to fail once, the next one opens again.
TEST_F(FileStepsTest, EveryOpenCountsAndFailsWhereItIsMadeToFail) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    WriteBytes(Data("record.dat"), "record");
    WriteBytes(outside.path() + "/theirs.dat", "theirs");
    ASSERT_TRUE(QDir().mkpath(Data("Cards")));
    const int cards =
        ::open(QFile::encodeName(Data("Cards")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(cards, 0);
    const auto closeCards = qScopeGuard([cards] { ::close(cards); });
    const auto errorOf = [](int fd) {
        const int err = fd >= 0 ? 0 : errno;
        if (fd >= 0) {
            ::close(fd);
        }
        return err;
    };
    const auto native = [](const QString& path) { return QFile::encodeName(path); };
    const struct {
        const char* what;
        std::function<int(int)> open;      // the i-th open of the kind: 0 or its error
        std::function<QString(int)> made;  // what the i-th open makes (empty: nothing)
    } opens[] = {
        {"a file read",
         [&](int) { return errorOf(OpenRegular(native(Data("record.dat")), O_RDONLY)); },
         {}},
        {"a file made",
         [&](int i) {
             return errorOf(OpenRegular(native(Data(QStringLiteral("new%1.dat").arg(i))),
                                        O_WRONLY | O_CREAT | O_EXCL));
         },
         [this](int i) { return Data(QStringLiteral("new%1.dat").arg(i)); }},
        {"a file made in an open folder",
         [&](int i) {
             return errorOf(OpenRegularAt(cards, QStringLiteral("made%1.crd").arg(i).toUtf8(),
                                          O_WRONLY | O_CREAT | O_EXCL));
         },
         [this](int i) { return Data(QStringLiteral("Cards/made%1.crd").arg(i)); }},
        {"a folder", [&](int) { return errorOf(OpenFolderNoLink(native(Data("Cards")))); }, {}},
        {"a look-up", [&](int) { return LookUpPath(native(Data("record.dat"))); }, {}},
        {"a file outside the program folder",
         [&](int) {
             return errorOf(OpenRegular(native(outside.path() + "/theirs.dat"), O_RDONLY));
         },
         {}},
    };
    for (const auto& o : opens) {
        SCOPED_TRACE(o.what);
        for (const FileFaultKind kind : {FileFaultKind::NoSpace, FileFaultKind::IoError}) {
            const int err = kind == FileFaultKind::NoSpace ? ENOSPC : EIO;
            for (const bool persistent : {false, true}) {
                SCOPED_TRACE(persistent ? "from then on" : "once");
                InjectFileFault({FileStep::Open, 2, kind, persistent});
                int results[3] = {};
                for (int i = 0; i < 3; ++i) {
                    results[i] = o.open(i);
                }
                EXPECT_EQ(results[0], 0);
                EXPECT_EQ(results[1], err);
                EXPECT_EQ(results[2], persistent ? err : 0);
                EXPECT_EQ(FileFaultsHit(), persistent ? 2 : 1);
                ClearFileFault();
                if (o.made) {
                    for (int i = 0; i < 3; ++i) {
                        EXPECT_EQ(QFile::exists(o.made(i)), results[i] == 0) << i;
                        QFile::remove(o.made(i));
                    }
                }
            }
        }
    }
    ClearFileFault();
    EXPECT_EQ(errorOf(OpenRegular(native(Data("record.dat")), O_RDONLY)), 0);
    EXPECT_EQ(FileStepsDone(FileStep::Open), 1);
}

}  // namespace
}  // namespace pw::test
