// Files of fixed-length records, read and written by record number (1 = first record), and
// whole-file rewrites that never leave a half-written file behind. A record type R of
// ReadRecord and WriteRecord is one of the record codec (core/record_codec.h): its
// DecodeRecord and EncodeRecord are found beside R's type, in the code that names R, which
// includes the codec.
#pragma once

#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "write/file_write.h"
#include "write/io_status.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pw {

class RecordFile {
public:
    RecordFile(QString path, int recordLength);

    const QString& Path() const { return path_; }

    // Length of the file in bytes; nullopt when it does not exist. Never creates it.
    std::optional<qint64> Length() const;

    // Record n (1-based). nullopt when the file is missing or shorter than the record, or is not
    // a regular file;
    // `status` (optional) says why.
    std::optional<QByteArray> Read(int n, IoStatus* status = nullptr) const;

    // Records 1 to count in one read; nullopt unless all of them are there.
    std::optional<std::vector<QByteArray>> ReadFirst(int count, IoStatus* status = nullptr) const;

    // Writes record n in place, creating the file when needed and zero-filling any gap before
    // it and up to `minRecords` records. Only this record's bytes change: single-record
    // writers of a shared file never write back another computer's copy of the other records.
    // The record is synced before success is returned; on a failure its old bytes are put
    // back (see WriteBytesAt).
    // `before` (optional) receives what the write replaced, for PutBack.
    IoStatus Write(int n, const QByteArray& record, int minRecords = 0,
                   BytesBefore* before = nullptr);

    // Replaces records 1..records.size() through ReplaceFileContent; records past the written
    // ones keep their old bytes.
    IoStatus RewriteFirst(const std::vector<QByteArray>& records);

    // RewriteFirst of the records joined in `content` (a whole number of them).
    IoStatus RewriteFirstJoined(const QByteArray& content);

    // RewriteFirstJoined of a file that no single-record writer writes (a time card), looked up
    // just before under a lock that keeps it as it is: `existing` is its spelling on disk,
    // `mode` its st_mode and `length` its length; `folder` its folder, kept open by the caller
    // (-1: opened here).
    IoStatus RewriteFirstLookedUp(const QByteArray& content, const QString& existing, uint32_t mode,
                                  qint64 length, int folder = -1);

    template <class R>
    std::optional<R> ReadRecord(int n, IoStatus* status = nullptr) const {
        auto bytes = Read(n, status);
        R record{};
        if (!bytes || !DecodeRecord(*bytes, record)) {
            return std::nullopt;
        }
        return record;
    }

    template <class R>
    IoStatus WriteRecord(int n, const R& record, int minRecords = 0,
                         BytesBefore* before = nullptr) {
        return Write(n, EncodeRecord(record), minRecords, before);
    }

private:
    QString path_;
    int recordLength_;
};

// A test can make the n-th file write from now on fail (1 = the next one) with an I/O error,
// to check that the old file stays intact and the user is told. 0 switches it off. (The
// fault layer of platform/file_steps.h can fail the other steps too.)
void FailNthWriteForTest(int n);

}  // namespace pw
