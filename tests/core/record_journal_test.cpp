#include "core/record_journal.h"
#include "core/file_write.h"
#include "core/record_file.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace pw::test {
namespace {

class RecordJournalTest : public PunchwellTest {
protected:
    QString File() const { return Data(QStringLiteral("AC.dat")); }
    bool HasJournal() const { return QFile::exists(JournalPath(File())); }
};

QByteArray Bytes(char c, int n) {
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
    for (const auto& [file, lock] : cases) {
        EXPECT_EQ(RecordLockPath(file), lock) << file.toStdString();
    }
}

// A crash can cut the journal short anywhere, and a failing disk can change any byte of it:
// only the whole journal is ever taken for one.
TEST_F(RecordJournalTest, OnlyAWholeJournalIsTakenForOne) {
    const JournalEntry entry{QStringLiteral("AC.dat"), 692, Bytes('o', 50), 138400};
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

// Whatever a crash left of a journaled write, readers see the old file, and the next holder of
// the lock makes the disk say the same and removes the journal.
TEST_F(RecordJournalTest, ACrashedWriteReadsAndRecoversAsTheOldFile) {
    const QByteArray old = Bytes('a', 10) + Bytes('b', 10) + Bytes('c', 10);
    struct Left {
        const char* name;
        QByteArray onDisk;  // absent: no file
        JournalEntry journal;
        bool oldFileExists = true;
    };
    const std::vector<Left> cases = {
        {"the journal written, the record not yet", old,
         JournalEntry{QStringLiteral("AC.dat"), 10, Bytes('b', 10), 30}},
        {"the record half written", Bytes('a', 10) + Bytes('n', 5) + Bytes('b', 5) + Bytes('c', 10),
         JournalEntry{QStringLiteral("AC.dat"), 10, Bytes('b', 10), 30}},
        {"the record written, the journal not yet removed",
         Bytes('a', 10) + Bytes('n', 10) + Bytes('c', 10),
         JournalEntry{QStringLiteral("AC.dat"), 10, Bytes('b', 10), 30}},
        {"a record appended, the file grown to a whole table", old + Bytes('\0', 50) + "nn",
         JournalEntry{QStringLiteral("AC.dat"), 30, QByteArray(), 30}},
        {"a put-back cut the file half-way", old.left(15),
         JournalEntry{QStringLiteral("AC.dat"), 10, old.mid(10), 30}},
        {"the file made by the write", Bytes('n', 10),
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
            EXPECT_EQ(file.Read(2), std::optional<QByteArray>(Bytes('b', 10)));
            EXPECT_FALSE(file.Read(4).has_value());
            const auto first = file.ReadFirst(3);
            ASSERT_TRUE(first.has_value());
            EXPECT_EQ(first->at(1), Bytes('b', 10));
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

TEST_F(RecordJournalTest, AJournalCutShortIsRemovedAndTheRecordKept) {
    WriteBytes(File(), Bytes('o', 30));
    const QByteArray whole = EncodeJournal({QStringLiteral("AC.dat"), 10, Bytes('x', 10), 30});
    WriteBytes(JournalPath(File()), whole.left(whole.size() - 3));
    EXPECT_EQ(ReadJournaledFile(File()), std::optional<QByteArray>(Bytes('o', 30)));
    ASSERT_TRUE(RecordFile(File(), 10).Write(3, Bytes('n', 10)));
    EXPECT_EQ(ReadBytes(File()), Bytes('o', 20) + Bytes('n', 10));
    EXPECT_FALSE(HasJournal());
}

// A reader that finds a journal puts the old bytes back when it can have the lock alone; while
// another computer holds it, the reader waits, and reads nothing beside a writer.
TEST_F(RecordJournalTest, AReaderPutsAJournalBackWhenItCanHaveTheLockAlone) {
    WriteBytes(File(), Bytes('a', 10) + Bytes('n', 10));
    ASSERT_TRUE(WriteJournal(File(), {QStringLiteral("AC.dat"), 10, Bytes('b', 10), 20}));
    {
        const RecordFileLock read(File(), RecordFileLock::Use::Read);
        ASSERT_TRUE(read.held());
        EXPECT_FALSE(HasJournal());
        EXPECT_EQ(ReadBytes(File()), Bytes('a', 10) + Bytes('b', 10));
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

TEST_F(RecordJournalTest, AReadInsideAChangeSharesItsHold) {
    const RecordFileLock change(File(), RecordFileLock::Use::Change);
    ASSERT_TRUE(change.held());
    const RecordFileLock read(File(), RecordFileLock::Use::Read, 0);
    EXPECT_TRUE(read.held());
    EXPECT_TRUE(WriteBytesAt(File(), 0, Bytes('n', 10)));
}

// A leftover journal that cannot be put back stops every change of the file (nothing is
// written over a record that is not whole), and readers still see the old file; once the disk
// is well, the next change puts it back first.
TEST_F(RecordJournalTest, AJournalThatCannotBePutBackStopsTheChange) {
    WriteBytes(File(), Bytes('a', 10) + Bytes('x', 10));
    ASSERT_TRUE(WriteJournal(File(), {QStringLiteral("AC.dat"), 10, Bytes('b', 10), 20}));
    InjectFileFault({FileStep::Write, 1, FileFaultKind::IoError, true});
    const IoStatus refused = WriteBytesAt(File(), 0, Bytes('n', 10));
    ClearFileFault();
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("Input/output error")))
        << refused.message.toStdString();
    EXPECT_EQ(ReadJournaledFile(File()),
              std::optional<QByteArray>(Bytes('a', 10) + Bytes('b', 10)));

    ASSERT_TRUE(WriteBytesAt(File(), 0, Bytes('n', 10)));
    EXPECT_EQ(ReadBytes(File()), Bytes('n', 10) + Bytes('b', 10));
    EXPECT_FALSE(HasJournal());
}

}  // namespace
}  // namespace pw::test
