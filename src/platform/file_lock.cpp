#include "platform/file_lock.h"

#include "platform/file_names.h"
#include "platform/file_steps.h"

#include <QDir>
#include <QFile>
#include <QStringView>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

namespace pw {

namespace {

// A lock file of a scoped lock, open with no lock on it or (taken) under a held lock.
struct KeptLockFile {
    int fd = -1;
    bool taken = false;
};

struct HeldLock {
    int fd = -1;
    QString path;
    QByteArray native;    // the path as the system spells it
    struct stat file {};  // the lock file when the lock was taken
    // The kept-open file the lock is on: given up, the file stays open for the next take of
    // its path (nothing: the file is closed).
    KeptLockFile* kept = nullptr;
    int folder = -1;  // a folder its taker keeps open with it
};

using LockTable = std::map<LockHandle, HeldLock>;

LockTable& Locks() {
    // The locks this process holds: they last as its open files do, not program state.
    static LockTable locks;
    return locks;
}

// The lock table's entry of the last lock given up, kept (emptied) for the next lock taken: a
// punch takes and gives up the same few locks each time, and the kept entry spares the table an
// allocation and a free for each.
// It lasts as long as the process (never destroyed), so that a lock given up late in the exit
// finds it whole.
LockTable::node_type& SpareLockEntry() {
    static auto* const spare = new LockTable::node_type;
    return *spare;
}

void AddLock(LockHandle handle, HeldLock&& held) {
    LockTable::node_type& spare = SpareLockEntry();
    if (spare.empty()) {
        Locks()[handle] = std::move(held);
        return;
    }
    spare.key() = handle;
    spare.mapped() = std::move(held);
    auto added = Locks().insert(std::move(spare));
    if (!added.inserted) {
        added.position->second = std::move(added.node.mapped());
        spare = std::move(added.node);
        spare.mapped() = HeldLock{};
    }
}

void RemoveLock(LockTable::iterator it) {
    LockTable::node_type& spare = SpareLockEntry();
    spare = Locks().extract(it);
    spare.mapped() = HeldLock{};
}

// The locks held by ScopedFileLock, by path, with how many scopes hold each.
struct ScopedHold {
    LockHandle handle = 0;
    int depth = 0;
    LockUse use = LockUse::Exclusive;
};

using ScopedTable = std::map<QString, ScopedHold>;

ScopedTable& Scoped() {
    // The scoped locks this process holds, as the lock table above; not program state.
    static ScopedTable scoped;
    return scoped;
}

// The same for the scoped holds: the entry of the last one given up, kept for the next.
ScopedTable::node_type& SpareScopedEntry() {
    static auto* const spare = new ScopedTable::node_type;
    return *spare;
}

void AddScoped(const QString& key, const ScopedHold& hold) {
    ScopedTable::node_type& spare = SpareScopedEntry();
    if (spare.empty()) {
        Scoped()[key] = hold;
        return;
    }
    spare.key() = key;
    spare.mapped() = hold;
    auto added = Scoped().insert(std::move(spare));
    if (!added.inserted) {
        added.position->second = hold;
        spare = std::move(added.node);
    }
}

void RemoveScoped(ScopedTable::iterator it) {
    ScopedTable::node_type& spare = SpareScopedEntry();
    spare = Scoped().extract(it);
    spare.key() = QString();
}

// The lock files of scoped locks, kept open between their takes: a lock file that every change
// of its record file takes again is opened once, and its entry stays while it is taken, so that
// a take and its release only mark it. Nobody removes these lock files.
std::map<QString, KeptLockFile>& OpenLockFiles() {
    // Open files of this process that outlive any one reset, not program state.
    static std::map<QString, KeptLockFile> files;
    return files;
}

// CleanedPath of `path`, with a plain path (the usual one) taken as it stands without the
// slower checks. Whether a path is plain depends on nothing but its characters: the last one
// found plain is kept, as the same lock is taken over and over.
QString LockKey(const QString& path) {
    // A cache: whether a path is plain depends on the path alone.
    thread_local QString lastPlain;
    if (!lastPlain.isNull() && path == lastPlain) {
        return path;
    }
    if (IsPlainAbsolutePath(path) && !path.endsWith(QLatin1Char('/'))) {
        lastPlain = path;
        return path;
    }
    return CleanedPath(path);
}

// QFile::encodeName of `path`: a name of ASCII characters only, what lock files are mostly
// named, is its own characters in any encoding a name may be given in, without the encoder.
QByteArray NativeName(const QString& path) {
    return QtPrivate::isAscii(QStringView(path)) ? path.toLatin1() : QFile::encodeName(path);
}

LockHandle FreeHandle() {
    for (LockHandle h = 1; h < INT16_MAX; ++h) {
        if (Locks().find(h) == Locks().end()) {
            return h;
        }
    }
    return 0;
}

void SetWhy(QString* why, const QString& text) {
    if (why != nullptr) {
        *why = text;
    }
}

// Drops the kept-open entry `kept` of `path` (if any), whose file is about to be closed.
void Forget(const QString& path, const KeptLockFile* kept) {
    if (kept != nullptr) {
        OpenLockFiles().erase(path);
    }
}

// Why a lock was not taken.
enum class Refusal { None, Busy, CannotOpen, Other };

// `resolved`: `requested` was just looked up ignoring letter case; the first try takes it as it
// is, and only a try after the file changed hands looks it up again.
// `keepOpen`: a scoped lock, whose file is never removed; its file, opened once, is kept open
// between takes, and the lock is known to be on the file of that name without another look.
LockHandle Take(const QString& requested, short type, bool exactName, QString* why,
                Refusal* refusal = nullptr, bool resolved = false, bool keepOpen = false) {
    const auto refuse = [refusal](Refusal r) {
        if (refusal != nullptr) {
            *refusal = r;
        }
        return LockHandle{0};
    };
    // A holder may delete the lock file between our open and our lock; then the lock we got
    // is on a file nobody else will ever see, so open the path again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        QString path = requested;
        if (!exactName && !(attempt == 0 && resolved)) {
            // A lock file that could not be looked up may be there under another spelling:
            // none is made beside it.
            const FoundFile found = PathForWriting(requested);
            if (found.Failed()) {
                if (why != nullptr) {
                    *why = LookUpErrorText(requested, found.error);
                }
                return refuse(Refusal::CannotOpen);
            }
            path = found.path;
        }
        // A lock file kept open needs no name for the system.
        QByteArray native;
        int fd = -1;
        bool writable = true;
        KeptLockFile* kept = nullptr;
        if (keepOpen) {
            if (const auto open = OpenLockFiles().find(path);
                open != OpenLockFiles().end() && !open->second.taken) {
                kept = &open->second;
                fd = kept->fd;
            }
        }
        if (kept == nullptr) {
            native = NativeName(path);
            // Only a regular file is a lock file: a link in its place is not followed, and what
            // was opened is looked at once it is locked.
            fd = OpenUnlooked(native, O_RDWR | O_CREAT);
        }
        if (fd < 0 && type == F_RDLCK && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            // A reader in a folder it may not write: an existing lock file serves to read.
            fd = OpenRegular(native, O_RDONLY);
            writable = false;
        }
        if (fd < 0) {
            SetWhy(why, QStringLiteral("The lock file %1 could not be made (%2).")
                            .arg(QDir::toNativeSeparators(path), SystemErrorText(errno)));
            return refuse(Refusal::CannotOpen);
        }
        // A writable lock file newly opened for a scoped lock is kept open from now on, unless
        // another take holds the one kept for its path.
        if (kept == nullptr && keepOpen && writable) {
            const auto [entry, made] = OpenLockFiles().try_emplace(path, KeptLockFile{fd, false});
            if (made) {
                kept = &entry->second;
            }
        }
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 0;
        if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
            const int err = errno;
            if (kept == nullptr) {
                ::close(fd);
            }
            const bool busy = err == EAGAIN || err == EACCES;
            SetWhy(why, busy ? QStringLiteral("%1 is in use").arg(path)
                             : QStringLiteral("The lock file %1 could not be locked (%2).")
                                   .arg(QDir::toNativeSeparators(path),
                                        QString::fromLocal8Bit(std::strerror(err))));
            return refuse(busy ? Refusal::Busy : Refusal::Other);
        }
        // The lock is on the file of its name as long as that file has a name: a holder that
        // removed it did so before anyone could lock it again, and nobody renames a lock file.
        struct stat byFd {};
        const bool looked = ::fstat(fd, &byFd) == 0;
        if (looked && !S_ISREG(byFd.st_mode)) {
            Forget(path, kept);
            ::close(fd);
            SetWhy(why, QStringLiteral("The lock file %1 could not be made (%2).")
                            .arg(QDir::toNativeSeparators(path), SystemErrorText(kNotRegularFile)));
            return refuse(Refusal::CannotOpen);
        }
        if (looked && byFd.st_nlink > 0) {
            const LockHandle h = FreeHandle();
            if (h == 0) {
                Forget(path, kept);
                ::close(fd);
                SetWhy(why, QStringLiteral("too many open locks"));
                return refuse(Refusal::Other);
            }
            if (kept != nullptr) {
                kept->taken = true;
            }
            AddLock(h, HeldLock{fd, path, native, byFd, kept});
            return h;
        }
        Forget(path, kept);
        ::close(fd);
    }
    SetWhy(why, QStringLiteral("%1 keeps changing").arg(requested));
    return refuse(Refusal::Busy);
}

}  // namespace

LockHandle LockFileExclusive(const QString& path, QString* why, bool* busy) {
    Refusal refusal = Refusal::None;
    const LockHandle h = Take(path, F_WRLCK, false, why, &refusal);
    if (busy != nullptr) {
        *busy = refusal == Refusal::Busy;
    }
    return h;
}

LockHandle LockFileExclusiveAt(const QString& path, QString* why, bool* busy) {
    Refusal refusal = Refusal::None;
    const LockHandle h = Take(path, F_WRLCK, true, why, &refusal);
    if (busy != nullptr) {
        *busy = refusal == Refusal::Busy;
    }
    return h;
}

LockHandle LockFileShared(const QString& path, QString* why) {
    return Take(path, F_RDLCK, false, why);
}

bool IsLockHeld(LockHandle handle) {
    return Locks().count(handle) != 0;
}

QString LockedPath(LockHandle handle) {
    const auto it = Locks().find(handle);
    return it == Locks().end() ? QString() : it->second.path;
}

std::optional<LockFileFacts> HeldLockFile(LockHandle handle) {
    const auto it = Locks().find(handle);
    if (it == Locks().end()) {
        return std::nullopt;
    }
    const HeldLock& held = it->second;
    return LockFileFacts{held.fd, static_cast<qint64>(held.file.st_size),
                         static_cast<quint64>(held.file.st_dev),
                         static_cast<quint64>(held.file.st_ino)};
}

void KeepFolderWithLock(LockHandle handle, int fd) {
    const auto it = Locks().find(handle);
    if (it == Locks().end()) {
        ::close(fd);
        return;
    }
    if (it->second.folder >= 0) {
        ::close(it->second.folder);
    }
    it->second.folder = fd;
}

int FolderKeptWithLock(LockHandle handle) {
    const auto it = Locks().find(handle);
    return it == Locks().end() ? -1 : it->second.folder;
}

void ReleaseLock(LockHandle handle) {
    const auto it = Locks().find(handle);
    if (it == Locks().end()) {
        return;
    }
    HeldLock& held = it->second;
    if (held.folder >= 0) {
        ::close(held.folder);
    }
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    if (held.kept != nullptr && ::fcntl(held.fd, F_OFD_SETLK, &fl) == 0) {
        held.kept->taken = false;
    } else {
        Forget(held.path, held.kept);
        ::close(held.fd);
    }
    RemoveLock(it);
}

bool DeleteLockFileAndRelease(LockHandle handle) {
    const auto it = Locks().find(handle);
    if (it == Locks().end()) {
        return false;
    }
    if (it->second.native.isEmpty()) {
        it->second.native = NativeName(it->second.path);
    }
    const bool removed = ::unlink(it->second.native.constData()) == 0;
    Forget(it->second.path, it->second.kept);  // a removed file is not kept open
    it->second.kept = nullptr;
    ReleaseLock(handle);
    return removed;
}

void ReleaseAllLocks() {
    while (!Locks().empty()) {
        ReleaseLock(Locks().begin()->first);
    }
    Scoped().clear();
    for (const auto& [path, file] : OpenLockFiles()) {
        ::close(file.fd);
    }
    OpenLockFiles().clear();
}

ScopedFileLock::ScopedFileLock(const QString& path, int waitMsecs, LockUse use, bool exactName) {
    auto& scoped = Scoped();
    // A lock this process holds is found by its own spelling without a look at the disk: the
    // spelling it was taken under is the lock file's.
    key_ = LockKey(path);
    auto it = scoped.find(key_);
    if (it == scoped.end() && !exactName) {
        // A lock file that could not be looked up is refused by the take below.
        if (const FoundFile found = PathForWriting(path); !found.Failed()) {
            key_ = LockKey(found.path);
            it = scoped.find(key_);
        }
    }
    if (it != scoped.end() && IsLockHeld(it->second.handle)) {
        if (use == LockUse::Exclusive && it->second.use == LockUse::Shared) {
            why_ = QStringLiteral("%1 is held for reading here").arg(path);
            busy_ = true;
            return;
        }
        ++it->second.depth;
        held_ = true;
        return;
    }
    // Tried often, so that a holder's short pause between two changes is seen.
    constexpr int kTryEvery = 5;
    for (int waited = 0;; waited += kTryEvery) {
        Refusal refusal = Refusal::None;
        const LockHandle h = Take(key_, use == LockUse::Shared ? F_RDLCK : F_WRLCK, exactName,
                                  &why_, &refusal, waited == 0, true);
        if (h != 0) {
            AddScoped(key_, ScopedHold{h, 1, use});
            held_ = true;
            why_.clear();
            return;
        }
        if (refusal != Refusal::Busy) {
            unlockable_ = refusal == Refusal::CannotOpen;
            return;  // waiting does not make a lock file that cannot be made
        }
        if (waited >= waitMsecs) {
            busy_ = true;
            return;
        }
        QThread::msleep(kTryEvery);
    }
}

LockHandle ScopedFileLock::handle() const {
    if (!held_) {
        return 0;
    }
    const auto it = Scoped().find(key_);
    return it == Scoped().end() ? LockHandle{0} : it->second.handle;
}

ScopedFileLock::~ScopedFileLock() {
    if (!held_) {
        return;
    }
    auto& scoped = Scoped();
    const auto it = scoped.find(key_);
    if (it == scoped.end()) {
        return;
    }
    if (--it->second.depth == 0) {
        ReleaseLock(it->second.handle);
        RemoveScoped(it);
    }
}

}  // namespace pw
