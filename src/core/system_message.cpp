#include "core/system_message.h"

#include <cstdio>

namespace pw {

namespace {
SystemMessageHandler& Handler() {
    static SystemMessageHandler handler;
    return handler;
}
}  // namespace

int ShowSystemMessage(const QString& text, const QString& title, MessageButtons buttons,
                      MessageIcon icon) {
    if (Handler()) {
        return Handler()(text, title, buttons, icon);
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    return buttons == MessageButtons::YesNo ? kAnswerYes : kAnswerOk;
}

SystemMessageHandler SetSystemMessageHandler(SystemMessageHandler handler) {
    SystemMessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

}  // namespace pw
