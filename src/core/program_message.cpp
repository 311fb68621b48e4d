#include "core/program_message.h"

#include "core/seams.h"
#include "core/state_dialogs.h"

#include <cstdio>

namespace pw {

void ShowProgramMessage() {
    if (Hooks.ProgramMessage) {
        Hooks.ProgramMessage();
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(MsgLines[2]), qPrintable(MsgLines[1]));
}

void ShowProgramMessage(const QString& body, const QString& title, int16_t preset) {
    MsgLines[1] = body;
    MsgLines[2] = title;
    MsgCode = preset;
    ShowProgramMessage();
    MsgCode = 0;
}

}  // namespace pw
