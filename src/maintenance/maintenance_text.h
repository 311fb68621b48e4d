// How the maintenance operations ask and tell: the program's message box with a body, a title
// and a preset.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

// Asks a Yes/No question; true for Yes. MsgCode is 0 afterwards.
bool AskYes(const QString& body, const QString& title, int16_t preset);

// Shows a message with one button. MsgCode is 0 afterwards.
void Tell(const QString& body, const QString& title, int16_t preset);

}  // namespace pw
