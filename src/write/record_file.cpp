/*
 * Turns record numbers into byte offsets to read and write fixed-length records, and rewrites a
 * file's leading records while keeping what follows them. Reads find the spelling on disk, take
 * the raw bytes and pass them through ReadAsJournaled, so that a write left unfinished shows its
 * old bytes; only then is the length judged. A single record goes out through WriteBytesAt, which
 * journals it, whereas a rewrite builds the whole new content in memory and hands it to a
 * whole-file writer. No file stays open between calls.
 */
#include "write/record_file.h"

#include "platform/file_steps.h"
#include "write/record_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pw {

namespace {

QString CannotRead(const QString& path, const QString& why) {
    return QStringLiteral("Could not read %1 (%2).").arg(QDir::toNativeSeparators(path), why);
}

// Up to `length` bytes at `offset` of the regular file `path` (fewer at its end): 0 or the
// error.
int ReadRecordBytes(const QString& path, qint64 offset, qint64 length, QByteArray& bytes) {
    const int fd = OpenRegular(QFile::encodeName(path), O_RDONLY);
    if (fd < 0) {
        return errno;
    }
    const int err = ReadAllAt(fd, offset, length, bytes);
    ::close(fd);
    return err;
}

// Drops the value when the caller passed no status, so that the reads can report without testing
// for it.
void SetStatus(IoStatus* status, IoStatus value) {
    if (status != nullptr) {
        *status = std::move(value);
    }
}

}  // namespace

void FailNthWriteForTest(int n) {
    if (n <= 0) {
        ClearFileFault();
    } else {
        InjectFileFault({FileStep::Write, n, FileFaultKind::IoError, false});
    }
}

RecordFile::RecordFile(QString path, int recordLength)
    : path_(std::move(path)), recordLength_(recordLength) {}

// A file that cannot be looked up gives nullopt just as a missing one does. ReadAsJournaled is
// asked for no bytes here, only for its correction of the size; a negative size stands for no
// file.
std::optional<qint64> RecordFile::Length() const {
    const FoundFile found = LookUpFile(path_);
    if (!found.Found()) {
        return std::nullopt;
    }
    const QString& existing = found.path;
    QByteArray none;
    qint64 size = QFileInfo(existing).size();
    ReadAsJournaled(existing, 0, 0, none, &size);
    if (size < 0) {
        return std::nullopt;
    }
    return size;
}

std::optional<QByteArray> RecordFile::Read(int n, IoStatus* status) const {
    if (n < 1) {
        SetStatus(status, IoStatus::Fail(CannotRead(path_, QStringLiteral("no such record"))));
        return std::nullopt;
    }
    const FoundFile found = LookUpFile(path_);
    if (!found.Found()) {
        // A failed look-up is told by its own reason, so that it does not pass for a missing file.
        SetStatus(status, IoStatus::Fail(CannotRead(
                              path_, found.Missing() ? QStringLiteral("file not found")
                                                     : LookUpReason(path_, found.error))));
        return std::nullopt;
    }
    const QString& existing = found.path;
    // Widened before multiplying, so that a large record number does not overflow int. With
    // records of 128 bytes, record 3 begins at 2 * 128 = 256.
    const qint64 offset = static_cast<qint64>(n - 1) * recordLength_;
    QByteArray bytes;
    if (const int err = ReadRecordBytes(existing, offset, recordLength_, bytes)) {
        SetStatus(status, IoStatus::Fail(CannotRead(path_, SystemErrorText(err))));
        return std::nullopt;
    }
    ReadAsJournaled(existing, offset, recordLength_, bytes);
    // Checked after the journal step, since that may change the bytes. A file ending inside the
    // record counts as not having it: 300 bytes give only 44 of record 3's 128.
    if (bytes.size() != recordLength_) {
        SetStatus(status,
                  IoStatus::Fail(CannotRead(path_, QStringLiteral("record %1 is missing").arg(n))));
        return std::nullopt;
    }
    SetStatus(status, IoStatus::Ok());
    return bytes;
}

std::optional<std::vector<QByteArray>> RecordFile::ReadFirst(int count, IoStatus* status) const {
    const FoundFile found = LookUpFile(path_);
    if (!found.Found()) {
        SetStatus(status, IoStatus::Fail(CannotRead(
                              path_, found.Missing() ? QStringLiteral("file not found")
                                                     : LookUpReason(path_, found.error))));
        return std::nullopt;
    }
    const QString& existing = found.path;
    QByteArray all;
    if (const int err =
            ReadRecordBytes(existing, 0, static_cast<qint64>(count) * recordLength_, all)) {
        SetStatus(status, IoStatus::Fail(CannotRead(path_, SystemErrorText(err))));
        return std::nullopt;
    }
    ReadAsJournaled(existing, 0, static_cast<qint64>(count) * recordLength_, all);
    // One byte short fails the whole call: four records of 128 bytes need 512, and 511 give
    // nullopt rather than three records.
    if (all.size() != static_cast<qsizetype>(count) * recordLength_) {
        SetStatus(status,
                  IoStatus::Fail(CannotRead(path_, QStringLiteral("the file is too short"))));
        return std::nullopt;
    }
    std::vector<QByteArray> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        records.push_back(all.mid(static_cast<qsizetype>(i) * recordLength_, recordLength_));
    }
    SetStatus(status, IoStatus::Ok());
    return records;
}

IoStatus RecordFile::Write(int n, const QByteArray& record, int minRecords, BytesBefore* before) {
    // A longer record would spill into its neighbour and a shorter one leave old bytes at its end,
    // so both are refused before the file is touched.
    if (n < 1 || record.size() != recordLength_) {
        return IoStatus::Fail(CannotWriteText(path_, QStringLiteral("bad record %1").arg(n)));
    }
    // minRecords becomes a smallest file size: 10 records of 128 bytes ask for at least 1280
    // bytes.
    return WriteBytesAt(path_, static_cast<qint64>(n - 1) * recordLength_, record,
                        static_cast<qint64>(minRecords) * recordLength_, before);
}

namespace {

// The records back to back; false for a record of another length.
bool JoinRecords(const std::vector<QByteArray>& records, int recordLength, QByteArray& content) {
    content.reserve(static_cast<qsizetype>(records.size()) * recordLength);
    for (const QByteArray& r : records) {
        // On false, content still holds the records joined before the bad one, so the caller must
        // drop it.
        if (r.size() != recordLength) {
            return false;
        }
        content += r;
    }
    return true;
}

// Appends to `content` what the file `existing` holds past its length; false when that cannot
// be read.
// Only a regular file's rest is taken, and only as much as a reader takes in.
bool AppendRest(const QString& existing, QByteArray& content, QString& why) {
    struct stat info {};
    const int fd = OpenRegular(QFile::encodeName(existing), O_RDONLY, 0, &info);
    if (fd < 0) {
        why = SystemErrorText(errno);
        return false;
    }
    // The limit is held against the file's full size, not the rest alone, and applies even when
    // there is nothing to append.
    int err = info.st_size > kSmallFileLimit ? kFileTooLarge : 0;
    // The length of content is also the offset to read from: with 256 bytes joined and a file of
    // 640, the 384 bytes from 256 on are appended. A file no longer than content adds nothing and
    // still succeeds.
    if (err == 0 && info.st_size > content.size()) {
        QByteArray rest;
        err = ReadAllAt(fd, content.size(), info.st_size - content.size(), rest);
        if (err == 0 && rest.size() != info.st_size - content.size()) {
            err = EIO;  // shorter than a moment ago: another computer rewrote it meanwhile
        }
        // Runs after a failed read as well, so content is of use only when true is returned.
        content += rest;
    }
    ::close(fd);
    if (err != 0) {
        why = SystemErrorText(err);
        return false;
    }
    return true;
}

}  // namespace

IoStatus RecordFile::RewriteFirstLookedUp(const QByteArray& records, const QString& existing,
                                          uint32_t mode, qint64 length, int folder) {
    // The record length is tested first, so that the remainder never divides by zero.
    if (recordLength_ <= 0 || records.size() % recordLength_ != 0) {
        return IoStatus::Fail(CannotWriteText(path_, QStringLiteral("bad record length")));
    }
    QByteArray content = records;
    QString why;
    // The caller's length decides whether the old file is opened at all; AppendRest then goes by
    // the size it finds on opening.
    if (S_ISREG(mode) && length > content.size() && !AppendRest(existing, content, why)) {
        return IoStatus::Fail(CannotWriteText(path_, why));
    }
    // The false skips settling a journal, which is right only for a file that Write is never used
    // on.
    return ReplaceLookedUpFileContent(path_, existing, mode, content, false, folder);
}

IoStatus RecordFile::RewriteFirst(const std::vector<QByteArray>& records) {
    QByteArray content;
    // Each record is measured before joining because the joined bytes no longer show it: records
    // of 100 and 156 bytes would pass as two of 128.
    if (!JoinRecords(records, recordLength_, content)) {
        return IoStatus::Fail(CannotWriteText(path_, QStringLiteral("bad record length")));
    }
    return RewriteFirstJoined(content);
}

IoStatus RecordFile::RewriteFirstJoined(const QByteArray& records) {
    if (recordLength_ <= 0 || records.size() % recordLength_ != 0) {
        return IoStatus::Fail(CannotWriteText(path_, QStringLiteral("bad record length")));
    }
    QByteArray content = records;
    // One look at the file serves the whole save: its spelling, its length and its mode.
    struct stat st {};
    // The path as given is tried first; only when that fails is another spelling looked up.
    QString existing = path_;
    // A link is looked at, not followed: it is no regular file, and nothing is written.
    bool found = ::lstat(QFile::encodeName(path_).constData(), &st) == 0;
    if (!found) {
        const FoundFile spelled = LookUpFile(path_);
        if (spelled.Failed()) {
            // Another spelling may be there: none is made beside it.
            return IoStatus::Fail(CannotWriteText(path_, LookUpReason(path_, spelled.error)));
        }
        existing = spelled.Found() ? spelled.path : path_;
        found = spelled.Found() && ::lstat(QFile::encodeName(existing).constData(), &st) == 0;
    }
    // The old file is opened only when it holds more than the records written: a card saved
    // with its own pages has nothing past them.
    QString why;
    // The whole file is replaced, so bytes past the records must be carried over here or they
    // would be lost.
    if (found && S_ISREG(st.st_mode) && st.st_size > content.size() &&
        !AppendRest(existing, content, why)) {
        return IoStatus::Fail(CannotWriteText(path_, why));
    }
    // Also reached when the file went between the look-up and the second lstat; ReplaceFileContent
    // finds the spelling anew.
    if (!found) {
        return ReplaceFileContent(existing.isEmpty() ? path_ : existing, content);
    }
    // Here writtenInPlace stays true, unlike in RewriteFirstLookedUp, because Write may have left
    // a journal for this file.
    return ReplaceLookedUpFileContent(path_, existing, st.st_mode, content);
}

}  // namespace pw
