// Services other windows call on the main window: its layout with or without the management
// functions, the bulletin marquee, the carry-over question's text and the floating-holiday day.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

// Lays the main window (and the popup menus' management items) out with management functions
// (-1) or without them (0), through the main window's hook.
void ShowMgrFunctions(int16_t show);

// Mode 1 starts the bulletin marquee; any other mode stops it: the bulletin in memory is marked
// suspended (the file is not written) and the strip shows "No Bulletins".
void ScrollBulletin(int16_t mode);

// The text of the question whether a punch belongs to yesterday's shift.
QString GetCarryOverText();

// The day of the month of the first (ordinal 0) to fourth (3) or the last (4) `weekday`
// (1 Sunday to 7 Saturday) of `month` in `year` (this year when 0); 0 when there is none or an
// argument is out of range.
int16_t FindNthWeekday(int month, int ordinal, int weekday, int year = 0);

// The help topic of the F1 key: 370 while an employee's card is open, else 430 while the
// manager panel is usable, else 10.
int16_t HelpTopicFor(bool cardOpen, bool managerPanelEnabled);

}  // namespace pw
