// This computer: its name, its folder of per-computer files inside the program folder, and the
// check of the operating system the program runs on.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

// A computer name made safe for a file name: every character other than an ASCII letter, a
// digit, "-" and "_" becomes "_", so the name never leaves its folder.
QString SafeComputerName(const QString& raw);

// COMPUTERNAME when it is set and not empty, else the host name; made safe.
QString ThisComputerName();

// The folder of the per-computer files, inside the program folder.
inline constexpr const char* kPersonalFolder = "8LWP";

// Sets PersonalPath (DataPath & "8LWP/" & the computer name), creates the folders "8LWP" and
// the computer's own folder, and on the first start on this computer copies the older
// per-computer files of the program folder to where their readers look for them (PersonalPath
// followed directly by the name) and writes the marker "Updated.txt" in the computer's folder.
// Reports nothing: every failure is ignored.
void SetPersonalFolder();

// The operating system's version as the check reads it: platform 1 is the Windows 95 family
// (minor 0 Windows 95, 10 Windows 98, 90 Windows ME); anything else is not refused.
struct OsVersion {
    int platformId{};
    int major{};
    int minor{};
};

// This system's version.
OsVersion CurrentOsVersion();

// Shows the refusal and answers false on Windows 95 and Windows ME; sets Win98 to -1 on
// Windows 98; true otherwise.
bool CheckOSVersion(const OsVersion& os);

// Ends the program at once on a refused system; sets Win98 on Windows 98.
void CheckOS();

}  // namespace pw
