#include "platform/version_info.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <sys/stat.h>

#ifndef PW_VERSION_TEXT
#define PW_VERSION_TEXT "0.0.0"
#endif

namespace pw {

namespace {

constexpr int kMarkerSize = 16;
constexpr int kMaxTextLength = 254;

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= kMarkerSize) {
        return kVersionFailed;
    }
    const qint64 size = file.size();
    const uchar* data = file.map(0, size);
    if (data == nullptr) {
        return kVersionFailed;
    }
    const char* begin = reinterpret_cast<const char*>(data);
    const char* end = begin + size;
    const char* marker = kVersionBlock;
    const char* found = std::search(begin, end, marker, marker + kMarkerSize);
    int16_t result = kVersionFailed;
    if (found != end) {
        const char* p = found + kMarkerSize;
        std::size_t read = 0;
        while (read < texts.size() && p < end) {
            const char* zero = static_cast<const char*>(std::memchr(p, '\0', end - p));
            if (zero == nullptr) {
                break;  // the file ends inside this text
            }
            const qsizetype length = std::min<qsizetype>(zero - p, kMaxTextLength);
            texts[read] = QString::fromLatin1(p, length);
            ++read;
            p = zero + 1;
        }
        if (read == texts.size()) {
            result = kVersionRead;
        }
    }
    file.unmap(const_cast<uchar*>(data));
    return result;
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
