#include "platform/modal.h"

namespace pw {

namespace {

ModalHandler& Handler() {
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

}  // namespace pw
