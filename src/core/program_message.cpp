/*
 * Both forms share one path: the text travels in MsgLines, body in 1 and title in 2, so a caller's
 * own message overwrites what they held.
 */
#include "core/program_message.h"

#include "core/seams.h"
#include "core/state_dialogs.h"

#include <cstdio>

namespace pw {

int16_t ShowProgramMessage(int16_t preset) {
    if (Hooks.ProgramMessage) {
        return Hooks.ProgramMessage(preset);
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(MsgLines[2]), qPrintable(MsgLines[1]));
    return preset;
}

int16_t ShowProgramMessage(const QString& body, const QString& title, int16_t preset) {
    MsgLines[1] = body;
    MsgLines[2] = title;
    return ShowProgramMessage(preset);
}

}  // namespace pw
