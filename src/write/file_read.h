// Reading a whole file, or what a status query sees of it, by its exact path: a link, a FIFO, a
// device or a file too large is refused, never followed or waited on.
#pragma once

#include "platform/file_steps.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// The whole content of the file at exactly `path` (no search for another spelling) in one
// open, size query, read and close. nullopt when it cannot be opened or read; `why` (optional)
// then holds the system's reason, and `missing` (optional) whether there is no such file.
// `mode` (optional) receives the file's st_mode, `seen` (optional) what the read saw of it.
// Only a regular file is read, and only up to `maxSize` bytes: a link, a FIFO or a device is
// "not a regular file", a larger file "too large" (platform/file_steps.h).
struct FileSeen {
    qint64 size = 0;
    qint64 modifiedNs = 0;  // last change, nanoseconds since the epoch
    quint64 inode = 0;
    friend bool operator==(const FileSeen&, const FileSeen&) = default;
};
std::optional<QByteArray> ReadWholeFile(const QString& path, QString* why = nullptr,
                                        bool* missing = nullptr, uint32_t* mode = nullptr,
                                        FileSeen* seen = nullptr, qint64 maxSize = kSmallFileLimit);

// What a status query of the file at exactly `path` sees (one stat); nullopt when there is no
// such file or it cannot be queried.
std::optional<FileSeen> SeeFile(const QString& path);

}  // namespace pw
