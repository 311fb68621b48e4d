// The system message box as the program's logic sees it. Core code reports through this
// function; the user interface installs the real box, and tests install a script.
#pragma once

#include <QString>

#include <functional>

namespace pw {

// Button sets and answers, numbered as the message box function they replace numbers them.
enum class MessageButtons { Ok = 0, OkCancel = 1, YesNo = 4 };
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The picture beside the text.
enum class MessageIcon { None, Information, Warning, Critical, Question };

using SystemMessageHandler = std::function<int(const QString& text, const QString& title,
                                               MessageButtons buttons, MessageIcon icon)>;

// Shows the system message box and returns the answer. With no handler installed (a program
// without windows) the text goes to standard error and the answer is Ok or Yes.
int ShowSystemMessage(const QString& text, const QString& title = QString(),
                      MessageButtons buttons = MessageButtons::Ok,
                      MessageIcon icon = MessageIcon::None);

// Installs the handler; returns the one it replaces.
SystemMessageHandler SetSystemMessageHandler(SystemMessageHandler handler);

}  // namespace pw
