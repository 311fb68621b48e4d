// Files found ignoring letter case, the way the shared folder's first home found them.
#pragma once

#include <QString>

namespace pw {

// Finds an existing file ignoring letter case: the exact spelling first, else the single entry
// of the folder that matches ignoring case. Returns the path as it exists on disk, or an empty
// text when there is no such file. Below the program folder (SetProgramFolderSource) nothing is
// found through a link in the place of a folder: such a path is not there. A link at the file's
// own name counts by what it points at, for its reader to refuse.
QString FindExistingFile(const QString& path);

// The path to use for writing: the existing file's spelling when there is one, else `path`.
QString PathForWriting(const QString& path);

// QDir::cleanPath of `path`; a plain path (absolute, with no "." or ".." part, no doubled or
// trailing separator), as the paths a process locks again and again are, is taken as it is
// without a pass of the library over it.
QString CleanedPath(const QString& path);

bool FileExists(const QString& path);

}  // namespace pw
