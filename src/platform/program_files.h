// The program's own executable as a file: its path and name, copying it for the workstations,
// starting another copy, and telling whether a folder lies on a network share.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

// Full path and base name (without a platform suffix) of the running executable.
QString OwnExecutablePath();
QString OwnExecutableName();

// The file name of a program that the program's file tables name with the ".exe" suffix: here
// a program file has no suffix, "PwlPWS.exe" is "PwlPWS".
QString ExecutableFileName(const QString& suffixedName);

// Copies `from` over `to` through a temporary file in the destination folder and a rename, so
// that a failed copy leaves the old `to` as it was. The copy is executable by its owner. The
// program's modules beside `from` (platform/module_loader.h) are copied beside `to` first.
// False, with `error` set, when the copy failed.
bool CopyExecutable(const QString& from, const QString& to, QString* error = nullptr);

// Starts the program at the absolute path `program` in `workingFolder`, detached, with
// `arguments`; false when it cannot be started (a relative path is refused).
bool StartProgram(const QString& program, const QString& workingFolder,
                  const QStringList& arguments = {});

// True when `path` lies on a network file system (NFS, SMB/CIFS and the like).
bool IsNetworkFolder(const QString& path);

// Tests: the next CopyExecutable fails after writing part of the copy.
void FailNextCopyForTest(bool fail);

}  // namespace pw
