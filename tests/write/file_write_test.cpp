#include "write/file_write.h"
#include "core/clock.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <future>
#include <optional>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw::test {
namespace {

class FileWriteTest : public PunchwellTest {};

struct WriterCase {
    const char* name;
    std::function<void()> prepare;  // the files before
    std::function<IoStatus()> write;
};

QByteArray Bytes(char c, int n) {
    return QByteArray(n, c);
}

// Each writer, each step failing: the file is the old one or the new one, whole; the writer
// reports a failure exactly when a step failed, and then the file is the old one.
TEST_F(FileWriteTest, EveryFailingStepLeavesTheOldFileAndSaysSo) {
    const QString card = QStringLiteral("PwlCards/Ann/week.Crd");
    BytesBefore written;  // what the write that a case puts back replaced
    const auto writeThenPutBack = [&](const QByteArray& old, int n, int minRecords) {
        if (!old.isEmpty()) {
            WriteBytes(Data(QStringLiteral("AC.dat")), old);
        }
        ASSERT_TRUE(
            RecordFile(DataPath + "AC.dat", 10).Write(n, Bytes('w', 10), minRecords, &written));
    };
    // A write that a crash stopped half-way: its journal whole, record 2 half new.
    const auto crashedWrite = [&] {
        WriteBytes(Data(QStringLiteral("AC.dat")), Bytes('o', 40));
        ASSERT_TRUE(WriteJournal(Data("AC.dat"),
                                 JournalEntry{QStringLiteral("AC.dat"), 10, Bytes('o', 10), 40}));
        WriteBytes(Data(QStringLiteral("AC.dat")), Bytes('o', 10) + Bytes('x', 5) + Bytes('o', 25));
    };
    const std::vector<WriterCase> cases = {
        {"replace an existing file", [&] { WriteBytes(Data(card), Bytes('o', 3000)); },
         [&] { return ReplaceFileContent(DataPath + card, Bytes('n', 5000)); }},
        {"replace with a shorter content", [&] { WriteBytes(Data(card), Bytes('o', 5000)); },
         [&] { return ReplaceFileContent(DataPath + card, Bytes('n', 10)); }},
        {"create a new whole file", [&] { QDir().mkpath(Data(QStringLiteral("PwlCards/Ann"))); },
         [&] { return ReplaceFileContent(DataPath + card, Bytes('n', 700)); }},
        {"copy a file whole",
         [&] {
             WriteBytes(Data(QStringLiteral("source.dat")), Bytes('s', 900));
             WriteBytes(Data(QStringLiteral("copy.dat")), Bytes('o', 100));
         },
         [&] { return CopyFileContent(DataPath + "source.dat", DataPath + "copy.dat"); }},
        {"overwrite one record",
         [&] { WriteBytes(Data(QStringLiteral("AC.dat")), Bytes('o', 40)); },
         [&] { return RecordFile(DataPath + "AC.dat", 10).Write(2, Bytes('n', 10)); }},
        {"append a record", [&] { WriteBytes(Data(QStringLiteral("AC.dat")), Bytes('o', 40)); },
         [&] { return RecordFile(DataPath + "AC.dat", 10).Write(5, Bytes('n', 10)); }},
        {"write past the end, leaving a gap",
         [&] { WriteBytes(Data(QStringLiteral("AC.dat")), Bytes('o', 40)); },
         [&] { return RecordFile(DataPath + "AC.dat", 10).Write(9, Bytes('n', 10)); }},
        {"first record of a new file", [] {},
         [&] { return RecordFile(DataPath + "AC.dat", 10).Write(1, Bytes('n', 10)); }},
        {"one record of a file grown to a whole table",
         [&] { WriteBytes(Data(QStringLiteral("emp.dat")), Bytes('o', 30)); },
         [&] { return RecordFile(DataPath + "emp.dat", 10).Write(2, Bytes('n', 10), 200); }},
        {"put an overwritten record back", [&] { writeThenPutBack(Bytes('o', 40), 2, 0); },
         [&] { return PutBack(written); }},
        {"put back a record that grew the file to a whole table",
         [&] { writeThenPutBack(Bytes('o', 30), 2, 20); }, [&] { return PutBack(written); }},
        {"put back a record written past the end", [&] { writeThenPutBack(Bytes('o', 30), 6, 0); },
         [&] { return PutBack(written); }},
        {"put back the making of a file", [&] { writeThenPutBack({}, 1, 0); },
         [&] { return PutBack(written); }},
        {"write beside a crashed write", crashedWrite,
         [&] { return RecordFile(DataPath + "AC.dat", 10).Write(4, Bytes('n', 10)); }},
        {"write over a crashed write", crashedWrite,
         [&] { return RecordFile(DataPath + "AC.dat", 10).Write(2, Bytes('n', 10)); }},
    };
    OnBothSyncedWritePaths([&] {
        int folder = 0;
        for (const WriterCase& c : cases) {
            SCOPED_TRACE(c.name);
            StartProgramFolder(QStringLiteral("clean%1").arg(folder++));
            c.prepare();
            const auto steps = CountSteps([&] { ASSERT_TRUE(c.write()); });
            const auto expected = SnapshotAfterRecovery(DataPath);
            for (const FileFault& fault : FaultsOverSteps(steps)) {
                SCOPED_TRACE(Describe(fault));
                StartProgramFolder(QStringLiteral("case%1").arg(folder++));
                c.prepare();
                const auto before = SnapshotAsRead(DataPath);
                InjectFileFault(fault);
                const IoStatus status = c.write();
                const bool stepFailed = FileFaultsHit() > 0;
                ClearFileFault();
                const QStringList notNew =
                    FilesNotNew(before, SnapshotAfterRecovery(DataPath), expected);
                // Not done, unless the new content is in place and the message says it may not
                // last through a power failure.
                EXPECT_EQ(status.ok || status.partial, notNew.isEmpty())
                    << status.message.toStdString();
                EXPECT_EQ(status.partial, status.message.contains(QStringLiteral("power failure")));
                EXPECT_EQ(status.ok, status.message.isEmpty());
                EXPECT_EQ(status.ok, !stepFailed) << status.message.toStdString();
            }
        }
    });
}

// Whole-file saves in turn to files of different folders and names, spelled plainly and not,
// each land in their own file: a save never takes the folder or name of the one before.
TEST_F(FileWriteTest, SavesInTurnToDifferentFilesEachLandInTheirOwn) {
    ASSERT_TRUE(QDir().mkpath(Data("One")));
    ASSERT_TRUE(QDir().mkpath(Data("Two")));
    const struct {
        QString path;
        QString lands;  // where the bytes are found
    } saves[] = {
        {Data("One/card.Crd"), Data("One/card.Crd")},
        {Data("Two/card.Crd"), Data("Two/card.Crd")},
        {Data("One/other.Crd"), Data("One/other.Crd")},
        {Data("Two/../One/card.Crd"), Data("One/card.Crd")},
        {Data("One/card.Crd"), Data("One/card.Crd")},
        {Data("Two/card.Crd"), Data("Two/card.Crd")},
    };
    char fill = 'a';
    for (const auto& save : saves) {
        const QByteArray bytes = Bytes(fill++, 100);
        ASSERT_TRUE(ReplaceFileContent(save.path, bytes)) << save.path.toStdString();
        EXPECT_EQ(ReadBytes(save.lands), bytes) << save.path.toStdString();
    }
    EXPECT_EQ(ReadBytes(Data("One/card.Crd")), Bytes('e', 100));
    EXPECT_EQ(ReadBytes(Data("Two/card.Crd")), Bytes('f', 100));
    EXPECT_EQ(ReadBytes(Data("One/other.Crd")), Bytes('c', 100));

    // A name without a folder is the present folder's, whichever that is at the time.
    const QString present = QDir::currentPath();
    for (const char* folder : {"One", "Two"}) {
        ASSERT_TRUE(QDir::setCurrent(Data(QString::fromLatin1(folder))));
        const IoStatus saved = ReplaceFileContent(QStringLiteral("here.Crd"), Bytes(*folder, 10));
        ASSERT_TRUE(QDir::setCurrent(present));
        ASSERT_TRUE(saved) << folder;
        EXPECT_EQ(ReadBytes(Data(QString::fromLatin1(folder) + QStringLiteral("/here.Crd"))),
                  Bytes(*folder, 10));
    }
}

TEST_F(FileWriteTest, AFileThatFailsToSyncItsFolderIsPutBack) {
    WriteBytes(Data("ERecs.dat"), Bytes('o', 402));
    // The file's own sync is the first, the folder's the second.
    InjectFileFault({FileStep::Sync, 2, FileFaultKind::IoError, false});
    const IoStatus status = ReplaceFileContent(Data("ERecs.dat"), Bytes('n', 402));
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.message.contains(QStringLiteral("ERecs.dat")));
    EXPECT_EQ(ReadBytes(Data("ERecs.dat")), Bytes('o', 402));
    EXPECT_EQ(QDir(DataPath).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("ERecs.dat")});
}

// A removal says what became of the file: removed, not removed, or removed with a folder sync
// that failed after it (done, but it may not survive a power failure).
TEST_F(FileWriteTest, ARemovalWhoseFolderSyncFailsIsToldAsDone) {
    struct Case {
        const char* name;
        bool there;
        std::optional<FileStep> failing;  // the step that fails with an I/O error
        bool ok;
        bool done;
        const char* says;  // after the path
    };
    const Case cases[] = {
        {"removed", true, std::nullopt, true, true, ""},
        {"not there", false, std::nullopt, true, true, ""},
        {"the unlink fails", true, FileStep::Remove, false, false, " (Input/output error)."},
        {"the sync after it fails", true, FileStep::Sync, false, true,
         " was removed, but the removal may not survive a power failure (Input/output error)."},
        {"not there, the sync fails", false, FileStep::Sync, false, true,
         " is gone, but its removal may not survive a power failure (Input/output error)."},
    };
    const QString path = Data("Daily  EDB.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.there) {
            WriteBytes(path, "last week");
        }
        if (c.failing) {
            InjectFileFault({*c.failing, 1, FileFaultKind::IoError, false});
        }
        const IoStatus removed = RemoveFile(path);
        ClearFileFault();
        EXPECT_EQ(removed.ok, c.ok);
        EXPECT_EQ(removed.Done(), c.done);
        EXPECT_EQ(removed.partial, c.done && !c.ok);
        EXPECT_EQ(QFile::exists(path), !c.done);
        const QString says = QString::fromLatin1(c.says);
        if (says.isEmpty()) {
            EXPECT_TRUE(removed.message.isEmpty()) << removed.message.toStdString();
        } else if (c.done) {
            EXPECT_EQ(removed.message.toStdString(),
                      (QDir::toNativeSeparators(path) + says).toStdString());
        } else {
            EXPECT_EQ(removed.message.toStdString(),
                      ("Could not remove " + QDir::toNativeSeparators(path) + says).toStdString());
        }
    }
}

TEST_F(FileWriteTest, ARewriteKeepsTheOldPermissionsAndMakesAReadOnlyFileWritable) {
    WriteBytes(Data("card.Crd"), Bytes('o', 10));
    QFile::setPermissions(Data("card.Crd"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(ReplaceFileContent(Data("card.Crd"), Bytes('n', 10)));
    EXPECT_EQ(
        QFile::permissions(Data("card.Crd")) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::WriteGroup),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

// A rewrite keeps the old file's read and write bits for its owner and group, writable by its
// owner, and never more than the process's mask for new files allows: a file planted with bits
// to run it, a set-id or a sticky bit, or open to others, comes back as a plain data file,
// whether written whole or copied over.
TEST_F(FileWriteTest, ARewriteKeepsOnlyTheOldReadAndWriteBitsThatTheMaskAllows) {
    struct Case {
        mode_t mask;
        mode_t old;  // 0: there is no old file
        mode_t after;
    };
    const Case cases[] = {
        {007, 0660, 0660},  {007, 0644, 0640},  {007, 0600, 0600},  {007, 0640, 0640},
        {007, 0400, 0600},  {007, 0664, 0660},  {007, 04777, 0660}, {007, 02755, 0640},
        {007, 06770, 0660}, {007, 01666, 0660}, {007, 0777, 0660},  {077, 0660, 0600},
        {077, 04777, 0600}, {022, 0666, 0640},  {027, 0664, 0640},  {007, 0, 0660},
        {077, 0, 0600},
    };
    const QByteArray path = QFile::encodeName(Data("card.Crd"));
    const QByteArray copy = QFile::encodeName(Data("card.Crd.bak"));
    const mode_t kept = ::umask(S_IRWXO);
    const auto restore = qScopeGuard([kept] { ::umask(kept); });
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("mask %1, old %2").arg(c.mask, 3, 8).arg(c.old, 4, 8).toStdString());
        ::umask(c.mask);
        WriteBytes(Data("source.Crd"), Bytes('s', 10));
        for (const QByteArray& target : {path, copy}) {
            ::unlink(target.constData());
            if (c.old != 0) {
                WriteBytes(QFile::decodeName(target), "#!/bin/sh\nexit 0\n");
                ASSERT_EQ(::chmod(target.constData(), c.old), 0);
            }
        }
        ASSERT_TRUE(ReplaceFileContent(Data("card.Crd"), Bytes('n', 10)));
        ASSERT_TRUE(CopyFileContent(Data("source.Crd"), Data("card.Crd.bak")));
        for (const QByteArray& target : {path, copy}) {
            struct stat st {};
            ASSERT_EQ(::stat(target.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.after) << target.constData();
        }
        EXPECT_EQ(ReadBytes(Data("card.Crd")), Bytes('n', 10));
        EXPECT_EQ(ReadBytes(Data("card.Crd.bak")), Bytes('s', 10));
    }
    EXPECT_EQ(QDir(DataPath).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({QStringLiteral("card.Crd"), QStringLiteral("card.Crd.bak"),
                           QStringLiteral("source.Crd")}));
}

// A file kept from others (a password) is never, not for a moment, a file others may read: the
// rewrite's temporary copy is made with the old file's permissions, not given them once it
// exists (by then another user could have opened it, and kept it open to read the secret).
TEST_F(FileWriteTest, TheTemporaryCopyOfAFileKeptFromOthersIsMadeKeptFromOthers) {
    const QByteArray path = QFile::encodeName(Data("secret.key"));
    // The program's mask for new files, kept from others; the test process's own comes back.
    const mode_t mask = ::umask(S_IRWXO);
    const auto restore = qScopeGuard([mask] { ::umask(mask); });
    for (const mode_t old : {mode_t{0600}, mode_t{0640}}) {
        SCOPED_TRACE(old);
        WriteBytes(Data("secret.key"), "old secret");
        ASSERT_EQ(::chmod(path.constData(), old), 0);
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(DataPath).constData(),
                                      IN_CREATE | IN_ATTRIB),
                  0);
        ASSERT_TRUE(ReplaceFileContent(Data("secret.key"), "new secret"));
        alignas(struct inotify_event) char buffer[16384];
        const ssize_t got = ::read(watch, buffer, sizeof buffer);
        ::close(watch);
        QStringList made, changed;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            const QString name = QFile::decodeName(event->len > 0 ? event->name : "");
            ((event->mask & IN_CREATE) != 0 ? made : changed) << name;
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
        }
        ASSERT_EQ(made.size(), 1) << made.join(' ').toStdString();
        EXPECT_TRUE(IsSaveTempName(made[0]));
        EXPECT_FALSE(changed.contains(made[0])) << "its permissions were changed once made";
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, old);
        EXPECT_EQ(ReadBytes(Data("secret.key")), "new secret");
    }
}

TEST_F(FileWriteTest, OnlyOldTemporarySaveFilesAreRemoved) {
    const QString folder = Data("PwlCards/Ann");
    struct Leftover {
        QString name;
        qint64 ageSeconds;
        bool removed;
    };
    const std::vector<Leftover> files = {
        {QStringLiteral(".week.Crd.pwsave-abc123"), 2 * 3600, true},
        {QStringLiteral(".week.Crd.pwsave-abc123.old"), 3601, true},
        {QStringLiteral(".week.Crd.pwsave-def456"), 120, false},  // a save in progress
        {QStringLiteral("week.Crd"), 30 * 86400, false},
        {QStringLiteral(".hidden.txt"), 30 * 86400, false},
        {QStringLiteral("notes.pwsave-old"), 30 * 86400, false},
    };
    for (const Leftover& f : files) {
        WriteBytes(folder + QLatin1Char('/') + f.name, "x");
        QFile file(folder + QLatin1Char('/') + f.name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(Now().addSecs(-f.ageSeconds), QFileDevice::FileModificationTime));
    }
    WriteBytes(Data(".ERecs.dat.pwsave-zz"), "x");
    QFile top(Data(".ERecs.dat.pwsave-zz"));
    ASSERT_TRUE(top.open(QIODevice::ReadWrite));
    ASSERT_TRUE(top.setFileTime(Now().addDays(-2), QFileDevice::FileModificationTime));

    EXPECT_EQ(RemoveStaleSaveFiles(DataPath, Now()), 3);
    for (const Leftover& f : files) {
        EXPECT_EQ(QFile::exists(folder + QLatin1Char('/') + f.name), !f.removed)
            << f.name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Data(".ERecs.dat.pwsave-zz")));
}

// The walk for leftovers runs beside the caller and looks only where saves write: a leftover
// name that is a link, a FIFO or a folder is left alone (and nothing is followed), and so is
// anything deeper than the program's own folders.
TEST_F(FileWriteTest, TheLeftoverWalkRunsAsideFollowsNothingAndStaysInTheProgramsFolders) {
    const QDateTime old = Now().addDays(-2);
    const auto plant = [&](const QString& path) {
        WriteBytes(path, "x");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    };
    const QString cards = Data("PwlCards/Ann/");
    plant(cards + ".week.Crd.pwsave-1");
    const QString deep = Data("a/b/c/d/.deep.dat.pwsave-2");
    plant(deep);
    // Outside the program folder, reached through a link named as a leftover and a link to a
    // folder: neither is followed.
    QTemporaryDir outside;
    const QString elsewhere = outside.path() + "/.x.dat.pwsave-3";
    plant(elsewhere);
    ASSERT_TRUE(QFile::link(elsewhere, cards + ".linked.dat.pwsave-4"));
    ASSERT_TRUE(QFile::link(outside.path(), Data("PwlCards/.away.pwsave-5")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(cards + ".pipe.dat.pwsave-6").constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(cards + ".folder.pwsave-7"));

    std::future<int> removed = RemoveStaleSaveFilesAhead(DataPath, Now());
    ASSERT_EQ(removed.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(removed.get(), 1);
    EXPECT_FALSE(QFile::exists(cards + ".week.Crd.pwsave-1"));
    EXPECT_TRUE(QFile::exists(deep));
    EXPECT_TRUE(QFile::exists(elsewhere));
    EXPECT_TRUE(QFileInfo(cards + ".linked.dat.pwsave-4").isSymLink());
    EXPECT_TRUE(QFileInfo(Data("PwlCards/.away.pwsave-5")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(cards + ".pipe.dat.pwsave-6"));
    EXPECT_TRUE(QFileInfo(cards + ".folder.pwsave-7").isDir());
}

// Below the program folder a link in the place of a folder is never written through: each
// writer refuses it, names the link, and the folder the link leads to keeps what it held. The
// per-computer folders are the links planted here, and a card's folder one further down; each
// case runs with the open in one step and with the open part by part that stands in for it
// where the system refuses it.
TEST_F(FileWriteTest, NoWriterGoesThroughALinkInPlaceOfAFolderOfTheProgramFolder) {
    const auto oneStep = qScopeGuard([] { OpenInOneStepForTest(true); });
    QTemporaryDir outside;
    struct Linked {
        const char* folder;  // the folder of the program folder that a link stands in for
        const char* file;    // the file written below it
    };
    const Linked linked[] = {
        {"8LWP", "8LWP/TESTDESKInf.txt"},
        {"8LWP/TESTDESK", "8LWP/TESTDESK/Updated.txt"},
        {"PwlCards/Ann", "PwlCards/Ann/week.Crd"},
    };
    struct Writer {
        const char* name;
        std::function<IoStatus(const QString& path)> write;
    };
    const Writer writers[] = {
        {"replace", [](const QString& path) { return ReplaceFileContent(path, "new"); }},
        {"create", [](const QString& path) { return CreateFileContent(path + "2", "new"); }},
        {"write a record", [](const QString& path) { return WriteBytesAt(path, 2, "new"); }},
        {"write a new record file",
         [](const QString& path) { return WriteBytesAt(path + "2", 0, "new"); }},
        {"copy",
         [this](const QString& path) {
             WriteBytes(Data("source.txt"), "source");
             return CopyFileContent(Data("source.txt"), path);
         }},
        {"remove", [](const QString& path) { return RemoveFile(path); }},
        {"make a folder", [](const QString& path) { return MakeFolderPath(path + ".d/deeper"); }},
    };
    for (const bool inOneStep : {true, false}) {
        OpenInOneStepForTest(inOneStep);
        for (const Linked& l : linked) {
            for (const Writer& w : writers) {
                SCOPED_TRACE(std::string(inOneStep ? "one step, " : "part by part, ") + l.folder +
                             ", " + w.name);
                StartProgramFolder(QStringLiteral("share"));
                QDir(outside.path()).removeRecursively();
                ASSERT_TRUE(QDir().mkpath(outside.path()));
                const QString file = QString::fromLatin1(l.file);
                const QString name = file.mid(file.lastIndexOf('/') + 1);
                WriteBytes(outside.path() + "/" + name, "theirs");
                const QString link = Data(QString::fromLatin1(l.folder));
                ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
                QDir(link).removeRecursively();
                ASSERT_TRUE(QFile::link(outside.path(), link));
                const QMap<QString, QByteArray> before = SnapshotFiles(outside.path());

                const IoStatus status = w.write(Data(file));

                EXPECT_FALSE(status.ok);
                EXPECT_TRUE(status.message.contains(QDir::toNativeSeparators(link) +
                                                    " is a link, not a folder"))
                    << status.message.toStdString();
                EXPECT_EQ(SnapshotFiles(outside.path()), before);
                EXPECT_EQ(QDir(outside.path())
                              .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                          QStringList{name});
            }
        }
    }
}

// The program folder reached through a link above it (a share mounted under another name) is
// written as before: only the links below the program folder are refused.
TEST_F(FileWriteTest, AProgramFolderReachedThroughALinkAboveItIsWrittenAsBefore) {
    const auto oneStep = qScopeGuard([] { OpenInOneStepForTest(true); });
    QTemporaryDir above;
    ASSERT_TRUE(QDir().mkpath(above.path() + "/real/8LWP"));
    ASSERT_TRUE(QFile::link(above.path() + "/real", above.path() + "/named"));
    for (const bool inOneStep : {true, false}) {
        SCOPED_TRACE(inOneStep ? "one step" : "part by part");
        OpenInOneStepForTest(inOneStep);
        DataPath = above.path() + "/named/";
        const QByteArray bytes = inOneStep ? "first" : "second";
        ASSERT_TRUE(ReplaceFileContent(DataPath + "8LWP/TESTDESKInf.txt", bytes));
        EXPECT_EQ(ReadBytes(above.path() + "/real/8LWP/TESTDESKInf.txt"), bytes);
        ASSERT_TRUE(WriteBytesAt(DataPath + "8LWP/AC.dat", 0, bytes));
        EXPECT_EQ(ReadBytes(above.path() + "/real/8LWP/AC.dat"), bytes);
        ASSERT_TRUE(MakeFolderPath(DataPath + "PwlCards/Ann"));
        EXPECT_TRUE(QFileInfo(above.path() + "/real/PwlCards/Ann").isDir());
        ASSERT_TRUE(RemoveFile(DataPath + "8LWP/AC.dat"));
        EXPECT_FALSE(QFileInfo::exists(above.path() + "/real/8LWP/AC.dat"));
        QDir(above.path() + "/real/PwlCards").removeRecursively();
    }
}

}  // namespace
}  // namespace pw::test
