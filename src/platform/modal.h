// Every modal window is shown through ShowModal, so that timers can tell a window is open
// and a test can answer the window with a script instead of running an event loop.
#pragma once

#include "platform/modal_state.h"

#include <QDialog>
#include <QPoint>

#include <functional>

class QAction;
class QMenu;

namespace pw {

// Answers a dialog in place of its event loop: acts on the dialog (clicks, typing) and
// returns the result exec() would have returned.
using ModalHandler = std::function<int(QDialog& dialog)>;

// Shows `dialog` modally and returns its result.
int ShowModal(QDialog& dialog);

// Installs a handler (tests); an empty one goes back to the real event loop. Returns the
// handler it replaces.
ModalHandler SetModalHandler(ModalHandler handler);

// Pops `menu` at `at` (global position) and returns the action chosen, nullptr when the menu
// was dismissed; `chooser`, when set (tests), chooses instead of the user.
QAction* ExecPopup(QMenu& menu, const QPoint& at,
                   const std::function<QAction*(QMenu& menu)>& chooser = {});

}  // namespace pw
