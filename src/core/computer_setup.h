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
// Reports nothing: every failure is ignored.
void SetPersonalFolder();

}  // namespace pw
