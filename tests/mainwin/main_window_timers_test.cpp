#include "mainwin/main_window.h"

#include "core/clock.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_menus.h"
#include "core/state_paths.h"
#include "core/tray_kiosk.h"
#include "management/alarm_settings.h"
#include "platform/file_names.h"
#include "platform/modal.h"
#include "platform/sounds.h"
#include "store/small_files.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/timer_ticks.h"
#include "workplace/bulletin_editor.h"

#include <QApplication>
#include <QDir>
#include <QImage>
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

    // Lets timer n of the window tick `count` times through the event loop.
    void LetTick(int n, int count = 1) {
        LetTimerTick(*window_->Timers[static_cast<std::size_t>(n)], count);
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
        LetTick(1);       // the heartbeat, on a tick that refreshes the rack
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
    InstallHook<std::function<int16_t(int16_t)>> box(Hooks.ProgramMessage, [&](int16_t preset) {
        titles << MsgLines[2];
        return preset;
    });
    window_->Control("RackPanel")->hide();
    window_->Control("Panel1")->show();
    TheOpenCard.CardLockNo = 7;  // a card this computer does not hold: its save fails
    LetTick(8);
    EXPECT_TRUE(titles.contains("Time Card Not Saved"));
    EXPECT_FALSE(titles.contains("Card Has Been Closed"));
    EXPECT_FALSE(window_->Control("Panel1")->isHidden());
    EXPECT_NE(TheOpenCard.CardLockNo, 0);
}

// Each heartbeat puts the time, the date and the weekday of the clock into the window's date
// labels, the time 195 twips to the right of the weekday, however wide the weekday is.
TEST_F(MainWindowTimersTest, TheHeartbeatShowsTheTimeBesideTheWeekday) {
    window_->show();
    auto* time = qobject_cast<QLabel*>(window_->Control("DateLabel", 0));
    auto* date = qobject_cast<QLabel*>(window_->Control("DateLabel", 1));
    auto* weekday = qobject_cast<QLabel*>(window_->Control("DateLabel", 2));
    ASSERT_TRUE(time && date && weekday && Hooks.HeartbeatTick);
    for (const int width : {1200, 2400}) {
        weekday->resize(Twips(width), weekday->height());
        SetClock(QDateTime(QDate(2026, 12, 16), QTime(9, 41, 0)));
        Hooks.HeartbeatTick();
        EXPECT_TRUE(time->text().contains(QStringLiteral("9:41"))) << time->text().toStdString();
        EXPECT_EQ(weekday->text(), QStringLiteral("Wednesday"));
        EXPECT_TRUE(date->text().contains(QStringLiteral("16"))) << date->text().toStdString();
        EXPECT_EQ(time->x(), weekday->x() + Twips(width) + Twips(195));
    }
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

TEST_F(MainWindowTimersTest, TheIconBarShowsTheBirthdaySignWhileTheCheckFoundSomebody) {
    QWidget* sign = window_->Control("Image7", 1);
    ASSERT_NE(sign, nullptr);
    MenuItem("mitem_onBD", 0).Checked = false;
    MenuItem("mitem_onBD", 2).Checked = true;
    Menus.BirthdayList = {"Lovelace, Ada"};
    LetTick(4);
    EXPECT_FALSE(sign->isHidden());
    Menus.BirthdayList.clear();
    LetTick(4);
    EXPECT_TRUE(sign->isHidden());
}

TEST_F(MainWindowTimersTest, TheCardsQuestionsHoldTheInactivityCloseAndAnAnswerRestartsIt) {
    QTimer* close = window_->Timers[8];
    ASSERT_TRUE(Hooks.OpenCard.HoldInactivity);
    TheOpenCard.CardLockNo = 7;  // a card open
    close->start(5000);          // part of the minute gone
    Hooks.OpenCard.HoldInactivity(true);
    Hooks.OpenCard.HoldInactivity(true);  // a question asked from a question
    EXPECT_FALSE(close->isActive());
    Hooks.OpenCard.HoldInactivity(false);
    EXPECT_FALSE(close->isActive());
    Hooks.OpenCard.HoldInactivity(false);
    EXPECT_TRUE(close->isActive());
    EXPECT_EQ(close->interval(), 63000);  // a whole minute again

    // A hold while no card is counting starts nothing when it lets go.
    close->stop();
    Hooks.OpenCard.HoldInactivity(true);
    Hooks.OpenCard.HoldInactivity(false);
    EXPECT_FALSE(close->isActive());
    TheOpenCard.CardLockNo = 0;
}

TEST_F(MainWindowTimersTest, InTheHighestLevelTheWindowComesBackInFrontWithoutItsMinimiseButton) {
    QWidget* minimise = window_->Control("MinBut");
    ASSERT_NE(minimise, nullptr);
    SecurityMode = 0;
    LetTick(4);  // another program in front (this window is not active): left alone
    EXPECT_TRUE(minimise->isEnabled());
    EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    SecurityMode = 2;
    LetTick(4);
    EXPECT_FALSE(minimise->isEnabled());
    EXPECT_TRUE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindowTimersTest, TheEditorsTimerKeepsTheFocusInTheBoxThatMayBeTyped) {
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QWidget* notes = window_->Control("Picture2", 3);
    QWidget* text1 = window_->Control("Text1");
    QWidget* employeeNote = window_->Control("Text2", 0);
    QWidget* managerNote = window_->Control("Text2", 1);
    ASSERT_TRUE(notes && text1 && employeeNote && managerNote);
    // The editor open on the card face.
    for (QWidget* w = text1; w != nullptr && w != window_.get(); w = w->parentWidget()) {
        w->show();
    }
    notes->hide();
    LetTick(11);
    EXPECT_EQ(QApplication::focusWidget(), text1);

    for (QWidget* w = managerNote; w != nullptr && w != window_.get(); w = w->parentWidget()) {
        w->show();
    }
    employeeNote->setEnabled(true);
    managerNote->setEnabled(false);
    LetTick(11);
    EXPECT_EQ(QApplication::focusWidget(), employeeNote);
    managerNote->setEnabled(true);
    LetTick(11);
    EXPECT_EQ(QApplication::focusWidget(), managerNote);
}

TEST_F(MainWindowTimersTest, ADueAlarmBringsTheWindowBackFromTheTrayAndStopsAfterItsRepeats) {
    QStringList played;
    const SoundOutput before = SetSoundOutput([&](const QString& file) { played << file; });
    SetTrayAvailableForTest(true);
    SetClock(QDateTime(QDate(2026, 12, 14), QTime(7, 0, 2)));
    AlarmOn[3] = 1;
    AlarmTime[3] = "07:00 am";
    AlarmText[3] = "  Open the doors  ";
    AlarmSound[3] = "bell.wav";
    QDir().mkpath(Data("Alarm Sounds"));
    WriteBytes(Data("Alarm Sounds/bell.wav"), "RIFF");
    AlarmRepeat = 2;
    AlarmSilenceAllowed = 1;
    window_->show();
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    MinimizeToTray(QIcon(picture), "Punchwell", window_.get(), window_->Control("MainPanel"));
    ASSERT_NE(CurrentTrayIcon(), nullptr);
    QWidget* icon = window_->Control("iconbutton", 5);
    auto* text = qobject_cast<QLabel*>(window_->Control("AlarmMsgLbl"));
    ASSERT_TRUE(icon && text);

    // The first tick while a question is open: the window comes back, the answer stays.
    SetModalHandler([&](QDialog&) {
        DialogCode = 42;
        LetTick(15);
        return 1;
    });
    QDialog question;
    ShowModal(question);
    EXPECT_EQ(DialogCode, 42);
    EXPECT_EQ(CurrentTrayIcon(), nullptr);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(icon->isHidden());
    EXPECT_TRUE(icon->isEnabled());
    EXPECT_EQ(text->text(), "Open the doors");
    EXPECT_FALSE(text->isHidden());
    EXPECT_EQ(played.size(), 1);
    EXPECT_EQ(window_->Timers[15]->property("Tag").toString(), "1");

    // The second of two repeats sounds once more and keeps the message up; the tick after it
    // takes icon and text away without a sound.
    LetTick(15);
    EXPECT_EQ(played.size(), 2);
    EXPECT_EQ(window_->Timers[15]->property("Tag").toString(), "2");
    EXPECT_FALSE(text->isHidden());
    LetTick(15);
    EXPECT_EQ(played.size(), 2);
    EXPECT_TRUE(window_->Timers[15]->property("Tag").toString().isEmpty());
    EXPECT_TRUE(icon->isHidden());
    EXPECT_TRUE(text->isHidden());
    SetSoundOutput(before);
    RemoveTrayIcon();
}

// The silence flag as Alarms.txt holds it is read once, one way: the alarm editor shows
// silencing allowed exactly when a sounding alarm's icon can be pressed to silence it, and
// any value but 0 allows it, as for the alarms' own flags.
TEST_F(MainWindowTimersTest, TheSilenceFlagReadsAlikeInTheEditorAndOnASoundingAlarm) {
    const SoundOutput before = SetSoundOutput([](const QString&) {});
    SetClock(QDateTime(QDate(2026, 12, 14), QTime(7, 0, 2)));
    window_->show();
    QWidget* icon = window_->Control("iconbutton", 5);
    ASSERT_NE(icon, nullptr);
    for (const int16_t flag : {int16_t{0}, int16_t{1}, int16_t{-1}, int16_t{2}}) {
        SCOPED_TRACE(flag);
        ResetAlarmTable();
        AlarmOn[3] = 1;
        AlarmTime[3] = "07:00 am";
        AlarmSilenceAllowed = flag;
        WriteBytes(Data("Alarms.txt"), AlarmFileBytes());
        ResetAlarmTable();
        LoadAlarms();
        ASSERT_EQ(AlarmSilenceAllowed, flag);

        const bool shownAllowed = AlarmEditorFromTable().silenceAllowed;
        window_->Timers[15]->setProperty("Tag", QString());
        LetTick(15);
        ASSERT_FALSE(icon->isHidden());
        EXPECT_EQ(icon->isEnabled(), shownAllowed);
        EXPECT_EQ(icon->isEnabled(), flag != 0);
    }
    SetSoundOutput(before);
}

// An alarm set for the next minute with the default count of 1: the heartbeat arms the alarm
// timer in the first seconds of that minute, its tick asks for the alarm's own sound and shows the
// message, which stays up for the tick's whole five seconds and is gone after the next tick. A
// sound file not installed is silence; the message shows all the same.
TEST_F(MainWindowTimersTest, AnAlarmForTheNextMinuteIsSeenAndHeardForItsRepeat) {
    QStringList played;
    const SoundOutput before = SetSoundOutput([&](const QString& file) { played << file; });
    const QDate monday(2026, 12, 14);
    AlarmOn[4] = 1;
    AlarmText[4] = "Store opens";
    AlarmDays[2] = 1;  // Monday
    AlarmRepeat = 1;
    QDir().mkpath(Data("Alarm Sounds"));
    WriteBytes(Data("Alarm Sounds/Chime.wav"), "RIFF");
    window_->show();
    auto* text = qobject_cast<QLabel*>(window_->Control("AlarmMsgLbl"));
    QWidget* icon = window_->Control("iconbutton", 5);
    QTimer* alarms = window_->Timers[15];
    ASSERT_TRUE(text && icon && Hooks.HeartbeatTick);
    auto beat = [&](int hour, int minute, int second) {
        SetClock(QDateTime(monday, QTime(hour, minute, second)));
        Hooks.HeartbeatTick();
    };
    auto alarmTick = [&](int hour, int minute, int second) {
        SetClock(QDateTime(monday, QTime(hour, minute, second)));
        window_->TimerHandlers().Timer15_Timer();
    };

    struct Case {
        const char* time;
        int hour;
        const char* sound;
        QStringList heard;
    };
    const Case cases[] = {
        {"08:00 am", 8, "Chime.wav", {LookUpFile(Data("Alarm Sounds/Chime.wav")).path}},
        {"09:00 am", 9, "Bell.wav", {}},  // not installed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sound);
        AlarmTime[4] = k.time;
        AlarmSound[4] = k.sound;
        played.clear();

        beat(k.hour - 1, 59, 57);
        EXPECT_FALSE(alarms->isActive());
        beat(k.hour, 0, 4);  // the first seconds of the alarm's minute
        ASSERT_TRUE(alarms->isActive());
        EXPECT_TRUE(text->isHidden());

        alarmTick(k.hour, 0, 9);
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->text(), "Store opens");
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(played, k.heard);
        EXPECT_TRUE(alarms->isActive());

        // The heartbeat between the two ticks neither arms it again nor takes the message away.
        beat(k.hour, 0, 11);
        EXPECT_TRUE(text->isVisible());

        alarmTick(k.hour, 0, 14);
        EXPECT_TRUE(text->isHidden());
        EXPECT_TRUE(icon->isHidden());
        EXPECT_FALSE(alarms->isActive());
        EXPECT_EQ(played, k.heard);  // heard as often as its count, once
    }
    SetSoundOutput(before);
}

TEST_F(MainWindowTimersTest, TheEditorsFocusTimerRunsWhileTheEditorIsOpenAndPausesUnderAClick) {
    QTimer* focus = window_->Timers[11];
    QWidget* editor = window_->Control("TC_Editor");
    auto* option = window_->Control("Option1", 1);
    ASSERT_TRUE(editor && option);
    window_->show();
    editor->hide();
    EXPECT_FALSE(focus->isActive());
    editor->show();
    EXPECT_TRUE(focus->isActive());
    option->show();
    QTest::mousePress(option, Qt::LeftButton);
    EXPECT_FALSE(focus->isActive());
    QTest::mouseRelease(option, Qt::LeftButton);
    EXPECT_TRUE(focus->isActive());
    editor->hide();
    EXPECT_FALSE(focus->isActive());
    // A click on the options of a closed editor starts nothing.
    QTest::mousePress(option, Qt::LeftButton);
    QTest::mouseRelease(option, Qt::LeftButton);
    EXPECT_FALSE(focus->isActive());
}

// The columns of the bulletin panel where text is drawn (dark pixels on the panel's light
// yellow), as the panel shows on the screen.
std::vector<int> InkColumns(QWidget* panel) {
    const QImage image = panel->grab().toImage();
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 140) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

TEST_F(MainWindowTimersTest, TheMarqueeRunsTheBulletinTextAcrossItsStripAndBringsItBack) {
    window_->show();
    QWidget* panel = window_->Control("Panel", 7);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(WriteBulletin(
        PostedBulletin(QStringLiteral("Safety meeting Friday at 3"), 3, false, Now())));
    window_->CheckBulletins();
    ASSERT_TRUE(window_->Timers[9]->isActive());
    window_->Timers[9]->stop();  // ticked by hand below
    EXPECT_EQ(Caption("Bulletin"), "Safety meeting Friday at 3 .........");
    // Started beyond the panel's right edge: nothing drawn yet.
    EXPECT_TRUE(InkColumns(panel).empty());

    // Ticks bring the text in from the right, and each tick moves it further left.
    LetTick(9, 40);
    const std::vector<int> entering = InkColumns(panel);
    ASSERT_FALSE(entering.empty()) << "no text drawn on the strip";
    EXPECT_GT(entering.front(), panel->width() / 2);
    LetTick(9, 10);
    const std::vector<int> moved = InkColumns(panel);
    ASSERT_FALSE(moved.empty());
    EXPECT_LT(moved.front(), entering.front() - 20);
    EXPECT_GT(moved.size(), entering.size());

    // The whole text reaches the left edge before the strip starts over from the right.
    QWidget* strip = window_->Control("Picture8");
    bool leftEdgeReached = false;
    for (int tick = 0; tick < 1000 && strip->x() != 0; ++tick) {
        const std::vector<int> ink = InkColumns(panel);
        leftEdgeReached = leftEdgeReached || (!ink.empty() && ink.front() <= 1);
        LetTick(9, 1);
    }
    EXPECT_EQ(strip->x(), 0);
    EXPECT_TRUE(leftEdgeReached);
    EXPECT_TRUE(InkColumns(panel).empty());

    // Stopped, "No Bulletins" stands where it can be read.
    ASSERT_TRUE(WriteBulletin(
        PostedBulletin(QStringLiteral("Safety meeting Friday at 3"), 3, true, Now())));
    window_->CheckBulletins();
    EXPECT_FALSE(window_->Timers[9]->isActive());
    EXPECT_EQ(Caption("Bulletin"), "No Bulletins");
    const std::vector<int> resting = InkColumns(panel);
    ASSERT_FALSE(resting.empty());
    EXPECT_LT(resting.front(), panel->width() / 4);
}

}  // namespace
}  // namespace pw::test
