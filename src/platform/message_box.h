// The system message box: a text, a title, a set of buttons and a picture, answered with the
// button pressed.
#pragma once

#include <QString>

namespace pw {

// Button sets and answers, numbered as the message box function they replace numbers them.
// YesNoDefaultNo is Yes and No with No as the default button (Enter, and a box that cannot be
// shown, answer No).
enum class MessageButtons { Ok = 0, OkCancel = 1, YesNo = 4, YesNoDefaultNo = 260 };
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The picture beside the text.
enum class MessageIcon { None, Information, Warning, Critical, Question };

// Shows a QMessageBox (object name "SystemMessageBox") through ShowModal and returns the
// answer.
int ShowSystemMessageBox(const QString& text, const QString& title, MessageButtons buttons,
                         MessageIcon icon);

}  // namespace pw
