// The journal of single-record writes: before a record of a shared file is overwritten in
// place, its old bytes (with the file's name, the offset and the file's old length) are written
// into the file's lock file (RecordLockPath), which the writer holds open and locked, and
// synced. The journal also names the change it stands for: where the new bytes go, how many,
// their checksum and the file's length after the change. An empty lock file holds no journal.
// Nothing but journals is ever written into a lock file of a record file, and nobody removes
// one; so its name lasts once its folder has been synced after it was made, which this process
// does before it first writes a journal into a lock file it has not seen so synced.
//
// A record is therefore always the old or the new one. While a journal lies in the lock file
// and the file it names does not yet hold the change it names (new bytes where they belong,
// the length after), that file counts as what the journal says it was: every reader sees it
// so, and whoever next takes the lock for a change puts the old bytes back first. Once the file
// holds the change, the journal says nothing any more: a write that is torn, short, or cut off
// by a crash before its sync never matches the checksum, and a record that matches is the new
// one, whole.
//
// So the change stands the moment the record is synced, and the lock file is then cut to
// nothing with no sync before the writer says "saved": should a power failure bring the
// journal back, it finds its change in place and does nothing. Neither can such a leftover
// ever roll back a later change:
// - a later single-record write of a file under the same lock writes its own journal over it
//   first and syncs it, before that record is touched;
// - a later whole-file write of the file syncs the lock file before it renames the new content
//   in (a lock file that still holds a journal is settled first, under the lock): the journal's
//   end has lasted before the new content can.
// A failed write never leaves a journal that its new bytes could match: the old bytes go back,
// and where they cannot, the journal is written anew without the change's checksum, so that
// readers see the old record.
#pragma once

#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "write/file_read.h"
#include "write/io_status.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

namespace pw {

// The lock file every writer and locked reader of the record file `path` takes: its name with
// the last suffix replaced by ".lck" ("PwlEmployeeV6.dat" -> "PwlEmployeeV6.lck").
QString RecordLockPath(const QString& path);

// QFile::encodeName(path): the system's spelling of a record file's path, by which it is opened
// and looked at at every change.
QByteArray EncodedRecordPath(const QString& path);

// What a journal holds: the bytes of `path` from `offset` on as they were before the change,
// and the file's length then (-1: there was no file).
// `newHash` (with `newOffset`, `newLength`, `newSize`) names the change: the checksum of the
// `newLength` bytes written at `newOffset` and the file's length after it. Empty: the change is
// not named, and the journal counts until it is removed.
struct JournalEntry {
    JournalEntry() = default;
    JournalEntry(QString name, qint64 at, QByteArray old, qint64 oldSize)
        : fileName(std::move(name)), offset(at), bytes(std::move(old)), size(oldSize) {}

    QString fileName;
    qint64 offset = 0;
    QByteArray bytes;
    qint64 size = -1;
    qint64 newOffset = 0;
    qint64 newLength = 0;
    qint64 newSize = -1;
    QByteArray newHash;
};

// The checksum a journal keeps of the new bytes.
QByteArray JournalChecksum(const QByteArray& bytes);

// Whether the file `path` (its spelling on disk) holds the change that `entry` names; never
// for an entry that names none.
bool JournalChangeInPlace(const QString& path, const JournalEntry& entry);

// The journal's stored form, with its checksum, as a change writes it (tests and fuzz targets
// plant journals with it).
QByteArray EncodeJournal(const JournalEntry& entry);
// nullopt for anything but a whole journal (one cut short by a crash is not whole).
std::optional<JournalEntry> DecodeJournal(const QByteArray& bytes);

// The whole journal of `path` (its spelling on disk), if there is one, it names that file and it
// still counts (the file does not hold the change it names).
std::optional<JournalEntry> ReadJournal(const QString& path);

// Writes `entry` as the journal of `path`, synced (and the lock file's folder, the first time
// this process writes into that lock file): only then may the record be touched. Written
// through the lock this process holds for a change of `path`, else through a lock file of its
// own opening. On a failure the record is not touched; a journal that stays behind holds its
// present bytes, and one that is not whole is never used.
// `spelled`: `path` is the file's spelling on disk already, and is not looked up again.
IoStatus WriteJournal(const QString& path, const JournalEntry& entry, bool spelled = false);

// For a writer whose change of `path` (its spelling on disk) failed and may have left its
// journal: a change lock taken inside the one held now looks for it again.
void NoteJournalLeft(const QString& path);

// Puts `entry` back into `path`: its bytes where they were and the file's old length (a file
// that did not exist is removed), synced. The journal itself is not touched. Partial: the file
// that did not exist was removed, but its folder's sync failed.
IoStatus ApplyJournalToFile(const QString& path, const JournalEntry& entry);

// Removes the journal of `path`: the lock file is emptied and synced (an empty lock file holds
// no journal). A failure before the emptying is synced is a failure: the file may still count
// as the journal says.
IoStatus RemoveJournal(const QString& path, bool spelled = false);

// For the writer whose change of `path` (its spelling on disk) is synced: the lock file it holds
// is emptied, without a sync (the journal says nothing any more). False when that failed.
bool DropJournal(const QString& path);

// Before a whole-file write of `path` (its spelling on disk): a journal in its lock file is put
// back or removed under the lock, and an emptied lock file is synced, so that no journal can
// come back over the new content.
IoStatus SettleJournalBeforeReplace(const QString& path);

// For the holder of the file's lock: when the lock file of `path` holds a journal, its old bytes
// go back into the file it names and it is removed (a journal that is not whole never saw its
// record touched, and one whose change is in place says nothing: both are only removed). Ok
// when no journal is left.
IoStatus RecoverJournal(const QString& path);

// `bytes`, read from `path` at `at` (asked for `wanted` bytes, -1: up to the end), as the file
// was before the change that the journal beside it holds. `size` (optional) receives the
// file's length then (-1: no file). Unchanged when there is no journal.
void ReadAsJournaled(const QString& path, qint64 at, qint64 wanted, QByteArray& bytes,
                     qint64* size = nullptr);

// The whole content of `path` (exactly that spelling), as ReadWholeFile gives it, read as
// journaled; `seen` (optional) receives what the read saw of the file itself. A file larger than
// `maxSize` is not read ("too large").
std::optional<QByteArray> ReadJournaledFile(const QString& path, QString* why = nullptr,
                                            bool* missing = nullptr, FileSeen* seen = nullptr,
                                            qint64 maxSize = kSmallFileLimit);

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
    // `spelled`: `path` is the file's spelling on disk (or the name it is to be made under),
    // just found; it is not looked up again.
    explicit RecordFileLock(const QString& path, Use use, int waitMsecs = 1000,
                            bool spelled = false);
    ~RecordFileLock();
    RecordFileLock(const RecordFileLock&) = delete;
    RecordFileLock& operator=(const RecordFileLock&) = delete;

    bool held() const { return status_.ok; }
    // Another computer held the lock the whole time.
    bool busy() const { return busy_; }
    // Why the lock is not held, in words for the user.
    const IoStatus& status() const { return status_; }

private:
    void ReleaseChangeHold();

    QString changeKey_;  // the lock file, while this holds it for a change
    std::optional<ScopedFileLock> lock_;
    IoStatus status_;
    bool busy_ = false;
};

}  // namespace pw
