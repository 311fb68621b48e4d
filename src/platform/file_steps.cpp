#include "platform/file_steps.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pw {

namespace {

struct FaultState {
    std::vector<FileFault> faults;
    std::array<int, kFileStepKinds> done{};
    bool shortWriteHappened = false;  // the disk is full from here on
    int hits = 0;
};

FaultState& State() {
    // The failures a test asks for, below the shared state; not program state.
    static FaultState state;
    return state;
}

int Count(FileStep step) {
    return ++State().done[static_cast<std::size_t>(step)];
}

// True when the write at `offset` of `size` bytes would make the file longer.
bool NeedsSpace(int fd, size_t size, off_t offset) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return true;
    }
    return offset + static_cast<off_t>(size) > st.st_size;
}

// The fault set for steps of that kind; nullptr for none.
const FileFault* FaultOf(FileStep step) {
    for (const FileFault& f : State().faults) {
        if (f.nth > 0 && f.step == step) {
            return &f;
        }
    }
    return nullptr;
}

// Ends the process at once when the fault is a kill due at the step numbered `n`.
void KillIfDue(const FileFault* f, int n) {
    if (f != nullptr && f->kind == FileFaultKind::Kill && n == f->nth) {
        ::kill(::getpid(), SIGKILL);
    }
}

// The error the fault gives the step numbered `n` of its kind; 0 for none.
int FaultFor(FileStep step, int n) {
    const FileFault* f = FaultOf(step);
    KillIfDue(f, n);
    if (f == nullptr || f->kind == FileFaultKind::Kill) {
        return 0;
    }
    if (n == f->nth || (f->persistent && n > f->nth)) {
        ++State().hits;
        return f->kind == FileFaultKind::IoError ? EIO : ENOSPC;
    }
    return 0;
}

}  // namespace

ssize_t StepWriteAt(int fd, const char* data, size_t size, off_t offset) {
    const int n = Count(FileStep::Write);
    FaultState& s = State();
    const FileFault* fault = FaultOf(FileStep::Write);
    KillIfDue(fault, n);
    if (fault == nullptr || fault->kind == FileFaultKind::Kill) {
        return ::pwrite(fd, data, size, offset);
    }
    const FileFault& f = *fault;
    const bool hit = n == f.nth || (f.persistent && n > f.nth);
    if (hit && f.kind == FileFaultKind::ShortWrite && n == f.nth) {
        s.shortWriteHappened = f.persistent;
    }
    if (hit && f.kind == FileFaultKind::ShortWrite && n == f.nth && size >= 2) {
        return ::pwrite(fd, data, size / 2, offset);
    }
    const bool diskFull = f.kind != FileFaultKind::IoError || s.shortWriteHappened;
    if (hit && (n == f.nth || !diskFull || NeedsSpace(fd, size, offset))) {
        ++s.hits;
        errno = f.kind == FileFaultKind::IoError ? EIO : ENOSPC;
        return -1;
    }
    return ::pwrite(fd, data, size, offset);
}

int StepSync(int fd) {
    if (const int err = FaultFor(FileStep::Sync, Count(FileStep::Sync))) {
        errno = err;
        return -1;
    }
    return ::fsync(fd);
}

int StepClose(int fd) {
    const int err = FaultFor(FileStep::Close, Count(FileStep::Close));
    const int rc = ::close(fd);
    if (err != 0) {
        errno = err;  // a deferred write error, reported when the file is closed
        return -1;
    }
    return rc;
}

int StepRename(const QByteArray& from, const QByteArray& to) {
    return StepRenameIn(AT_FDCWD, from, to);
}

int StepRenameIn(int dir, const QByteArray& from, const QByteArray& to) {
    if (const int err = FaultFor(FileStep::Rename, Count(FileStep::Rename))) {
        errno = err;
        return -1;
    }
    return ::renameat(dir, from.constData(), dir, to.constData());
}

int StepExchangeIn(int dir, const QByteArray& a, const QByteArray& b) {
    if (const int err = FaultFor(FileStep::Rename, Count(FileStep::Rename))) {
        errno = err;
        return -1;
    }
    return ::renameat2(dir, a.constData(), dir, b.constData(), RENAME_EXCHANGE);
}

int StepRenameNoReplaceIn(int dir, const QByteArray& from, const QByteArray& to) {
    if (const int err = FaultFor(FileStep::Rename, Count(FileStep::Rename))) {
        errno = err;
        return -1;
    }
    if (::renameat2(dir, from.constData(), dir, to.constData(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return -1;
    }
    if (::linkat(dir, from.constData(), dir, to.constData(), 0) != 0) {
        return -1;
    }
    ::unlinkat(dir, from.constData(), 0);
    return 0;
}

int StepRemove(const QByteArray& path) {
    if (const int err = FaultFor(FileStep::Remove, Count(FileStep::Remove))) {
        errno = err;
        return -1;
    }
    return ::unlink(path.constData());
}

int StepMakeDir(const QByteArray& path) {
    if (const int err = FaultFor(FileStep::MakeDir, Count(FileStep::MakeDir))) {
        errno = err;
        return -1;
    }
    return ::mkdir(path.constData(), 0777);
}

int StepRemoveDir(const QByteArray& path) {
    if (const int err = FaultFor(FileStep::RemoveDir, Count(FileStep::RemoveDir))) {
        errno = err;
        return -1;
    }
    return ::rmdir(path.constData());
}

int WriteAllAt(int fd, const QByteArray& bytes, qint64 offset, qint64* written) {
    qint64 done = 0;
    int err = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            StepWriteAt(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done),
                        static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    if (written != nullptr) {
        *written = done;
    }
    return err;
}

namespace {

// Reads by `step(done)` (one read of what is still wanted, after `done` bytes) until `want`
// bytes are in or the file ends, going on after a short read or an interrupted call: 0 or
// the error.
template <typename Step>
int ReadLoop(std::size_t want, std::size_t& got, Step step) {
    got = 0;
    while (got < want) {
        const ssize_t n = step(got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

int ReadUpTo(int fd, char* into, std::size_t want, std::size_t& got) {
    return ReadLoop(want, got,
                    [&](std::size_t done) { return ::read(fd, into + done, want - done); });
}

int ReadAllAt(int fd, qint64 offset, qint64 size, QByteArray& out) {
    out = QByteArray(size, Qt::Uninitialized);
    const auto want = static_cast<std::size_t>(size);
    std::size_t done = 0;
    const int err = ReadLoop(want, done, [&](std::size_t at) {
        return ::pread(fd, out.data() + at, want - at,
                       static_cast<off_t>(offset) + static_cast<off_t>(at));
    });
    if (err != 0) {
        return err;
    }
    out.truncate(static_cast<qsizetype>(done));
    return 0;
}

bool IsPlainAbsolutePath(QStringView path) {
    if (path.isEmpty() || path.front() != QLatin1Char('/')) {
        return false;
    }
    const qsizetype last = path.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const char16_t c = path[i].unicode();
        if (c == u'\\') {
            return false;
        }
        if (c == u'/' && i < last &&
            (path[i + 1] == QLatin1Char('/') || path[i + 1] == QLatin1Char('.'))) {
            return false;
        }
    }
    return true;
}

int SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int err = SyncOpenFolder(fd);
    ::close(fd);
    return err;
}

int SyncOpenFolder(int dir) {
    const int err = StepSync(dir) == 0 ? 0 : errno;
    return err == EINVAL || err == ENOTSUP || err == EBADF ? 0 : err;
}

namespace {

// Whether the system refused an open that leaves the access time (a file of another user).
// What this system allows, learnt once for the process; not program state.
std::atomic<bool> accessTimeKept{true};

// OpenLeavingAccessTime; `used` receives the flags of the open that was made.
int OpenLeavingAccessTimeWith(int dir, const char* name, int flags, mode_t mode, int& used) {
    const auto openWith = [&](int withFlags) {
        int fd = -1;
        do {
            fd = ::openat(dir, name, withFlags, mode);
        } while (fd < 0 && errno == EINTR);
        return fd;
    };
    const bool readOnly = (flags & O_ACCMODE) == O_RDONLY && (flags & (O_CREAT | O_TRUNC)) == 0;
    if (readOnly && accessTimeKept.load(std::memory_order_relaxed)) {
        const int fd = openWith(flags | O_NOATIME);
        if (fd >= 0 || errno != EPERM) {
            used = flags | O_NOATIME;
            return fd;
        }
        accessTimeKept.store(false, std::memory_order_relaxed);
    }
    used = flags;
    return openWith(flags);
}

}  // namespace

int OpenLeavingAccessTime(int dir, const char* name, int flags, mode_t mode) {
    int used = 0;
    return OpenLeavingAccessTimeWith(dir, name, flags, mode, used);
}

int OpenRegularAt(int dir, const QByteArray& name, int flags, mode_t mode, struct stat* info) {
    // A FIFO opened without O_NONBLOCK waits for its other end, and O_TRUNC would cut a device
    // before it is looked at: both wait until the file is known to be a regular one.
    const bool truncate = (flags & O_TRUNC) != 0;
    const int opened = (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int used = opened;
    int fd = OpenLeavingAccessTimeWith(dir, name.constData(), opened, mode, used);
    if (fd < 0) {
        // A link at the name (O_NOFOLLOW) or a FIFO nobody reads (opened for writing alone).
        if (errno == ELOOP || errno == ENXIO || errno == EISDIR) {
            errno = kNotRegularFile;
        }
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = kNotRegularFile;
        return -1;
    }
    // Back to blocking reads and writes, as every caller expects of a file.
    // (F_SETFL sets O_NOATIME too: it is kept as the open made it.)
    if (::fcntl(fd, F_SETFL, used & ~O_NONBLOCK) != 0 ||
        (truncate && st.st_size != 0 && ::ftruncate(fd, 0) != 0)) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    if (truncate) {
        st.st_size = 0;
    }
    if (info != nullptr) {
        *info = st;
    }
    return fd;
}

int OpenUnlooked(const QByteArray& path, int flags, mode_t mode) {
    const int opened = (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = OpenLeavingAccessTime(AT_FDCWD, path.constData(), opened, mode);
    if (fd < 0 && (errno == ELOOP || errno == ENXIO || errno == EISDIR)) {
        errno = kNotRegularFile;
    }
    return fd;
}

int OpenRegular(const QByteArray& path, int flags, mode_t mode, struct stat* info) {
    return OpenRegularAt(AT_FDCWD, path, flags, mode, info);
}

QString SystemErrorText(int err) {
    if (err == kNotRegularFile) {
        return QStringLiteral("not a regular file");
    }
    if (err == kFileTooLarge) {
        return QStringLiteral("too large");
    }
    if (err == kFolderIsLink) {
        return QStringLiteral("a link, not a folder");
    }
    return QString::fromLocal8Bit(std::strerror(err));
}

void InjectFileFault(const FileFault& fault) {
    InjectFileFaults({fault});
}

void InjectFileFaults(const std::vector<FileFault>& faults) {
    State() = FaultState{};
    State().faults = faults;
}

void ClearFileFault() {
    State() = FaultState{};
}

int FileFaultsHit() {
    return State().hits;
}

int FileStepsDone(FileStep step) {
    return State().done[static_cast<std::size_t>(step)];
}

}  // namespace pw
