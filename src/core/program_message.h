// The program's own message box as core code reaches it: the caller fills MsgLines (and
// MsgShrink for the presets that use it) as for the window itself and names the preset, and the
// user interface shows the window, installed in Hooks.ProgramMessage. Tests install a handler
// that records what would have been shown.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

// Shows the program's message box modally for `preset` with the current MsgLines and returns
// its answer: kMsgYes, kMsgCancel, the preset itself for No and Ok, kAlertStored from the alert
// entry that stored its alert. With no handler installed the message goes to standard error
// and the answer is the preset.
int16_t ShowProgramMessage(int16_t preset);

// The same for a message of the caller's own: body and title into MsgLines first.
int16_t ShowProgramMessage(const QString& body, const QString& title, int16_t preset);

}  // namespace pw
