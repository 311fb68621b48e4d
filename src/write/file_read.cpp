/*
 * Reads a whole file through one descriptor, so that the size limit, the reported mode and status,
 * and the bytes all concern the same file even if its name is replaced meanwhile. SeeFile fills
 * the same FileSeen from the path alone, so the two can be compared.
 */
#include "write/file_read.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pw {

namespace {

FileSeen SeenOf(const struct stat& info) {
    return {static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            static_cast<quint64>(info.st_ino)};
}

}  // namespace

std::optional<FileSeen> SeeFile(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return SeenOf(info);
}

std::optional<QByteArray> ReadWholeFile(const QString& path, QString* why, bool* missing,
                                        uint32_t* mode, FileSeen* seen, qint64 maxSize) {
    // `missing` is set on every failure, false unless the error is ENOENT; a success leaves both
    // outputs untouched.
    const auto fail = [why, missing](int err) -> std::optional<QByteArray> {
        if (why != nullptr) {
            *why = SystemErrorText(err);
        }
        if (missing != nullptr) {
            *missing = err == ENOENT;
        }
        return std::nullopt;
    };
    struct stat info {};
    const int fd = OpenRegular(QFile::encodeName(path), O_RDONLY, 0, &info);
    if (fd < 0) {
        return fail(errno);
    }
    if (info.st_size > maxSize) {
        ::close(fd);
        return fail(kFileTooLarge);
    }
    // Filled before the read, so `mode` and `seen` may be set although nullopt is returned.
    if (mode != nullptr) {
        *mode = info.st_mode;
    }
    if (seen != nullptr) {
        *seen = SeenOf(info);
    }
    // Left unzeroed: the truncate below drops whatever the read did not fill, so 60 bytes got of
    // 100 leave 60.
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    std::size_t got = 0;
    const int err = ReadUpTo(fd, bytes.data(), static_cast<std::size_t>(bytes.size()), got);
    ::close(fd);
    if (err != 0) {
        return fail(err);
    }
    bytes.truncate(static_cast<qsizetype>(got));  // shorter than a moment ago: that is the file
    return bytes;
}

}  // namespace pw
