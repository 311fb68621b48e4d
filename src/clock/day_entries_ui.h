// The day notes, tips and miles of the card face on the main window: the "Notes" buttons and the
// note panel, the tips and miles labels with the numeric keypad.
#pragma once

namespace pw {

class Form1;

// Connects the card face's notes, tips and miles of `form` (once, when the window is built).
void ConnectDayEntries(Form1& form);

// A "Notes" button (weekday 1 to 7) or the note panel's "  Hide  " (20).
void CardNote_Click(Form1& form, int index);
// The tips of day row 0 to 6, and the miles of label 7 to 13, entered on the numeric keypad.
void EnterTip_Click(Form1& form, int row);
void Label50_Click(Form1& form, int index);

}  // namespace pw
