#include "platform/version_info.h"

#include "platform/file_steps.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PW_VERSION_TEXT
#define PW_VERSION_TEXT "0.0.0"
#endif

namespace pw {

namespace {

constexpr int kMarkerSize = 16;
constexpr int kMaxTextLength = 254;
// No program file is larger; a larger one is not looked through.
constexpr qint64 kLargestProgramFile = qint64(1) << 30;

// The marker is written nowhere else in the program: the reader takes it from this block, so
// the only copy of it in an executable is the block itself. "used" keeps the block in every
// program that links this file, even though only its address is read.
__attribute__((used)) const char kVersionBlock[] =
    "\x7fPWL-VERSION-v1\x01"  // marker, 16 bytes
    "Punchwell\0"
    "Punchwell employee time clock\0" PW_VERSION_TEXT
    "\0"
    "Punchwell\0"
    "Copyright (C) Punchwell\0"
    "Punchwell\0"
    "Punchwell\0" PW_VERSION_TEXT "\0";

static_assert(sizeof(kVersionBlock) > kMarkerSize);

}  // namespace

QByteArray VersionBlockMarker() {
    return QByteArray(kVersionBlock, kMarkerSize);
}

QByteArray OwnVersionBlock() {
    // Without the array's own terminating zero: the block ends with the last text's zero.
    return QByteArray(kVersionBlock, static_cast<qsizetype>(sizeof(kVersionBlock) - 1));
}

int16_t GetVersionInfo(const QString& path, VersionTexts& texts) {
    texts.fill(QString());
    if (path.isEmpty()) {
        return kVersionFailed;
    }
    // The file may lie in the shared folder: only a regular file is read (a FIFO there would
    // never answer), and only one of a program's size.
    struct stat info {};
    const int fd = OpenRegular(QFile::encodeName(path), O_RDONLY, 0, &info);
    if (fd < 0) {
        return kVersionFailed;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return kVersionFailed;
    }
    if (info.st_size <= kMarkerSize || info.st_size > kLargestProgramFile) {
        return kVersionFailed;
    }
    // Read piece by piece, not mapped: a program file of megabytes mapped and searched would
    // count whole in this process's resident size while it is looked through. A piece keeps
    // the tail of the one before it, so that a marker cut in two is found all the same.
    constexpr qsizetype kPiece = 64 * 1024;
    std::vector<char> buffer(static_cast<std::size_t>(kPiece + kMarkerSize));
    const char* marker = kVersionBlock;
    qsizetype carried = 0;
    bool found = false;
    QByteArray text;
    std::size_t read = 0;
    while (read < texts.size()) {
        const qint64 got = file.read(buffer.data() + carried, kPiece);
        if (got <= 0) {
            break;
        }
        const char* p = buffer.data();
        const char* end = p + carried + got;
        if (!found) {
            const char* at = std::search(p, end, marker, marker + kMarkerSize);
            if (at == end) {
                carried = std::min<qsizetype>(kMarkerSize - 1, end - p);
                std::memmove(buffer.data(), end - carried, static_cast<std::size_t>(carried));
                continue;
            }
            found = true;
            carried = 0;
            p = at + kMarkerSize;
        }
        while (read < texts.size() && p < end) {
            const char* zero = static_cast<const char*>(std::memchr(p, '\0', end - p));
            const char* stop = zero != nullptr ? zero : end;
            const qsizetype room = kMaxTextLength - text.size();
            text.append(p, std::min<qsizetype>(stop - p, room));
            if (zero == nullptr) {
                break;  // the text goes on in the next piece
            }
            texts[read] = QString::fromLatin1(text);
            text.clear();
            ++read;
            p = zero + 1;
        }
    }
    return read == texts.size() ? kVersionRead : kVersionFailed;
}

VersionTexts OwnVersionTexts() {
    VersionTexts texts;
    const char* p = kVersionBlock + kMarkerSize;
    const char* end = kVersionBlock + sizeof(kVersionBlock) - 1;
    for (QString& text : texts) {
        const std::size_t length = std::strlen(p);
        text = QString::fromLatin1(
            p, std::min<qsizetype>(static_cast<qsizetype>(length), kMaxTextLength));
        p = std::min(p + length + 1, end);
    }
    return texts;
}

bool IsRunningProgram(const QString& path) {
    struct stat own {};
    struct stat other {};
    return !path.isEmpty() && ::stat("/proc/self/exe", &own) == 0 &&
           ::stat(QFile::encodeName(path).constData(), &other) == 0 && own.st_dev == other.st_dev &&
           own.st_ino == other.st_ino;
}

}  // namespace pw
