/*
 * Builds a QMessageBox from the program's own enums, runs it through ShowModal and turns Qt's
 * button value back into a kAnswer number, so callers need no Qt values.
 */
#include "platform/message_box.h"

#include "platform/modal.h"

#include <QMessageBox>

namespace pw {

int ShowSystemMessageBox(const QString& text, const QString& title, MessageButtons buttons,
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
    box.setTextFormat(Qt::PlainText);  // texts carry names and file names: never markup
    box.setText(text);
    switch (buttons) {
        case MessageButtons::Ok:
            // A lone button is also Qt's escape button, so closing the box answers Ok.
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MessageButtons::YesNoDefaultNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            break;
    }
    // This is Qt's button value, not a kAnswer number: a test's handler has to return
    // QMessageBox::Yes, not 6, for the caller to get 6.
    const int result = ShowModal(box);
    switch (result) {
        case QMessageBox::Yes:
            return kAnswerYes;
        case QMessageBox::No:
            return kAnswerNo;
        case QMessageBox::Cancel:
            return kAnswerCancel;
        // QMessageBox::Ok ends here, as does a value with no case above.
        default:
            return kAnswerOk;
    }
}

}  // namespace pw
