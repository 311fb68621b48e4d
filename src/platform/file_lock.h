// Lock files that keep an open time card to one computer. A lock is an exclusive (or, for a
// manager's view, shared) lock on an open file description of the lock file, held until it
// is released; other processes and other computers on the shared folder see it.
#pragma once

#include <QString>

#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace pw {

// Handles are small positive numbers, like the file numbers they stand for; 0 = no lock.
using LockHandle = int16_t;

// Takes the exclusive lock of `path`, creating the lock file when needed. 0 when another
// holder has it (or it cannot be opened); `why` then says so, and `busy` (optional) tells
// which of the two it was.
LockHandle LockFileExclusive(const QString& path, QString* why = nullptr, bool* busy = nullptr);

// The same at exactly `path`, without looking for the file under another spelling: for a
// lock whose name every computer derives alike from an existing file's name on disk.
LockHandle LockFileExclusiveAt(const QString& path, QString* why = nullptr, bool* busy = nullptr);

// Takes a shared lock: other shared holders are allowed, exclusive ones are kept out. Where
// the lock file cannot be made or written (a read-only folder), an existing one is opened
// for reading. The program reads under ScopedFileLock; tests hold a lock with this as another
// computer's reader does.
LockHandle LockFileShared(const QString& path, QString* why = nullptr);

bool IsLockHeld(LockHandle handle);
// The lock file a handle holds (tests check which file a hold is on).
QString LockedPath(LockHandle handle);

// A held lock's open file, and the lock file's length and identity when the lock was taken.
struct LockFileFacts {
    int fd = -1;
    qint64 length = 0;
    quint64 device = 0;
    quint64 inode = 0;
};
std::optional<LockFileFacts> HeldLockFile(LockHandle handle);

// Keeps the open folder `fd` with the lock `handle`, taken over: it is closed when the lock is
// given up (at once when no such lock is held).
void KeepFolderWithLock(LockHandle handle, int fd);
// The folder kept with the lock `handle`; -1 for none.
int FolderKeptWithLock(LockHandle handle);

// Gives the lock up and closes the file (a scoped lock's file stays open for its next take)
// and the folder kept with it; the lock file stays.
void ReleaseLock(LockHandle handle);

// Deletes the lock file while still holding it, then gives the lock up. Only the holder
// ever deletes a lock file, so nobody removes a lock another computer holds.
bool DeleteLockFileAndRelease(LockHandle handle);

// Gives up every lock this process holds: tests and fuzz targets start each case with none.
void ReleaseAllLocks();

// How a ScopedFileLock holds its file: alone (a change), or beside other readers (a read).
enum class LockUse { Exclusive, Shared };

// Holds the lock of `path` for a short piece of work that all computers must do one at a time
// (rewriting shared records, appending to a queue), or, shared, for a read that no change may
// run beside. It waits about a second for another computer to finish; held() tells whether it
// got the lock. Within this process the same path can be held again by an inner scope, which
// then shares the outer one's lock (a shared inner scope also under an exclusive outer one; an
// exclusive one under a shared outer one is refused). A shared lock of a folder where the lock
// file can neither be made nor opened is not held, with unlockable() true.
// The lock files of scoped locks are never removed: each stays open between its takes.
// `exactName`: `path` is the lock file's name as every computer spells it; it is not looked up
// ignoring letter case.
class ScopedFileLock {
public:
    explicit ScopedFileLock(const QString& path, int waitMsecs = 1000,
                            LockUse use = LockUse::Exclusive, bool exactName = false);
    ~ScopedFileLock();
    ScopedFileLock(const ScopedFileLock&) = delete;
    ScopedFileLock& operator=(const ScopedFileLock&) = delete;

    bool held() const { return held_; }
    // Not held because another holder kept it the whole time (else: the lock file could not be
    // made or locked, and why() gives the system's reason).
    bool busy() const { return busy_; }
    bool unlockable() const { return unlockable_; }
    const QString& why() const { return why_; }
    // The lock this scope holds or shares (0: none).
    LockHandle handle() const;
    // The lock file's name as this scope knows it, cleaned (CleanedPath).
    const QString& key() const { return key_; }

private:
    QString key_;
    bool held_ = false;
    bool busy_ = false;
    bool unlockable_ = false;
    QString why_;
};

}  // namespace pw
