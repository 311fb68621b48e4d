#include "write/file_write.h"

#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "write/record_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <optional>

namespace pw {

namespace {

constexpr char kTempMark[] = ".pwsave-";

// The words for `err`; a link in the place of a folder of `path` is named.
QString ErrorText(int err, const QString& path = {}) {
    return path.isEmpty() ? SystemErrorText(err) : SystemErrorTextFor(err, path);
}

// Opens a new temporary file for `name` in the folder open as `dir`, made with the permissions
// `mode` (less the umask) from the start, so that a file kept from others is never readable by
// them, not even empty; `tempName` receives its name. -1 with errno set when it cannot.
// `name` is the file's name as the system spells it.
int OpenTemp(int dir, const QByteArray& name, QByteArray& tempName, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray suffix =
            QByteArray::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 36);
        tempName.clear();
        tempName.reserve(1 + name.size() + qsizetype(sizeof(kTempMark)) + suffix.size());
        tempName.append('.').append(name).append(kTempMark).append(suffix);
        const int fd = OpenLeavingAccessTime(dir, tempName.constData(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The folder and the name of the file `path`: split at its last separator when the path is
// plain (absolute, with no "." or ".." part and no doubled separator), which a saved file's
// path is; any other is taken apart by the library.
struct FolderAndName {
    QString folder;
    QString name;
};

FolderAndName SplitPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const bool plain = slash + 1 < path.size() && IsPlainAbsolutePath(path);
    if (plain) {
        return {slash == 0 ? QStringLiteral("/") : path.left(slash), path.mid(slash + 1)};
    }
    const QFileInfo info(path);
    return {info.absolutePath(), info.fileName()};
}

// SplitPath with both parts as the system spells them. A plain path is spelled once and split
// at its last separator, which is one byte in the system's spelling too.
struct NativeFolderAndName {
    QByteArray folder;
    QByteArray name;
};

NativeFolderAndName SplitNativePath(const QString& path) {
    // The split of a plain path depends on nothing but the path: the last one is kept, as a
    // file saved over and over (a punched card) is split alike every time. (Another path may
    // be taken apart against the present folder, so it is split anew each time.)
    struct LastSplit {
        QString path;
        NativeFolderAndName split;
    };
    // A cache: the split depends on the path alone.
    thread_local LastSplit last;
    if (!last.path.isNull() && last.path == path) {
        return last.split;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash + 1 < path.size() && IsPlainAbsolutePath(path)) {
        const QByteArray native = QFile::encodeName(path);
        const qsizetype at = native.lastIndexOf('/');
        last = LastSplit{path, {at == 0 ? QByteArray("/") : native.left(at), native.mid(at + 1)}};
        return last.split;
    }
    const FolderAndName split = SplitPath(path);
    return {QFile::encodeName(split.folder), QFile::encodeName(split.name)};
}

// The name of the file `path` (SplitPath's name): what follows its last separator. The record
// files changed in place are few, each changed over and over: the last name is kept beside its
// path.
QString FileNameOf(const QString& path) {
    // A cache: the name depends on the path alone.
    thread_local QString lastPath;
    thread_local QString lastName;
    if (lastPath.isNull() || path != lastPath) {
        lastName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        lastPath = path;
    }
    return lastName;
}

// A folder open for reading, closed with the scope: below the program folder never through a
// link in the place of any folder of its path (kFolderIsLink).
struct OpenFolder {
    explicit OpenFolder(const QByteArray& native) : fd(OpenFolderNoLink(native)) {}
    // The folder the caller opened, left open for it.
    explicit OpenFolder(int opened) : fd(opened), owned(false) {}
    ~OpenFolder() {
        if (owned && fd >= 0) {
            ::close(fd);
        }
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int fd;
    bool owned = true;
};

}  // namespace

namespace {

// Writes `bytes` into the new file `fd`, syncs and closes it: 0, or the error of the step that
// failed (the file is closed either way; the caller removes it).
int FillAndClose(int fd, const QByteArray& bytes) {
    if (const int err = WriteAllAtSynced(fd, bytes, 0)) {
        ::close(fd);
        return err;
    }
    return StepClose(fd) != 0 ? errno : 0;
}

// The new content took its name, but the folder's sync failed and it could not be taken back.
IoStatus InPlaceUnsynced(const QString& path, int err) {
    IoStatus status = IoStatus::Fail(
        CannotWriteText(path, ErrorText(err, path)) +
        QStringLiteral(" The new content is in place but may not survive a power failure."));
    status.partial = true;
    return status;
}

}  // namespace

mode_t NewFileMode(std::optional<uint32_t> oldMode) {
    if (!oldMode) {
        return 0666;
    }
    return static_cast<mode_t>((*oldMode & 0660) | S_IWUSR);
}

IoStatus ReplaceFileContent(const QString& path, const QByteArray& bytes) {
    // A link at the name is looked at, not followed: it is no regular file, and the save is
    // refused rather than renamed over it.
    struct stat old {};
    QString target = path;
    bool hadOld = ::lstat(QFile::encodeName(path).constData(), &old) == 0;
    if (!hadOld) {
        const FoundFile found = PathForWriting(path);
        if (found.Failed()) {
            return IoStatus::Fail(CannotWriteText(path, ErrorText(found.error, path)));
        }
        target = found.path;
        hadOld = target != path && ::lstat(QFile::encodeName(target).constData(), &old) == 0;
    }
    return ReplaceLookedUpFileContent(
        path, target, hadOld ? std::optional<uint32_t>(old.st_mode) : std::nullopt, bytes);
}

IoStatus ReplaceLookedUpFileContent(const QString& path, const QString& target,
                                    std::optional<uint32_t> oldMode, const QByteArray& bytes,
                                    bool writtenInPlace, int folder) {
    const NativeFolderAndName split = SplitNativePath(target);
    const QByteArray& name = split.name;

    const bool hadOld = oldMode.has_value();
    if (hadOld && !S_ISREG(*oldMode)) {
        return IoStatus::Fail(CannotWriteText(path, ErrorText(kNotRegularFile, path)));
    }
    // A journal in the file's lock file (its removal failed, a crash stopped its write, or its
    // emptying has not lasted yet) is settled first: it must never be applied to the new
    // content.
    if (writtenInPlace) {
        if (IoStatus settled = SettleJournalBeforeReplace(target); !settled) {
            return settled;
        }
    }
    // The folder is opened once: the temporary file, the rename, the folder's sync and the
    // removal of the old content go through it by the file's name alone. A folder that cannot
    // be opened could not be synced either, so nothing is written.
    const OpenFolder dir = folder >= 0 ? OpenFolder(folder) : OpenFolder(split.folder);
    if (dir.fd < 0) {
        return IoStatus::Fail(CannotWriteText(path, ErrorText(errno, path)));
    }
    // The new file is made with its permissions (a file others may not read is never theirs to
    // read, not even empty) and never changed after: NewFileMode.
    QByteArray temp;
    const int fd = OpenTemp(dir.fd, name, temp, NewFileMode(oldMode));
    if (fd < 0) {
        return IoStatus::Fail(CannotWriteText(path, ErrorText(errno, path)));
    }
    const auto abandon = [&](int err) {
        ::unlinkat(dir.fd, temp.constData(), 0);
        return IoStatus::Fail(CannotWriteText(path, ErrorText(err, path)));
    };
    if (const int err = FillAndClose(fd, bytes)) {
        return abandon(err);
    }
    // The old file stays at hand, to put back should the folder fail to sync: the two names
    // swapped in one step leave it under the temporary name; where the file system cannot swap,
    // a second name is made for it before the rename.
    bool swapped = false;
    bool keptOld = false;
    bool oldThere = hadOld;
    QByteArray kept;  // named only where the file system cannot swap
    if (hadOld) {
        if (StepExchangeIn(dir.fd, temp, name) == 0) {
            swapped = true;
        } else if (errno == ENOENT) {
            oldThere = false;  // gone since the caller looked: the new file is made
        } else if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
            return abandon(errno);
        } else {
            kept = temp + ".old";
            keptOld = ::linkat(dir.fd, name.constData(), dir.fd, kept.constData(), 0) == 0;
        }
    }
    if (!swapped && StepRenameIn(dir.fd, temp, name) != 0) {
        const int err = errno;
        if (keptOld) {
            ::unlinkat(dir.fd, kept.constData(), 0);
        }
        return abandon(err);
    }
    if (const int err = SyncOpenFolder(dir.fd)) {
        // The rename may not last: bring back the old file, so that what the caller is told
        // (not saved) is what the folder holds.
        bool restored = false;
        if (swapped) {
            restored = StepExchangeIn(dir.fd, temp, name) == 0;
        } else if (keptOld) {
            restored = StepRenameIn(dir.fd, kept, name) == 0;
        } else if (!oldThere) {
            restored = ::unlinkat(dir.fd, name.constData(), 0) == 0;
        }
        SyncOpenFolder(dir.fd);
        if (restored) {
            return abandon(err);
        }
        if (swapped) {
            ::unlinkat(dir.fd, temp.constData(), 0);
        } else if (keptOld) {
            ::unlinkat(dir.fd, kept.constData(), 0);
        }
        return InPlaceUnsynced(path, err);
    }
    if (swapped) {
        ::unlinkat(dir.fd, temp.constData(), 0);  // the old content, under the temporary name
    } else if (keptOld) {
        ::unlinkat(dir.fd, kept.constData(), 0);
    }
    return IoStatus::Ok();
}

IoStatus CreateFileContent(const QString& path, const QByteArray& bytes, bool* existed) {
    if (existed != nullptr) {
        *existed = false;
    }
    const NativeFolderAndName split = SplitNativePath(path);
    const OpenFolder dir(split.folder);
    if (dir.fd < 0) {
        return IoStatus::Fail(CannotWriteText(path, ErrorText(errno, path)));
    }
    QByteArray temp;
    const int fd = OpenTemp(dir.fd, split.name, temp, 0666);
    if (fd < 0) {
        return IoStatus::Fail(CannotWriteText(path, ErrorText(errno, path)));
    }
    const auto abandon = [&](int err) {
        ::unlinkat(dir.fd, temp.constData(), 0);
        return IoStatus::Fail(CannotWriteText(path, ErrorText(err, path)));
    };
    if (const int err = FillAndClose(fd, bytes)) {
        return abandon(err);
    }
    if (StepRenameNoReplaceIn(dir.fd, temp, split.name) != 0) {
        const int err = errno;
        if (err == EEXIST && existed != nullptr) {
            *existed = true;
        }
        return abandon(err);
    }
    if (const int err = SyncOpenFolder(dir.fd)) {
        // The name may not last: taken away again, so that what the caller is told (not
        // written) is what the folder holds.
        const bool removed = ::unlinkat(dir.fd, split.name.constData(), 0) == 0;
        SyncOpenFolder(dir.fd);
        if (removed) {
            return IoStatus::Fail(CannotWriteText(path, ErrorText(err, path)));
        }
        return InPlaceUnsynced(path, err);
    }
    return IoStatus::Ok();
}

IoStatus CopyFileContent(const QString& source, const QString& target) {
    const FoundFile existing = LookUpFile(source);
    if (existing.Failed()) {
        return IoStatus::Fail(
            QStringLiteral("Could not read %1 (%2).")
                .arg(QDir::toNativeSeparators(source), ErrorText(existing.error, source)));
    }
    QString why;
    bool missing = false;
    // A file with a journal beside it is copied as the journal says it is.
    const std::optional<QByteArray> bytes =
        ReadJournaledFile(existing.Found() ? existing.path : source, &why, &missing);
    if (!bytes) {
        return IoStatus::Fail(
            QStringLiteral("Could not read %1 (%2).").arg(QDir::toNativeSeparators(source), why));
    }
    return ReplaceFileContent(target, *bytes);
}

namespace {

// One change of a record file in place, journaled: `bytes` written at `offset` of `target`
// (made when missing), then the file cut or grown to `newSize` (-1: left as the write leaves
// it). The bytes the change touches below the old end go to the journal first; the journal
// goes when the change is synced. On a failure the old bytes are put back, and what cannot be
// put back stays in the journal, which every reader sees and the next holder of the lock puts
// back: the file is always the old or the new one. `old` receives what the change replaced.
// The caller holds the file's lock for a change.
// `opened` (with `looked`, its fstat) is the file already open for reading and writing, which
// this closes; `current` what it holds from `offset` on, up to the written length (less at the
// end of the file), read just now.
IoStatus ChangeInPlace(const QString& shown, const QString& target, qint64 offset,
                       const QByteArray& bytes, qint64 newSize, BytesBefore& old,
                       const struct stat* looked = nullptr, int opened = -1,
                       const QByteArray* current = nullptr) {
    // The system's spelling of the name, made only for a step that needs the name: a file the
    // caller opened and looked at is written through its descriptor alone.
    const auto native = [&target] { return QFile::encodeName(target); };
    const auto fail = [&](int err) {
        return IoStatus::Fail(CannotWriteText(shown, ErrorText(err, shown)));
    };
    old = BytesBefore{};
    old.path = target;
    old.offset = offset;
    old.length = bytes.size();

    // The caller's look at the file, when it has just made one, serves here too.
    struct stat st {};
    bool exists = looked != nullptr;
    if (looked != nullptr) {
        st = *looked;
    } else if (::lstat(native().constData(), &st) == 0) {
        exists = true;  // a link is looked at, not followed
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    if (exists && !S_ISREG(st.st_mode)) {
        if (opened >= 0) {
            ::close(opened);
        }
        return fail(kNotRegularFile);
    }
    int fd = opened;
    old.size = -1;
    JournalEntry journal;
    journal.fileName = FileNameOf(target);
    if (exists) {
        if (fd < 0) {
            fd = OpenRegular(native(), O_RDWR, 0, &st);
            if (fd < 0) {
                return fail(errno);
            }
        }
        old.size = st.st_size;
        // Every byte below the old end that the change touches: the record, and what a cut
        // takes away.
        const bool cuts = newSize >= 0 && newSize < old.size;
        journal.offset = cuts ? std::min(offset, newSize) : offset;
        const qint64 end = std::min(old.size, cuts ? old.size : offset + bytes.size());
        int err = 0;
        if (end > journal.offset && !cuts && current != nullptr &&
            current->size() == end - journal.offset) {
            journal.bytes = *current;  // read just now, under the same lock
        } else if (end > journal.offset) {
            err = ReadAllAt(fd, journal.offset, end - journal.offset, journal.bytes);
        }
        // What the write replaces lies within what the journal keeps: read once.
        if (err == 0 && offset < old.size) {
            old.bytes = journal.bytes.mid(offset - journal.offset,
                                          std::min<qint64>(bytes.size(), old.size - offset));
        }
        if (err != 0) {
            ::close(fd);
            return fail(err);
        }
    }
    journal.size = old.size;
    const qint64 written = offset + bytes.size();
    old.sizeAfter =
        newSize >= 0 ? newSize : std::max<qint64>(std::max<qint64>(old.size, 0), written);
    // The change the journal stands for: once the file holds it, the journal says nothing.
    journal.newOffset = offset;
    journal.newLength = std::clamp<qint64>(old.sizeAfter - offset, 0, bytes.size());
    journal.newSize = old.sizeAfter;
    journal.newHash = JournalChecksum(bytes.left(journal.newLength));

    // `target` is the file's spelling on disk (or the name it is made under): its journal is
    // named after it without another look.
    if (IoStatus s = WriteJournal(target, journal, true); !s) {
        if (fd >= 0) {
            ::close(fd);
        }
        return s;
    }
    int err = 0;
    if (fd < 0) {
        fd = OpenRegular(native(), O_RDWR | O_CREAT | O_EXCL);
        if (fd < 0) {
            err = errno;
        }
    }
    bool open = fd >= 0;
    if (err == 0) {
        err = WriteAllAtSynced(fd, bytes, offset, newSize);
    }
    if (err == 0) {
        open = false;
        if (StepClose(fd) != 0) {
            err = errno;
        }
    }
    // Written whole and synced, all but a new file's name.
    const bool whole = err == 0;
    if (err == 0 && !exists) {
        // A new file's name lasts only once its folder is synced.
        err = SyncFolder(SplitPath(target).folder);
    }
    if (open) {
        ::close(fd);
    }
    if (err != 0) {
        const IoStatus undone = ApplyJournalToFile(target, journal);
        if (undone) {
            RemoveJournal(target, true);  // one left behind holds what is there now
            return fail(err);
        }
        // The old bytes could not go back: the journal stays, and the file counts as the old
        // one unless it holds the whole change (the record written whole, not yet synced).
        NoteJournalLeft(target);
        if (whole && !undone.partial) {
            // A new file written whole, whose removal could not be made.
            return InPlaceUnsynced(shown, err);
        }
        return IoStatus::Fail(CannotWriteText(shown, ErrorText(err, shown)) +
                              QStringLiteral(" The record may hold the old or the new content."));
    }
    // The record is synced: the change stands. Its journal, which now says nothing, goes
    // without a sync (see record_journal.h); one that stays behind is removed by the next
    // holder of the lock.
    if (!DropJournal(target)) {
        NoteJournalLeft(target);
    }
    return IoStatus::Ok();
}

}  // namespace

namespace {

// Opens the record file `path` for reading and writing, under its lock: the exact spelling
// first, another one only when there is no file of that name. `target` receives the spelling
// to write (the one to make it under when there is none), `st` the file's status; -1 with
// `missing` when there is no such file, -1 with `err` when it cannot be opened. With
// `makeWritable`, a file that its owner may not write is made writable by its owner first.
// `withStatus` false: the caller looks at the file's status itself once it holds the lock, and
// refuses what is not a regular file before it reads or writes anything.
int OpenRecordFile(const QString& path, bool makeWritable, QString& target, struct stat& st,
                   bool& missing, int& err, bool withStatus) {
    target = path;
    missing = false;
    err = 0;
    QByteArray native = EncodedRecordPath(path);
    struct stat seen {};
    // A caller that looks at the file itself under the lock has what was opened looked at then.
    const auto open = [&](int flags) {
        return withStatus ? OpenRegular(native, flags, 0, &seen) : OpenUnlooked(native, flags);
    };
    int fd = open(O_RDWR);
    if (fd < 0 && errno == ENOENT) {
        const FoundFile found = PathForWriting(path);
        if (found.Failed()) {
            err = found.error;  // another spelling may be there: none is made beside it
            return -1;
        }
        target = found.path;
        if (target == path) {
            missing = true;
            return -1;
        }
        native = QFile::encodeName(target);
        fd = open(O_RDWR);
    }
    if (fd < 0 && errno == EACCES && makeWritable) {
        // Made writable through a descriptor of the regular file itself, never through a name
        // that a link may stand at. It gets the bits a whole-file write would give it (its
        // owner's and group's read and write bits, writable by its owner): a bit to run it, a
        // set-id or sticky bit, or a bit that lets others in, goes.
        const int readable = OpenRegular(native, O_RDONLY, 0, &seen);
        if (readable >= 0 && (seen.st_mode & S_IWUSR) == 0 &&
            ::fchmod(readable, NewFileMode(seen.st_mode)) == 0) {
            fd = OpenRegular(native, O_RDWR, 0, &seen);
        } else {
            errno = EACCES;
        }
        if (readable >= 0) {
            const int keep = errno;
            ::close(readable);
            errno = keep;
        }
    }
    if (fd < 0) {
        missing = errno == ENOENT;
        err = missing ? 0 : errno;
        return -1;
    }
    if (withStatus) {
        st = seen;
    }
    return fd;
}

// The length the file gets: it grows to `minSize` and to the end of the write (a gap reads as
// zeros); it never shrinks. -1: the write leaves it as it is.
qint64 GrownSize(std::optional<qint64> length, qint64 minSize, qint64 end) {
    const qint64 grownTo = std::max(minSize, end);
    return grownTo > length.value_or(0) ? grownTo : -1;
}

}  // namespace

IoStatus WriteBytesAt(const QString& path, qint64 offset, const QByteArray& bytes, qint64 minSize,
                      BytesBefore* before) {
    return UpdateBytesAt(
        path, offset, 0,
        [&bytes](QByteArray& record, qint64) {
            record = bytes;
            return IoStatus::Ok();
        },
        minSize, before);
}

IoStatus UpdateBytesAt(const QString& path, qint64 offset, qint64 length,
                       const std::function<IoStatus(QByteArray&, qint64)>& change, qint64 minSize,
                       BytesBefore* before, bool makeWritable) {
    if (offset < 0 || length < 0) {
        return IoStatus::Fail(CannotWriteText(path, QStringLiteral("bad position")));
    }
    // The file is opened before its lock is taken: the open finds its spelling on disk, which
    // names the lock. What the open found is looked at again under the lock: a file that
    // another computer replaced whole meanwhile (the one opened has no name any more), or made
    // where there was none, is opened anew.
    struct stat st {};
    QString target;
    bool missing = false;
    int err = 0;
    int fd = OpenRecordFile(path, makeWritable, target, st, missing, err, false);
    if (fd < 0 && !missing) {
        return IoStatus::Fail(CannotWriteText(path, ErrorText(err, path)));
    }
    const RecordFileLock lock(target, RecordFileLock::Use::Change, 1000, true);
    if (!lock.held()) {
        if (fd >= 0) {
            ::close(fd);
        }
        return lock.status();
    }
    bool again = fd < 0 ? ::access(QFile::encodeName(target).constData(), F_OK) == 0 : false;
    if (fd >= 0 && ::fstat(fd, &st) != 0) {
        err = errno;
        ::close(fd);
        return IoStatus::Fail(CannotWriteText(path, ErrorText(err, path)));
    }
    // Opened without a look: only a regular file is read or written.
    if (fd >= 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return IoStatus::Fail(CannotWriteText(path, ErrorText(kNotRegularFile, path)));
    }
    if (fd >= 0 && st.st_nlink == 0) {
        ::close(fd);
        again = true;
    }
    if (again) {
        QString spelled;
        fd = OpenRecordFile(target, makeWritable, spelled, st, missing, err, true);
        if (fd < 0 && !missing) {
            return IoStatus::Fail(CannotWriteText(path, ErrorText(err, path)));
        }
    }
    const std::optional<qint64> size = fd >= 0 ? std::optional<qint64>(st.st_size) : std::nullopt;
    QByteArray current;
    if (fd >= 0 && S_ISREG(st.st_mode) && length > 0 && offset < st.st_size) {
        if (const int readErr = ReadAllAt(fd, offset, length, current)) {
            ::close(fd);
            return IoStatus::Fail(CannotWriteText(path, ErrorText(readErr, path)));
        }
    }
    QByteArray bytes = current;
    if (bytes.size() < length) {
        bytes.append(QByteArray(length - bytes.size(), '\0'));  // past the end: zeros
    }
    if (IoStatus changed = change(bytes, size.value_or(-1)); !changed) {
        if (fd >= 0) {
            ::close(fd);
        }
        return changed;
    }
    BytesBefore old;
    const bool readAll = length == bytes.size();
    IoStatus status =
        ChangeInPlace(path, target, offset, bytes, GrownSize(size, minSize, offset + bytes.size()),
                      old, fd >= 0 ? &st : nullptr, fd, readAll ? &current : nullptr);
    if ((status || status.partial) && before != nullptr) {
        *before = old;
    }
    return status;
}

IoStatus PutBack(const BytesBefore& before) {
    const RecordFileLock lock(before.path, RecordFileLock::Use::Change);
    if (!lock.held()) {
        return lock.status();
    }
    const QByteArray native = QFile::encodeName(before.path);
    if (before.size < 0) {
        // The file did not exist: removed from its folder as that was opened.
        const OpenFolder dir(SplitNativePath(before.path).folder);
        if (dir.fd < 0) {
            return IoStatus::Fail(CannotWriteText(before.path, ErrorText(errno, before.path)));
        }
        if (StepRemoveIn(dir.fd, SplitNativePath(before.path).name) != 0 && errno != ENOENT) {
            return IoStatus::Fail(CannotWriteText(before.path, ErrorText(errno, before.path)));
        }
        if (const int err = SyncOpenFolder(dir.fd)) {
            IoStatus status = IoStatus::Fail(
                CannotWriteText(before.path, ErrorText(err, before.path)) +
                QStringLiteral(" The file is removed but may come back after a power failure."));
            status.partial = true;
            return status;
        }
        return IoStatus::Ok();
    }
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        return IoStatus::Fail(CannotWriteText(before.path, ErrorText(errno, before.path)));
    }
    // The old bytes where they were. A file that another writer made longer since keeps its
    // length (and the written bytes past the old end are zeros again), so that nothing of
    // theirs is cut off; else it gets its old length back.
    QByteArray bytes = before.bytes;
    qint64 newSize = before.size;
    if (st.st_size > before.sizeAfter) {
        bytes.append(QByteArray(std::max<qint64>(0, before.length - before.bytes.size()), '\0'));
        newSize = -1;
    }
    BytesBefore replaced;
    return ChangeInPlace(before.path, before.path, before.offset, bytes, newSize, replaced);
}

IoStatus RemoveFile(const QString& path) {
    const auto fail = [&path](int err) {
        return IoStatus::Fail(QStringLiteral("Could not remove %1 (%2).")
                                  .arg(QDir::toNativeSeparators(path), ErrorText(err, path)));
    };
    // The name is removed from its folder as that folder was opened: never through a link in
    // the place of a folder of the program folder.
    const NativeFolderAndName split = SplitNativePath(path);
    const OpenFolder dir(split.folder);
    if (dir.fd < 0) {
        return fail(errno);
    }
    const bool removed = StepRemoveIn(dir.fd, split.name) == 0;
    if (!removed && errno != ENOENT) {
        return fail(errno);
    }
    // The name is gone: a sync that fails after it does not bring it back, but a power failure
    // may.
    if (const int err = SyncOpenFolder(dir.fd)) {
        const QString why = ErrorText(err, path);
        return IoStatus::Unsynced(
            removed ? RemovedUnsyncedText(path, why)
                    : QStringLiteral("%1 is gone, but its removal may not survive a power "
                                     "failure (%2).")
                          .arg(QDir::toNativeSeparators(path), why));
    }
    return IoStatus::Ok();
}

IoStatus RemoveFileFound(const QString& path) {
    const FoundFile found = LookUpFile(path);
    if (found.Missing()) {
        return IoStatus::Ok();
    }
    if (found.Failed()) {
        return IoStatus::Fail(LookUpReason(path, found.error));
    }
    return RemoveFile(found.path);
}

IoStatus MakeFolderPath(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // A folder there is opened as one (below the program folder, never through a link in the
    // place of it or of a folder above it, which is refused): nothing is made through a link.
    const auto isFolder = [&clean] {
        const int fd = OpenFolderNoLink(QFile::encodeName(clean));
        if (fd < 0) {
            return errno;
        }
        ::close(fd);
        return 0;
    };
    const int there = isFolder();
    if (there == 0) {
        return IoStatus::Ok();
    }
    if (there == kFolderIsLink) {
        return IoStatus::Fail(QStringLiteral("Could not make the folder %1 (%2).")
                                  .arg(QDir::toNativeSeparators(clean), ErrorText(there, clean)));
    }
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent != clean) {
        if (IoStatus above = MakeFolderPath(parent); !above) {
            return above;
        }
    }
    const auto fail = [&clean](int err) {
        return IoStatus::Fail(QStringLiteral("Could not make the folder %1 (%2).")
                                  .arg(QDir::toNativeSeparators(clean), ErrorText(err, clean)));
    };
    if (StepMakeDir(QFile::encodeName(clean)) != 0) {
        const int err = errno;
        if (err != EEXIST) {
            return fail(err);
        }
        if (const int again = isFolder()) {
            return fail(again == ENOTDIR || again == ENOENT ? err : again);
        }
        return IoStatus::Ok();  // made by another computer meanwhile
    }
    if (const int err = SyncFolder(parent)) {
        return fail(err);
    }
    return IoStatus::Ok();
}

bool IsSaveTempName(const QString& fileName) {
    return fileName.startsWith(QLatin1Char('.')) && fileName.contains(QLatin1String(kTempMark));
}

namespace {

// How far the walk for the temporary files that interrupted saves left goes: the folders of the
// program folder that saves write into lie at most this deep below it (cards, mailboxes, this
// computer's folder), and at most this many names are looked at, so that a program folder
// holding far more files than the program makes costs a bounded walk.
constexpr int kStaleSaveDepth = 3;
constexpr qint64 kStaleSaveNames = 250000;

struct StaleSaveWalk {
    int64_t oldestNs;  // a temporary file last changed at or before this is stale
    qint64 names = 0;
    int removed = 0;

    // The folder open as `fd` (closed here), `depth` folders below the program folder. Only
    // the names are read; a name of a temporary file is looked at (never followed) to see its
    // kind and age.
    void Walk(int fd, int depth) {
        FolderEntryReader entries(fd);
        while (const dirent64* entry = entries.Next()) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
                continue;
            }
            if (++names > kStaleSaveNames) {
                break;
            }
            const bool temp = name[0] == '.' && std::strstr(name, kTempMark) != nullptr;
            unsigned char type = entry->d_type;
            struct stat st {};
            if (type == DT_UNKNOWN || (temp && type == DT_REG)) {
                if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                    continue;
                }
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
            }
            if (type == DT_DIR && depth < kStaleSaveDepth) {
                const int below =
                    ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (below >= 0) {
                    Walk(below, depth + 1);
                }
            } else if (temp && type == DT_REG && st.st_nlink > 0) {
                const int64_t changed =
                    static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
                if (changed <= oldestNs && ::unlinkat(fd, name, 0) == 0) {
                    ++removed;
                }
            }
            if (names > kStaleSaveNames) {
                break;
            }
        }
    }
};

}  // namespace

int RemoveStaleSaveFiles(const QString& folder, const QDateTime& now, qint64 minAgeSeconds) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    // Perhaps a save in progress on some computer while younger than `minAgeSeconds`.
    StaleSaveWalk walk{(now.toMSecsSinceEpoch() - minAgeSeconds * 1000) * 1'000'000};
    walk.Walk(fd, 0);
    return walk.removed;
}

std::future<int> RemoveStaleSaveFilesAhead(const QString& folder, const QDateTime& now) {
    auto walk = std::make_shared<std::packaged_task<int()>>(
        [folder, now] { return RemoveStaleSaveFiles(folder, now); });
    std::future<int> removed = walk->get_future();
    QThreadPool::globalInstance()->start([walk] { (*walk)(); });
    return removed;
}

}  // namespace pw
