/*
 * Passes each message to the handler in Hooks.SystemMessage, looked up anew at every call, or else
 * answers at once without waiting for a user.
 */
#include "core/system_message.h"

#include <cstdio>

namespace pw {

int ShowSystemMessage(const QString& text, const QString& title, MessageButtons buttons,
                      MessageIcon icon) {
    if (Hooks.SystemMessage) {
        return Hooks.SystemMessage(text, title, buttons, icon);
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    // Any button set without its own case here answers kAnswerOk.
    switch (buttons) {
        case MessageButtons::YesNo:
            return kAnswerYes;
        case MessageButtons::YesNoDefaultNo:
            return kAnswerNo;
        default:
            return kAnswerOk;
    }
}

}  // namespace pw
