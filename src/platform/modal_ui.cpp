#include "platform/modal.h"

#include <QMenu>

namespace pw {

namespace {

ModalHandler& Handler() {
    // Installed once at start (or by a test) below the shared state, not program state.
    static ModalHandler handler;
    return handler;
}

}  // namespace

int ShowModal(QDialog& dialog) {
    const ModalScope open;
    return Handler() ? Handler()(dialog) : dialog.exec();
}

ModalHandler SetModalHandler(ModalHandler handler) {
    ModalHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

QAction* ExecPopup(QMenu& menu, const QPoint& at,
                   const std::function<QAction*(QMenu& menu)>& chooser) {
    const ModalScope open;
    return chooser ? chooser(menu) : menu.exec(at);
}

}  // namespace pw
