// The system calls that change files and folders on disk, in one place for every writer: a
// positioned write, a sync, a close, a rename, the removal of a file and the making and removal
// of a folder, and the open of a file or a folder. A test can make the n-th of one kind fail the
// way a full disk or a dropped network share does, once or from then on, and count how many of
// each kind an operation took.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <vector>

namespace pw {

// Open: every open this layer makes of a file or a folder (OpenLeavingAccessTime and all that
// open through it) and each look-up of LookUpPath, one step for each, however many parts of
// the path the system walks for it.
enum class FileStep { Write, Sync, Close, Rename, Remove, MakeDir, RemoveDir, Open };
inline constexpr int kFileStepKinds = 8;

enum class FileFaultKind {
    NoSpace,     // ENOSPC, nothing written
    IoError,     // EIO, nothing written
    ShortWrite,  // half the bytes written and reported as such (a write only)
    // A write that carries its sync refused by the system for its sync flag (EOPNOTSUPP),
    // nothing written, as an older system or a filter of system calls refuses it: the write
    // goes on in two steps. No failure of the disk, and nothing to a plain write.
    SyncRefused,
    // The process is killed (SIGKILL) just before the step, as a power cut or a kill would
    // stop it there: for a test that runs the operation in a child process.
    Kill,
};

struct FileFault {
    FileStep step = FileStep::Write;
    int nth = 0;  // 1 = the next step of that kind; 0 = none
    FileFaultKind kind = FileFaultKind::IoError;
    // From the n-th step on, every later step of that kind fails too. A full disk (ENOSPC,
    // and the writes after a short one) fails only writes that need new space: overwriting
    // bytes already in the file goes through, as it does on a real full disk.
    bool persistent = false;
};

// pwrite(2): returns the bytes written, or -1 with errno set.
ssize_t StepWriteAt(int fd, const char* data, size_t size, off_t offset);
// fsync(2) of a file or of a folder opened for reading.
int StepSync(int fd);
// close(2); the descriptor is gone afterwards whatever it returns.
int StepClose(int fd);
int StepRename(const QByteArray& from, const QByteArray& to);
// The same two, with both names in the folder open as `dir` (a name alone is found there
// without a walk of the whole path).
int StepRenameIn(int dir, const QByteArray& from, const QByteArray& to);
int StepExchangeIn(int dir, const QByteArray& a, const QByteArray& b);
// Renames `from` to `to` in the folder open as `dir` only where no entry is named `to` (EEXIST
// otherwise, and nothing changes), counted as a rename. Where the file system cannot refuse a
// rename onto a name, the file gets its new name as a second link (which refuses one just the
// same) and loses the old one.
int StepRenameNoReplaceIn(int dir, const QByteArray& from, const QByteArray& to);
// unlink(2), mkdir(2) (mode 0777 less the umask) and rmdir(2). These and StepRename make their
// change inside the path's folder: below the program folder that folder is opened with no link
// followed in its place or above it (kFolderIsLink, and nothing changes).
int StepRemove(const QByteArray& path);
// unlink(2) of `name` in the folder open as `dir`, counted as a removal.
int StepRemoveIn(int dir, const QByteArray& name);
int StepMakeDir(const QByteArray& path);
int StepRemoveDir(const QByteArray& path);
// Removes the folder `path` if it is empty, but as no step of an operation (a folder of the
// program folder that an operation has already opened as one): a folder that stays (it holds
// something, or the removal fails) loses nothing and makes nothing untrue, so there is nothing
// to tell, and no fault is made to fail it.
void RemoveFolderIfEmpty(const QByteArray& path);

// Everything in the program folder may have been put there by another user of the share: a
// file there is opened only as a regular file. A link in its place is not followed, and a FIFO
// or a device is refused without waiting on it (nothing blocks in the open), each as "not a
// regular file". A reader also bounds what it takes in: a file larger than it can hold is
// "too large", refused before anything is read.
// The errors this layer adds to the system's own (SystemErrorText words them).
inline constexpr int kNotRegularFile = 0x10000;
inline constexpr int kFileTooLarge = 0x10001;
// A link where a folder of the program folder should be (or above it): never followed.
inline constexpr int kFolderIsLink = 0x10002;
// What a reader of a small file (a record file, a list, a journal, a card) takes in at most.
inline constexpr qint64 kSmallFileLimit = 8 << 20;

// open(2) of `path` (the system's spelling) for `flags` (O_RDONLY, O_WRONLY or O_RDWR, with
// O_CREAT, O_EXCL, O_TRUNC or O_APPEND as wanted; the file is closed on exec), as a regular
// file only: -1 with errno set (kNotRegularFile for a link, a folder, a FIFO, a device or a
// socket). `info` (optional) receives the open file's status. O_TRUNC cuts the file only once
// it is known to be a regular file.
int OpenRegular(const QByteArray& path, int flags, mode_t mode = 0666, struct stat* info = nullptr);
// The same for `name` in the folder open as `dir`.
int OpenRegularAt(int dir, const QByteArray& name, int flags, mode_t mode = 0666,
                  struct stat* info = nullptr);
// The open of OpenRegular (no link followed, nothing waited on, the same errors) without its
// look at what was opened, for a caller that looks at the file (fstat) itself before it reads
// or writes anything, and refuses what is not a regular file: no O_TRUNC. The descriptor keeps
// O_NONBLOCK, which reads and writes of a regular file do not heed.
int OpenUnlooked(const QByteArray& path, int flags, mode_t mode = 0666);

// The program folder: `folder` is the variable that holds its path (DataPath), read at each open
// by a path. Below it no link is followed in the place of a folder: an open by a path below it
// (OpenLeavingAccessTime with AT_FDCWD, and so OpenRegular, OpenUnlooked, SyncFolder,
// OpenFolderNoLink) refuses a link in any part of the path below the program folder with
// kFolderIsLink, and one at the last part as the open's own flags say (O_NOFOLLOW: ELOOP). The
// path is opened in one step, spelled from the program folder's canonical form (the links above
// the program folder resolved once), where the system allows (openat2); else part by part. An
// empty path, or a path outside it, is opened as it stands.
void SetProgramFolderSource(const QString* folder);
// The program folder's path as its source holds it now (empty: none).
QString ProgramFolderPath();

// Whether `path` lies at or below the program folder (as its source names it).
bool IsAtProgramFolder(const QByteArray& path);
// `path` spelled from the program folder's real path when it lies at or below the program
// folder; nothing when it lies outside it (SystemSpelling then takes it as it stands).
std::optional<QByteArray> ProgramFolderSpelling(const QByteArray& path);
// `path` as the system finds it: at or below the program folder, spelled from the program
// folder's real path (every link above it, or in its own name, resolved once); else as it
// stands.
QByteArray SystemSpelling(const QByteArray& path);

// open(2) of the folder `path` for reading (closed on exec), with no link followed at or below
// the program folder's parts (kFolderIsLink for one); outside it, the path as it stands.
int OpenFolderNoLink(const QByteArray& path);
// The same of a path at or below the program folder, `spelled` its ProgramFolderSpelling.
int OpenFolderNoLink(const QByteArray& path, const QByteArray& spelled);

// Whether `path` names something, as stat(2) finds it (a link at its last part counts by what it
// points at), where a path below the program folder has no link in the place of a folder: 0 when
// it is there, else the error (ENOENT, kFolderIsLink, ...).
int LookUpPath(const QByteArray& path);

// The first folder of `path` at or below the program folder that is a link in the place of a
// folder, as `path` spells it; empty for none. For the words of a refusal.
QString LinkedFolderIn(const QString& path);

// SystemErrorText of `err` for the path `path`: kFolderIsLink names the link in it.
QString SystemErrorTextFor(int err, const QString& path);

// open(2) of `name` in the folder open as `dir` (AT_FDCWD: `name` as it stands), retried when
// interrupted; an open for reading alone leaves the access time of what it opens as it was,
// where the system allows that (O_NOATIME: the owner's files and folders). A read then gives
// the disk nothing to write, which the next sync of the same disk would otherwise wait for;
// making a year of cards reads every card it made. A file of another user is opened the plain
// way, and once the system refused, every later open of the program is. OpenRegular,
// OpenRegularAt and OpenUnlooked open through it.
int OpenLeavingAccessTime(int dir, const char* name, int flags, mode_t mode = 0);

// Writes all of `bytes` at `offset` through StepWriteAt, going on after a short write.
// Returns 0 or the error; `written` (optional) receives how many bytes reached the file.
int WriteAllAt(int fd, const QByteArray& bytes, qint64 offset, qint64* written = nullptr);

// WriteAllAt, then StepSync of the file: 0 or the error of the step that failed. Where the
// system allows it, each write carries the sync itself (pwritev2 with RWF_SYNC: the bytes and
// the file's status last as fsync makes them last), one system call in place of two; a test
// counts and fails each as the steps it stands for: a write, and the sync once the bytes are all
// written (a sync that fails leaves them in the file, and the write answers with its error).
// Where the system refuses the flag with nothing written, the write is made in two steps, as
// are all later ones once those went through. `length` (not -1) is the file's length once
// written, set between the write and the sync, which then go apart.
int WriteAllAtSynced(int fd, const QByteArray& bytes, qint64 offset, qint64 length = -1,
                     qint64* written = nullptr);

// Reads up to `size` bytes at `offset` into `out` (less at the end of the file). 0 or the
// error.
int ReadAllAt(int fd, qint64 offset, qint64 size, QByteArray& out);
// Reads on from the file's position into `into` until `want` bytes came or the file ended,
// going on after a short read. 0 or the error; `got` receives how many bytes came.
int ReadUpTo(int fd, char* into, std::size_t want, std::size_t& got);

// Syncs `folder`, so that a file made, renamed or removed in it lasts through a power failure.
// 0 or the error; a file system that cannot sync a folder (some network shares) has nothing
// more to do, which is no failure.
int SyncFolder(const QString& folder);
// SyncFolder of a folder already open (for reading) as `dir`.
int SyncOpenFolder(int dir);

// Whether `path` is absolute with no "//", no "/." and no backslash in it, as the paths made
// from the program folder are: such a path names its file as it stands, and cleaning it changes
// nothing but a separator at its end. One pass over it.
bool IsPlainAbsolutePath(QStringView path);

// The system's words for an error number (and this layer's for its own).
QString SystemErrorText(int err);

// Test controls. Setting a fault (or clearing it) starts the counts again, and makes synced
// writes the way SyncWithWriteForTest last chose (with the write at the start), whatever a
// refusal of the sync flag taught this layer since.
void InjectFileFault(const FileFault& fault);
// Several faults at once, at most one for each kind of step.
void InjectFileFaults(const std::vector<FileFault>& faults);
void ClearFileFault();
int FileStepsDone(FileStep step);
// Keeps the order of the steps taken from now on, until a fault is set or cleared, for
// FileStepsInOrder.
void TraceFileStepsForTest();
std::vector<FileStep> FileStepsInOrder();
// How many steps the fault made fail (a short write is no failure: it reports what it wrote).
int FileFaultsHit();
// Opens below the program folder part by part (false), as where the system refuses the open in
// one step, or in one step where it allows (true, the start).
void OpenInOneStepForTest(bool allowed);
// Syncs each write of WriteAllAtSynced with the write itself (true, the start), or by a sync of
// its own after it (false), as where the system refused the first.
void SyncWithWriteForTest(bool allowed);

}  // namespace pw
