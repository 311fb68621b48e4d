#include "write/record_journal.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace pw::test {
namespace {

class RecordJournalTest : public PunchwellTest {
protected:
    QString File() const { return Data(QStringLiteral("AC.dat")); }
    // The journal lives in the lock file: an empty one holds none.
    bool HasJournal() const { return QFileInfo(RecordLockPath(File())).size() > 0; }
};

QByteArray Repeated(char c, int n) {
    return QByteArray(n, c);
}

TEST_F(RecordJournalTest, EachRecordFileHasTheLockOfItsName) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("/data/PwlEmployeeV6.dat"), QStringLiteral("/data/PwlEmployeeV6.lck")},
        {QStringLiteral("/data/AC.dat"), QStringLiteral("/data/AC.lck")},
        {QStringLiteral("/data/NotifyList.txt"), QStringLiteral("/data/NotifyList.lck")},
        {QStringLiteral("/data/a.b/Tasks"), QStringLiteral("/data/a.b/Tasks.lck")},
        {QStringLiteral("/data/.hidden"), QStringLiteral("/data/.hidden.lck")},
    };
    // Asked twice in a row and in turns, as the writers ask: each answer is its own file's.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [file, lock] : cases) {
            EXPECT_EQ(RecordLockPath(file), lock) << file.toStdString();
            EXPECT_EQ(RecordLockPath(file), lock) << file.toStdString();
        }
    }
    // Two files by turns, as a punch asks for the employee file's lock and AC.dat's, with
    // others between now and then.
    for (const std::size_t k : {0, 1, 0, 1, 2, 0, 2, 1, 1, 3, 0, 4, 3, 4, 0}) {
        EXPECT_EQ(RecordLockPath(cases[k].first), cases[k].second) << k;
    }
}

// A record file's path as the system spells it, for each path asked for, in any order.
TEST_F(RecordJournalTest, EachRecordFilePathIsSpelledAsItsOwn) {
    const QString paths[] = {
        QStringLiteral("/data/PwlEmployeeV6.dat"),
        QStringLiteral("/data/AC.dat"),
        QStringLiteral("/data/Zo\u00eb/AC.dat"),
        QStringLiteral("/data/\u65e5\u672c/AC.dat"),
        QString(),
    };
    for (const std::size_t k : {0, 0, 1, 0, 1, 2, 2, 3, 0, 3, 4, 1, 4, 2}) {
        EXPECT_EQ(EncodedRecordPath(paths[k]), QFile::encodeName(paths[k])) << k;
    }
}

// A crash can cut the journal short anywhere, and a failing disk can change any byte of it:
// only the whole journal is ever taken for one.
TEST_F(RecordJournalTest, OnlyAWholeJournalIsTakenForOne) {
    const JournalEntry entry{QStringLiteral("AC.dat"), 692, Repeated('o', 50), 138400};
    const QByteArray whole = EncodeJournal(entry);
    const auto decoded = DecodeJournal(whole);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->fileName, entry.fileName);
    EXPECT_EQ(decoded->offset, entry.offset);
    EXPECT_EQ(decoded->bytes, entry.bytes);
    EXPECT_EQ(decoded->size, entry.size);
    for (qsizetype n = 0; n < whole.size(); ++n) {
        EXPECT_FALSE(DecodeJournal(whole.left(n)).has_value()) << n << " bytes";
        QByteArray changed = whole;
        changed[n] = static_cast<char>(changed[n] ^ 0x10);
        EXPECT_FALSE(DecodeJournal(changed).has_value()) << "byte " << n;
    }
    EXPECT_FALSE(DecodeJournal(whole + "x").has_value());
}

// The checksum is part of the stored journal: it must never change between versions. Two
// known values of its function (MurmurHash3, x64, 128 bits, seed 0), and one byte changed
// anywhere changes it.
TEST_F(RecordJournalTest, TheJournalChecksumIsTheStoredFunction) {
    EXPECT_EQ(JournalChecksum(QByteArray()).toHex(), QByteArray(32, '0'));
    EXPECT_EQ(JournalChecksum("The quick brown fox jumps over the lazy dog").toHex(),
              QByteArray("6c1b07bc7bbc4be347939ac4a93c437a"));
    QByteArray record;
    for (int i = 0; i < 47; ++i) {  // every length of tail, and whole blocks before it
        record.append(static_cast<char>(i * 37));
        const QByteArray sum = JournalChecksum(record);
        ASSERT_EQ(sum.size(), 16);
        for (qsizetype n = 0; n < record.size(); ++n) {
            QByteArray changed = record;
            changed[n] = static_cast<char>(changed[n] ^ 0x01);
            EXPECT_NE(JournalChecksum(changed), sum) << record.size() << " bytes, byte " << n;
        }
    }
}

// A journal an earlier version left (its own mark, SHA-256 checksums) is still read: the record
// it stands for is put back, and one that holds its change is left as it is.
TEST_F(RecordJournalTest, AJournalOfTheEarlierFormIsStillPutBack) {
    const auto earlier = [](const JournalEntry& e) {
        const auto append64 = [](QByteArray& out, qint64 v) {
            for (int i = 0; i < 8; ++i) {
                out.append(static_cast<char>((static_cast<quint64>(v) >> (8 * i)) & 0xFF));
            }
        };
        const auto append32 = [](QByteArray& out, quint32 v) {
            for (int i = 0; i < 4; ++i) {
                out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
            }
        };
        QByteArray out("PWJ2");
        append32(out, static_cast<quint32>(e.fileName.toUtf8().size()));
        out += e.fileName.toUtf8();
        append64(out, e.offset);
        append64(out, e.size);
        append32(out, static_cast<quint32>(e.bytes.size()));
        out += e.bytes;
        append64(out, e.newOffset);
        append64(out, e.newLength);
        append64(out, e.newSize);
        append32(out, static_cast<quint32>(e.newHash.size()));
        out += e.newHash;
        return out + QCryptographicHash::hash(out, QCryptographicHash::Sha256);
    };
    const QByteArray old = Repeated('o', 30);
    const QByteArray fresh = Repeated('o', 10) + Repeated('n', 10) + Repeated('o', 10);
    JournalEntry entry{QStringLiteral("AC.dat"), 10, Repeated('o', 10), 30};
    entry.newOffset = 10;
    entry.newLength = 10;
    entry.newSize = 30;
    entry.newHash = QCryptographicHash::hash(Repeated('n', 10), QCryptographicHash::Sha256);
    const QByteArray stored = earlier(entry);
    const auto decoded = DecodeJournal(stored);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bytes, entry.bytes);
    EXPECT_EQ(decoded->newHash, entry.newHash);
    QByteArray changed = stored;
    changed[12] = static_cast<char>(changed[12] ^ 0x10);
    EXPECT_FALSE(DecodeJournal(changed).has_value());

    const QByteArray torn = Repeated('o', 10) + Repeated('n', 5) + Repeated('o', 15);
    for (const auto& [onDisk, seen] :
         std::vector<std::pair<QByteArray, QByteArray>>{{torn, old}, {fresh, fresh}}) {
        StartProgramFolder(QStringLiteral("earlier%1").arg(onDisk == torn ? 0 : 1));
        WriteBytes(File(), onDisk);
        WriteBytes(RecordLockPath(File()), stored);
        EXPECT_EQ(ReadJournaledFile(File()), std::optional<QByteArray>(seen));
        ASSERT_TRUE(RecoverJournal(File()));
        EXPECT_FALSE(HasJournal());
        EXPECT_EQ(ReadBytes(File()), seen);
    }
}

// Whatever a crash left of a journaled write, readers see the old file, and the next holder of
// the lock makes the disk say the same and removes the journal.
TEST_F(RecordJournalTest, ACrashedWriteReadsAndRecoversAsTheOldFile) {
    const QByteArray old = Repeated('a', 10) + Repeated('b', 10) + Repeated('c', 10);
    struct Left {
        const char* name;
        QByteArray onDisk;  // absent: no file
        JournalEntry journal;
        bool oldFileExists = true;
    };
    const std::vector<Left> cases = {
        {"the journal written, the record not yet", old,
         JournalEntry{QStringLiteral("AC.dat"), 10, Repeated('b', 10), 30}},
        {"the record half written",
         Repeated('a', 10) + Repeated('n', 5) + Repeated('b', 5) + Repeated('c', 10),
         JournalEntry{QStringLiteral("AC.dat"), 10, Repeated('b', 10), 30}},
        {"the record written, the journal not yet removed",
         Repeated('a', 10) + Repeated('n', 10) + Repeated('c', 10),
         JournalEntry{QStringLiteral("AC.dat"), 10, Repeated('b', 10), 30}},
        {"a record appended, the file grown to a whole table", old + Repeated('\0', 50) + "nn",
         JournalEntry{QStringLiteral("AC.dat"), 30, QByteArray(), 30}},
        {"a put-back cut the file half-way", old.left(15),
         JournalEntry{QStringLiteral("AC.dat"), 10, old.mid(10), 30}},
        {"the file made by the write", Repeated('n', 10),
         JournalEntry{QStringLiteral("AC.dat"), 0, QByteArray(), -1}, false},
    };
    int folder = 0;
    for (const Left& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("crash%1").arg(folder++));
        WriteBytes(File(), c.onDisk);
        ASSERT_TRUE(WriteJournal(File(), c.journal));

        const auto whole = ReadJournaledFile(File());
        RecordFile file(File(), 10);
        if (c.oldFileExists) {
            ASSERT_TRUE(whole.has_value());
            EXPECT_EQ(*whole, old);
            EXPECT_EQ(file.Length(), std::optional<qint64>(30));
            EXPECT_EQ(file.Read(2), std::optional<QByteArray>(Repeated('b', 10)));
            EXPECT_FALSE(file.Read(4).has_value());
            const auto first = file.ReadFirst(3);
            ASSERT_TRUE(first.has_value());
            EXPECT_EQ(first->at(1), Repeated('b', 10));
        } else {
            EXPECT_FALSE(whole.has_value());
            EXPECT_FALSE(file.Length().has_value());
        }

        ASSERT_TRUE(RecoverJournal(File()));
        EXPECT_FALSE(HasJournal());
        EXPECT_EQ(QFile::exists(File()), c.oldFileExists);
        if (c.oldFileExists) {
            EXPECT_EQ(ReadBytes(File()), old);
        }
    }
}

// A journal that names its change says nothing once the file holds it whole: a power failure
// that brings back a journal removed after the record's sync leaves the new record. Anything
// short of the change (a torn record, the file's new length not reached) reads as the old file.
TEST_F(RecordJournalTest, AJournalWhoseChangeIsInPlaceLeavesTheNewRecord) {
    const QByteArray old = Repeated('a', 10) + Repeated('b', 10) + Repeated('c', 10);
    const QByteArray fresh = Repeated('n', 10);
    JournalEntry named{QStringLiteral("AC.dat"), 10, Repeated('b', 10), 30};
    named.newOffset = 10;
    named.newLength = 10;
    named.newSize = 30;
    named.newHash = JournalChecksum(fresh);
    JournalEntry grown = named;  // a record appended at the end
    grown.offset = 30;
    grown.bytes.clear();
    grown.newOffset = 30;
    grown.newSize = 40;
    struct Left {
        const char* name;
        QByteArray onDisk;
        JournalEntry journal;
        QByteArray seen;
    };
    const std::vector<Left> cases = {
        {"the record synced, the journal back", Repeated('a', 10) + fresh + Repeated('c', 10),
         named, Repeated('a', 10) + fresh + Repeated('c', 10)},
        {"the record torn",
         Repeated('a', 10) + Repeated('n', 5) + Repeated('b', 5) + Repeated('c', 10), named, old},
        {"the record not yet written", old, named, old},
        {"the same record, another length", Repeated('a', 10) + fresh + Repeated('c', 10) + "zz",
         named, old},
        {"a record appended in place", old + fresh, grown, old + fresh},
        {"an append whose length did not last", old, grown, old},
    };
    int folder = 0;
    for (const Left& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("named%1").arg(folder++));
        WriteBytes(File(), c.onDisk);
        ASSERT_TRUE(WriteJournal(File(), c.journal));
        EXPECT_EQ(ReadJournaledFile(File()), std::optional<QByteArray>(c.seen));
        EXPECT_EQ(RecordFile(File(), 10).Length(), std::optional<qint64>(c.seen.size()));
        ASSERT_TRUE(RecoverJournal(File()));
        EXPECT_FALSE(HasJournal());
        EXPECT_EQ(ReadBytes(File()), c.seen);
    }
}

// A journal whose removal did not happen (the record synced) never rolls back what comes after:
// neither a later record written in place nor a whole-file write of the same file.
TEST_F(RecordJournalTest, AJournalLeftBehindNeverRollsBackALaterChange) {
    const auto leftBehind = [this] {
        WriteBytes(File(), Repeated('o', 30));
        BytesBefore before;
        ASSERT_TRUE(RecordFile(File(), 10).Write(2, Repeated('n', 10), 0, &before));
        EXPECT_FALSE(HasJournal());
        JournalEntry entry{QStringLiteral("AC.dat"), 10, Repeated('o', 10), 30};
        entry.newOffset = 10;
        entry.newLength = 10;
        entry.newSize = 30;
        entry.newHash = JournalChecksum(Repeated('n', 10));
        ASSERT_TRUE(WriteJournal(File(), entry));  // as a power failure may bring it back
    };
    leftBehind();
    ASSERT_TRUE(RecordFile(File(), 10).Write(3, Repeated('m', 10)));
    EXPECT_EQ(ReadBytes(File()), Repeated('o', 10) + Repeated('n', 10) + Repeated('m', 10));
    EXPECT_FALSE(HasJournal());

    StartProgramFolder(QStringLiteral("whole"));
    leftBehind();
    ASSERT_TRUE(ReplaceFileContent(File(), Repeated('w', 30)));
    EXPECT_FALSE(HasJournal());
    EXPECT_EQ(ReadJournaledFile(File()), std::optional<QByteArray>(Repeated('w', 30)));
    ASSERT_TRUE(RecoverJournal(File()));
    EXPECT_EQ(ReadBytes(File()), Repeated('w', 30));
}

// Each step of a record's write failing, or the writer stopping after it as a crash would:
// readers see the old record until the new one is synced, and the new one from then on, also
// with the journal left where the crash left it.
TEST_F(RecordJournalTest, EveryStepOfARecordWriteLeavesTheOldOrTheNewRecord) {
    const QByteArray old = Repeated('o', 30);
    const QByteArray fresh = Repeated('o', 10) + Repeated('n', 10) + Repeated('o', 10);
    struct Step {
        FileStep step;
        int nth;
    };
    // The journal's write and sync, the sync of the folder of a lock file new to this process,
    // the record's write and sync, the close.
    const std::vector<Step> steps = {{FileStep::Write, 1}, {FileStep::Sync, 1},
                                     {FileStep::Sync, 2},  {FileStep::Write, 2},
                                     {FileStep::Sync, 3},  {FileStep::Close, 1}};
    int folder = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(s.step) << " #" << s.nth);
        StartProgramFolder(QStringLiteral("step%1").arg(folder++));
        WriteBytes(File(), old);
        InjectFileFault({s.step, s.nth, FileFaultKind::IoError, false});
        const IoStatus status = RecordFile(File(), 10).Write(2, Repeated('n', 10));
        const bool hit = FileFaultsHit() > 0;
        ClearFileFault();
        EXPECT_TRUE(hit);
        EXPECT_FALSE(status.ok);
        EXPECT_FALSE(status.partial);
        EXPECT_EQ(ReadJournaledFile(File()), std::optional<QByteArray>(old));
        ASSERT_TRUE(RecoverJournal(File()));
        EXPECT_EQ(ReadBytes(File()), old);
        EXPECT_FALSE(HasJournal());
    }
    // The record's sync fails and its old bytes cannot go back: the journal stays, the
    // writer says the record may be either, and it is one of them, whole.
    StartProgramFolder(QStringLiteral("stuck"));
    WriteBytes(File(), old);
    InjectFileFaults({{FileStep::Sync, 3, FileFaultKind::IoError, false},
                      {FileStep::Write, 3, FileFaultKind::IoError, true}});
    const IoStatus stuck = RecordFile(File(), 10).Write(2, Repeated('n', 10));
    ClearFileFault();
    EXPECT_FALSE(stuck.ok);
    EXPECT_TRUE(stuck.message.contains(QStringLiteral("the old or the new")));
    EXPECT_TRUE(HasJournal());
    EXPECT_EQ(ReadJournaledFile(File()), std::optional<QByteArray>(fresh));
    ASSERT_TRUE(RecordFile(File(), 10).Write(3, Repeated('m', 10)));
    EXPECT_EQ(ReadBytes(File()), Repeated('o', 10) + Repeated('n', 10) + Repeated('m', 10));
    EXPECT_FALSE(HasJournal());
}

// The journal lives in the lock file that the writer holds: a change leaves it empty (no side
// file), and a journal names its own file, so that two files whose lock files are one ("AC.dat"
// and "AC.txt") never take each other's. The next change of either puts it back into the
// file it names.
TEST_F(RecordJournalTest, AJournalInTheLockFileNamesItsOwnFile) {
    const QString other = Data(QStringLiteral("AC.txt"));
    ASSERT_EQ(RecordLockPath(other), RecordLockPath(File()));
    WriteBytes(File(), Repeated('o', 30));
    WriteBytes(other, Repeated('t', 30));
    ASSERT_TRUE(RecordFile(File(), 10).Write(2, Repeated('n', 10)));
    EXPECT_TRUE(QFile::exists(RecordLockPath(File())));
    EXPECT_FALSE(HasJournal());

    // A crash left the record of AC.dat half written.
    WriteBytes(File(), Repeated('o', 10) + Repeated('x', 5) + Repeated('o', 15));
    ASSERT_TRUE(WriteJournal(File(), {QStringLiteral("AC.dat"), 10, Repeated('o', 10), 30}));
    EXPECT_EQ(ReadJournaledFile(other), std::optional<QByteArray>(Repeated('t', 30)));
    EXPECT_EQ(RecordFile(other, 10).Read(2), std::optional<QByteArray>(Repeated('t', 10)));
    EXPECT_EQ(ReadJournaledFile(File()), std::optional<QByteArray>(Repeated('o', 30)));

    ASSERT_TRUE(RecordFile(other, 10).Write(1, Repeated('m', 10)));
    EXPECT_FALSE(HasJournal());
    EXPECT_EQ(ReadBytes(File()), Repeated('o', 30));
    EXPECT_EQ(ReadBytes(other), Repeated('m', 10) + Repeated('t', 20));
}

// Changes made in turns to two files that share a lock file: a change that fails with its old
// bytes not put back leaves a journal naming the file it changed, whichever file the change
// before it changed, and the other file's next change puts them back there.
TEST_F(RecordJournalTest, ChangesInTurnToTwoFilesEachJournalTheirOwnFile) {
    const QString other = Data(QStringLiteral("AC.txt"));
    WriteBytes(File(), Repeated('o', 30));
    WriteBytes(other, Repeated('t', 30));
    // The record's write fails, and so do the writes that would put its old bytes back (the
    // journal's write is the first).
    const auto stuckWrite = [](const QString& file) {
        InjectFileFault({FileStep::Write, 2, FileFaultKind::IoError, true});
        const IoStatus status = RecordFile(file, 10).Write(2, Repeated('n', 10));
        ClearFileFault();
        return status;
    };
    const struct {
        QString file;
        QString name;
        QString before;  // the file changed just before
    } turns[] = {
        {other, QStringLiteral("AC.txt"), File()},
        {File(), QStringLiteral("AC.dat"), other},
        {other, QStringLiteral("AC.txt"), File()},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.name.toStdString());
        ASSERT_TRUE(RecordFile(turn.before, 10).Write(3, Repeated('m', 10)));
        ASSERT_TRUE(RecordFile(turn.file, 10).Write(3, Repeated('m', 10)));
        ASSERT_TRUE(RecordFile(turn.before, 10).Write(2, Repeated('m', 10)));
        const QByteArray old = ReadBytes(turn.file);
        const QByteArray otherOld = ReadBytes(turn.before);
        EXPECT_FALSE(stuckWrite(turn.file).ok);
        const std::optional<JournalEntry> journal = ReadJournal(turn.file);
        ASSERT_TRUE(journal.has_value());
        EXPECT_EQ(journal->fileName, turn.name);
        EXPECT_FALSE(ReadJournal(turn.before).has_value());
        EXPECT_EQ(ReadJournaledFile(turn.file), std::optional<QByteArray>(old));
        // The other file's next change puts the old bytes back where they belong, and only
        // there.
        ASSERT_TRUE(RecordFile(turn.before, 10).Write(1, Repeated('n', 10)));
        EXPECT_FALSE(HasJournal());
        EXPECT_EQ(ReadBytes(turn.file), old);
        EXPECT_EQ(ReadBytes(turn.before), Repeated('n', 10) + otherOld.mid(10));
    }
}

// A journal emptied after its record's sync is emptied without a sync of its own: a whole-file
// write of the file syncs the lock file before its new content goes in, and when that sync
// fails, the old file stays and the writer says so.
TEST_F(RecordJournalTest, AWholeFileWriteMakesAnEmptiedJournalLastFirst) {
    WriteBytes(File(), Repeated('o', 30));
    ASSERT_TRUE(RecordFile(File(), 10).Write(2, Repeated('n', 10)));
    ASSERT_FALSE(HasJournal());
    InjectFileFault({FileStep::Sync, 1, FileFaultKind::IoError, false});
    const IoStatus refused = ReplaceFileContent(File(), Repeated('w', 30));
    const bool hit = FileFaultsHit() > 0;
    ClearFileFault();
    EXPECT_TRUE(hit);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(ReadBytes(File()), Repeated('o', 10) + Repeated('n', 10) + Repeated('o', 10));

    ASSERT_TRUE(ReplaceFileContent(File(), Repeated('w', 30)));
    EXPECT_EQ(ReadBytes(File()), Repeated('w', 30));
}

TEST_F(RecordJournalTest, AJournalCutShortIsRemovedAndTheRecordKept) {
    WriteBytes(File(), Repeated('o', 30));
    const QByteArray whole = EncodeJournal({QStringLiteral("AC.dat"), 10, Repeated('x', 10), 30});
    WriteBytes(RecordLockPath(File()), whole.left(whole.size() - 3));
    EXPECT_EQ(ReadJournaledFile(File()), std::optional<QByteArray>(Repeated('o', 30)));
    ASSERT_TRUE(RecordFile(File(), 10).Write(3, Repeated('n', 10)));
    EXPECT_EQ(ReadBytes(File()), Repeated('o', 20) + Repeated('n', 10));
    EXPECT_FALSE(HasJournal());
}

// A reader that finds a journal puts the old bytes back when it can have the lock alone; while
// another computer holds it, the reader waits, and reads nothing beside a writer.
TEST_F(RecordJournalTest, AReaderPutsAJournalBackWhenItCanHaveTheLockAlone) {
    WriteBytes(File(), Repeated('a', 10) + Repeated('n', 10));
    ASSERT_TRUE(WriteJournal(File(), {QStringLiteral("AC.dat"), 10, Repeated('b', 10), 20}));
    {
        const RecordFileLock read(File(), RecordFileLock::Use::Read);
        ASSERT_TRUE(read.held());
        EXPECT_FALSE(HasJournal());
        EXPECT_EQ(ReadBytes(File()), Repeated('a', 10) + Repeated('b', 10));
    }

    // The lock held by another computer (another open file description of the lock file).
    const LockHandle writer = LockFileExclusive(RecordLockPath(File()));
    ASSERT_NE(writer, 0);
    const RecordFileLock read(File(), RecordFileLock::Use::Read, 50);
    EXPECT_FALSE(read.held());
    EXPECT_TRUE(read.busy());
    ReleaseLock(writer);
}

// Readers share the lock; a writer waits for them, and a reader inside this process's own
// change shares its hold.
TEST_F(RecordJournalTest, ReadersShareTheLockAndWritersWaitForThem) {
    const RecordFileLock first(File(), RecordFileLock::Use::Read);
    const RecordFileLock second(File(), RecordFileLock::Use::Read);
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(second.held());
    const LockHandle other = LockFileShared(RecordLockPath(File()));
    EXPECT_NE(other, 0);  // another computer reads too
    EXPECT_EQ(LockFileExclusive(RecordLockPath(File())), 0);
    ReleaseLock(other);
}

// Scoped locks of different files taken in turn, under plain spellings and others, each hold
// the lock file their own name cleaned names, kept open between takes: another holder is kept
// out of it while it is held, and not out of the other one.
TEST_F(RecordJournalTest, ScopedLocksTakenInTurnEachHoldTheirOwnLockFile) {
    const QString a = Data(QStringLiteral("A.lck"));
    const QString b = Data(QStringLiteral("B.lck"));
    const struct {
        QString spelled;
        QString file;
    } takes[] = {
        {a, a}, {b, b}, {Data(QStringLiteral("./A.lck")), a}, {a, a}, {b, b}, {a, a},
    };
    for (const auto& take : takes) {
        {
            const ScopedFileLock lock(take.spelled);
            ASSERT_TRUE(lock.held()) << take.spelled.toStdString();
            EXPECT_EQ(lock.key(), take.file) << take.spelled.toStdString();
            EXPECT_EQ(LockFileExclusive(take.file), 0) << take.spelled.toStdString();
            const LockHandle other = LockFileExclusive(take.file == a ? b : a);
            EXPECT_NE(other, 0) << take.spelled.toStdString();
            ReleaseLock(other);
        }
        const LockHandle after = LockFileExclusive(take.file);
        EXPECT_NE(after, 0) << take.spelled.toStdString();
        ReleaseLock(after);
    }
}

TEST_F(RecordJournalTest, AReadInsideAChangeSharesItsHold) {
    const RecordFileLock change(File(), RecordFileLock::Use::Change);
    ASSERT_TRUE(change.held());
    const RecordFileLock read(File(), RecordFileLock::Use::Read, 0);
    EXPECT_TRUE(read.held());
    EXPECT_TRUE(WriteBytesAt(File(), 0, Repeated('n', 10)));
}

// A leftover journal that cannot be put back stops every change of the file (nothing is
// written over a record that is not whole), and readers still see the old file; once the disk
// is well, the next change puts it back first.
TEST_F(RecordJournalTest, AJournalThatCannotBePutBackStopsTheChange) {
    WriteBytes(File(), Repeated('a', 10) + Repeated('x', 10));
    ASSERT_TRUE(WriteJournal(File(), {QStringLiteral("AC.dat"), 10, Repeated('b', 10), 20}));
    InjectFileFault({FileStep::Write, 1, FileFaultKind::IoError, true});
    const IoStatus refused = WriteBytesAt(File(), 0, Repeated('n', 10));
    ClearFileFault();
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("Input/output error")))
        << refused.message.toStdString();
    EXPECT_EQ(ReadJournaledFile(File()),
              std::optional<QByteArray>(Repeated('a', 10) + Repeated('b', 10)));

    ASSERT_TRUE(WriteBytesAt(File(), 0, Repeated('n', 10)));
    EXPECT_EQ(ReadBytes(File()), Repeated('n', 10) + Repeated('b', 10));
    EXPECT_FALSE(HasJournal());
}

}  // namespace
}  // namespace pw::test
