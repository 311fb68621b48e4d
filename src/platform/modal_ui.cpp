#include "platform/modal.h"

#include <QMenu>

namespace pw {

namespace {

ModalHandler& Handler() {
    static ModalHandler handler;
    return handler;
}

int g_openModals = 0;

}  // namespace

int ShowModal(QDialog& dialog) {
    ++g_openModals;
    const int result = Handler() ? Handler()(dialog) : dialog.exec();
    --g_openModals;
    return result;
}

ModalHandler SetModalHandler(ModalHandler handler) {
    ModalHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

QAction* ExecPopup(QMenu& menu, const QPoint& at,
                   const std::function<QAction*(QMenu& menu)>& chooser) {
    ++g_openModals;
    QAction* chosen = chooser ? chooser(menu) : menu.exec(at);
    --g_openModals;
    return chosen;
}

bool ModalOpen() {
    return g_openModals > 0;
}

}  // namespace pw
