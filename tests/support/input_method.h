// Text an input method hands to a control: a dead key, a compose sequence or an on-screen
// keyboard sends it as an input-method event, not as keys. Each function sends the event to the
// control as the application would.
#pragma once

#include "platform/sounds.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QList>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

namespace pw::test {

// The input method commits `text`, first replacing `replaceLength` characters that begin
// `replaceFrom` characters from the caret (0 and 0: nothing is replaced).
inline void CommitText(QWidget* control, const QString& text, int replaceFrom = 0,
                       int replaceLength = 0) {
    QInputMethodEvent commit;
    commit.setCommitString(text, replaceFrom, replaceLength);
    QCoreApplication::sendEvent(control, &commit);
}

// The input method shows `text` as composing text, not committed yet.
inline void ComposeText(QWidget* control, const QString& text) {
    QInputMethodEvent preedit(text, QList<QInputMethodEvent::Attribute>{});
    QCoreApplication::sendEvent(control, &preedit);
}

// Runs the input-method events of `script` in order: "|" separates them; an event that starts
// with "~" is composing text, with "<" a commit that replaces the character before the caret,
// anything else a commit of its text. Text is UTF-8.
inline void RunInputMethod(QWidget* control, std::string_view script) {
    const QStringList events =
        QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size()))
            .split(QLatin1Char('|'));
    for (const QString& e : events) {
        if (e.startsWith(QLatin1Char('~'))) {
            ComposeText(control, e.mid(1));
        } else if (e.startsWith(QLatin1Char('<'))) {
            CommitText(control, e.mid(1), -1, 1);
        } else {
            CommitText(control, e);
        }
    }
}

// Runs `script` on `control` as RunInputMethod does and returns how often the beep sounded.
inline int BeepsOfInputMethod(QWidget* control, std::string_view script) {
    int beeps = 0;
    SetBeepOutput([&beeps] { ++beeps; });
    RunInputMethod(control, script);
    SetBeepOutput({});
    return beeps;
}

// One case of text an input method hands to an entry: under the default `locale`, `keys` typed
// into the entry `control` names (a field, a request), then the events of `events` as
// RunInputMethod reads them; the entry shows `shown` afterwards and the beep sounded `beeps` times.
struct InputMethodCase {
    const char* locale;
    int control;
    const char* keys;  // typed before
    const char* events;
    const char* shown;  // the entry afterwards
    int beeps;
};

// What names `c` in a failure.
inline std::string TraceOf(const InputMethodCase& c) {
    return std::string(c.locale) + " " + std::to_string(c.control) + " " + c.keys + " + " +
           c.events;
}

}  // namespace pw::test
