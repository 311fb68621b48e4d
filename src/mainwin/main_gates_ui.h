// Connects the main window's icon bar and chrome to what they do: the press look of each
// picture, and each click to its gate and window.
#pragma once

namespace pw {

class Form1;

// Also makes the password prompt the program's prompt.
void ConnectGates(Form1& form);

}  // namespace pw
