// The program's own message box as core code reaches it: the caller fills MsgLines and
// MsgCode as for the window itself, and the user interface shows the window. Tests install
// a handler that records what would have been shown.
#pragma once

#include <functional>

namespace pw {

using ProgramMessageHandler = std::function<void()>;

// Shows the program's message box modally with the current MsgLines and MsgCode. With no
// handler installed the message goes to standard error.
void ShowProgramMessage();

ProgramMessageHandler SetProgramMessageHandler(ProgramMessageHandler handler);

}  // namespace pw
