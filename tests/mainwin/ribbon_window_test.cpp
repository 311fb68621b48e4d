// The ribbon of the real main window: captions that act as their buttons, the press look, the
// right-click carry-over menu of the punch buttons, and the covers that do nothing.
#include "cards/punch_write.h"
#include "clock/ribbon_actions.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "dialogs/press_button.h"
#include "mainwin/main_window.h"
#include "support/fixture.h"

#include <QTest>

namespace pw::test {
namespace {

class RibbonWindowTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        window_ = std::make_unique<Form1>();
        window_->show();
        Ribbon().SSPanel9->show();
        Hooks.Menus.Pop = [this](const QString& menu, std::optional<QPoint>) {
            menus_ << menu;
            if (menu == "menu_disableCO") {
                disableCheckedAtPop_ = MenuItem("mitem_disableCO", 0).Checked;
            }
            return answer_;
        };
        // Every press ends in the ribbon's handler; Save is the one that shows here.
        Hooks.OpenCard.HideEditor = [this] { ++saves_; };
    }
    void TearDown() override {
        window_.reset();
        PunchwellTest::TearDown();
    }
    RibbonView& Ribbon() { return window_->Ribbon(); }

    std::unique_ptr<Form1> window_;
    QStringList menus_;
    std::optional<QString> answer_;
    int saves_ = 0;
    bool disableCheckedAtPop_ = false;
};

TEST_F(RibbonWindowTest, SavePressMovesPictureAndBothCaptionsTogetherAndBack) {
    QWidget* picture = Ribbon().SSRibbon3[kRibbonSave];
    QWidget* save = Ribbon().Label16[0];
    QWidget* exit = Ribbon().Label48;
    const QPoint rest[] = {picture->pos(), save->pos(), exit->pos()};
    for (QWidget* trigger : {picture, save, exit}) {
        SCOPED_TRACE(trigger->objectName().toStdString());
        QTest::mousePress(trigger, Qt::LeftButton);
        EXPECT_EQ(picture->pos(), rest[0] + QPoint(1, 1));
        EXPECT_EQ(save->pos(), rest[1] + QPoint(1, 1));
        EXPECT_EQ(exit->pos(), rest[2] + QPoint(1, 1));
        QTest::mouseRelease(trigger, Qt::LeftButton);
        EXPECT_EQ(picture->pos(), rest[0]);
        EXPECT_EQ(save->pos(), rest[1]);
        EXPECT_EQ(exit->pos(), rest[2]);
    }
    EXPECT_EQ(saves_, 3);  // a click on any of the three saves
    QTest::mouseDClick(picture, Qt::LeftButton);
    EXPECT_EQ(picture->pos(), rest[0]);
}

TEST_F(RibbonWindowTest, RightPressOnAPunchButtonSwitchesCarryOverForTheEmployee) {
    QWidget* in = Ribbon().SSRibbon3[kPunchIn];
    const QPoint rest = in->pos();
    TheOpenCard.NoCarryOver = -1;
    answer_ = MenuItemName("mitem_disableCO", 2);  // "Enable Carry Over To Previous Day"
    QTest::mousePress(in, Qt::RightButton);
    EXPECT_EQ(menus_, QStringList{"menu_disableCO"});
    EXPECT_TRUE(disableCheckedAtPop_);  // the item that describes the state stood checked
    EXPECT_EQ(in->pos(), rest);
    QTest::mouseRelease(in, Qt::RightButton);
    EXPECT_EQ(in->pos(), rest);
    EXPECT_EQ(TheOpenCard.NoCarryOver, 0);

    // A card that never carries over: the right button presses like the left, no menu.
    TheOpenCard.CurCard[1].CarryOverBlock = 500;
    QWidget* out = Ribbon().SSRibbon3[kPunchOut];
    const QPoint outRest = out->pos();
    QTest::mousePress(out, Qt::RightButton);
    EXPECT_EQ(out->pos(), outRest + QPoint(1, 1));
    QTest::mouseRelease(out, Qt::RightButton);
    EXPECT_EQ(out->pos(), outRest);
    EXPECT_EQ(menus_.size(), 1);
}

TEST_F(RibbonWindowTest, CoversAndTheHiddenButtonStartNothing) {
    // What the buttons under the covers would start: the editor, the print and break menus.
    TheOpenCard.PageIndex = 1;
    TheOpenCard.CardSlot = 1;
    TheOpenCard.EmpEditRight = 2;
    TheOpenCard.CardLockNo = 1;
    int editors = 0;
    Hooks.OpenCard.OpenEditor = [&editors](bool) {
        ++editors;
        return false;
    };
    QTest::mouseClick(Ribbon().SSRibbon3[kRibbonEdit], Qt::LeftButton);
    QTest::mouseClick(Ribbon().SSRibbon3[kRibbonPrint], Qt::LeftButton);
    ASSERT_EQ(editors, 1);
    // The editor's accrual line names the opened card's employee.
    EXPECT_EQ(window_->Editor().Label18[0]->text(), "Accrued : No Data Calculated");
    ASSERT_EQ(menus_, QStringList{"menu_prtcard"});
    menus_.clear();
    for (int cover : {10, 11, 12, 13}) {
        Ribbon().SSRibbon3[static_cast<std::size_t>(cover)]->show();
        QTest::mouseClick(Ribbon().SSRibbon3[static_cast<std::size_t>(cover)], Qt::LeftButton);
    }
    for (int16_t index : {int16_t{10}, int16_t{13}, kRibbonMiles}) {
        SSRibbon3_Click(TheOpenCard, index, RibbonScreen{});
    }
    TheOpenCard.CardLockNo = 0;
    EXPECT_EQ(editors, 1);
    EXPECT_TRUE(menus_.isEmpty());
    EXPECT_EQ(saves_, 0);
}

TEST_F(RibbonWindowTest, PressesPutTheDayPanelsAndTheNoteBoxAwayExceptTheEditors) {
    QWidget* days = window_->Control("Panel", 5);
    QWidget* frame = window_->Control("Panel", 6);
    QWidget* note = window_->Control("Picture2", 3);
    ASSERT_TRUE(days && frame && note);
    struct Case {
        int16_t button;
        bool panelsStay;
    };
    const Case cases[] = {{kRibbonEdit, true},
                          {kRibbonComp, true},
                          {kRibbonPrint, false},
                          {kRibbonNote, false},
                          {kPunchIn, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        days->show();
        frame->show();
        note->show();
        Ribbon().SSRibbon3[static_cast<std::size_t>(c.button)]->setEnabled(true);
        QTest::mouseClick(Ribbon().SSRibbon3[static_cast<std::size_t>(c.button)], Qt::LeftButton);
        EXPECT_EQ(!days->isHidden(), c.panelsStay);
        EXPECT_EQ(!frame->isHidden(), c.panelsStay);
        EXPECT_TRUE(note->isHidden());
    }
}

}  // namespace
}  // namespace pw::test
