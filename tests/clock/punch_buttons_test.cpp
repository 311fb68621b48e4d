/*
 * Checks how a punch finds its slot on the time card, first through plain functions run over
 * tables of cases, then through whole button presses on an open card. A slot number is 28 * column
 * + 4 * day row + position, with Ins at even and Outs at odd positions, so a day owns twelve slots
 * spread over three columns. A press test reads its result back from the card, the status in
 * NoticeText and the activity list in NotifyLines. Hooks answer the questions and menus. This
 * state is global, so later steps of a test build on the slots filled by earlier ones.
 */
#include "clock/punch_buttons.h"
#include "cards/carry_over.h"

#include "cards/punch_text.h"
#include "cards/punch_write.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <map>

namespace pw::test {
namespace {

// A slot missing from the map reads as an empty string, so a case lists just its filled slots. The
// lambda holds its own copy of the map and stays valid after the argument is gone.
SlotTexts Texts(const std::map<int, QString>& filled) {
    return [filled](int slot) {
        const auto it = filled.find(slot);
        return it == filled.end() ? QString() : it->second;
    };
}

TEST(PunchSlotTest, ChoosesTodaysNextFreeSlotOfItsKindAfterTheLastOtherPunch) {
    struct Case {
        const char* what;
        int g;
        bool in;
        std::map<int, QString> filled;
        int expected;
    };
    const QString t = "08:00 am ";
    // Row 2 owns slots 8 to 11, 36 to 39 and 64 to 67. With 8 to 11 filled, the last Out is 11 and
    // the first free In after it is 36. The last Out bounds the search for an In, and the last In
    // bounds the search for an Out; a blank slot before the bound is passed over. The result is -1
    // when nothing is free after it.
    const Case cases[] = {
        {"first In of Monday", 0, true, {}, 0},
        {"first In of Sunday", 6, true, {}, 24},
        {"first Out without an In", 2, false, {}, 9},
        {"Out after In", 2, false, {{8, t}}, 9},
        {"second In without an Out", 2, true, {{8, t}}, 10},
        {"In after In and Out", 2, true, {{8, t}, {9, t}}, 10},
        {"third In goes to the second column", 2, true, {{8, t}, {9, t}, {10, t}, {11, t}}, 36},
        {"Out after the second column's In",
         2,
         false,
         {{8, t}, {9, t}, {10, t}, {11, t}, {36, t}},
         37},
        {"In lies after the last Out, even past a blank In", 1, true, {{5, t}, {7, t}}, 32},
        {"all six Ins used", 0, true, {{0, t}, {2, t}, {28, t}, {30, t}, {56, t}, {58, t}}, -1},
        {"the only free In lies before the bound",
         0,
         true,
         {{0, t}, {2, t}, {28, t}, {30, t}, {57, t}},
         58},
        {"nothing free after the last Out", 0, true, {{59, t}}, -1},
        {"yesterday's punches do not count", 3, true, {{8, t}, {9, t}}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChoosePunchSlot(Texts(c.filled), c.g, c.in), c.expected);
    }
}

TEST(PunchSlotTest, SlotBeforeStaysOnTheSameDay) {
    struct Case {
        int s, g, expected;
    };
    // The slot before the first one of a column is the same day's last slot in the column to its
    // left: 28 in row 0 gives 3, not 27, which belongs to row 6. A day's very first slot, such as
    // 24 in row 6, has none before it and gives -1.
    const Case cases[] = {{0, 0, -1},  {1, 0, 0},   {3, 0, 2},   {28, 0, 3},  {29, 0, 28},
                          {56, 0, 31}, {59, 0, 58}, {24, 6, -1}, {52, 6, 27}, {80, 6, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(SlotBefore(static_cast<int16_t>(c.s), c.g), c.expected);
    }
}

// An Out whose preceding slot holds a carried In gives Carry, even with off or blocked set.
// Otherwise Ask needs yesterday to be true, off and blocked to be false, and the preceding slot to
// be blank or itself carried. The remaining cases give Today.
TEST(PunchSlotTest, CarryOverQuestionCondition) {
    using enum CarryOverStep;
    struct Case {
        const char* what;
        int g, s;
        bool in, yesterday, off, blocked;
        std::map<int, QString> filled;
        CarryOverStep step;
    };
    const QString t = "08:00 am ";
    const QString cIn = "c12:30 am ";      // an In carried over to yesterday
    const QString cBreak = "cb01:00 am ";  // a break start carried over
    const Case cases[] = {
        {"first In after a day with punches", 1, 4, true, true, false, false, {}, Ask},
        {"a later In is not asked", 1, 6, true, true, false, false, {{4, t}, {5, t}}, Today},
        {"Out with yesterday punched", 1, 5, false, true, false, false, {}, Ask},
        {"Out after today's In", 1, 5, false, true, false, false, {{4, t}}, Today},
        {"nothing yesterday", 1, 4, true, false, false, false, {}, Today},
        // The Out closes the pair its carried In opened: carried with it, unasked, whatever the
        // switches say.
        {"Out after a carried In", 1, 5, false, true, false, false, {{4, cIn}}, Carry},
        {"yesterday blank", 1, 5, false, false, false, false, {{4, "c08:00 am "}}, Carry},
        {"edited carried In", 1, 5, false, true, false, false, {{4, "**c12:30 am "}}, Carry},
        {"carried break end", 1, 7, false, true, false, false, {{6, "cb01:15 am "}}, Carry},
        {"switched off after a carried In", 1, 5, false, true, true, false, {{4, cIn}}, Carry},
        {"card blocks, after a carried In", 1, 5, false, true, false, true, {{4, cIn}}, Carry},
        // An In after a carried Out may begin a new shift: still asked.
        {"In after a carried Out", 1, 6, true, true, false, false, {{5, cBreak}}, Ask},
        {"switched off after a carried Out", 1, 6, true, true, true, false, {{5, cBreak}}, Today},
        {"an automatic mark is not a carry",
         1,
         5,
         false,
         false,
         false,
         false,
         {{4, "ac08:00 am "}},
         Today},
        {"switched off", 1, 5, false, true, true, false, {}, Today},
        {"card blocks carry-over", 1, 5, false, true, false, true, {}, Today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CarryOverFor(Texts(c.filled), c.g, static_cast<int16_t>(c.s), c.in, c.yesterday,
                               c.off, c.blocked),
                  c.step);
    }
    // Row 3 looks back at row 2, whose last slot in the second column is 28 + 8 + 3 = 39, so
    // columns after the first count too. Slot 12 is row 3's own first In and does not count. Row 0
    // has no row above it, and with every slot blank the third argument alone makes the answer
    // true.
    EXPECT_TRUE(YesterdayShowsTime(Texts({{28 + 4 * 2 + 3, "05:00 pm "}}), 3, false));
    EXPECT_FALSE(YesterdayShowsTime(Texts({{12, "05:00 pm "}}), 3, false));
    EXPECT_TRUE(YesterdayShowsTime(Texts({}), 0, true));
}

TEST(PunchSlotTest, ClockWindow) {
    struct Case {
        int from, to, now;
        bool inside;
    };
    // Both limits are inclusive, and a zero end leaves the window open until midnight. When from
    // is later than to, the window runs over midnight: 2200 to 600 takes in 2300 and 500 but not
    // 1200.
    const Case cases[] = {
        {800, 1700, 759, false},  {800, 1700, 800, true}, {800, 1700, 1700, true},
        {800, 1700, 1701, false}, {800, 0, 2359, true},   {800, 0, 759, false},
        {2200, 600, 2300, true},  {2200, 600, 500, true}, {2200, 600, 1200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1-%2 at %3").arg(c.from).arg(c.to).arg(c.now).toStdString());
        // The limits go in negated, the same form in which the refusal test below stores ClockFrom
        // and ClockTo in the employee record.
        EXPECT_EQ(
            InsideClockWindow(c.now, static_cast<int16_t>(-c.from), static_cast<int16_t>(-c.to)),
            c.inside);
    }
}

class PunchPressTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        TimeFormatName = "Medium Time";
        Emp[7] = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        TheOpenCard.CurCard =
            CardBuilder(Emp[7], QDate(2026, 12, 14)).Build();  // today is its first day
        TheOpenCard.PageIndex = 1;
        // Matches the index of Emp above, so the open card and the employee record belong
        // together.
        TheOpenCard.CardSlot = 7;
        // Records the title of each message and replies with answer_, which a test can change
        // before a press. An empty shown_ therefore proves that a press raised no message.
        Hooks.ProgramMessage = [this](int16_t) {
            shown_ << MsgLines[2];
            return answer_;
        };
    }
    // Reads page 1 whatever PageIndex says, so a punch made on another project's page does not
    // show up here.
    QString Slot(int s) const { return TheOpenCard.CurCard[1].PunchText[s].Trimmed(); }
    // Takes the index by value because PunchButtonPress may rewrite it; a test that needs the
    // rewritten index calls that function directly.
    void Press(int16_t index) { PunchButtonPress(TheOpenCard, index, RibbonScreen{}); }

    QStringList shown_;
    int16_t answer_ = kMsgYes;
};

TEST_F(PunchPressTest, InThenOutWritesStatusAndActivity) {
    Press(kPunchIn);
    EXPECT_EQ(Slot(0), "09:00 am");
    EXPECT_EQ(NoticeText[6], "IN");
    EXPECT_EQ(NoticeText[7], "General");
    EXPECT_TRUE(NotifyLines[1].Trimmed().endsWith("~  IN   General"))
        << NotifyLines[1].Trimmed().toStdString();
    EXPECT_TRUE(NotifyLines[1].Trimmed().startsWith("Lovelace , Ada B 1001   12/14 "));
    Press(kPunchOut);
    // The clock does not move between the presses, so both slots show the same time, and only the
    // slot number and the IN or OUT texts tell the two punches apart.
    EXPECT_EQ(Slot(1), "09:00 am");
    EXPECT_EQ(NoticeText[6], "OUT");
    EXPECT_TRUE(NotifyLines[2].Trimmed().endsWith("~  OUT   General"));
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join("|").toStdString();
}

TEST_F(PunchPressTest, BreakMenuChoosesTheDirectionAndDismissingPunchesNothing) {
    // The hook captures this by reference, so assigning it changes the next reply. While it is
    // empty the menu counts as dismissed, and the press must leave both the slot and the status
    // alone.
    std::optional<QString> menuAnswer;
    Hooks.Menus.Pop = [&](const QString& menu, std::optional<QPoint>) {
        EXPECT_EQ(menu, "menu_breaks");
        return menuAnswer;
    };
    Press(kPunchIn);
    Press(kPunchBreak);
    EXPECT_EQ(Slot(1), "");
    EXPECT_EQ(NoticeText[6], "IN");
    menuAnswer = "mitem_startbreak";
    // A break press is turned into an ordinary direction: starting a break becomes an Out and
    // ending it an In. The "b" at the front of the slot text is what still marks the punch as a
    // break.
    int16_t index = kPunchBreak;
    PunchButtonPress(TheOpenCard, index, RibbonScreen{});
    EXPECT_EQ(index, kPunchOut);
    EXPECT_TRUE(Slot(1).startsWith("b")) << Slot(1).toStdString();
    EXPECT_EQ(NoticeText[6], "OUT");
    EXPECT_TRUE(NotifyLines[2].Trimmed().contains("~  ON BREAK   "));
    menuAnswer = "mitem_endbreak";
    Press(kPunchBreak);
    EXPECT_TRUE(Slot(2).startsWith("b"));
    EXPECT_EQ(NoticeText[6], "IN");
    EXPECT_TRUE(NotifyLines[3].Trimmed().contains("~  OFF BREAK   "));
    // The break mark must not outlast its press, or it could reach the next ordinary punch.
    EXPECT_EQ(TheOpenCard.BreakPunch, 0);
}

TEST_F(PunchPressTest, RefusalsLeaveCardAndStatusAsTheyWere) {
    Press(kPunchIn);
    NoticeText[6] = "IN";

    TheOpenCard.PageIndex = 12;  // all projects
    Press(kPunchOut);
    // takeLast removes the title it returns, so each later check sees the message of its own
    // press.
    EXPECT_EQ(shown_.takeLast(), "Function Not Available");
    TheOpenCard.PageIndex = 1;

    answer_ = 0;  // "No" to the out-of-order warning
    Press(kPunchIn);
    EXPECT_EQ(shown_.takeLast(), "IN ERROR");
    EXPECT_EQ(Slot(2), "");

    Emp[7].OptionFlag = "9";
    // The window becomes 1000 to 1700 while the clock stands at 09:00, so the press falls outside
    // it.
    Emp[7].ClockFrom = -1000;
    Emp[7].ClockTo = -1700;
    Press(kPunchOut);
    EXPECT_EQ(shown_.takeLast(), "Access Not Allowed");
    EXPECT_EQ(Slot(1), "");
    EXPECT_EQ(NoticeText[6], "IN");
    EXPECT_TRUE(IsEmptyField(NotifyLines[2]));
}

TEST_F(PunchPressTest, ACardClosedWhileAQuestionOrMenuWasOpenTakesNoPunch) {
    // The inactivity close (or anything else) saves and closes the card while the employee
    // looks at the question; the answer then writes nothing.
    TheOpenCard.CardLockNo = 5;
    Press(kPunchIn);
    ASSERT_EQ(Slot(0), "09:00 am");
    // Answers Yes but clears CardLockNo first, so the press has to look at the card again once the
    // question returns instead of relying on what it knew before asking.
    Hooks.ProgramMessage = [this](int16_t) {
        shown_ << MsgLines[2];
        TheOpenCard.CardLockNo = 0;
        return kMsgYes;
    };
    Press(kPunchIn);  // a second In: the out-of-order warning
    EXPECT_EQ(shown_.takeLast(), "IN ERROR");
    EXPECT_EQ(Slot(2), "");
    EXPECT_EQ(NoticeText[6], "IN");
    EXPECT_TRUE(IsEmptyField(NotifyLines[2]));

    // The hook above left this at 0, so it is set again before the menu path gets the same check.
    TheOpenCard.CardLockNo = 5;
    Hooks.Menus.Pop = [](const QString&, std::optional<QPoint>) -> std::optional<QString> {
        TheOpenCard.CardLockNo = 0;
        return QString("mitem_startbreak");
    };
    Press(kPunchBreak);
    EXPECT_EQ(Slot(1), "");
    TheOpenCard.CardLockNo = 0;
}

TEST_F(PunchPressTest, NoFreeSlotIsSaidAndEveryPunchKeepsItsActivityLine) {
    answer_ = kMsgYes;
    // Alternating In and Out fills row 0 in order: 0 to 3, 28 to 31, then 56 to 59. The twelfth
    // punch lands in 59, and the next In finds no slot.
    for (int k = 0; k < 12; ++k) {
        Press(k % 2 == 0 ? kPunchIn : kPunchOut);
    }
    EXPECT_EQ(Slot(59), "09:00 am");
    Press(kPunchIn);
    EXPECT_EQ(shown_.takeLast(), "No Time Slot");
    for (int k = 1; k <= 12; ++k) {
        EXPECT_FALSE(IsEmptyField(NotifyLines[k]));
    }
    // A thirteenth punch on another project still keeps its line.
    TheOpenCard.CurCard =
        CardBuilder(Emp[7], QDate(2026, 12, 14)).Projects({"General", "Shop"}).Build();
    TheOpenCard.PageIndex = 2;
    Press(kPunchIn);
    // NotifyLines is full after twelve punches, so this one goes to the overflow list. It is the
    // only entry there because the refused In left no line.
    ASSERT_EQ(NotifyMoreLines.size(), 1);
    EXPECT_TRUE(NotifyMoreLines[0].endsWith("~  IN   Shop"));
}

TEST_F(PunchPressTest, CarryOverQuestionAsksWithItsOwnTextAndCancelTakesNoPunch) {
    // Today is the card's second day and yesterday ended with an Out: an In at the start of
    // today asks whether it belongs to yesterday's shift.
    TheOpenCard.CurCard = CardBuilder(Emp[7], QDate(2026, 12, 13))
                              .Punch(1, 0, "08:00 am", QDate(2026, 12, 13))
                              .Punch(1, 1, "05:00 pm", QDate(2026, 12, 13))
                              .Build();
    QString body;
    // Keeps the body as well as the title, since the carry-over question has a text of its own to
    // compare.
    Hooks.ProgramMessage = [&](int16_t) {
        shown_ << MsgLines[2];
        body = MsgLines[1];
        return kMsgCancel;
    };
    Press(kPunchIn);
    ASSERT_EQ(shown_.takeLast(), "Carry Time Over To Yesterday");
    EXPECT_TRUE(body.startsWith(GetCarryOverText() + "\n\n\nFYI : You can toggle"))
        << body.toStdString();
    // Today is row 1, so its first In would be slot 4. Cancel must leave that blank and also clear
    // the carry-over mark, so that the next punch starts afresh.
    EXPECT_EQ(Slot(4), "");
    EXPECT_EQ(TheOpenCard.CarryOverPunch, 0);
}

}  // namespace
}  // namespace pw::test
