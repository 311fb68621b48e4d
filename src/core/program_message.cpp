#include "core/program_message.h"

#include "core/shared_state.h"

#include <cstdio>

namespace pw {

namespace {
ProgramMessageHandler& Handler() {
    static ProgramMessageHandler handler;
    return handler;
}
}  // namespace

void ShowProgramMessage() {
    if (Handler()) {
        Handler()();
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(MsgLines[2]), qPrintable(MsgLines[1]));
}

ProgramMessageHandler SetProgramMessageHandler(ProgramMessageHandler handler) {
    ProgramMessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

}  // namespace pw
