// What start-up sets up for this computer: its folder of per-computer files inside the
// program folder.
#pragma once

#include "core/data_names.h"
#include "platform/computer.h"

namespace pw {

// Sets PersonalPath (DataPath & "8LWP/" & the computer name), creates the folders "8LWP" and
// the computer's own folder, and on the first start on this computer copies the older
// per-computer files of the program folder to where their readers look for them (PersonalPath
// followed directly by the name) and writes the marker "Updated.txt" in the computer's folder.
// Reports nothing: every failure is ignored. A link in the place of either folder is not
// followed: nothing is made, copied or marked through it, and the log names it.
void SetPersonalFolder();

// Makes `folder` (DataPath & "8LWP", or a folder in it) and what is missing above it, as folders
// of the program folder: never through a link in the place of any of them. 0, or the error
// (kFolderIsLink for a link).
int MakeStationFolder(const QString& folder);

}  // namespace pw
