// Presses on the main window as a person makes them: at a place on the shown window, through
// the window system, so that whatever lies on top at that place takes them.
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "dialogs/pin_keypad_window.h"
#include "dialogs/window_pictures_ui.h"
#include "mainwin/main_window.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/modal_script.h"
#include "support/press_walk.h"

#include <QLabel>
#include <QTest>

namespace pw::test {
namespace {

class RackPressTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        form_ = std::make_unique<Form1>();
        ASSERT_TRUE(PutTwoRackEmployees());
        Hooks.EmployeeLists.mainEmployeeList({{"Adams , Ada   11", 3}, {"Brown , Bea   12", 5}});
        Hooks.Windows.EmpSlider(0);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
    void TearDown() override {
        form_.reset();
        PunchwellTest::TearDown();
    }

    // A left press and release at the centre of `control`, where the window shows it.
    void PressAtCentreOf(QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at = control->mapTo(form_.get(), control->rect().center());
        QTest::mousePress(form_->windowHandle(), button, {}, at);
        QTest::mouseRelease(form_->windowHandle(), button, {}, at);
    }

    std::unique_ptr<Form1> form_;
};

// The card's name and its number lie on the card and cover most of it: a press on either is a
// press on the card, which asks the employee's PIN with the card's name as the keypad's title.
TEST_F(RackPressTest, APressOnACardsNameOrNumberOpensThePinKeypad) {
    struct Case {
        const char* label;
        int slot;
        const char* title;
    };
    for (const Case& c : {Case{"CardsLbl", 0, "Adams , Ada"}, Case{"Label8", 1, "Brown , Bea"}}) {
        SCOPED_TRACE(c.label);
        QString keypadTitle;
        ModalScript script;
        script.Then([&](QDialog& d) {
            auto* keypad = qobject_cast<Form7*>(&d);
            EXPECT_NE(keypad, nullptr) << "the PIN keypad: " << d.objectName().toStdString();
            if (keypad != nullptr) {
                keypadTitle = keypad->CaptionLbl->text().trimmed();
            }
            return 0;  // cancelled: the card stays closed
        });
        PressAtCentreOf(form_->Control(QString::fromLatin1(c.label), c.slot));
        EXPECT_TRUE(script.Done()) << "no keypad was shown";
        EXPECT_EQ(keypadTitle, QString::fromLatin1(c.title));
    }
}

// The right button reaches the card through its labels too: the quick view, switched off here,
// says so.
TEST_F(RackPressTest, ARightPressOnACardsNameAsksForTheQuickView) {
    QStringList messages;
    Hooks.ProgramMessage = [&messages](int16_t) {
        messages << MsgLines[1];
        return 0;
    };
    PressAtCentreOf(form_->Rack().CardsLbl[0], Qt::RightButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Time Card Quick View is not enabled.")});
}

TEST_F(RackPressTest, NoLabelOfTheMainWindowSwallowsThePressOfTheControlItLiesOn) {
    const PressWalk walk = WalkLabelPresses(form_.get());
    EXPECT_TRUE(walk.swallowed.isEmpty()) << walk.swallowed.join(", ").toStdString();
    for (const char* shown :
         {"CardsLbl_0 on Cards_0", "Label8_1 on Cards_1", "RackNo_0 on RackButton_0"}) {
        EXPECT_TRUE(walk.passed.contains(QString::fromLatin1(shown))) << shown;
    }
}

TEST_F(RackPressTest, EveryPictureTheTableNamesForTheMainWindowIsShown) {
    EXPECT_TRUE(TheWindowPictures().error.isEmpty()) << TheWindowPictures().error.toStdString();
    form_->Face();  // the card's areas, built at their first use, are in the table too
    EXPECT_EQ(ShowWindowPictures(form_->Controls(), form_->objectName()), QStringList());
    // The rack's mailboxes carry the no-mail picture, not an empty face.
    const QImage noMail = form_->Rack().Image17[1]->pixmap().toImage();
    ASSERT_FALSE(noMail.isNull());
    EXPECT_EQ(form_->Rack().MailBox[0]->pixmap().toImage(), noMail);
}

// An alert switch shows its picture while the alert is on, a red cross while it is off, and its
// picture again when it is switched back on.
TEST_F(RackPressTest, AnAlertSwitchShowsWhetherItsAlertIsOn) {
    ClickLabel* sw = form_->Chrome().Alertoff[1];
    const QImage on = sw->pixmap().toImage();
    ASSERT_FALSE(on.isNull());
    QTest::mouseClick(sw, Qt::LeftButton, {}, sw->rect().center());
    EXPECT_EQ(sw->property(kTagProperty).toString(), QStringLiteral("1"));
    EXPECT_NE(sw->pixmap().toImage(), on);
    EXPECT_FALSE(sw->pixmap().isNull());
    QTest::mouseClick(sw, Qt::LeftButton, {}, sw->rect().center());
    EXPECT_EQ(sw->property(kTagProperty).toString(), QStringLiteral("0"));
    EXPECT_EQ(sw->pixmap().toImage(), on);
}

}  // namespace
}  // namespace pw::test
