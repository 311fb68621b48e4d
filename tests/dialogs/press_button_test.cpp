#include "dialogs/press_button.h"
#include "core/state_dialogs.h"
#include "dialogs/widget_kit_ui.h"
#include "support/fixture.h"

#include <QLabel>
#include <QTest>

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

namespace pw::test {
namespace {

// A picture button built from a face and a caption: a click on the face is a click on the
// caption, with the same press look; a label nothing listens to hands its presses on.
TEST_F(PunchwellTest, APictureButtonsFaceActsAsItsCaption) {
    QWidget window;
    auto* face = new ClickLabel(&window);
    auto* caption = new ClickLabel(&window);
    face->setGeometry(10, 10, 48, 48);
    caption->setGeometry(0, 62, 68, 16);  // below the face, as in a toolbar
    const IconButton button = AsIconButton(face, caption);
    int clicks = 0;
    QObject::connect(button.caption, &ClickLabel::clicked, [&clicks] { ++clicks; });
    QPoint facePressed;
    QPoint captionPressed;
    QObject::connect(button.caption, &ClickLabel::pressed, [&] {
        facePressed = face->pos();
        captionPressed = caption->pos();
    });
    for (ClickLabel* target : {face, caption}) {
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(facePressed, QPoint(11, 11)) << "the press look moves the face";
    EXPECT_EQ(captionPressed, QPoint(1, 63));
    EXPECT_EQ(face->pos(), QPoint(10, 10)) << "and the release puts it back";
}

TEST_F(PunchwellTest, ALabelNothingListensToHandsItsPressesToTheControlBeneath) {
    QWidget window;
    auto* card = new ClickLabel(&window);
    card->setGeometry(0, 0, 120, 40);
    auto* name = new ClickLabel(card);
    name->setGeometry(4, 4, 112, 16);
    int pressed = 0;
    QObject::connect(card, &ClickLabel::pressed, [&pressed] { ++pressed; });
    QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
    EXPECT_EQ(pressed, 1);
    // Once something listens to the label, it keeps its presses.
    int namePressed = 0;
    QObject::connect(name, &ClickLabel::pressed, [&namePressed] { ++namePressed; });
    QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
    EXPECT_EQ(namePressed, 1);
    EXPECT_EQ(pressed, 1);
}

// A colour set is the label's own, even when it equals what the label inherits: a later change
// of the parent's colours leaves it. Setting the same colour again changes nothing and tells the
// label nothing; another colour takes.
TEST_F(PunchwellTest, ALabelsTextAndBackgroundColoursAreItsOwnAndChangeOnlyWhenOtherColours) {
    QWidget parent;
    QPalette red = parent.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    red.setColor(QPalette::Window, Qt::red);
    parent.setPalette(red);
    auto* label = new QLabel(&parent);
    ASSERT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));

    SetTextColor(label, Qt::red);
    SetBackground(label, Qt::red);
    EXPECT_TRUE(label->autoFillBackground());
    QPalette blue = parent.palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    blue.setColor(QPalette::Window, Qt::blue);
    parent.setPalette(blue);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::red));

    int changes = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            *n += e->type() == QEvent::PaletteChange;
            return false;
        }
    } counter(&changes);
    label->installEventFilter(&counter);
    SetTextColor(label, Qt::red);
    SetBackground(label, Qt::red);
    EXPECT_EQ(changes, 0);

    SetTextColor(label, Qt::green);
    SetBackground(label, Qt::yellow);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_EQ(label->palette().color(QPalette::Text), QColor(Qt::green));
    EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::green));
    EXPECT_EQ(label->palette().color(QPalette::Inactive, QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace pw::test
