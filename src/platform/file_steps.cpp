#include "platform/file_steps.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace pw {

namespace {

struct FaultState {
    std::vector<FileFault> faults;
    std::array<int, kFileStepKinds> done{};
    bool shortWriteHappened = false;  // the disk is full from here on
    int hits = 0;
    bool tracing = false;
    std::vector<FileStep> order;  // the steps taken, while tracing
};

FaultState& State() {
    // The failures a test asks for, below the shared state; not program state.
    static FaultState state;
    return state;
}

int Count(FileStep step) {
    FaultState& s = State();
    if (s.tracing) {
        s.order.push_back(step);
    }
    return ++s.done[static_cast<std::size_t>(step)];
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

namespace {

// The n-th write of the fault layer, made on the disk by `write(data, size, offset)`: a plain
// write, or one that carries its sync (`synced`), which alone a refusal of the sync flag fails.
template <typename Write>
ssize_t FaultedWrite(int fd, const char* data, size_t size, off_t offset, bool synced,
                     Write write) {
    const int n = Count(FileStep::Write);
    FaultState& s = State();
    const FileFault* fault = FaultOf(FileStep::Write);
    KillIfDue(fault, n);
    if (fault == nullptr || fault->kind == FileFaultKind::Kill) {
        return write(data, size, offset);
    }
    const FileFault& f = *fault;
    const bool hit = n == f.nth || (f.persistent && n > f.nth);
    if (f.kind == FileFaultKind::SyncRefused) {
        // The system refuses the flag as it refuses an unknown one: nothing is written. No
        // failure of the disk: the write goes on in two steps.
        if (hit && synced) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return write(data, size, offset);
    }
    if (hit && f.kind == FileFaultKind::ShortWrite && n == f.nth) {
        s.shortWriteHappened = f.persistent;
    }
    if (hit && f.kind == FileFaultKind::ShortWrite && n == f.nth && size >= 2) {
        return write(data, size / 2, offset);
    }
    const bool diskFull = f.kind != FileFaultKind::IoError || s.shortWriteHappened;
    if (hit && (n == f.nth || !diskFull || NeedsSpace(fd, size, offset))) {
        ++s.hits;
        errno = f.kind == FileFaultKind::IoError ? EIO : ENOSPC;
        return -1;
    }
    return write(data, size, offset);
}

// One write of the rest of a synced write's bytes that carries the sync (pwritev2 with
// RWF_SYNC): counted and failed as a write (before any byte, or short: part of the bytes,
// synced) and, once it wrote all of them, as the sync it ends with. A failed sync comes back as
// the system gives it back: the bytes are in the file, and the write answers with the error.
ssize_t StepWriteAtSynced(int fd, const char* data, size_t size, off_t offset) {
    return FaultedWrite(fd, data, size, offset, true,
                        [fd, size](const char* part, size_t partSize, off_t at) -> ssize_t {
                            iovec vec{const_cast<char*>(part), partSize};
                            const ssize_t n = ::pwritev2(fd, &vec, 1, at, RWF_SYNC);
                            if (partSize != size || n != static_cast<ssize_t>(size)) {
                                return n;
                            }
                            if (const int err = FaultFor(FileStep::Sync, Count(FileStep::Sync))) {
                                errno = err;
                                return -1;
                            }
                            return n;
                        });
}

}  // namespace

ssize_t StepWriteAt(int fd, const char* data, size_t size, off_t offset) {
    return FaultedWrite(fd, data, size, offset, false,
                        [fd](const char* part, size_t partSize, off_t at) {
                            return ::pwrite(fd, part, partSize, at);
                        });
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

int StepRemoveIn(int dir, const QByteArray& name) {
    if (const int err = FaultFor(FileStep::Remove, Count(FileStep::Remove))) {
        errno = err;
        return -1;
    }
    return ::unlinkat(dir, name.constData(), 0);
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

// Whether the system syncs a write with the write (pwritev2 with RWF_SYNC); learnt once for the
// process (an older system, or a filter of system calls, refuses it); not program state.
std::atomic<bool> syncWithWrite{true};
// The way of SyncWithWriteForTest, put back by each fault set or cleared; a test control.
std::atomic<bool> syncWithWriteChosen{true};

// Whether `err`, from a write that wrote nothing, may be the system refusing the write's sync
// flag rather than the file refusing the write.
bool SyncedWriteRefused(int err) {
    return err == EOPNOTSUPP || err == ENOSYS || err == EPERM;
}

}  // namespace

int WriteAllAtSynced(int fd, const QByteArray& bytes, qint64 offset, qint64 length,
                     qint64* written) {
    bool refused = false;
    if (syncWithWrite.load(std::memory_order_relaxed) && !bytes.isEmpty() && length < 0) {
        qint64 done = 0;
        int err = 0;
        while (done < bytes.size()) {
            const ssize_t n = StepWriteAtSynced(fd, bytes.constData() + done,
                                                static_cast<size_t>(bytes.size() - done),
                                                static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0 && done == 0 && SyncedWriteRefused(errno)) {
                refused = true;
                break;
            }
            if (n <= 0) {
                err = n < 0 ? errno : EIO;
                break;
            }
            done += n;
        }
        if (!refused) {
            if (written != nullptr) {
                *written = done;
            }
            return err;
        }
    }
    int err = WriteAllAt(fd, bytes, offset, written);
    if (err == 0 && length >= 0 && ::ftruncate(fd, static_cast<off_t>(length)) != 0) {
        err = errno;
    }
    if (err == 0 && StepSync(fd) != 0) {
        err = errno;
    }
    if (refused && err == 0) {
        // The write and its sync went through apart: the system refuses the two in one.
        syncWithWrite.store(false, std::memory_order_relaxed);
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
    const int fd = OpenFolderNoLink(QFile::encodeName(folder));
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

// Set once, before anything is opened, by the shared state that holds the program folder.
const QString* programFolderSource = nullptr;

// The program folder as its path spells it and as the system finds it.
struct ProgramFolderForm {
    QString source;        // the path it was worked out for
    QByteArray given;      // that path cleaned, with a separator at its end
    QByteArray canonical;  // the same folder with every link above it resolved, and a separator
};

// The program folder's forms for its path now: `given` empty when there is none (or it cannot
// be found, as before it is made).
const ProgramFolderForm& ProgramFolder() {
    // A cache of a computation: the canonical form costs a walk of the folder's path, and the
    // path changes only when the program folder does.
    thread_local ProgramFolderForm form;
    static const QString kNone;
    const QString& now = programFolderSource != nullptr ? *programFolderSource : kNone;
    // The path it was worked out for is most often the very same text, shared: then the
    // comparison ends at its address.
    const bool same = now.constData() == form.source.constData() ? now.size() == form.source.size()
                                                                 : now == form.source;
    if (same && !form.given.isEmpty()) {
        return form;
    }
    form = ProgramFolderForm{now, {}, {}};
    if (now.isEmpty()) {
        return form;
    }
    QByteArray given = QFile::encodeName(QDir::cleanPath(now));
    char resolved[PATH_MAX];
    if (::realpath(given.constData(), resolved) == nullptr) {
        return form;  // not there (yet): worked out again at the next open
    }
    QByteArray canonical(resolved);
    if (!given.endsWith('/')) {
        given.append('/');
    }
    if (!canonical.endsWith('/')) {
        canonical.append('/');
    }
    form.given = given;
    form.canonical = canonical;
    return form;
}

// Whether `rel` (a path below a folder) is plain: no empty, "." or ".." part.
bool PlainBelow(const char* rel) {
    // At a glance first: every part of a path that starts with neither a separator nor a dot,
    // and has neither after a separator, is plain.
    bool glance = rel[0] != '/' && rel[0] != '.';
    for (const char* at = std::strchr(rel, '/'); glance && at != nullptr;
         at = std::strchr(at + 1, '/')) {
        glance = at[1] != '/' && at[1] != '.';
    }
    if (glance) {
        return true;
    }
    const char* part = rel;
    for (const char* at = rel;; ++at) {
        if (*at == '/' || *at == '\0') {
            const std::size_t size = static_cast<std::size_t>(at - part);
            if (size == 0 && *at == '/') {
                return false;
            }
            if ((size == 1 && part[0] == '.') || (size == 2 && part[0] == '.' && part[1] == '.')) {
                return false;
            }
            if (*at == '\0') {
                return true;
            }
            part = at + 1;
        }
    }
}

// `path` below (or at) the program folder, spelled from the program folder's canonical form;
// nothing when it lies outside it or there is no program folder. A path with a "." or ".." part
// is cleaned first (below the program folder a link is never followed, so the cleaned path is
// the one the system would find).
std::optional<QByteArray> BelowProgramFolder(const char* path) {
    const ProgramFolderForm& folder = ProgramFolder();
    if (folder.given.isEmpty()) {
        return std::nullopt;
    }
    const auto below = [&folder](const char* at) -> std::optional<QByteArray> {
        const std::size_t size = static_cast<std::size_t>(folder.given.size());
        if (std::strncmp(at, folder.given.constData(), size) == 0) {
            // The canonical folder and the rest of the path, made in one piece.
            const qsizetype head = folder.canonical.size();
            const qsizetype rest = static_cast<qsizetype>(std::strlen(at + size));
            QByteArray spelled(head + rest, Qt::Uninitialized);
            std::memcpy(spelled.data(), folder.canonical.constData(),
                        static_cast<std::size_t>(head));
            std::memcpy(spelled.data() + head, at + size, static_cast<std::size_t>(rest));
            return spelled;
        }
        if (std::strncmp(at, folder.given.constData(), size - 1) == 0 && at[size - 1] == '\0') {
            return folder.canonical;  // the program folder itself
        }
        return std::nullopt;
    };
    std::optional<QByteArray> spelled = below(path);
    if (spelled && PlainBelow(spelled->constData() + folder.canonical.size())) {
        return spelled;
    }
    const QByteArray cleaned = QFile::encodeName(QDir::cleanPath(QFile::decodeName(path)));
    spelled = below(cleaned.constData());
    if (spelled && !PlainBelow(spelled->constData() + folder.canonical.size()) &&
        spelled->size() != folder.canonical.size()) {
        return std::nullopt;
    }
    return spelled;
}

// Whether the system opens a path in one step with no link followed (openat2); learnt once for
// the process (a filter of system calls may refuse it); not program state.
std::atomic<bool> oneStepOpen{true};

int OpenOneStep(const QByteArray& path, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<uint64_t>(flags);
    // A mode only with a file to make: O_TMPFILE holds O_DIRECTORY's bit, which alone makes none.
    how.mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? mode : 0;
    how.resolve = RESOLVE_NO_SYMLINKS;
    long fd = -1;
    do {
        fd = ::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how);
    } while (fd < 0 && errno == EINTR);
    return static_cast<int>(fd);
}

int CloseKeeping(int fd, int err) {
    ::close(fd);
    errno = err;
    return -1;
}

// Opens the folder part `name` in the folder open as `dir` (closed here), not through a link:
// -1 with errno (kFolderIsLink for a link, ENOTDIR for anything else that is no folder).
int OpenFolderPart(int dir, const QByteArray& name) {
    int next = -1;
    do {
        next = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (next < 0 && errno == EINTR);
    if (next >= 0) {
        ::close(dir);
        return next;
    }
    int err = errno;
    if (err == ELOOP || err == ENOTDIR) {
        struct stat st {};
        err = ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
                  ? kFolderIsLink
                  : ENOTDIR;
    }
    return CloseKeeping(dir, err);
}

// Opens `path` (below the canonical program folder `root`, with a separator at its end) one part
// at a time from `root`, no folder part through a link (kFolderIsLink), the last part with
// `flags`: a link there is followed unless `flags` says O_NOFOLLOW. A path that ends in a
// separator names a folder, as the one-step open takes it: its last part is a folder part too
// (and a new file cannot be made there: EISDIR).
int OpenPartByPart(const QByteArray& root, const QByteArray& path, int flags, mode_t mode) {
    int dir = -1;
    do {
        dir = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (dir < 0 && errno == EINTR);
    if (dir < 0) {
        return -1;
    }
    QByteArray rest = path.mid(root.size());
    const bool folderNamed = rest.endsWith('/');
    while (rest.endsWith('/')) {
        rest.chop(1);
    }
    if (rest.isEmpty()) {
        // The program folder itself.
        if ((flags & O_DIRECTORY) != 0 && (flags & (O_CREAT | O_ACCMODE)) == 0) {
            return dir;
        }
        ::close(dir);
        return ::open(root.constData(), flags, mode);
    }
    const QList<QByteArray> parts = rest.split('/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        dir = OpenFolderPart(dir, parts[i]);
        if (dir < 0) {
            return -1;
        }
    }
    QByteArray last = parts.back();
    if (folderNamed) {
        if ((flags & O_CREAT) != 0) {
            return CloseKeeping(dir, EISDIR);
        }
        dir = OpenFolderPart(dir, last);
        if (dir < 0) {
            return -1;
        }
        last = QByteArrayLiteral(".");
    }
    int fd = -1;
    do {
        fd = ::openat(dir, last.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    const int err = errno;
    ::close(dir);
    errno = err;
    return fd;
}

// The open of `path` below the program folder (`spelled`, from its canonical form) with no link
// in place of a folder: in one step where the system allows it. A link met there is told apart
// part by part (a folder's, or the last part's as `flags` say).
int OpenBelow(const QByteArray& spelled, int flags, mode_t mode) {
    int refused = 0;
    if (oneStepOpen.load(std::memory_order_relaxed)) {
        const int fd = OpenOneStep(spelled, flags, mode);
        if (fd >= 0 || (errno != ELOOP && errno != ENOSYS && errno != EPERM)) {
            return fd;
        }
        refused = errno;
        if (refused == ENOSYS) {
            oneStepOpen.store(false, std::memory_order_relaxed);
        }
    }
    const int fd = OpenPartByPart(ProgramFolder().canonical, spelled, flags, mode);
    if (fd >= 0 && refused == EPERM) {
        // Refused in one step, opened part by part: a filter of system calls refuses openat2.
        oneStepOpen.store(false, std::memory_order_relaxed);
    }
    return fd;
}

// Whether the system refused an open that leaves the access time (a file of another user).
// What this system allows, learnt once for the process; not program state.
std::atomic<bool> accessTimeKept{true};

// OpenLeavingAccessTime of `name`, which `below` spells from the canonical program folder when
// it lies below it; `used` receives the flags of the open that was made.
int OpenLeavingAccessTimeBelow(int dir, const char* name, const std::optional<QByteArray>& below,
                               int flags, mode_t mode, int& used) {
    if (const int err = FaultFor(FileStep::Open, Count(FileStep::Open))) {
        errno = err;
        return -1;
    }
    const auto openWith = [&](int withFlags) {
        if (below) {
            return OpenBelow(*below, withFlags, mode);
        }
        int fd = -1;
        do {
            fd = ::openat(dir, name, withFlags, mode);
        } while (fd < 0 && errno == EINTR);
        return fd;
    };
    // (An open of the path alone reads nothing, and takes no other flag in one step.)
    const bool readOnly = (flags & O_ACCMODE) == O_RDONLY && (flags & (O_CREAT | O_TRUNC)) == 0 &&
                          (flags & O_PATH) == 0;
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

// OpenLeavingAccessTime; `used` receives the flags of the open that was made.
int OpenLeavingAccessTimeWith(int dir, const char* name, int flags, mode_t mode, int& used) {
    return OpenLeavingAccessTimeBelow(
        dir, name, dir == AT_FDCWD ? BelowProgramFolder(name) : std::nullopt, flags, mode, used);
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

void SetProgramFolderSource(const QString* folder) {
    programFolderSource = folder;
}

QString ProgramFolderPath() {
    return programFolderSource != nullptr ? *programFolderSource : QString();
}

bool IsAtProgramFolder(const QByteArray& path) {
    return BelowProgramFolder(path.constData()).has_value();
}

QByteArray SystemSpelling(const QByteArray& path) {
    std::optional<QByteArray> spelled = BelowProgramFolder(path.constData());
    return spelled ? std::move(*spelled) : path;
}

std::optional<QByteArray> ProgramFolderSpelling(const QByteArray& path) {
    return BelowProgramFolder(path.constData());
}

namespace {

int OpenFolderSpelled(const QByteArray& path, const std::optional<QByteArray>& spelled) {
    // Outside the program folder the path is taken as it stands, its last part too.
    const bool below = spelled.has_value();
    int used = 0;
    const int fd = OpenLeavingAccessTimeBelow(
        AT_FDCWD, path.constData(), spelled,
        O_RDONLY | O_DIRECTORY | O_CLOEXEC | (below ? O_NOFOLLOW : 0), 0, used);
    if (fd < 0 && (errno == ELOOP || errno == ENOTDIR) && below) {
        // The folder's own name may be the link (a folder above it is one: kFolderIsLink).
        const int err = errno;
        struct stat st {};
        errno = ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode) ? kFolderIsLink : err;
    }
    return fd;
}

}  // namespace

int OpenFolderNoLink(const QByteArray& path) {
    return OpenFolderSpelled(path, BelowProgramFolder(path.constData()));
}

int OpenFolderNoLink(const QByteArray& path, const QByteArray& spelled) {
    return OpenFolderSpelled(path, spelled);
}

namespace {

// The folder of `path` and its last part, for a step made inside that folder: below the program
// folder the folder is opened with no link followed in its place or above it (kFolderIsLink), so
// that a rename, a removal or a new folder never lands outside the program folder; elsewhere the
// path is used as it stands (AT_FDCWD).
class FolderOf {
public:
    explicit FolderOf(const QByteArray& path) : name_(path) {
        QByteArray trimmed = path;
        while (trimmed.size() > 1 && trimmed.endsWith('/')) {
            trimmed.chop(1);
        }
        if (!BelowProgramFolder(trimmed.constData())) {
            return;
        }
        const qsizetype cut = trimmed.lastIndexOf('/');
        if (cut < 0) {
            return;
        }
        name_ = trimmed.mid(cut + 1);
        dir_ = OpenFolderNoLink(cut == 0 ? QByteArray("/") : trimmed.left(cut));
        if (dir_ < 0) {
            error_ = errno;
        }
    }
    ~FolderOf() {
        if (dir_ >= 0) {
            const int err = errno;
            ::close(dir_);
            errno = err;
        }
    }
    FolderOf(const FolderOf&) = delete;
    FolderOf& operator=(const FolderOf&) = delete;

    // 0, or the error of the folder's open (errno is set to it too).
    int Error() const {
        if (error_ != 0) {
            errno = error_;
        }
        return error_;
    }
    int Dir() const { return dir_; }
    const char* Name() const { return name_.constData(); }

private:
    int dir_ = AT_FDCWD;
    int error_ = 0;
    QByteArray name_;
};

}  // namespace

int StepRename(const QByteArray& from, const QByteArray& to) {
    if (const int err = FaultFor(FileStep::Rename, Count(FileStep::Rename))) {
        errno = err;
        return -1;
    }
    const FolderOf source(from);
    const FolderOf target(to);
    if (source.Error() != 0 || target.Error() != 0) {
        return -1;
    }
    return ::renameat(source.Dir(), source.Name(), target.Dir(), target.Name());
}

int StepRemove(const QByteArray& path) {
    if (const int err = FaultFor(FileStep::Remove, Count(FileStep::Remove))) {
        errno = err;
        return -1;
    }
    const FolderOf folder(path);
    return folder.Error() != 0 ? -1 : ::unlinkat(folder.Dir(), folder.Name(), 0);
}

int StepMakeDir(const QByteArray& path) {
    if (const int err = FaultFor(FileStep::MakeDir, Count(FileStep::MakeDir))) {
        errno = err;
        return -1;
    }
    const FolderOf folder(path);
    return folder.Error() != 0 ? -1 : ::mkdirat(folder.Dir(), folder.Name(), 0777);
}

int StepRemoveDir(const QByteArray& path) {
    if (const int err = FaultFor(FileStep::RemoveDir, Count(FileStep::RemoveDir))) {
        errno = err;
        return -1;
    }
    const FolderOf folder(path);
    return folder.Error() != 0 ? -1 : ::unlinkat(folder.Dir(), folder.Name(), AT_REMOVEDIR);
}

void RemoveFolderIfEmpty(const QByteArray& path) {
    // One call, no open of the folder above it (which a fault could fail): only an empty
    // folder goes, and a link in its place is not a folder to remove.
    ::rmdir(path.constData());
}

int LookUpPath(const QByteArray& path) {
    if (const int err = FaultFor(FileStep::Open, Count(FileStep::Open))) {
        return err;
    }
    const std::optional<QByteArray> below = BelowProgramFolder(path.constData());
    if (!below) {
        struct stat st {};
        return ::stat(path.constData(), &st) == 0 ? 0 : errno;
    }
    const int fd = OpenBelow(*below, O_PATH | O_CLOEXEC, 0);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    return 0;
}

QString LinkedFolderIn(const QString& path) {
    const ProgramFolderForm& folder = ProgramFolder();
    if (folder.given.isEmpty()) {
        return {};
    }
    const QString cleaned = QDir::cleanPath(path);
    const QString given = QFile::decodeName(folder.given);
    if (!(cleaned + QLatin1Char('/')).startsWith(given)) {
        return {};
    }
    // Each part from the program folder down, looked at, not followed.
    QString at = given.chopped(1);
    for (const QString& part : cleaned.mid(at.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        struct stat st {};
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0) {
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            return at;
        }
    }
    return {};
}

QString SystemErrorTextFor(int err, const QString& path) {
    if (err == kFolderIsLink) {
        const QString link = LinkedFolderIn(path);
        if (!link.isEmpty()) {
            return QStringLiteral("%1 is a link, not a folder").arg(QDir::toNativeSeparators(link));
        }
    }
    return SystemErrorText(err);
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
    ClearFileFault();
    State().faults = faults;
}

void ClearFileFault() {
    State() = FaultState{};
    syncWithWrite.store(syncWithWriteChosen.load(std::memory_order_relaxed),
                        std::memory_order_relaxed);
}

int FileFaultsHit() {
    return State().hits;
}

void OpenInOneStepForTest(bool allowed) {
    oneStepOpen.store(allowed, std::memory_order_relaxed);
}

void SyncWithWriteForTest(bool allowed) {
    syncWithWriteChosen.store(allowed, std::memory_order_relaxed);
    syncWithWrite.store(allowed, std::memory_order_relaxed);
}

int FileStepsDone(FileStep step) {
    return State().done[static_cast<std::size_t>(step)];
}

void TraceFileStepsForTest() {
    State().tracing = true;
}

std::vector<FileStep> FileStepsInOrder() {
    return State().order;
}

}  // namespace pw
