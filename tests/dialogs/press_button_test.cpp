#include "dialogs/press_button.h"
#include "core/state_dialogs.h"
#include "support/fixture.h"

#include <QLabel>

namespace pw::test {
namespace {

class PressButtonTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        button_ = new QLabel(&window_);
        label_ = new QLabel(&window_);
        button_->move(100, 40);
        label_->move(90, 90);
    }

    QPoint ButtonAt() const { return button_->pos(); }
    QPoint LabelAt() const { return label_->pos(); }

    QWidget window_;
    QLabel* button_ = nullptr;
    QLabel* label_ = nullptr;
};

TEST_F(PressButtonTest, PressMovesPictureAndLabelOnePixelAndReleaseMovesThemBack) {
    PressButton(button_, label_, 1);
    EXPECT_EQ(ButtonAt(), QPoint(101, 41));
    EXPECT_EQ(LabelAt(), QPoint(91, 91));
    PressButton(button_, label_, -1);
    EXPECT_EQ(ButtonAt(), QPoint(100, 40));
    EXPECT_EQ(LabelAt(), QPoint(90, 90));
}

TEST_F(PressButtonTest, ButtonPassedTwiceMovesOnce) {
    PressButton(button_, button_, 1);
    EXPECT_EQ(ButtonAt(), QPoint(101, 41));
    PressButton(button_, nullptr, -1);
    EXPECT_EQ(ButtonAt(), QPoint(100, 40));
}

TEST_F(PressButtonTest, DoubleClickLeavesTheButtonWhereItStarted) {
    // Press, release (the click), the double click sets the guard, its release comes alone.
    PressButton(button_, label_, 1);
    PressButton(button_, label_, -1);
    DblClickGuard = kDblClickGuardSet;
    PressButton(button_, label_, -1);
    EXPECT_EQ(ButtonAt(), QPoint(100, 40));
    EXPECT_EQ(LabelAt(), QPoint(90, 90));
    EXPECT_EQ(DblClickGuard, 0);
    // The guard is spent: the next press moves again.
    PressButton(button_, label_, 1);
    EXPECT_EQ(ButtonAt(), QPoint(101, 41));
}

TEST_F(PressButtonTest, EitherGuardSkipsOneMoveAndClearsBoth) {
    DblClickGuard = 5;
    DblClickGuard2 = kDblClickGuardSet;
    PressButton(button_, label_, -1);
    EXPECT_EQ(ButtonAt(), QPoint(100, 40));
    EXPECT_EQ(DblClickGuard, 0);
    EXPECT_EQ(DblClickGuard2, 0);
}

}  // namespace
}  // namespace pw::test
