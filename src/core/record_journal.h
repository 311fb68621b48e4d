// The journal of single-record writes: before a record of a shared file is overwritten in
// place, its old bytes (with the file's name, the offset and the file's old length) go to a
// side file next to it, synced, under the file's lock; the side file goes once the new record
// is synced. A record is therefore always the old or the new one: while a journal lies beside
// the file, the file counts as what the journal says it was, every reader sees it so, and
// whoever next takes the file's lock for a change puts the old bytes back first.
#pragma once

#include "core/io_status.h"
#include "platform/file_lock.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace pw {

// The side file of `path` (its spelling on disk): the file's name with ".journal" added.
QString JournalPath(const QString& path);

// The lock file every writer and locked reader of the record file `path` takes: its name with
// the last suffix replaced by ".lck" ("PwlEmployeeV6.dat" -> "PwlEmployeeV6.lck").
QString RecordLockPath(const QString& path);

// What a journal holds: the bytes of `path` from `offset` on as they were before the change,
// and the file's length then (-1: there was no file).
struct JournalEntry {
    QString fileName;
    qint64 offset = 0;
    QByteArray bytes;
    qint64 size = -1;
};

// The journal's stored form, with its checksum.
QByteArray EncodeJournal(const JournalEntry& entry);
// nullopt for anything but a whole journal (one cut short by a crash is not whole).
std::optional<JournalEntry> DecodeJournal(const QByteArray& bytes);

// The whole journal beside `path` (its spelling on disk), if there is one.
std::optional<JournalEntry> ReadJournal(const QString& path);

// Writes `entry` as the journal of `path`, synced with its folder: only then may the record be
// touched. On a failure the record is not touched; a journal that stays behind holds its
// present bytes, and one that is not whole is never used.
// `spelled`: `path` is the file's spelling on disk already, and is not looked up again.
IoStatus WriteJournal(const QString& path, const JournalEntry& entry, bool spelled = false);

// Puts `entry` back into `path`: its bytes where they were and the file's old length (a file
// that did not exist is removed), synced. The journal itself is not touched.
IoStatus ApplyJournalToFile(const QString& path, const JournalEntry& entry);

// Removes the journal of `path`: it is first emptied and synced (an empty journal is no
// journal, so one that a power failure brings back does nothing), then deleted. A failure
// before the emptying is synced is a failure: the file may still count as the journal says.
IoStatus RemoveJournal(const QString& path, bool spelled = false);

// For the holder of the file's lock: when a journal lies beside `path`, its old bytes go back
// and it is removed (a journal that is not whole never saw its record touched and is only
// removed). Ok when no journal is left.
IoStatus RecoverJournal(const QString& path);

// `bytes`, read from `path` at `at` (asked for `wanted` bytes, -1: up to the end), as the file
// was before the change that the journal beside it holds. `size` (optional) receives the
// file's length then (-1: no file). Unchanged when there is no journal.
void ReadAsJournaled(const QString& path, qint64 at, qint64 wanted, QByteArray& bytes,
                     qint64* size = nullptr);

// The whole content of `path` (exactly that spelling), as ReadWholeFile gives it, read as
// journaled.
std::optional<QByteArray> ReadJournaledFile(const QString& path, QString* why = nullptr,
                                            bool* missing = nullptr);

// Holds the lock of the record file `path` (RecordLockPath) for a change or for a read.
// For a change it first puts back what a journal holds (a lock whose recovery failed is not
// held: nothing may be written over a record that is not whole). For a read it shares the
// lock with other readers; finding a journal it takes the lock alone for a moment to put the
// old bytes back, and when it cannot, the reads see the file as journaled all the same.
// Readers in a folder where no lock file can be made read unlocked (held() is then true too:
// nobody can change that file there).
class RecordFileLock {
public:
    enum class Use { Read, Change };
    explicit RecordFileLock(const QString& path, Use use, int waitMsecs = 1000);
    RecordFileLock(const RecordFileLock&) = delete;
    RecordFileLock& operator=(const RecordFileLock&) = delete;

    bool held() const { return status_.ok; }
    // Another computer held the lock the whole time.
    bool busy() const { return busy_; }
    // Why the lock is not held, in words for the user.
    const IoStatus& status() const { return status_; }

private:
    std::optional<ScopedFileLock> lock_;
    IoStatus status_;
    bool busy_ = false;
};

}  // namespace pw
