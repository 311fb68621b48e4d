#include "platform/modal.h"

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

bool ModalOpen() {
    return g_openModals > 0;
}

}  // namespace pw
