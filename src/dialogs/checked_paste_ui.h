// Every way a text reaches a one-line entry other than typed keys (the paste keys, the entry's
// own menu, a drop, the middle button), routed to one handler that checks it as the keys are.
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
// Shows the entry's own menu at `globalPos`; its chosen item runs its handler.
using PasteMenuRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;

// True when `event` of `entry` brought a text, which went to `paste` (or, where the menu's Paste
// item could not be told, was refused with a beep): the entry itself never takes it unchecked.
bool RoutePaste(QLineEdit* entry, QEvent* event, const PasteHandler& paste,
                const PasteMenuRunner& runMenu);

}  // namespace pw
