/*
 * Checks the work done on the main window's timer ticks and the small decisions around it: closing
 * an idle card, sounding alarms, moving the marquee, and choosing what the security label,
 * birthday sign and editor focus should be. Most tests walk a table of cases and call one function
 * per row, with the outside work passed in as lambdas or replaced through Hooks. State such as
 * TheOpenCard, MsgCode and the menu items is shared, so the loops set it again for each row. The
 * last two tests follow the display scale question and the marker file that silences it.
 */
#include "program/main_timers.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_menus.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "platform/modal.h"
#include "support/fixture.h"
#include "support/install_hook.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

class MainTimersTest : public PunchwellTest {
protected:
    // Records what the program's message box was asked to show.
    void SetUp() override {
        PunchwellTest::SetUp();
        // The text is copied at the moment of the call, because MsgLines is shared and a later
        // message may overwrite it. Returning the preset lets the caller go on without a window.
        Hooks.ProgramMessage = [this](int16_t preset) {
            shown_.push_back(MsgLines[2]);
            presets_.push_back(preset);
            return preset;
        };
    }
    std::vector<QString> shown_;
    std::vector<int16_t> presets_;
};

// The order of the questions matters: a shown rack or a busy window ends the call before any save
// is tried. After a save, the card's lock number decides, not the status alone. A failed save that
// still cleared the lock counts as Closed, while one that left lock 3 in place gives NotSaved and
// keeps the card open.
TEST_F(MainTimersTest, AnIdleCardIsClosedOnlyWhenSavedAndNeverUnderAnOpenWindow) {
    struct Case {
        const char* name;
        bool rackShown;
        bool busy;
        bool saveOk;
        bool lockKept;  // the failed save kept the card open
        InactivityResult result;
        bool told;
    };
    const Case cases[] = {
        {"rack shown", true, false, true, false, InactivityResult::NothingOpen, false},
        {"keypad or question open", false, true, true, false, InactivityResult::Waiting, false},
        {"saved", false, false, true, false, InactivityResult::Closed, true},
        {"card not written", false, false, false, true, InactivityResult::NotSaved, false},
        {"card written, status failed", false, false, false, false, InactivityResult::Closed, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        shown_.clear();
        // The save job clears the lock, so each row has to start with a locked card again.
        TheOpenCard.CardLockNo = 3;
        // A known value that no message of this call would leave behind, so the rows without a
        // notice can show that MsgCode was not written.
        MsgCode = kMsgYes;  // whatever an open window left there
        int saves = 0;
        int closes = 0;
        InactivityJobs jobs;
        jobs.RackShown = [&] { return k.rackShown; };
        jobs.WindowBusy = [&] { return k.busy; };
        jobs.SaveCard = [&] {
            ++saves;
            if (!k.lockKept) {
                TheOpenCard.CardLockNo = 0;
            }
            return k.saveOk ? IoStatus::Ok() : IoStatus::Fail("disk full");
        };
        jobs.CloseCard = [&] { ++closes; };
        EXPECT_EQ(CloseIdleCard(TheOpenCard, jobs, " pat lee "), k.result);
        // The expected number of saves follows from the two questions asked first: a yes to either
        // means none.
        const bool saveTried = !k.rackShown && !k.busy;
        EXPECT_EQ(saves, saveTried ? 1 : 0);
        EXPECT_EQ(closes, k.told ? 1 : 0);
        EXPECT_EQ(shown_.size(), k.told ? 1U : 0U);
        if (k.told) {
            EXPECT_EQ(shown_[0], "Card Has Been Closed");
            // Unlike shown_, presets_ is not cleared between rows, so the newest entry is the one
            // to look at.
            EXPECT_EQ(presets_.back(), kMsgNoticeTall);
            EXPECT_TRUE(MsgLines[1].startsWith("PAT LEE . . . .\n\nDue to in-activity"));
            EXPECT_TRUE(MsgLines[1].endsWith("Any times entered have been saved."));
        } else {
            EXPECT_EQ(MsgCode, kMsgYes);  // untouched
        }
    }
}

// The tag string carries the count from one tick to the next. With a repeat count of 3 it goes
// from empty to "1", "2" and "3", and the fourth tick returns an empty tag, no sounding alarm and
// stop. Only alarm 2 is both on and set for the minute being tested.
TEST_F(MainTimersTest, AnArmedAlarmSoundsItsRepeatCountThenStops) {
    AlarmOn[2] = 1;
    AlarmTime[2] = "07:00 am";
    AlarmOn[5] = 0;
    AlarmTime[5] = "07:00 am";  // off
    AlarmOn[7] = 1;
    AlarmTime[7] = "07:01 am";  // another minute
    struct Case {
        int16_t repeat;
        int sounds;  // ticks that sound; the next one stops the timer
    };
    // A count outside 1 to 999 is shown and stored as 1 by the alarm editor.
    const Case cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.repeat);
        AlarmRepeat = k.repeat;
        // Four ticks of five seconds from 07:00:03 end at 07:00:18, still inside the alarm's
        // minute, so the stop must come from the count and not from the time moving on.
        QDateTime at(QDate(2026, 12, 14), QTime(7, 0, 3));
        QString tag;
        for (int tick = 1; tick <= k.sounds + 1; ++tick) {
            SCOPED_TRACE(tick);
            const AlarmTickResult r = AlarmTick(tag, at);
            const bool last = tick == k.sounds + 1;
            // The tick after the last sound only takes the message away.
            EXPECT_EQ(r.sounding, last ? std::vector<int>{} : std::vector<int>{2});
            EXPECT_EQ(r.stop, last);
            EXPECT_EQ(r.tag, last ? QString() : QString::number(tick));
            // The caller has to hand the returned tag back, or the count would start again at
            // every tick.
            tag = r.tag;
            at = at.addSecs(5);
        }
    }
    // Alarm times are compared as text, so the hour needs its leading zero and the suffix its
    // small letters.
    EXPECT_EQ(AlarmTimeText(QTime(19, 5)), "07:05 pm");
}

TEST_F(MainTimersTest, TheMarqueeComesBackOnceTheWholeBulletinHasPassed) {
    // A label started 7425 twips into the strip (its panel's width) has passed the panel's
    // left edge when the strip has moved 7425 twips and the label's width.
    EXPECT_EQ(MarqueeStep(0, 7425, 3000), -60);
    // The limit here is -10425, which steps of 60 do not hit exactly: -10380 is still short of it
    // and the next step is beyond it, so the strip returns to 0.
    EXPECT_EQ(MarqueeStep(-10380, 7425, 3000), 0);  // -10440 passes 7425 + 3000
    EXPECT_EQ(MarqueeStep(-10320, 7425, 3000), -10380);
    // A narrow start runs at least 2700 twips past the label.
    EXPECT_EQ(MarqueeStep(-5640, 1000, 3000), 0);  // -5700 reaches 3000 + 2700
    // The limit is -5700 here, the label's 3000 plus the minimum of 2700 in place of the start of
    // 1000. Landing exactly on it already counts as passed, while -5640 does not.
    EXPECT_EQ(MarqueeStep(-5580, 1000, 3000), -5640);
}

// The result tells whether the pass ran, so of the two calls only the one without an open window
// adds to runs.
TEST_F(MainTimersTest, TheClockOutPassWaitsForAnOpenWindow) {
    int runs = 0;
    const auto pass = [&] { ++runs; };
    EXPECT_FALSE(AutoOutTick(true, pass));
    EXPECT_TRUE(AutoOutTick(false, pass));
    EXPECT_EQ(runs, 1);
}

// The caption and colour are filled in only when the label has to switch between its two known
// texts. An empty caption means no change, which also covers a label showing something else, such
// as "Locked". The tooltip is given in every row and depends on the password requirement alone.
TEST_F(MainTimersTest, TheSecurityStateFollowsTheManagementPassword) {
    struct Case {
        const char* shown;
        bool required;
        const char* caption;
        uint32_t colour;
        const char* tooltip;
    };
    const Case cases[] = {
        {"Security Off", true, "Security On", 0x97FA29, " Security is Activated "},
        {"Security On", true, "", 0, " Security is Activated "},
        {"Security On", false, "Security Off", 0xFFFF00, " Security is De-Activated "},
        {"Security Off", false, "", 0, " Security is De-Activated "},
        {"Locked", true, "", 0, " Security is Activated "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.shown) + (k.required ? " required" : " not required"));
        const SecurityLook look = SecurityStateLook(QString::fromLatin1(k.shown), k.required);
        EXPECT_EQ(look.caption, k.caption);
        EXPECT_EQ(look.colour, k.colour);
        EXPECT_EQ(look.tooltip, k.tooltip);
    }
}

TEST_F(MainTimersTest, TheBirthdaySignShowsOnlyWhenRemindersAreOnAndSomebodyHasOne) {
    struct Case {
        int checked;  // the birthday menu item that is checked: 0 "Never" to 3
        QStringList found;
        bool shown;
    };
    const Case cases[] = {
        {0, {"Lovelace, Ada"}, false},
        {1, {}, false},
        {1, {"Lovelace, Ada"}, true},
        {3, {"Hopper, Grace", "Lovelace, Ada"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.checked);
        for (int i = 0; i <= 3; ++i) {
            // Writing all four items unchecks the one left from the row before, so exactly one is
            // checked.
            MenuItem(QStringLiteral("mitem_onBD"), i).Checked = i == k.checked;
        }
        Menus.BirthdayList = k.found;
        EXPECT_EQ(BirthdayIconShown(), k.shown);
    }
}

TEST_F(MainTimersTest, TheEditorKeepsTheFocusInTheBoxThatMayBeTyped) {
    // Without the notes page the time box takes the focus, whatever the two note flags say. Stay
    // means that neither note may be typed in, so the focus is not moved.
    struct Case {
        bool notes;
        bool employeeNote;
        bool managerNote;
        EditorFocus focus;
    };
    const Case cases[] = {
        {false, true, true, EditorFocus::TimeText},
        {true, true, true, EditorFocus::ManagerNote},  // both: the second keeps it
        {true, true, false, EditorFocus::EmployeeNote},
        {true, false, true, EditorFocus::ManagerNote},
        {true, false, false, EditorFocus::Stay},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.notes << k.employeeNote << k.managerNote);
        EXPECT_EQ(EditorFocusTarget(k.notes, k.employeeNote, k.managerNote), k.focus);
    }
}

// DisplayScaleCheck returns true when the question was asked, whichever answer came back, and
// false when it was not needed. The answer only decides whether the marker is written.
TEST_F(MainTimersTest, TheDisplayScaleQuestionComesBackUntilYesIsAnswered) {
    QStringList texts;
    std::vector<MessageButtons> buttons;
    int answer = kAnswerNo;
    // The lambda reads answer by reference, so changing the variable further down changes the
    // reply of later questions.
    Hooks.SystemMessage = [&](const QString& text, const QString&, MessageButtons b,
                              MessageIcon icon) {
        texts << text;
        buttons.push_back(b);
        EXPECT_EQ(icon, MessageIcon::Warning);
        return answer;
    };
    const QString marker = Data(QString::fromLatin1(kNoDisplayScaleCheckMarker));

    EXPECT_FALSE(DisplayScaleCheck(96, nullptr));  // drawn as designed: nothing asked
    EXPECT_TRUE(texts.isEmpty());

    EXPECT_TRUE(DisplayScaleCheck(120, nullptr));  // No: asked again at the next start
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(DisplayScaleCheck(144, nullptr));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(
        texts[0].startsWith("You have set your screen display to greater than 100%\n\n"
                            "This may cause some graphics"));
    EXPECT_TRUE(
        texts[0].endsWith("\n\nDo you want to remove this message the next time you "
                          "run Pwl?"));
    EXPECT_EQ(buttons[0], MessageButtons::YesNoDefaultNo);

    answer = kAnswerYes;  // Yes: the marker, and never asked again on this folder
    EXPECT_TRUE(DisplayScaleCheck(120, nullptr));
    EXPECT_TRUE(QFile::exists(marker));
    // The marker works by existing; it holds no bytes.
    EXPECT_EQ(ReadBytes(marker), QByteArray());
    EXPECT_FALSE(DisplayScaleCheck(120, nullptr));
    // Two questions answered No and one answered Yes; the call after the marker was written added
    // none.
    EXPECT_EQ(texts.size(), 3);

    // A marker another computer wrote in other letters counts too.
    ASSERT_TRUE(QFile::remove(marker));
    // The other spelling is the only marker left at this point, so the name must be matched
    // without regard to case even where the file system tells letters apart.
    WriteBytes(Data("nodpicheck.DAT"), {});
    EXPECT_FALSE(DisplayScaleCheck(120, nullptr));
}

TEST_F(MainTimersTest, TheDisplayScaleQuestionsDefaultAnswerIsNo) {
    const QString marker = Data(QString::fromLatin1(kNoDisplayScaleCheckMarker));
    // The real box: Enter presses No.
    int asked = 0;
    // The handler stands in for the user and returns the value of the box's default button, which
    // is what pressing Enter would give.
    SetModalHandler([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        EXPECT_NE(box, nullptr);
        // EXPECT_NE does not leave the function, so this return keeps the lines below from using a
        // null pointer.
        if (box == nullptr) {
            return 0;
        }
        ++asked;
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        return static_cast<int>(box->standardButton(box->defaultButton()));
    });
    EXPECT_TRUE(DisplayScaleCheck(120, nullptr));
    // The handler refers to the local variable asked, so it must be gone before this test ends.
    SetModalHandler({});
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(marker));

    // No box in this program at all: the default answer too, so no marker.
    Hooks.SystemMessage = {};
    EXPECT_TRUE(DisplayScaleCheck(120, nullptr));
    EXPECT_FALSE(QFile::exists(marker));
    // A plain YesNo question falls back to Yes, which shows that the No above comes from
    // YesNoDefaultNo and not from a general rule.
    EXPECT_EQ(ShowSystemMessage("Go on?", "T", MessageButtons::YesNo), kAnswerYes);
}

}  // namespace
}  // namespace pw::test
