// Files found ignoring letter case, the way the shared folder's first home found them.
#pragma once

#include <QString>

#include <cerrno>

namespace pw {

// What the look-up of a name found: the file as it is spelled on disk, no such file, or why the
// look-up could not be made. "Could not look" is never "not there": a folder that cannot be
// opened or listed may hold the file.
struct FoundFile {
    QString path;   // the path as it exists on disk; empty unless found
    int error = 0;  // 0: found; ENOENT: not there; else why it could not look
    bool Found() const { return error == 0; }
    bool Missing() const { return error == ENOENT; }
    bool Failed() const { return error != 0 && error != ENOENT; }
};

// Finds an existing file ignoring letter case: the exact spelling first, else the single entry
// of the folder that matches ignoring case, one part of the path at a time. Below the program
// folder (SetProgramFolderSource) nothing is looked up through a link in the place of a folder:
// such a path could not be looked up (kFolderIsLink). A link at the file's own name counts by
// what it points at, for its reader to refuse. A file in the place of a folder of the path is
// no folder of it: not there.
FoundFile LookUpFile(const QString& path);

// The path to write `path` to: the existing file's spelling when there is one (found), else
// `path` itself (error ENOENT). When the look-up could not be made, `path` is empty and `error`
// tells why: a file of another spelling may be there, and a write would make a second one.
FoundFile PathForWriting(const QString& path);

// QDir::cleanPath of `path`; a plain path (IsPlainAbsolutePath), as the paths a process locks
// again and again are, is taken as it is, but for a separator at its end, without a pass of the
// library over it.
QString CleanedPath(const QString& path);

// The words for a look-up of `path` that could not be made: its path and the reason
// ("PATH cannot be looked up: REASON."), and the reason alone.
QString LookUpErrorText(const QString& path, int error);
QString LookUpReason(const QString& path, int error);

}  // namespace pw
