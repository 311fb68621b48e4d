#include "core/clock.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_mainwin.h"
#include "core/state_menus.h"
#include "mainwin/main_window.h"
#include "messages/message_files.h"
#include "platform/modal.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/timer_ticks.h"

#include <QTest>
#include <QTimer>

#include <memory>

namespace pw::test {
namespace {

class MainWindowMailTest : public PunchwellTest {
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

    void LetTick(int n) { LetTimerTick(*window_->Timers[static_cast<std::size_t>(n)]); }

    std::unique_ptr<Form1> window_;
};

TEST_F(MainWindowMailTest, BirthdaySignAnnouncementAndManagementMailOnTheRealWindow) {
    Emp[4] = EmployeeBuilder().Name("Ada", "", "Lovelace").Build();
    Emp[4].Active = -1;
    Emp[4].Birthdate = 1121490;  // today, 14 December
    for (int i = 0; i <= 3; ++i) {
        MenuItem("mitem_onBD", i).Checked = i == 1;  // "On Birthday"
    }
    SendMessageFiles("Lovelace , Ada", {{"Management", 0}}, "hello", Now());
    ASSERT_TRUE(Hooks.Windows.CheckMgrMail);
    Hooks.Windows.CheckMgrMail(false);
    EXPECT_EQ(Menus.BirthdayList, QStringList({"00Dec 14 - Ada Lovelace"}));
    EXPECT_EQ(window_->Chrome().Bulletin->text(), "  Happy Birthday to..  Ada Lovelace (Dec 14)");
    EXPECT_TRUE(window_->Timers[9]->isActive());
    EXPECT_FALSE(window_->Icons().Image13[0]->isHidden());
    LetTick(4);
    EXPECT_FALSE(window_->Control("Image7", 1)->isHidden());
}

// A refresh tick of the heartbeat fills the rack once, with the mail signs its mail check has
// just found, rather than once before the check and again for its signs.
TEST_F(MainWindowMailTest, ARefreshTickFillsTheRackOnceWithTheMailSignsItFound) {
    Emp[3] = EmployeeBuilder().Name("Ada", "", "Lovelace").Build();
    Emp[3].Active = -1;
    SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "hi", Now());
    int fills = 0;
    int redraws = 0;
    int16_t signAtFill = -1;
    InstallHook<std::function<void(int16_t)>> fill(Hooks.Windows.EmpSlider, [&](int16_t) {
        ++fills;
        signAtFill = EmpHasMail[3];
    });
    InstallHook<std::function<void()>> redraw(Hooks.Windows.RefreshRack, [&] { ++redraws; });
    HeartbeatCount = 9;
    MorningFlag = -1;  // the morning's fill done, as the start-up leaves it before noon
    ASSERT_TRUE(Hooks.HeartbeatTick);
    Hooks.HeartbeatTick();
    QTest::qWait(50);  // a redraw asked for comes once the loop is back
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(signAtFill, 1);
}

TEST_F(MainWindowMailTest, NotificationResultShowsOnTheFailureLabel) {
    ASSERT_TRUE(Hooks.TimeToNotify);
    SmtpSetup.NotifyDays[2] = 1;
    SmtpSetup.NotifyInterval = "10 Minutes";
    SmtpSetup.FromHour = "08 ";
    SmtpSetup.FromAmPm = "am";
    SmtpSetup.ToHour = "05 ";
    SmtpSetup.ToAmPm = "pm";
    SmtpSetup.SendFrom = "Server";
    ExeName = "Punchwell";
    LastNotifyTime = Now().addSecs(-3600);
    // no recipient ticked: the sending fails before any connection
    window_->Chrome().Command2->click();
    auto* label = window_->Chrome().NotifyFail;
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(label->text().startsWith("Email Notification FAILED  -  Dec 14  09:00 AM"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 64, 64));
}

}  // namespace
}  // namespace pw::test
