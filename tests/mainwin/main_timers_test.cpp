/*
 * Calls the step functions behind the main window's timers directly, with hand-made times,
 * captions and callbacks, so that no test waits for a real tick. The fixture's message hook
 * records what the idle-card close puts in the shared message globals. The alarm test feeds the
 * returned tag into the next call, because the caller holds the count between ticks. The other
 * tests compare return values, such as a marquee position or a security caption.
 */
#include "mainwin/main_timers.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "support/fixture.h"
#include "support/install_hook.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

class MainTimersTest : public PunchwellTest {
protected:
    // Records what the program's message box was asked to show.
    void SetUp() override {
        PunchwellTest::SetUp();
        // The hook reads the globals at the moment of the call, so a title set after the box was
        // asked for would not be recorded.
        Hooks.ProgramMessage = [this] {
            shown_.push_back(MsgLines[2]);
            presets_.push_back(MsgCode);
        };
    }
    std::vector<QString> shown_;
    // Grows across the cases of a loop, unlike shown_, so a test looks at back() for the latest
    // preset.
    std::vector<int16_t> presets_;
};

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
    // The last two rows both fail to save and differ in whether the card's lock was let go. A lock
    // still held gives NotSaved and no message; a released lock counts as closed.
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
        CardLockNo = 3;
        MsgCode = kMsgYes;  // whatever an open window left there
        int saves = 0;
        int closes = 0;
        InactivityJobs jobs;
        jobs.RackShown = [&] { return k.rackShown; };
        jobs.WindowBusy = [&] { return k.busy; };
        jobs.SaveCard = [&] {
            ++saves;
            if (!k.lockKept) {
                CardLockNo = 0;
            }
            return k.saveOk ? IoStatus::Ok() : IoStatus::Fail("disk full");
        };
        jobs.CloseCard = [&] { ++closes; };
        // The padded lower-case name must come out trimmed and in capitals at the start of the
        // message text.
        EXPECT_EQ(CloseIdleCard(jobs, " pat lee "), k.result);
        const bool saveTried = !k.rackShown && !k.busy;
        EXPECT_EQ(saves, saveTried ? 1 : 0);
        EXPECT_EQ(closes, k.told ? 1 : 0);
        EXPECT_EQ(shown_.size(), k.told ? 1U : 0U);
        if (k.told) {
            EXPECT_EQ(shown_[0], "Card Has Been Closed");
            EXPECT_EQ(presets_.back(), kMsgNoticeTall);
            EXPECT_TRUE(MsgLines[1].startsWith("PAT LEE . . . .\n\nDue to in-activity"));
            EXPECT_TRUE(MsgLines[1].endsWith("Any times entered have been saved."));
        } else {
            EXPECT_EQ(MsgCode, kMsgYes);  // untouched
        }
    }
}

TEST_F(MainTimersTest, AnArmedAlarmSoundsItsRepeatCountThenStops) {
    AlarmOn[2] = 1;
    AlarmTime[2] = "07:00 am";
    AlarmOn[5] = 0;
    AlarmTime[5] = "07:00 am";  // off
    AlarmOn[7] = 1;
    AlarmTime[7] = "07:01 am";  // another minute
    AlarmRepeat = 3;
    // Ticks fall at 7:00:03, 7:00:08 and 7:00:13, all inside the alarm's minute, so the repeat
    // count ends the sounding and not the clock.
    QDateTime at(QDate(2026, 12, 14), QTime(7, 0, 3));
    QString tag;
    int sounded = 0;
    for (int tick = 1; tick <= 3; ++tick) {
        const AlarmTickResult r = AlarmTick(tag, at);
        EXPECT_EQ(r.sounding, std::vector<int>{2});
        sounded += static_cast<int>(r.sounding.size());
        EXPECT_EQ(r.stop, tick == 3);
        // The tag carries the progress to the next tick. The third tick reports the stop and hands
        // back an empty one.
        tag = r.tag;
        at = at.addSecs(5);
    }
    EXPECT_EQ(sounded, 3);
    EXPECT_TRUE(tag.isEmpty());
    EXPECT_EQ(AlarmTimeText(QTime(19, 5)), "07:05 pm");
}

TEST_F(MainTimersTest, TheMarqueeComesBackAfterTheBulletinAndItsGap) {
    EXPECT_EQ(MarqueeStep(0, 3000), -60);
    EXPECT_EQ(MarqueeStep(-5640, 3000), 0);  // -5700 reaches 3000 + 2700
    // One step is -60, so -5580 gives -5640, still 60 short of the turning point at -5700.
    EXPECT_EQ(MarqueeStep(-5580, 3000), -5640);
}

TEST_F(MainTimersTest, TheClockOutPassWaitsForAnOpenWindow) {
    int runs = 0;
    const auto pass = [&] { ++runs; };
    // A refused pass returns false and is not run, so the count after both calls is one.
    EXPECT_FALSE(AutoOutTick(true, pass));
    EXPECT_TRUE(AutoOutTick(false, pass));
    EXPECT_EQ(runs, 1);
}

TEST_F(MainTimersTest, TheSecurityStateFollowsTheManagementPassword) {
    struct Case {
        const char* shown;
        bool required;
        const char* caption;
        uint32_t colour;
        const char* tooltip;
    };
    // An empty caption with colour 0 goes with a label that already fits or, like "Locked", is
    // neither of the two known captions; the tooltip is given in every row. Colours are red,
    // green, blue: 0x97FA29 is 151, 250, 41.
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

}  // namespace
}  // namespace pw::test
