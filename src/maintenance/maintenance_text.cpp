/*
 * Shows the program's message box for questions and notices, keeping MsgCode at 0 afterwards, so
 * that an answer leaves only as AskYes's return value.
 */
#include "maintenance/maintenance_text.h"

#include "core/codes.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"

namespace pw {

bool AskYes(const QString& body, const QString& title, int16_t preset) {
    const MsgCodeKept ended(0);
    return ShowProgramMessage(body, title, preset) == kMsgYes;
}

void Tell(const QString& body, const QString& title, int16_t preset) {
    const MsgCodeKept ended(0);
    ShowProgramMessage(body, title, preset);
}

}  // namespace pw
