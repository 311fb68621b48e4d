// What start-up sets up for this computer: its folder of per-computer files inside the
// program folder, and the check of the operating system the program runs on.
#pragma once

#include "platform/computer.h"

namespace pw {

// The folder of the per-computer files, inside the program folder.
inline constexpr const char* kPersonalFolder = "8LWP";

// Sets PersonalPath (DataPath & "8LWP/" & the computer name), creates the folders "8LWP" and
// the computer's own folder, and on the first start on this computer copies the older
// per-computer files of the program folder to where their readers look for them (PersonalPath
// followed directly by the name) and writes the marker "Updated.txt" in the computer's folder.
// Reports nothing: every failure is ignored.
void SetPersonalFolder();

// Shows the refusal and answers false on Windows 95 and Windows ME; sets Win98 to -1 on
// Windows 98; true otherwise.
bool CheckOSVersion(const OsVersion& os);

// Ends the program at once on a refused system; sets Win98 on Windows 98.
void CheckOS();

}  // namespace pw
