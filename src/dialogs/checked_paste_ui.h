// Every way a text reaches a one-line entry other than typed keys (the paste keys, the entry's
// own menu, a drop, the middle button, an input method's commit), routed to the handlers that
// check it as the keys are.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QEvent;
class QLineEdit;
class QMenu;

namespace pw {

// Takes a text and, for a drop or the middle button, the place in the entry it lands at.
using PasteHandler = std::function<void(const QString& text, std::optional<int> at)>;
// Takes one character an input method committed, as the key that types it.
using CommittedKeyHandler = std::function<void(QChar key)>;
// Shows the entry's own menu at `globalPos`; its chosen item runs its handler.
using PasteMenuRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;

// True when `event` of `entry` brought a text, which went to `paste` (or, where the menu's Paste
// item could not be told, was refused with a beep): the entry itself never takes it unchecked.
// An input method (a dead key, a compose sequence, an on-screen keyboard) commits its text as
// typed keys: one character goes to `key`, a longer text to `paste`; a commit that would replace
// text beside the caret, or that holds a control character, is refused with a beep. Its composing
// text, not committed yet, never reaches the entry (which would take the selected text away for
// it).
bool RoutePaste(QLineEdit* entry, QEvent* event, const PasteHandler& paste,
                const PasteMenuRunner& runMenu, const CommittedKeyHandler& key);

}  // namespace pw
