// The program's own message box as core code reaches it: the caller fills MsgLines and
// MsgCode as for the window itself, and the user interface shows the window, installed in
// Hooks.ProgramMessage. Tests install a handler that records what would have been shown.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

// Shows the program's message box modally with the current MsgLines and MsgCode. With no
// handler installed the message goes to standard error.
void ShowProgramMessage();

// The same for a message of the caller's own: body and title into MsgLines, the preset into
// MsgCode, shown, and MsgCode back to 0.
void ShowProgramMessage(const QString& body, const QString& title, int16_t preset);

}  // namespace pw
