// What other windows ask of the main window: its layout with or without the management
// functions, and the help topic of F1.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

// Lays the main window (and the popup menus' management items) out with management functions
// (-1) or without them (0), through the main window's hook.
void ShowMgrFunctions(int16_t show);

// The help topic of the F1 key: 370 while an employee's card is open, else 430 while the
// manager panel is usable, else 10.
int16_t HelpTopicFor(bool cardOpen, bool managerPanelEnabled);

}  // namespace pw
