// Connects the main window's icon bar and chrome to what they do: the press look of each
// picture, and each click to its gate and window.
#pragma once

namespace pw {

class Form1;

// Also makes the password prompt the program's prompt.
void ConnectGates(Form1& form);

// The clock drawing, run whenever a date label changes: the time of DateLabel(0) drawn into
// Picture4, 75 twips from its top, and Picture4 placed 195 twips right of the weekday.
void DateLabel_Change(Form1& form);

}  // namespace pw
