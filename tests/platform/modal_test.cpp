/*
 * Runs modal dialogs and system messages against a script that answers in place of a user. Answers
 * are queued before the calls that show the dialogs and are used up in the same order, so a test
 * must queue them in the order the code will ask. The script also keeps a list of what was shown,
 * which the first test compares at its end.
 */
#include "platform/modal.h"
#include "core/system_message.h"
#include "support/fixture.h"
#include "support/modal_script.h"

#include <QDialog>

namespace pw::test {
namespace {

class ModalTest : public PunchwellTest {};

TEST_F(ModalTest, ScriptAnswersDialogsAndSystemMessagesInOrder) {
    ModalScript script;
    bool openDuringDialog = false;
    script.Then([&](QDialog& d) {
        openDuringDialog = ModalOpen();
        EXPECT_EQ(d.objectName(), QStringLiteral("Form9"));
        return QDialog::Accepted;
    });
    script.AnswerMessage(QMessageBox::No);
    script.AnswerMessage(QMessageBox::Ok);

    QDialog form9;
    form9.setObjectName(QStringLiteral("Form9"));
    EXPECT_EQ(ShowModal(form9), QDialog::Accepted);
    EXPECT_TRUE(openDuringDialog);
    EXPECT_FALSE(ModalOpen());

    EXPECT_EQ(ShowSystemMessage(QStringLiteral("Delete it?"), QStringLiteral("Question"),
                                MessageButtons::YesNo),
              kAnswerNo);
    EXPECT_EQ(ShowSystemMessage(QStringLiteral(" Write Permission Denied")), kAnswerOk);
    // A message is recorded as title, colon, space and text. Without a title, the separator's
    // space and the text's own leading space make two spaces after the colon.
    EXPECT_EQ(script.Shown(),
              (QStringList{QStringLiteral("Form9"), QStringLiteral("Question: Delete it?"),
                           QStringLiteral(":  Write Permission Denied")}));
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

TEST_F(ModalTest, SystemMessagesCarryTheirIcon) {
    ModalScript script;
    // Starts at a value the test does not expect, so a handler that never ran fails the comparison
    // below.
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    script.Then([&](QDialog& d) {
        shown = qobject_cast<QMessageBox*>(&d)->icon();
        return static_cast<int>(QMessageBox::Ok);
    });
    ShowSystemMessage(QStringLiteral("Your Personal ID Number must contain a least 4 characters."),
                      QStringLiteral(" Invalid PIN"), MessageButtons::Ok, MessageIcon::Critical);
    EXPECT_EQ(shown, QMessageBox::Critical);
}

}  // namespace
}  // namespace pw::test
