// The editor's keypad, keyboard box and command bar on the real main window, offscreen.
#include "clock/time_editor_ui.h"

#include "core/state_cards.h"
#include "mainwin/main_window.h"
#include "support/fixture.h"

#include <QTest>

namespace pw {
namespace {

class TimeEditorWindowTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        PageIndex = 1;
        CurCard[1].PunchText[5] = "08:00 am";
        view().Engine.Management = true;
        view().Engine.Load();
        view().Engine.SelectSlot(5);
        form_.show();
        view().TC_Editor->show();
        view().ShowEngine();
    }

    TimeEditorView& view() { return form_.Editor(); }

    QString Shown() {
        QString t;
        for (int i = 0; i < 5; ++i) {
            t += form_.Editor().Times[static_cast<std::size_t>(i)]->text();
        }
        return t;
    }

    Form1 form_;
};

TEST_F(TimeEditorWindowTest, KeypadClicksAndTypedKeysCorrectASlot) {
    QTest::mouseClick(view().Label34[0], Qt::LeftButton);
    QTest::mouseClick(view().Label34[9], Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("09____"));
    // Only the minute tens are live now: a 6 cannot be clicked.
    EXPECT_FALSE(view().Label34[6]->isEnabled());
    QTest::mouseClick(view().Label34[6], Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("09____"));

    QTest::keyClick(view().Text1, Qt::Key_1);
    QTest::keyClick(view().Text1, Qt::Key_Asterisk);  // Shift with 8
    QTest::keyClick(view().Text1, Qt::Key_Plus);
    EXPECT_EQ(Shown(), QStringLiteral("0918AM"));
    EXPECT_TRUE(view().Text1->text().isEmpty());

    QTest::keyClick(view().Text1, Qt::Key_Return);
    EXPECT_EQ(view().Engine.TimeLabel[5], QStringLiteral("*09:18 am "));
    EXPECT_EQ(CurCard[1].PunchText[5].Trimmed(), QStringLiteral("*09:18 am"));
    EXPECT_TRUE(view().Label39[kCmdUndo]->isEnabled());
    EXPECT_TRUE(view().Label39[kCmdClose]->text().isEmpty());

    QTest::mouseClick(view().Label39[kCmdUndo], Qt::LeftButton);
    EXPECT_EQ(CurCard[1].PunchText[5].Trimmed(), QStringLiteral("08:00 am"));
    EXPECT_EQ(view().Label39[kCmdClose]->text(), QStringLiteral("X"));
}

TEST_F(TimeEditorWindowTest, ADoubleClickEntersOneDigit) {
    // The window system delivers press, release, then the double click and its release.
    QTest::mouseClick(view().Label34[1], Qt::LeftButton);
    QTest::mouseDClick(view().Label34[1], Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("1_____"));
}

}  // namespace
}  // namespace pw
