#include "maintenance/maintenance_text.h"

#include "core/codes.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"

namespace pw {

bool AskYes(const QString& body, const QString& title, int16_t preset) {
    MsgLines[1] = body;
    MsgLines[2] = title;
    MsgCode = preset;
    ShowProgramMessage();
    const bool yes = MsgCode == kMsgYes;
    MsgCode = 0;
    return yes;
}

void Tell(const QString& body, const QString& title, int16_t preset) {
    ShowProgramMessage(body, title, preset);
    MsgCode = 0;
}

}  // namespace pw
