#include "core/file_write.h"

#include "core/record_file.h"
#include "platform/file_steps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pw {

namespace {

constexpr char kTempMark[] = ".pwsave-";

QString ErrorText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

// Writes all of `bytes` at `offset`, going on after a short write. Returns 0 or the error;
// `written` receives how many bytes reached the file.
int WriteAll(int fd, const QByteArray& bytes, qint64 offset, qint64* written = nullptr) {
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

// Reads up to `size` bytes at `offset`; what the file holds there.
bool ReadAt(int fd, qint64 offset, qint64 size, QByteArray& out) {
    out = QByteArray(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, static_cast<size_t>(size - done),
                                  static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    out.truncate(done);
    return true;
}

// Syncs the folder, so that a rename in it survives a power failure. A file system that
// cannot sync a folder (some network shares) has nothing more to do: that is no failure.
int SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int err = StepSync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (err == EINVAL || err == ENOTSUP || err == EBADF) {
        err = 0;
    }
    return err;
}

// Opens a new temporary file next to `target`; -1 with errno set when it cannot.
int OpenTemp(const QString& folder, const QString& name, QByteArray& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString suffix =
            QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 36);
        tempPath = QFile::encodeName(folder + QLatin1Char('/') + QLatin1Char('.') + name +
                                     QLatin1String(kTempMark) + suffix);
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

IoStatus ReplaceFileContent(const QString& path, const QByteArray& bytes) {
    const QString target = PathForWriting(path);
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QByteArray nativeTarget = QFile::encodeName(target);

    struct stat old {};
    const bool hadOld = ::stat(nativeTarget.constData(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode)) {
        return IoStatus::Fail(CannotWriteText(path, QStringLiteral("not a file")));
    }
    QByteArray temp;
    const int fd = OpenTemp(folder, info.fileName(), temp);
    if (fd < 0) {
        return IoStatus::Fail(CannotWriteText(path, ErrorText(errno)));
    }
    if (hadOld) {
        // The new file keeps the old one's permissions, writable by its owner.
        ::fchmod(fd, (old.st_mode & 07777) | S_IWUSR);
    }
    const auto abandon = [&](int err) {
        ::unlink(temp.constData());
        return IoStatus::Fail(CannotWriteText(path, ErrorText(err)));
    };
    if (const int err = WriteAll(fd, bytes, 0)) {
        ::close(fd);
        return abandon(err);
    }
    if (StepSync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return abandon(err);
    }
    if (StepClose(fd) != 0) {
        return abandon(errno);
    }
    // A second name for the old file, to put it back should the folder fail to sync.
    const QByteArray kept = temp + ".old";
    const bool keptOld = hadOld && ::link(nativeTarget.constData(), kept.constData()) == 0;
    if (StepRename(temp, nativeTarget) != 0) {
        const int err = errno;
        if (keptOld) {
            ::unlink(kept.constData());
        }
        return abandon(err);
    }
    if (const int err = SyncFolder(folder)) {
        // The rename may not last: bring back the old file, so that what the caller is told
        // (not saved) is what the folder holds.
        bool restored = false;
        if (keptOld) {
            restored = StepRename(kept, nativeTarget) == 0;
        } else if (!hadOld) {
            restored = ::unlink(nativeTarget.constData()) == 0;
        }
        SyncFolder(folder);
        if (restored) {
            return IoStatus::Fail(CannotWriteText(path, ErrorText(err)));
        }
        if (keptOld) {
            ::unlink(kept.constData());
        }
        IoStatus status = IoStatus::Fail(
            CannotWriteText(path, ErrorText(err)) +
            QStringLiteral(" The new content is in place but may not survive a power failure."));
        status.partial = true;
        return status;
    }
    if (keptOld) {
        ::unlink(kept.constData());
    }
    return IoStatus::Ok();
}

IoStatus CopyFileContent(const QString& source, const QString& target) {
    const QString existing = FindExistingFile(source);
    QFile in(existing.isEmpty() ? source : existing);
    if (!in.open(QIODevice::ReadOnly)) {
        return IoStatus::Fail(QStringLiteral("Could not read %1 (%2).")
                                  .arg(QDir::toNativeSeparators(source), in.errorString()));
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || bytes.size() != in.size()) {
        return IoStatus::Fail(QStringLiteral("Could not read %1 (%2).")
                                  .arg(QDir::toNativeSeparators(source), in.errorString()));
    }
    return ReplaceFileContent(target, bytes);
}

namespace {

// Puts `before` back through the open `fd` (which it closes): its bytes where they were (when
// `rewrite`), its length (when `cut`). Every part is tried whatever the others did. True when
// the file reads as before again; its sync is tried too, but a sync that fails then cannot
// make the file read otherwise, and what the disk kept of the change is no more than the
// change itself, already whole.
bool RestoreThrough(int fd, const BytesBefore& before, bool rewrite, bool cut) {
    bool restored = true;
    if (rewrite && !before.bytes.isEmpty()) {
        restored = WriteAll(fd, before.bytes, before.offset) == 0;
    }
    struct stat st {};
    if (cut && ::fstat(fd, &st) == 0 && st.st_size > before.sizeAfter) {
        // Another writer made the file longer since: keep its bytes, blank this write's.
        const qint64 from = std::max(before.offset, before.size);
        const qint64 to = before.offset + before.length;
        if (to > from) {
            restored = WriteAll(fd, QByteArray(to - from, '\0'), from) == 0 && restored;
        }
    } else if (cut) {
        restored = ::ftruncate(fd, static_cast<off_t>(before.size)) == 0 && restored;
    }
    StepSync(fd);
    StepClose(fd);
    return restored;
}

IoStatus PutBackFailed(const QString& failed) {
    IoStatus status = IoStatus::Fail(
        failed + QStringLiteral(" What it held before could not be put back: the file may be "
                                "damaged."));
    status.partial = true;
    return status;
}

}  // namespace

IoStatus WriteBytesAt(const QString& path, qint64 offset, const QByteArray& bytes, qint64 minSize,
                      BytesBefore* before) {
    if (offset < 0) {
        return IoStatus::Fail(CannotWriteText(path, QStringLiteral("bad position")));
    }
    BytesBefore old;
    old.path = PathForWriting(path);
    old.offset = offset;
    const QByteArray native = QFile::encodeName(old.path);
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        old.size = -1;
    } else {
        old.size = 0;
    }
    if (fd < 0) {
        return IoStatus::Fail(CannotWriteText(path, ErrorText(errno)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !ReadAt(fd, offset, bytes.size(), old.bytes)) {
        const int err = errno;
        ::close(fd);
        return IoStatus::Fail(CannotWriteText(path, ErrorText(err)));
    }
    if (old.size == 0) {
        old.size = st.st_size;
    }
    const qint64 oldSize = std::max<qint64>(old.size, 0);

    // The steps; the first failure stops them. What may have changed is noted for the undo.
    int err = 0;
    bool grown = false;
    bool recordTouched = false;
    bool open = true;
    const qint64 grownTo = std::max(offset, minSize);
    if (grownTo > oldSize) {
        grown = true;
        if (::ftruncate(fd, static_cast<off_t>(grownTo)) != 0) {
            err = errno;
        }
    }
    if (err == 0) {
        qint64 written = 0;
        err = WriteAll(fd, bytes, offset, &written);
        recordTouched = written > 0;
        grown = grown || offset + written > oldSize;
        old.length = written;
    }
    old.sizeAfter = std::max({oldSize, grownTo, offset + old.length});
    if (err == 0 && StepSync(fd) != 0) {
        err = errno;
    }
    if (err == 0) {
        open = false;
        if (StepClose(fd) != 0) {
            err = errno;
        }
    }
    if (err == 0 && old.size < 0) {
        // A new file's name lasts only once its folder is synced.
        err = SyncFolder(QFileInfo(old.path).absolutePath());
    }
    if (err == 0) {
        if (before != nullptr) {
            *before = old;
        }
        return IoStatus::Ok();
    }
    const QString failed = CannotWriteText(path, ErrorText(err));
    if (old.size < 0 || (!recordTouched && !grown)) {
        if (open) {
            ::close(fd);
        }
        if (old.size >= 0 || PutBack(old)) {
            return IoStatus::Fail(failed);
        }
        return PutBackFailed(failed);
    }
    if (!open) {
        fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    }
    if (fd >= 0 && RestoreThrough(fd, old, recordTouched, grown)) {
        return IoStatus::Fail(failed);
    }
    return PutBackFailed(failed);
}

IoStatus PutBack(const BytesBefore& before) {
    const QByteArray native = QFile::encodeName(before.path);
    if (before.size < 0) {
        // The file did not exist.
        if (::unlink(native.constData()) != 0 && errno != ENOENT) {
            return IoStatus::Fail(CannotWriteText(before.path, ErrorText(errno)));
        }
        SyncFolder(QFileInfo(before.path).absolutePath());  // the name is gone either way
        return IoStatus::Ok();
    }
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return IoStatus::Fail(CannotWriteText(before.path, ErrorText(errno)));
    }
    if (!RestoreThrough(fd, before, true, true)) {
        return IoStatus::Fail(CannotWriteText(before.path, ErrorText(errno)));
    }
    return IoStatus::Ok();
}

QString CannotWriteText(const QString& path, const QString& why) {
    return QStringLiteral("Could not write %1 (%2).").arg(QDir::toNativeSeparators(path), why);
}

bool IsSaveTempName(const QString& fileName) {
    return fileName.startsWith(QLatin1Char('.')) && fileName.contains(QLatin1String(kTempMark));
}

int RemoveStaleSaveFiles(const QString& folder, const QDateTime& now, qint64 minAgeSeconds) {
    int removed = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!IsSaveTempName(info.fileName()) || info.isSymLink()) {
            continue;
        }
        if (info.lastModified().secsTo(now) < minAgeSeconds) {
            continue;  // perhaps a save in progress on some computer
        }
        if (QFile::remove(info.filePath())) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace pw
