// This computer: its name and where its system keeps itself and its shared libraries.
#pragma once

#include <QString>

#include <optional>

namespace pw {

// A computer name made safe for a file name: every character other than an ASCII letter, a
// digit, "-" and "_" becomes "_", so the name never leaves its folder.
QString SafeComputerName(const QString& raw);

// COMPUTERNAME when it is set and not empty, else the host name; made safe.
QString ThisComputerName();

// Where the system keeps itself and its shared libraries: the root folder and the system's
// library folder. Empty when the system cannot say.
struct SystemFolders {
    QString root;
    QString libraries;
};
std::optional<SystemFolders> QuerySystemFolders();

// Tests: the answer QuerySystemFolders gives instead of the system's (reset with nullopt).
void SetSystemFoldersForTest(std::optional<std::optional<SystemFolders>> answer);

}  // namespace pw
