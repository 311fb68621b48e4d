#include "platform/modal.h"

#include "core/system_message.h"

#include <QMenu>
#include <QMessageBox>

namespace pw {

namespace {

ModalHandler& Handler() {
    static ModalHandler handler;
    return handler;
}

PopupHandler& Popup() {
    static PopupHandler handler;
    return handler;
}

int g_openModals = 0;

int ShowMessageBox(const QString& text, const QString& title, MessageButtons buttons,
                   MessageIcon icon) {
    QMessageBox box;
    switch (icon) {
        case MessageIcon::None:
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    box.setObjectName(QStringLiteral("SystemMessageBox"));
    box.setWindowTitle(title);
    box.setText(text);
    switch (buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
    }
    const int result = ShowModal(box);
    switch (result) {
        case QMessageBox::Yes:
            return kAnswerYes;
        case QMessageBox::No:
            return kAnswerNo;
        case QMessageBox::Cancel:
            return kAnswerCancel;
        default:
            return kAnswerOk;
    }
}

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

QAction* ExecPopup(QMenu& menu, const QPoint& at) {
    ++g_openModals;
    QAction* chosen = Popup() ? Popup()(menu) : menu.exec(at);
    --g_openModals;
    return chosen;
}

PopupHandler SetPopupHandler(PopupHandler handler) {
    PopupHandler old = std::move(Popup());
    Popup() = std::move(handler);
    return old;
}

bool ModalOpen() {
    return g_openModals > 0;
}

void InstallMessageBoxHandler() {
    SetSystemMessageHandler(&ShowMessageBox);
}

}  // namespace pw
