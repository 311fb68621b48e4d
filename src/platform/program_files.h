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

// Starts the program at the absolute path `program` in `workingFolder`, detached, with
// `arguments`; false when it cannot be started (a relative path is refused).
bool StartProgram(const QString& program, const QString& workingFolder,
                  const QStringList& arguments = {});

// True when `path` lies on a network file system (NFS, SMB/CIFS and the like).
bool IsNetworkFolder(const QString& path);

}  // namespace pw
