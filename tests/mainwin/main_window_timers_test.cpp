#include "mainwin/main_window.h"

#include "core/clock.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "platform/modal.h"
#include "support/fixture.h"
#include "support/install_hook.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

class MainWindowTimersTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        window_ = std::make_unique<Form1>();
    }
    void TearDown() override {
        SetModalHandler({});
        window_.reset();
        PunchwellTest::TearDown();
    }

    // Lets timer n tick a few times through the event loop, as it would while a window runs.
    void LetTick(int n) {
        QTimer* t = window_->Timers[static_cast<std::size_t>(n)];
        const int interval = t->interval();
        t->start(1);
        QTest::qWait(25);
        t->stop();
        t->setInterval(interval);
    }

    QString Caption(const char* name, int index = -1) {
        auto* label = qobject_cast<QLabel*>(window_->Control(QLatin1String(name), index));
        return label ? label->text() : QString();
    }

    std::unique_ptr<Form1> window_;
};

TEST_F(MainWindowTimersTest, TicksUnderAModalWindowLeaveTheRackAndTheAnswerWordAlone) {
    int refreshes = 0;
    InstallHook<std::function<void(int16_t)>> rack(Hooks.Windows.EmpSlider, [&](int16_t start) {
        EXPECT_EQ(start, 0);
        ++refreshes;
    });
    HeartbeatCount = 9;
    SetModalHandler([&](QDialog&) {
        DialogCode = 42;  // the user's choice, read by the caller when the window returns
        LetTick(1);       // the heartbeat, several ticks: refresh ticks among them
        LetTick(14);      // the automatic clock-out
        LetTick(8);       // the inactivity close
        return 1;
    });
    QDialog question;
    ShowModal(question);
    EXPECT_EQ(DialogCode, 42);
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(Beat.RackRefreshDue);
    EXPECT_TRUE(Beat.AutoOutDue);

    // Closed: the next tick does what waited, and the clock shows today.
    LetTick(1);
    EXPECT_GE(refreshes, 1);
    EXPECT_FALSE(Beat.AutoOutDue);
    EXPECT_EQ(Caption("DateLabel", 2), "Monday");
    EXPECT_FALSE(Caption("DateLabel", 0).isEmpty());
}

TEST_F(MainWindowTimersTest, AnIdleCardThatCannotBeSavedStaysOpenAndTheEmployeeIsTold) {
    QStringList titles;
    InstallHook<std::function<void()>> box(Hooks.ProgramMessage, [&] { titles << MsgLines[2]; });
    window_->Control("RackPanel")->hide();
    window_->Control("Panel1")->show();
    CardLockNo = 7;  // a card this computer does not hold: its save fails
    LetTick(8);
    EXPECT_TRUE(titles.contains("Time Card Not Saved"));
    EXPECT_FALSE(titles.contains("Card Has Been Closed"));
    EXPECT_FALSE(window_->Control("Panel1")->isHidden());
    EXPECT_NE(CardLockNo, 0);
}

TEST_F(MainWindowTimersTest, TheIconBarShowsTheSecurityStateWithinATick) {
    auto* state = qobject_cast<QLabel*>(window_->Control("Label58", 5));
    ASSERT_NE(state, nullptr);
    state->setText("Security Off");
    Config.MgmtPasswordRequired = -1;
    LetTick(4);
    EXPECT_EQ(state->text(), "Security On");
    EXPECT_EQ(window_->Control("Image10")->toolTip(), " Security is Activated ");
    Config.MgmtPasswordRequired = 0;
    LetTick(4);
    EXPECT_EQ(state->text(), "Security Off");
    EXPECT_EQ(state->palette().color(QPalette::WindowText), QColor(255, 255, 0));
}

}  // namespace
}  // namespace pw::test
