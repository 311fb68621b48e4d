// The program's own message box as core code reaches it: the caller fills MsgLines and
// MsgCode as for the window itself, and the user interface shows the window, installed in
// Hooks.ProgramMessage. Tests install a handler that records what would have been shown.
#pragma once

namespace pw {

// Shows the program's message box modally with the current MsgLines and MsgCode. With no
// handler installed the message goes to standard error.
void ShowProgramMessage();

}  // namespace pw
