// The message boxes an operation shows, kept for the test to read instead of shown.
#pragma once

#include "core/seams.h"
#include "core/state_dialogs.h"
#include "platform/message_box.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace pw::test {

// From now on every message is kept in `told` as "title: text" instead of shown: the program's
// own, answered with its preset button, and the system's, answered OK. `told` outlives the hooks
// (a member of the fixture, whose TearDown resets them).
inline void KeepMessagesIn(QStringList& told) {
    Hooks.ProgramMessage = [&told](int16_t preset) {
        told << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
        return preset;
    };
    Hooks.SystemMessage = [&told](const QString& text, const QString& title, MessageButtons,
                                  MessageIcon) {
        told << title + QStringLiteral(": ") + text;
        return kAnswerOk;
    };
}

}  // namespace pw::test
