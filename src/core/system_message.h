// The system message box as the program's logic sees it. Core code reports through this
// function; the user interface installs the real box in Hooks.SystemMessage, and tests
// install a script.
#pragma once

#include "core/seams.h"
#include "platform/message_box.h"

#include <QString>

namespace pw {

// Shows the system message box and returns the answer. With no handler installed (a program
// without windows) the text goes to standard error and the answer is the default button: Ok,
// Yes, or No for YesNoDefaultNo.
int ShowSystemMessage(const QString& text, const QString& title = QString(),
                      MessageButtons buttons = MessageButtons::Ok,
                      MessageIcon icon = MessageIcon::None);

// Routes ShowSystemMessage to the platform's message box (ShowSystemMessageBox).
void InstallMessageBoxHandler();

}  // namespace pw
