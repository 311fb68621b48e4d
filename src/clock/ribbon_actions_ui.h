// The action ribbon and the card rack wired into the main window: the ribbon's buttons and
// captions with their press look and the carry-over menu, what Save, Undo and the editor do to
// the screen, the inactivity close held while a question is open, the rack cards' press and
// click, and the clock-in and clock-out options question.
#pragma once

namespace pw {

class Form1;

// Connects the ribbon and the rack cards of `form` and installs the hooks of the open card.
void ConnectRibbon(Form1& form);

}  // namespace pw
