#include "maintenance/maintenance_text.h"

#include "core/codes.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"

namespace pw {

bool AskYes(const QString& body, const QString& title, int16_t preset) {
    const bool yes = ShowProgramMessage(body, title, preset) == kMsgYes;
    MsgCode = 0;
    return yes;
}

void Tell(const QString& body, const QString& title, int16_t preset) {
    ShowProgramMessage(body, title, preset);
    MsgCode = 0;
}

}  // namespace pw
