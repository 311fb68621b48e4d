#include "core/system_message.h"

#include <cstdio>

namespace pw {

int ShowSystemMessage(const QString& text, const QString& title, MessageButtons buttons,
                      MessageIcon icon) {
    if (Hooks.SystemMessage) {
        return Hooks.SystemMessage(text, title, buttons, icon);
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    return buttons == MessageButtons::YesNo ? kAnswerYes : kAnswerOk;
}

}  // namespace pw
