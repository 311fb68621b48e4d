// The system calls that change a file's content on disk, in one place for every writer: a
// positioned write, a sync, a close and a rename. A test can make the n-th of one kind fail
// the way a full disk or a dropped network share does, once or from then on, and count how
// many of each kind an operation took.
#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace pw {

enum class FileStep { Write, Sync, Close, Rename };

enum class FileFaultKind {
    NoSpace,     // ENOSPC, nothing written
    IoError,     // EIO, nothing written
    ShortWrite,  // half the bytes written and reported as such (a write only)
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

// Test controls. Setting a fault (or clearing it) starts the counts again.
void InjectFileFault(const FileFault& fault);
void ClearFileFault();
int FileStepsDone(FileStep step);
// How many steps the fault made fail (a short write is no failure: it reports what it wrote).
int FileFaultsHit();

}  // namespace pw
