// This computer: its name and the version of the operating system it runs.
#pragma once

#include <QString>

#include <optional>

namespace pw {

// A computer name made safe for a file name: every character other than an ASCII letter, a
// digit, "-" and "_" becomes "_", so the name never leaves its folder.
QString SafeComputerName(const QString& raw);

// COMPUTERNAME when it is set and not empty, else the host name; made safe.
QString ThisComputerName();

// The operating system's version as the program's check reads it: platform 1 is the Windows 95
// family (minor 0 Windows 95, 10 Windows 98, 90 Windows ME); anything else is not refused.
struct OsVersion {
    int platformId{};
    int major{};
    int minor{};
};

// This system's version.
OsVersion CurrentOsVersion();

// Where the system keeps itself and its shared libraries (on Windows its own folder and its
// system folder). Linux has neither: the root folder stands for the first and the system's
// library folder for the second. Empty when the system cannot say.
struct SystemFolders {
    QString windows;
    QString system;
};
std::optional<SystemFolders> QuerySystemFolders();

// Tests: the answer QuerySystemFolders gives instead of the system's (reset with nullopt).
void SetSystemFoldersForTest(std::optional<std::optional<SystemFolders>> answer);

}  // namespace pw
