// Writing files so that a failure never costs what was stored: every step of a write is
// checked through the close, the data is on the disk before success is reported, and when a
// step fails the old content is kept (or put back) and the caller is told.
#pragma once

#include "write/io_status.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <future>
#include <optional>

namespace pw {

// The one writer of whole files (cards, the slot index, the alert list, copies of files):
// writes `bytes` unbuffered to a temporary file in the same folder, syncs and closes it,
// renames it over `path` (the existing spelling of it, ignoring letter case) and syncs the
// folder. On any failure `path` is left byte for byte as it was (or absent, if it was) and
// the status says why; on success the new content is on the disk.
IoStatus ReplaceFileContent(const QString& path, const QByteArray& bytes);

// The permissions a whole-file write makes its file with, less the umask (so never more than
// it allows), given the old file's st_mode `oldMode` (nothing: there was none): the old file's
// read and write bits for its owner and group, writable by its owner, and nothing for others;
// never a bit to run it, a set-id or a sticky bit, whatever the old file had. A new file: 0666.
mode_t NewFileMode(std::optional<uint32_t> oldMode);

// ReplaceFileContent for a caller that has just looked the file up: `existing` is its spelling
// on disk and `oldMode` its st_mode (nothing: there is no such file). `writtenInPlace` false:
// the file is one that no single-record writer ever writes (a time card), so no journal of it
// can exist to be settled first. `folder`: the file's folder, opened by the caller (kept
// open, the caller's), or -1 to open it here.
IoStatus ReplaceLookedUpFileContent(const QString& path, const QString& existing,
                                    std::optional<uint32_t> oldMode, const QByteArray& bytes,
                                    bool writtenInPlace = true, int folder = -1);

// The writer of a file that is not there yet (a new time card): writes `bytes` unbuffered to a
// temporary file in the same folder, syncs and closes it, gives it the name `path` only where
// no file has that name (in one step, so that a file made there meanwhile is never replaced),
// and syncs the folder. On any failure there is no new file of that name (and one that was
// there is untouched), and the status says why; `existed` (optional) is set when the name was
// taken already.
IoStatus CreateFileContent(const QString& path, const QByteArray& bytes, bool* existed = nullptr);

// Copies the file `source` whole to `target` through ReplaceFileContent.
IoStatus CopyFileContent(const QString& source, const QString& target);

// What a single-record write replaced: the bytes at its offset and the file's length before
// it (-1: there was no file), to put back should a later part of the same change fail.
struct BytesBefore {
    QString path;
    qint64 offset = 0;
    QByteArray bytes;
    qint64 size = -1;
    qint64 length = 0;     // how many bytes the write wrote
    qint64 sizeAfter = 0;  // the file's length the write left
};

// The single-record writer: writes `bytes` at `offset` of `path` (created when missing; a gap
// before `offset`, and the file up to `minSize` bytes, read as zeros), then syncs and closes
// the file, under the file's lock (RecordLockPath) and journaled (record_journal.h): the old
// bytes are kept aside, synced, before the record is touched. When a step fails the old bytes
// are put back (a file that did not exist is removed); what cannot be put back now stays in the
// journal, which every reader sees and the next holder of the lock puts back, so the record is
// the old one whatever fails (should even the journal's rewrite fail, the status says the
// record may be either). The change stands once the record is synced: its journal then goes
// without a sync of its own. The status says what failed. On success `before` (optional)
// receives what the write replaced.
IoStatus WriteBytesAt(const QString& path, qint64 offset, const QByteArray& bytes,
                      qint64 minSize = 0, BytesBefore* before = nullptr);

// WriteBytesAt of bytes made from those there now: under the file's lock, the `length` bytes
// at `offset` of `path` (zeros past its end) go to `change` with the file's length (-1: there
// is no file), which turns them into the bytes to write; a status that is not ok is returned
// and nothing is written. The file is opened once for the read, the journal and the write.
// With `makeWritable`, a file that its owner may not write is made writable by its owner.
IoStatus UpdateBytesAt(const QString& path, qint64 offset, qint64 length,
                       const std::function<IoStatus(QByteArray& bytes, qint64 fileLength)>& change,
                       qint64 minSize = 0, BytesBefore* before = nullptr,
                       bool makeWritable = false);

// Undoes a successful WriteBytesAt, journaled the same way: its old bytes and length back (a
// file it created is removed), synced. A file that another writer made longer meanwhile keeps
// its length (and the written bytes past the old end are zeros again), so that nothing of
// theirs is cut off.
IoStatus PutBack(const BytesBefore& before);

// Removes the file `path` (a missing one is no failure) and syncs its folder; otherwise says
// why ("Could not remove PATH (WHY)."). A name that went but whose folder could not be synced
// after it is done, told as one that may not survive a power failure (IoStatus::Unsynced).
IoStatus RemoveFile(const QString& path);
// RemoveFile of the file `path` by the spelling it is found under, ignoring letter case: one
// already gone is done; one that could not be looked up is not removed and says why (the
// look-up's reason alone). A removal that may not survive a power failure is done and told, as
// RemoveFile's.
IoStatus RemoveFileFound(const QString& path);

// Makes the folder `path` and every missing folder above it, each syncing the folder it is made
// in, as mkpath does (a folder there already is no failure); otherwise says why ("Could not
// make the folder PATH (WHY)."). A folder made has the rights of a new folder.
IoStatus MakeFolderPath(const QString& path);

// True for the name of a temporary file of a whole-file save (also its kept old copy).
bool IsSaveTempName(const QString& fileName);

// Removes the temporary files that saves interrupted by a crash left in `folder` and the
// folders below it, when their last change is at least `minAgeSeconds` before `now`: by then
// no computer can still be writing them. Returns how many were removed. Only the names of the
// folders are read (a temporary file's name alone is looked at further, never followed), the
// folders down to the depth that saves write at, and a bounded number of names: a folder of far
// more files than the program makes is not walked to its end.
int RemoveStaleSaveFiles(const QString& folder, const QDateTime& now, qint64 minAgeSeconds = 3600);

// RemoveStaleSaveFiles on a worker thread, so that the window's thread does not wait for it;
// the future (which need not be waited for) gives how many were removed.
std::future<int> RemoveStaleSaveFilesAhead(const QString& folder, const QDateTime& now);

}  // namespace pw
