// The rack's slider, rack buttons and page buttons on the real main window.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "dialogs/press_button.h"
#include "mainwin/main_window.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>

namespace pw::test {
namespace {

// Each test gets a shown main window and twelve employees in slots 1 to 12, numbered 100 to 111,
// each with a card file on disk. The tests work the rack's controls and read the name on the first
// card to tell where in the list the rack starts.
class RackNavigationWindowTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        window_ = std::make_unique<Form1>();
        window_->show();
        const char* names[] = {"Adams", "Brown", "Clark", "Davis", "Evans", "Ford",
                               "Grant", "Hayes", "Irwin", "Jones", "King",  "Lewis"};
        std::vector<ListEntry> list;
        for (int i = 0; i < 12; ++i) {
            const int slot = i + 1;
            Emp[slot] = EmployeeBuilder()
                            .Name("Sam", "", names[i])
                            .Number(QString::number(100 + i))
                            .Build();
            // The folder has to exist before WriteCard puts the card file in it. If a write fails,
            // the assertion leaves SetUp at once and googletest skips the test body.
            QDir().mkpath(CardFolderPath(Emp[slot]).value());
            CardBuilder card(Emp[slot], QDate(2026, 12, 14));
            ASSERT_TRUE(
                WriteCard(CardFolderPath(Emp[slot]).value() + "/" + card.FileName(), card.Build())
                    .ok);
            // The personal racks test repeats these texts with a tab and a rack number added, as
            // for Clark with number 102 on rack 4, so names, numbers and spacing must agree in
            // both places.
            list.push_back({QString("%1 , Sam    %2").arg(names[i]).arg(100 + i), slot});
        }
        Hooks.EmployeeLists.mainEmployeeList(list);
        // The list has to be handed over first: this call fills the rack from it, starting at
        // index 0, so each test opens on Adams.
        Hooks.Windows.EmpSlider(0);
    }
    void TearDown() override {
        window_.reset();
        PunchwellTest::TearDown();
    }
    RackView& Rack() { return window_->Rack(); }
    QString FirstName() { return Rack().CardsLbl[0]->text().trimmed(); }

    // A mouse move over the slider with `buttons` held, the pointer `y` twips into the rack.
    void DragTo(int y, Qt::MouseButtons buttons) {
        QWidget* slider = Rack().Slider;
        // The given y counts from the top of the rack, but a mouse event carries a position inside
        // the widget that receives it, hence the mapping from the panel to the slider as it stands
        // now.
        const QPoint inRack(slider->x() + 2, Twips(y));
        const QPointF local = slider->mapFrom(Rack().RackPanel, inRack);
        // In Qt a move has no button of its own; the held ones go in the buttons argument.
        // sendEvent delivers the event before it returns, so callers can check the rack straight
        // away.
        QMouseEvent move(QEvent::MouseMove, local, slider->mapToGlobal(local), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &move);
    }

    std::unique_ptr<Form1> window_;
};

TEST_F(RackNavigationWindowTest, DraggingTheSliderStartsTheRackFurtherDownTheList) {
    EXPECT_EQ(FirstName(), "Adams , Sam");
    // Thumb middle under the pointer: a thumb top of 1380 + 3 steps of 409 shows index 3 first.
    const int thumbTop = 1380 + 409 * 3 + 100;
    DragTo(thumbTop + 255, Qt::RightButton);
    EXPECT_EQ(FirstName(), "Adams , Sam");
    DragTo(thumbTop + 255, Qt::LeftButton);
    EXPECT_EQ(FirstName(), "Davis , Sam");
    EXPECT_EQ(SliderPos, 3);
    // The thumb stays at 2707, where the pointer put it, and does not snap back to the step at
    // 2607.
    EXPECT_EQ(Rack().Slider->y(), Twips(thumbTop));
    // A rack button refreshes the rack where the slider stands.
    Hooks.Windows.EmpSlider(0);
    // With Adams shown again, the Davis after the press below can only come from where the drag
    // left the thumb.
    EXPECT_EQ(FirstName(), "Adams , Sam");
    QTest::mouseClick(Rack().RackButton[2], Qt::LeftButton);
    EXPECT_EQ(FirstName(), "Davis , Sam");
    EXPECT_EQ(RackStart, 2);
}

TEST_F(RackNavigationWindowTest, PersonalRacksFollowTheNumberedButtonsAndThePages) {
    // Whole entries of the employee list, as the rack organizer writes them.
    Rack().List9->addItems(
        {"Clark , Sam    102\t4", "Lewis , Sam    111\t11", "Brown , Sam    101\t4"});
    // Two of the three entries are on rack 4. They appear in the order of List9, Clark before
    // Brown, and the cards left over are hidden.
    QTest::mouseClick(Rack().RackButton[3], Qt::LeftButton);  // numbered 4
    EXPECT_EQ(FirstName(), "Clark , Sam");
    EXPECT_EQ(Rack().CardsLbl[1]->text().trimmed(), "Brown , Sam");
    EXPECT_FALSE(Rack().Cards[2]->isVisibleTo(window_.get()));

    // Turning the page renumbers the ten buttons and picks the first of them, so rack 11 is shown
    // without a press on its button.
    QTest::mouseClick(Rack().Command8[1], Qt::LeftButton);
    EXPECT_EQ(Rack().RackNo[0]->text(), "11");
    EXPECT_EQ(Rack().RackNo[9]->text(), "20");
    EXPECT_EQ(RackStart, 0);
    EXPECT_EQ(FirstName(), "Lewis , Sam");
    EXPECT_FALSE(Rack().Cards[1]->isVisibleTo(window_.get()));

    // The page already shown: nothing renumbered, nothing refilled.
    Rack().CardsLbl[0]->setText("untouched");
    QTest::mouseClick(Rack().Command8[1], Qt::LeftButton);
    EXPECT_EQ(Rack().CardsLbl[0]->text(), "untouched");
    QTest::mouseClick(Rack().Command8[0], Qt::LeftButton);
    EXPECT_EQ(Rack().RackNo[0]->text(), "1");
    EXPECT_FALSE(Rack().Cards[0]->isVisibleTo(window_.get()));  // nobody on rack 1
}

TEST_F(RackNavigationWindowTest, RackButtonPressMovesOnePixelAndComesBack) {
    ClickLabel* button = Rack().RackButton[5];
    QWidget* shadow = Rack().Shape12[5];
    const QRect rest = button->geometry();
    const QRect shadowRest = shadow->geometry();
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(button->geometry(), rest.translated(1, 1));
    // The shadow's top left corner moves with the button while its bottom right corner stays, so a
    // pressed shadow is one pixel smaller each way.
    EXPECT_EQ(shadow->geometry().bottomRight(), shadowRest.bottomRight());
    EXPECT_EQ(shadow->geometry().topLeft(), shadowRest.topLeft() + QPoint(1, 1));
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(button->geometry(), rest);
    EXPECT_EQ(shadow->geometry(), shadowRest);
    QTest::mouseDClick(button, Qt::LeftButton);
    EXPECT_EQ(DblClickGuard, kDblClickGuardSet);
    EXPECT_EQ(button->geometry(), rest);
}

}  // namespace
}  // namespace pw::test
