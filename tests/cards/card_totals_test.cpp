#include "cards/card_totals.h"
#include "core/date_text.h"
#include "core/state_cards.h"
#include "core/state_paths.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDate>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pw::test {
namespace {

// A card of Monday 2026-12-14 to Sunday 2026-12-20 (unless a test asks for fewer days) with
// one project page and the rule "8/40", totalled as the card display does, in hours and minutes
// with ":" between them.
class CardTotalsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        settings_.hoursStyle = 0;
        settings_.hourSeparator = ":";
        NewCard(7);
    }

    void NewCard(int days, const QStringList& projects = {QStringLiteral("General")}) {
        CardBuilder b(EmployeeBuilder().Build(), kMonday, days);
        b.Projects(projects);
        card_ = b.Build();
    }

    void Rule(const QString& rule) { card_[1].OtAfterA = rule; }

    // Punch n (0 to 11) of card day `day` on `page`, made on the day's date plus `dateShift`.
    void Punch(int day, int n, const QString& text, int dateShift = 0, int page = 1) {
        PunchOn(card_, page, day, n, text, kMonday.addDays(day + dateShift));
    }

    static void PunchOn(CardSet& set, int page, int day, int n, const QString& text,
                        const QDate& date) {
        CardPage& p = set[static_cast<std::size_t>(page)];
        const auto slot = static_cast<std::size_t>(PunchSlot(n / 4, day, n % 4));
        p.PunchText[slot] = text;
        p.PunchDate[slot] = FormatDate(date, DateFmtMedium);
    }

    // A plain IN/OUT pair as punches n and n + 1 of the day.
    void Shift(int day, const QString& in, const QString& out, int n = 0) {
        Punch(day, n, in);
        Punch(day, n + 1, out);
    }

    // Totals `page` with every day's shift adjustment still to apply, as a run over the card
    // starts.
    void Run(int page = 1, bool allProjects = false) {
        settings_.dayFlags.fill(static_cast<int16_t>(card_[1].ShiftAdjustMinutes));
        settings_.allProjects = allProjects;
        RunOn(page);
    }

    // Totals `page` with the shift adjustment the run before left, as the total of all
    // projects goes from one page to the next.
    void RunNextPage(int page) {
        settings_.dayFlags = r_.dayFlagsLeft;
        RunOn(page);
    }

    void RunOn(int page) {
        settings_.page = page;
        r_ = CalcCardTotals(card_, settings_);
    }

    int Reg(int d) const {
        return static_cast<int>(60 * r_.DayReg[1][static_cast<std::size_t>(d)] +
                                r_.DayReg[2][static_cast<std::size_t>(d)]);
    }
    int OT(int d) const {
        return static_cast<int>(60 * r_.DayOT[1][static_cast<std::size_t>(d)] +
                                r_.DayOT[2][static_cast<std::size_t>(d)]);
    }

    const QDate kMonday{2026, 12, 14};
    CardSet card_{};
    TotalsSettings settings_;
    TotalsResult r_;
};

TEST_F(CardTotalsTest, DayIsSplitAtTheDailyThresholdAndCaptioned) {
    Shift(0, "08:00 am", "04:30 pm");  // 510 minutes
    Run();
    EXPECT_EQ(Reg(0), 480);
    EXPECT_EQ(OT(0), 30);
    EXPECT_EQ(r_.DayReg[1][0], 8);
    EXPECT_EQ(r_.DayReg[2][0], 0);
    EXPECT_EQ(r_.RegMinutes, 480);
    EXPECT_EQ(r_.OTMinutes, 30);
    // The day mark (a blank here) leads every day caption.
    EXPECT_EQ(r_.RegHoursCaption[0], " 8:00");
    EXPECT_EQ(r_.OTHoursCaption[0], " 0:30");
    EXPECT_EQ(r_.RegHoursCaption[1], " 0:00");
    EXPECT_EQ(r_.OtherHoursCaption, "0:00");
    EXPECT_EQ(r_.DaySAMark[0], 0);
}

TEST_F(CardTotalsTest, DayReachingTheThresholdIsRegularAndAMinuteMoreIsOvertime) {
    struct Case {
        const char* out;  // after an IN at 8 am
        int regular;
        int overtime;
    };
    for (const Case& c : {Case{"04:00 pm", 480, 0}, Case{"04:01 pm", 480, 1}}) {
        Shift(0, "08:00 am", c.out);
        Run();
        EXPECT_EQ(Reg(0), c.regular) << c.out;
        EXPECT_EQ(OT(0), c.overtime) << c.out;
        EXPECT_EQ(r_.OTMinutes, c.overtime) << c.out;
    }
}

// The captions come from a memo that every run shares, whatever card and settings it has: each
// run must still get its own.
TEST_F(CardTotalsTest, CaptionsFollowEachRunThroughTheSharedMemo) {
    struct Case {
        const char* out;        // Monday's OUT after an IN at 8 am
        const char* separator;  // between hours and minutes
        const char* other;      // Monday's other-hours entry
        const char* regular;
        const char* overtime;
        const char* otherCaption;
    };
    const Case cases[] = {
        {"04:30 pm", ":", "PSL 04:30", " 8:00", " 0:30", "4:30"},
        {"04:30 pm", ":", "PSL 04:30", " 8:00", " 0:30", "4:30"},  // the same again
        {"12:15 pm", ":", "VT 01:00", " 4:15", " 0:00", "1:00"},
        {"12:15 pm", ".", "VT 01:00", " 4.15", " 0.00", "1.00"},
        {"04:30 pm", ":", "PSL 04:30", " 8:00", " 0:30", "4:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.out) + " " + c.separator + " " + c.other);
        Shift(0, "08:00 am", c.out);
        card_[1].PunchText[CardPage::kFirstOtherHoursSlot] = c.other;
        card_[1].PunchDate[CardPage::kFirstOtherHoursSlot] = FormatDate(kMonday, DateFmtMedium);
        settings_.hourSeparator = c.separator;
        Run();
        EXPECT_EQ(r_.RegHoursCaption[0], QLatin1String(c.regular));
        EXPECT_EQ(r_.OTHoursCaption[0], QLatin1String(c.overtime));
        EXPECT_EQ(r_.RegHoursCaption[6], QStringLiteral(" 0") + QLatin1String(c.separator) + "00");
        EXPECT_EQ(r_.OtherHoursCaption, QLatin1String(c.otherCaption));
    }
}

struct PairCase {
    const char* name;
    std::vector<std::pair<int, const char*>> punches;  // (n, text) on Monday
    int outDateShift;                                  // days added to the date of punch 1
    int minutes;
};

class PairingTest : public CardTotalsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairingTest, MondayTotal) {
    for (const auto& [n, text] : GetParam().punches) {
        Punch(0, n, QString::fromLatin1(text), n == 1 ? GetParam().outDateShift : 0);
    }
    Rule("24/0");
    Run();
    EXPECT_EQ(Reg(0) + OT(0), GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairingTest,
    ::testing::Values(
        // 10 pm on Monday to 2 am on Tuesday counts its full length.
        PairCase{"Overnight", {{0, "10:00 pm"}, {1, "02:00 am"}}, 1, 240},
        // A missing OUT pairs 8:00 with the next IN (300) and the 5 pm OUT opens nothing.
        PairCase{"MissingOut", {{0, "08:00 am"}, {2, "01:00 pm"}, {3, "05:00 pm"}}, 0, 300},
        // OUT before IN adds nothing and uses both slots; the next pair counts 60.
        PairCase{"OutBeforeIn",
                 {{0, "05:00 pm"}, {1, "08:00 am"}, {2, "09:00 am"}, {3, "10:00 am"}},
                 0,
                 60},
        // "**" and "ac" are removed before the time is read.
        PairCase{"EditedAndAutoOut", {{0, "**08:00 am"}, {1, "ac04:00 pm"}}, 0, 480},
        // Each marker test runs once in its order: "b*" loses only the "b" and the rest is not
        // a time, so the pair adds nothing, and it never repeats the 240 of the pair before.
        PairCase{"UnreadableTimeAddsNothing",
                 {{0, "08:00 am"}, {1, "12:00 pm"}, {2, "b*01:00 pm"}, {3, "05:00 pm"}},
                 0,
                 240},
        // A pair marked "c" in the card's first day belongs to the card before.
        PairCase{"CarriedPairOfTheCardBefore", {{0, "c12:30 am"}, {1, "c04:30 am"}}, 0, 0},
        // So does one whose IN alone is marked: the card before counts it.
        PairCase{"CarriedInOfTheCardBefore", {{0, "c12:30 am"}, {1, "04:30 am"}}, 0, 0},
        PairCase{"TwentyFourHourTimes", {{0, "07:15"}, {1, "15:45"}}, 0, 510}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTotalsTest, AutomaticClockOutIsNotACarriedPunch) {
    // Monday has an IN without OUT; Tuesday is closed by the automatic clock-out. The "c" of
    // "ac" must not let Monday reach Tuesday's punches (that would make Monday 24 hours).
    Punch(0, 0, "08:00 am");
    Shift(1, "08:00 am", "ac04:00 pm");
    Run();
    EXPECT_EQ(Reg(0) + OT(0), 0);
    EXPECT_EQ(Reg(1), 480);
    EXPECT_EQ(r_.RegMinutes, 480);
}

TEST_F(CardTotalsTest, CarriedPairInTheNextDayCountsForTheDayBefore) {
    // Tuesday's first pair belongs to Monday's shift; Tuesday's own pair follows it.
    Shift(0, "06:00 pm", "11:00 pm");  // 300
    Punch(1, 0, "c12:30 am");
    Punch(1, 1, "c02:30 am");  // 120 for Monday
    Shift(1, "01:00 pm", "03:00 pm", 2);
    Run();
    EXPECT_EQ(Reg(0), 420);
    EXPECT_EQ(Reg(1), 120);
    EXPECT_EQ(r_.DayCarryMark[0], " ");
}

// Monday 6 pm to 11 pm (300 minutes), and Tuesday's first punches carried over to Monday's
// shift in the shapes cards hold: from the clock, from older cards whose OUT was not carried,
// from the card editor. Every pair counts on one day: a pair whose IN was carried counts for
// Monday, whatever its OUT says, and Tuesday starts after it.
struct CarriedShape {
    const char* name;
    std::vector<const char*> tuesday;  // Tuesday's punches 0, 1, ... ("" a blank slot)
    int monday;                        // minutes of each day, breaks paid up to 15 minutes
    int tuesdayMinutes;
};

class CarriedShapeTest : public CardTotalsTest,
                         public ::testing::WithParamInterface<CarriedShape> {};

TEST_P(CarriedShapeTest, EveryPairCountsOnTheDayItsInBelongsTo) {
    Rule("24/0");
    card_[1].PaidBreakMinutes[0] = "3";
    Shift(0, "06:00 pm", "11:00 pm");
    int n = 0;
    for (const char* text : GetParam().tuesday) {
        if (*text != '\0') {
            Punch(1, n, QString::fromLatin1(text));
        }
        ++n;  // an empty text leaves its slot blank
    }
    Run();
    EXPECT_EQ(Reg(0) + OT(0), GetParam().monday);
    EXPECT_EQ(Reg(1) + OT(1), GetParam().tuesdayMinutes);
    EXPECT_EQ(r_.RegMinutes + r_.OTMinutes, GetParam().monday + GetParam().tuesdayMinutes);
    EXPECT_EQ(r_.DayCarryMark[0], " ");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarriedShapeTest,
    ::testing::Values(
        CarriedShape{"BothCarried", {"c12:30 am", "c02:30 am"}, 420, 0},
        CarriedShape{"OnlyTheInCarried", {"c12:30 am", "02:30 am"}, 420, 0},
        CarriedShape{"EditedByManagement", {"*c12:30 am", "*02:30 am"}, 420, 0},
        CarriedShape{"EditedByTheEmployee", {"**c12:30 am", "**02:30 am"}, 420, 0},
        CarriedShape{"ClosedByTheAutomaticClockOut", {"c12:30 am", "ac02:30 am"}, 420, 0},
        // Tuesday's own shift after the carried pair stays Tuesday's.
        CarriedShape{
            "TuesdaysOwnShiftFollows", {"c12:30 am", "02:30 am", "01:00 pm", "03:00 pm"}, 420, 120},
        // An IN carried over but not yet closed adds nothing, and takes nothing of Tuesday's.
        CarriedShape{"NotClosedYet", {"c12:30 am", "", "01:00 pm", "03:00 pm"}, 300, 120},
        // A break whose start was carried (with the IN before it) and whose end began a new
        // shift: the 15 minutes of the break are paid on Monday with the 30 worked before it;
        // the new shift from 1:15 is Tuesday's.
        CarriedShape{"BreakStartCarriedEndNot",
                     {"c12:30 am", "cb01:00 am", "b01:15 am", "02:30 am"},
                     300 + 30 + 15,
                     75},
        // Carried all through: Monday has it all, the break paid.
        CarriedShape{"BreakCarriedThrough",
                     {"c12:30 am", "cb01:00 am", "cb01:15 am", "c02:30 am"},
                     300 + 30 + 15 + 75,
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

class NextCardTest : public CardTotalsTest {
protected:
    void SetUp() override {
        CardTotalsTest::SetUp();
        CardBuilder b(EmployeeBuilder().Build(), kMonday.addDays(7), 7);
        b.Projects({QStringLiteral("Other"), QStringLiteral("  general ")});
        next_ = b.Build();
        settings_.nextCard = &next_;
        // Sunday 10 pm to Monday 2:30 am of the next card, the OUT carried to Sunday.
        Punch(6, 0, "10:00 pm");
        PunchOn(next_, 2, 0, 1, "c02:30 am", kMonday.addDays(7));
    }

    CardSet next_{};
};

TEST_F(NextCardTest, PunchCarriedIntoTheNextCardCountsForTheLastDay) {
    Run();
    EXPECT_EQ(r_.LinkPageFound, 2);  // project names match whatever their case and blanks
    EXPECT_EQ(Reg(6), 270);
    EXPECT_EQ(r_.DayCarryMark[6], "+");
    EXPECT_EQ(r_.RegHoursCaption[6], "+4:30");
    EXPECT_EQ(r_.OTHoursCaption[6], "+0:00");
}

TEST_F(NextCardTest, PairWhoseInAloneWasCarriedIntoTheNextCardCountsForTheLastDay) {
    // Sunday 6 pm to 11 pm, then 12:30 am to 2:30 am on the next card's Monday, its IN carried
    // over to Sunday and its OUT not.
    Shift(6, "06:00 pm", "11:00 pm");
    PunchOn(next_, 2, 0, 0, "c12:30 am", kMonday.addDays(7));
    PunchOn(next_, 2, 0, 1, "02:30 am", kMonday.addDays(7));
    Rule("24/0");
    Run();
    EXPECT_EQ(Reg(6), 420);
    EXPECT_EQ(r_.DayCarryMark[6], "+");
}

// Sunday 10 pm to Monday 2:30 am, the OUT on the next card's Monday answered No to the carry
// question: it closes Sunday's shift all the same, and the next card, totalled on its own,
// counts nothing for it. Every minute counts once, on Sunday.
TEST_F(NextCardTest, AnOutNotCarriedThatBeginsTheNextCardClosesTheLastDaysShift) {
    PunchOn(next_, 2, 0, 1, "02:30 am", kMonday.addDays(7));
    Run();
    EXPECT_EQ(Reg(6), 270);
    EXPECT_EQ(r_.RegMinutes + r_.OTMinutes, 270);
    EXPECT_EQ(r_.DayCarryMark[6], "+");
    ASSERT_TRUE(r_.LastOutDate.has_value());
    EXPECT_EQ(r_.LastOutDate->Trimmed(), FormatDate(kMonday.addDays(7), DateFmtMedium));

    TotalsSettings alone;
    alone.page = 2;
    const TotalsResult next = CalcCardTotals(next_, alone);
    EXPECT_EQ(next.RegMinutes + next.OTMinutes, 0);
}

// An IN whose OUT is missing and, on the next day, an OUT whose IN is missing, more than a day
// apart: no shift across midnight, and no day counts the hours between them.
TEST_F(CardTotalsTest, AnInAndAnOutADayApartAreNoShiftAcrossMidnight) {
    struct Case {
        const char* out;
        int monday;
    };
    for (const Case c : {Case{"05:00 pm", 0}, Case{"07:59 am", 1439}}) {
        NewCard(7);
        Rule("24/0");
        Punch(0, 0, "08:00 am");
        Punch(1, 1, QString::fromLatin1(c.out));
        Run();
        EXPECT_EQ(Reg(0) + OT(0), c.monday) << c.out;
        EXPECT_EQ(Reg(1) + OT(1), 0) << c.out;
        EXPECT_EQ(r_.RegMinutes + r_.OTMinutes, c.monday) << c.out;
    }
}

TEST_F(NextCardTest, WithoutALinkedPageTheLastDayStaysOnItsOwn) {
    next_[2].ProjectName = "Elsewhere";
    Run();
    EXPECT_EQ(r_.LinkPageFound, 0);
    EXPECT_EQ(Reg(6), 0);
    EXPECT_EQ(r_.DayCarryMark[6], " ");

    settings_.nextCard = nullptr;
    Run();
    EXPECT_FALSE(r_.LinkPageFound.has_value());  // no next card: none looked for
    EXPECT_EQ(Reg(6), 0);
}

TEST_F(CardTotalsTest, OneDayCardComputesItsOnlyDayAsTheLastDay) {
    NewCard(1);
    Shift(0, "08:00 am", "b12:00 pm");
    Shift(0, "b12:10 pm", "05:00 pm", 2);  // 240 + 290 worked, a 10-minute break
    card_[1].PaidBreakMinutes[0] = "2";
    Run();
    EXPECT_EQ(Reg(0), 480);
    EXPECT_EQ(OT(0), 60);  // 530 + 10 paid
}

struct BreakCase {
    const char* name;
    const char* allowance;  // units of 5 minutes
    std::vector<const char*> punches;
    int regular;
    int overtime;
};

class BreakTest : public CardTotalsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakTest, PaidBreaksJoinTheDay) {
    card_[1].PaidBreakMinutes[0] = GetParam().allowance;
    int n = 0;
    for (const char* text : GetParam().punches) {
        Punch(0, n++, QString::fromLatin1(text));
    }
    Run();
    EXPECT_EQ(Reg(0), GetParam().regular);
    EXPECT_EQ(OT(0), GetParam().overtime);
}

// Worked minutes from the IN/OUT pairs plus each break up to the allowance, split at 8 hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakTest,
    ::testing::Values(
        // 120 + 350 worked, a 10-minute break under a 15-minute allowance: 480.
        BreakCase{"ShortBreakPaidInFull",
                  "3",
                  {"08:00 am", "b10:00 am", "b10:10 am", "04:00 pm"},
                  480,
                  0},
        // 120 + 340 worked, a 20-minute break pays 15: 475.
        BreakCase{"LongBreakPaidUpToAllowance",
                  "3",
                  {"08:00 am", "b10:00 am", "b10:20 am", "04:00 pm"},
                  475,
                  0},
        // 120 + 220 + 100 worked, two 20-minute breaks pay 30: 470.
        BreakCase{"TwoBreaks",
                  "3",
                  {"08:00 am", "b10:00 am", "b10:20 am", "b02:00 pm", "b02:20 pm", "04:00 pm"},
                  470,
                  0},
        BreakCase{"UnpaidBreaks",
                  "0",
                  {"08:00 am", "b10:00 am", "b10:20 am", "b02:00 pm", "b02:20 pm", "04:00 pm"},
                  440,
                  0},
        // 7:50 worked and 15 paid make 8:05: five minutes over the daily threshold.
        BreakCase{"PaidBreakCrossesTheThreshold",
                  "3",
                  {"08:00 am", "b12:00 pm", "b12:20 pm", "04:10 pm"},
                  480,
                  5},
        // A break end before its start pays nothing; the pairs themselves give 120 + 10.
        BreakCase{
            "BreakEndBeforeStart", "3", {"08:00 am", "b10:00 am", "b09:50 am", "10:00 am"}, 130, 0},
        // Break punches carried to the day before, lying in the day's own slots, pay nothing
        // here; the IN/OUT pairs are carried too and count nothing either.
        BreakCase{"CarriedBreakOfTheCardBefore",
                  "3",
                  {"08:00 am", "cb01:00 am", "cb01:10 am", "04:00 pm"},
                  0,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTotalsTest, BreakRunningIntoTheNextDaysSlotsCountsForTheDayItStarted) {
    card_[1].PaidBreakMinutes[0] = "3";
    Rule("12/60");
    // Monday 4 pm to Tuesday 1 am with a break from 11:50 pm back at 12:05 am, the return
    // carried to Monday and lying in Tuesday's first slots.
    Punch(0, 0, "04:00 pm");
    Punch(0, 1, "b11:50 pm");
    Punch(1, 0, "cb12:05 am");
    Punch(1, 1, "c01:00 am");
    Run();
    // Day pass: 4 pm-11:50 pm = 470, 12:05-1:00 = 55; break pass: 15 paid.
    EXPECT_EQ(Reg(0), 540);
    EXPECT_EQ(Reg(1) + OT(1), 0);
}

struct RuleCase {
    const char* rule;
    double daily;
    int weekly;
};

class RuleTest : public CardTotalsTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, RuleTextGivesTheThresholds) {
    Rule(QString::fromLatin1(GetParam().rule));
    Run();
    EXPECT_DOUBLE_EQ(r_.DailyOTLimit, GetParam().daily);
    EXPECT_EQ(r_.WeeklyOTLimit, GetParam().weekly);
}

// A daily threshold below one hour ("0", or no number before the "/") is the 8 hours of a card
// without one.
INSTANTIATE_TEST_SUITE_P(Cases, RuleTest,
                         ::testing::Values(RuleCase{"8/40", 8, 40}, RuleCase{"8/40.5", 8, 40},
                                           RuleCase{"8/41.5", 8, 42}, RuleCase{"7.5/40", 7.5, 40},
                                           RuleCase{"10", 8, 0}, RuleCase{"40/0", 40, 0},
                                           RuleCase{"0/40", 8, 40}, RuleCase{" 1 0/ 4 5", 10, 45},
                                           RuleCase{"x/y", 8, 0}, RuleCase{"", 8, 0}),
                         [](const auto& info) { return "Rule" + std::to_string(info.index); });

TEST_F(CardTotalsTest, RulesSplitTheDays) {
    struct Case {
        const char* rule;
        int regular;
        int overtime;
    };
    // One day of 9 hours under each rule.
    for (const Case& c : {Case{"7.5/40", 450, 90}, Case{"10", 480, 60}, Case{"0/40", 480, 60},
                          Case{"10/40", 540, 0}}) {
        NewCard(7);
        Rule(c.rule);
        Shift(0, "08:00 am", "05:00 pm");
        Run();
        EXPECT_EQ(Reg(0), c.regular) << c.rule;
        EXPECT_EQ(OT(0), c.overtime) << c.rule;
    }
}

TEST_F(CardTotalsTest, WeeklyLimitMovesTheMinutesBeyondItIntoOvertime) {
    Rule("12/40");
    for (int d = 0; d < 4; ++d) {
        Shift(d, "07:00 am", "06:00 pm");  // 660 each
    }
    Run();
    // Mon-Wed 1980; Thursday reaches the limit: 420 regular, 240 overtime.
    EXPECT_EQ(Reg(2), 660);
    EXPECT_EQ(Reg(3), 420);
    EXPECT_EQ(OT(3), 240);
    EXPECT_EQ(r_.RegMinutes, 2400);
    EXPECT_EQ(r_.OTMinutes, 240);
}

TEST_F(CardTotalsTest, WeeklyLimitIsReachedExactlyThenPassedByOneMinute) {
    Rule("10/40");
    for (int d = 0; d < 4; ++d) {
        Shift(d, "08:00 am", "06:00 pm");  // 600 each: 2400 in all
    }
    Run();
    EXPECT_EQ(r_.RegMinutes, 2400);
    EXPECT_EQ(r_.OTMinutes, 0);

    Shift(4, "08:00 am", "08:01 am");
    Run();
    EXPECT_EQ(Reg(4), 0);
    EXPECT_EQ(OT(4), 1);
    EXPECT_EQ(r_.RegMinutes, 2400);
    EXPECT_EQ(r_.OTMinutes, 1);
}

TEST_F(CardTotalsTest, DailyOvertimeBeforeTheLimitDayDoesNotCountToTheWeek) {
    Shift(0, "08:00 am", "06:00 pm");  // 480 + 120 daily overtime
    for (int d = 1; d <= 4; ++d) {
        Shift(d, "08:00 am", "04:00 pm");
    }
    Shift(5, "08:00 am", "10:00 am");
    Run();
    // Regular time reaches 40 hours on Friday; Saturday is all overtime and Monday keeps its
    // daily split.
    EXPECT_EQ(Reg(0), 480);
    EXPECT_EQ(OT(0), 120);
    EXPECT_EQ(Reg(5), 0);
    EXPECT_EQ(OT(5), 120);
    EXPECT_EQ(r_.RegMinutes, 2400);
    EXPECT_EQ(r_.OTMinutes, 240);
}

TEST_F(CardTotalsTest, DailyThresholdOfFortyActsWeekly) {
    Rule("40/0");
    for (int d = 0; d < 5; ++d) {
        Shift(d, "08:00 am", "05:00 pm");  // 540 each
    }
    Run();
    // Mon-Thu 2160; Friday gets 240 regular and 300 overtime.
    EXPECT_EQ(Reg(3), 540);
    EXPECT_EQ(Reg(4), 240);
    EXPECT_EQ(OT(4), 300);
    EXPECT_EQ(r_.RegMinutes, 2400);
    EXPECT_EQ(r_.OTMinutes, 300);
}

// Where a daily threshold of 40 hours or more acts as the weekly one, the days past the limit
// keep their overtime whatever rises afterwards: a paid break on an earlier day, a later day
// split again, a single day longer than the threshold.
TEST_F(CardTotalsTest, DailyThresholdActingWeeklyKeepsEveryMinute) {
    struct Case {
        const char* name;
        std::vector<const char*> rules;
        std::function<void()> punches;
        int regular;
        int overtime;
    };
    const auto weekOfNines = [this] {
        for (int d = 0; d < 5; ++d) {
            Shift(d, "08:00 am", "05:00 pm");  // 540 each
        }
        Shift(5, "08:00 am", "12:00 pm");  // 240
    };
    const auto tenHourDays = [this] {
        card_[1].PaidBreakMinutes[0] = "3";
        // Monday 600 worked and a 15-minute break paid; Tuesday to Friday 600 each.
        Punch(0, 0, "08:00 am");
        Punch(0, 1, "b12:00 pm");
        Punch(0, 2, "b12:15 pm");
        Punch(0, 3, "06:15 pm");
        for (int d = 1; d < 5; ++d) {
            Shift(d, "08:00 am", "06:00 pm");
        }
    };
    const auto longDay = [this] {
        Shift(0, "08:00 am", "04:00 pm");  // 480
        // Tuesday 8 am to Thursday 8 am: 2880 minutes on one day.
        Punch(1, 0, "08:00 am");
        Punch(1, 1, "08:00 am", 2);
    };
    const Case cases[] = {
        {"five days of nine hours and a Saturday morning", {"40/0", "40/"}, weekOfNines, 2400, 540},
        {"the same at 45 hours", {"45/0"}, weekOfNines, 2700, 240},
        {"five ten-hour days, a paid break on Monday", {"40/0", "40/"}, tenHourDays, 2400, 615},
        {"the same at 45 hours", {"45/0"}, tenHourDays, 2700, 315},
        {"a day of 48 hours after a day of eight", {"40/0", "40/"}, longDay, 2400, 960},
    };
    for (const Case& c : cases) {
        for (const char* rule : c.rules) {
            SCOPED_TRACE(std::string(c.name) + " under " + rule);
            NewCard(7);
            c.punches();
            Rule(QString::fromLatin1(rule));
            Run();
            EXPECT_EQ(r_.RegMinutes, c.regular);
            EXPECT_EQ(r_.OTMinutes, c.overtime);
            int days = 0;
            for (int d = 0; d <= 6; ++d) {
                days += Reg(d) + OT(d);
            }
            EXPECT_EQ(days, c.regular + c.overtime);
        }
    }
}

// A break begun in the last OUT slot of a day (its end and the OUT carried into the next day's
// slots) is paid as it is one pair earlier in the row; so is one whose end lies on the next
// card.
TEST_F(CardTotalsTest, BreakBegunInTheDaysLastOutSlotIsPaid) {
    struct Case {
        int pairsBefore;  // short pairs ahead of the shift in the day's row
        int day;          // 6: the end lies on the next card's first day
        int total;        // the day's minutes: pairs worked, shift worked, 15 paid
    };
    for (const Case& c : {Case{4, 0, 40 + 980 + 15}, Case{5, 0, 50 + 980 + 15},
                          Case{4, 6, 40 + 980 + 15}, Case{5, 6, 50 + 980 + 15}}) {
        SCOPED_TRACE(std::to_string(c.pairsBefore) + " pairs before, day " + std::to_string(c.day));
        NewCard(7);
        Rule("24/0");
        card_[1].PaidBreakMinutes[0] = "3";
        CardSet next = CardBuilder(EmployeeBuilder().Build(), kMonday.addDays(7), 7).Build();
        settings_.nextCard = &next;
        int n = 0;
        for (int k = 0; k < c.pairsBefore; ++k, n += 2) {
            Shift(c.day, QStringLiteral("0%1:00 am").arg(k + 1),
                  QStringLiteral("0%1:10 am").arg(k + 1), n);
        }
        // In 1 pm, a break from 11:30 pm to 12:10 am, Out 6 am: 630 + 350 worked.
        Punch(c.day, n, "01:00 pm");
        Punch(c.day, n + 1, "b11:30 pm");
        if (c.day < 6) {
            Punch(c.day + 1, 0, "cb12:10 am");
            Punch(c.day + 1, 1, "c06:00 am");
        } else {
            PunchOn(next, 1, 0, 0, "cb12:10 am", kMonday.addDays(7));
            PunchOn(next, 1, 0, 1, "c06:00 am", kMonday.addDays(7));
        }
        Run();
        EXPECT_EQ(Reg(c.day) + OT(c.day), c.total);
        EXPECT_EQ(r_.RegMinutes + r_.OTMinutes, c.total);
    }
}

TEST_F(CardTotalsTest, PaidBreaksCarryTheWeekOverItsLimit) {
    card_[1].PaidBreakMinutes[0] = "3";
    for (int d = 0; d < 5; ++d) {
        Shift(d, "08:00 am", "04:00 pm");  // 480 each: exactly 40 hours
    }
    Punch(4, 2, "b04:00 pm");
    Punch(4, 3, "b04:10 pm");  // a break with nothing after it still pays 10 minutes
    Run();
    EXPECT_EQ(Reg(4), 480);
    EXPECT_EQ(OT(4), 10);
    EXPECT_EQ(r_.RegMinutes, 2400);
    EXPECT_EQ(r_.OTMinutes, 10);
}

struct AdjustCase {
    const char* name;
    int32_t minutes, hours, add;  // card's shift adjustment
    const char* out;              // OUT of a shift from 8:00 am
    int total;                    // Monday's minutes after the adjustment
    int16_t mark;
    int16_t flagsLeft;
};

class ShiftAdjustTest : public CardTotalsTest, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(ShiftAdjustTest, AdjustsLongEnoughDays) {
    const AdjustCase& c = GetParam();
    Rule("24/0");
    card_[1].ShiftAdjustMinutes = c.minutes;
    card_[1].ShiftAdjustHours = c.hours;
    card_[1].ShiftAdjustAdd = c.add;
    Shift(0, "08:00 am", QString::fromLatin1(c.out));
    Run();
    EXPECT_EQ(Reg(0), c.total);
    EXPECT_EQ(r_.DaySAMark[0], c.mark);
    EXPECT_EQ(r_.dayFlagsLeft[0], c.flagsLeft);
}

// Threshold 30 x (hours + 1): 480 minutes for hours 15, 30 for hours 0. What is left of the
// adjustment is the adjustment minus the day before it, never below 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftAdjustTest,
    ::testing::Values(AdjustCase{"AddedAtTheThreshold", 30, 15, 9, "04:00 pm", 510, 77, 0},
                      AdjustCase{"SubtractedAtTheThreshold", 30, 15, 0, "04:00 pm", 450, 77, 0},
                      AdjustCase{"OneMinuteShort", 30, 15, 9, "03:59 pm", 479, 0, 30},
                      AdjustCase{"SubtractionLargerThanTheDay", 60, 0, 0, "08:40 am", 0, 77, 20},
                      AdjustCase{"NoAdjustment", 0, 0, 9, "04:00 pm", 480, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTotalsTest, ShiftAdjustmentOfSeveralPagesOnlyInTheTotalOfAllProjects) {
    NewCard(7, {QStringLiteral("General"), QStringLiteral("Shop")});
    Rule("24/0");
    card_[1].ShiftAdjustMinutes = 60;
    card_[1].ShiftAdjustHours = 0;
    card_[1].ShiftAdjustAdd = 0;
    Shift(0, "08:00 am", "08:40 am");  // page 1: 40 minutes
    Punch(0, 0, "09:00 am", 0, 2);     // page 2: 120 minutes
    Punch(0, 1, "11:00 am", 0, 2);

    PageSaved = 12;  // left by an earlier caller: must not decide anything
    Run(2);
    EXPECT_EQ(Reg(0), 120);
    EXPECT_EQ(r_.DaySAMark[0], 0);

    // The total of all projects runs the pages in turn with the same DayFlags: page 1 takes
    // 40 of the 60 minutes, page 2 the remaining 20.
    Run(1, true);
    EXPECT_EQ(Reg(0), 0);
    EXPECT_EQ(r_.dayFlagsLeft[0], 20);
    RunNextPage(2);
    EXPECT_EQ(Reg(0), 100);
    EXPECT_EQ(r_.DaySAMark[0], 77);
    EXPECT_EQ(r_.dayFlagsLeft[0], 0);
}

TEST_F(CardTotalsTest, OtherHoursAreTotalledByCodeFromTheFirstPage) {
    NewCard(7, {QStringLiteral("General"), QStringLiteral("Shop")});
    card_[1].PunchText[96] = "PSL 08:30";
    card_[1].PunchText[97] = "PSL 08.50";
    card_[1].PunchText[98] = "CT 02:00";
    card_[1].PunchText[99] = "PBT 08:00";
    card_[1].PunchText[100] = "VT 01.25";  // 25 hundredths are 15 minutes
    card_[1].PunchText[101] = "SL 00.33";  // 19.8 minutes make 20
    card_[1].PunchText[102] = "PHT 1000";  // no separator: nothing
    card_[1].PunchText[103] = "PT 02:00";  // not dated: nothing
    for (std::size_t s = 96; s <= 102; ++s) {
        card_[1].PunchDate[s] = FormatDate(kMonday.addDays(2), DateFmtMedium);
    }
    Run(2);  // other hours come from page 1 whichever page is computed
    EXPECT_EQ(r_.TotPSL.ToDouble(), 1020);
    EXPECT_EQ(r_.TotPBT.ToDouble(), 480);
    EXPECT_EQ(r_.TotVT.ToDouble(), 75);
    EXPECT_EQ(r_.TotSL.ToDouble(), 20);
    EXPECT_EQ(r_.TotPHT.ToDouble(), 0);
    EXPECT_EQ(r_.TotPT.ToDouble(), 0);
    EXPECT_EQ(r_.TotPCT.ToDouble(), 0);
    EXPECT_EQ(r_.TotPVT.ToDouble(), 0);
    EXPECT_EQ(r_.TotPPT.ToDouble(), 0);
    // 1595 minutes: 26 hours 35 minutes.
    EXPECT_EQ(r_.OtherHoursCaption, "26:35");
}

TEST_F(CardTotalsTest, CaptionsInHundredths) {
    settings_.hoursStyle = 1;
    settings_.hourSeparator = ".";
    Rule("10/40");
    Shift(0, "08:00 am", "04:20 pm");  // 8 hours 20 minutes
    card_[1].PunchText[96] = "PVT 00:20";
    card_[1].PunchDate[96] = FormatDate(kMonday, DateFmtMedium);
    Run();
    // 1000 x 20 / 60 = 333.3 for a day; 100 x 20 / 60 = 33.3 for the other hours.
    EXPECT_EQ(r_.RegHoursCaption[0], " 8.333");
    EXPECT_EQ(r_.OTHoursCaption[0], " 0.000");
    EXPECT_EQ(r_.RegHoursCaption[1], " 0.000");
    EXPECT_EQ(r_.OtherHoursCaption, "0.33");

    Shift(1, "08:00 am", "08:30 am");
    Run();
    EXPECT_EQ(r_.RegHoursCaption[1], " 0.500");
}

TEST_F(CardTotalsTest, FractionalMinutesThatRoundToAnHourShowAsTheHour) {
    // 7.9996 hours a day is 479.976 minutes: an 8-hour day leaves 7 hours and 59.976 regular
    // minutes, which round to 60 minutes (999.6 thousandths) and so show as 8 hours.
    Rule("7.9996/40");
    Shift(0, "08:00 am", "04:00 pm");
    Run();
    EXPECT_EQ(r_.RegHoursCaption[0], " 8:00");
    EXPECT_EQ(r_.OTHoursCaption[0], " 0:00");
    settings_.hoursStyle = 1;
    settings_.hourSeparator = ".";
    Run();
    EXPECT_EQ(r_.RegHoursCaption[0], " 8.000");
}

TEST_F(CardTotalsTest, PayRateAdjustmentFollowsTheWeekdayTheShiftBegins) {
    Rule("12/60");
    card_[1].Pra1Amount = 150;
    card_[1].Pra1DayNames[1] = "Sat";
    card_[1].PaidBreakMinutes[0] = "3";
    // Saturday 10 pm to Sunday 6:00 am (OUT dated Sunday), with a 20-minute break: 460 worked
    // and 15 paid. Sunday daytime 8 hours, Monday 8 hours.
    Punch(5, 0, "10:00 pm");
    Punch(5, 1, "b01:00 am", 1);
    Punch(5, 2, "b01:20 am", 1);
    Punch(5, 3, "06:00 am", 1);
    Shift(6, "08:00 am", "04:00 pm");
    Shift(0, "08:00 am", "04:00 pm");
    Run();
    EXPECT_EQ(Reg(5), 475);
    EXPECT_EQ(r_.Pra1Minutes, 475);

    card_[1].Pra1DayNames[2] = "Sun";
    Run();
    EXPECT_EQ(r_.Pra1Minutes, 475 + 480);

    card_[1].Pra1Amount = 0;
    Run();
    EXPECT_EQ(r_.Pra1Minutes, 0);
}

TEST_F(CardTotalsTest, PayRateAdjustmentCountsNoOvertime) {
    Rule("1/40");
    card_[1].Pra1Amount = 150;
    card_[1].Pra1DayNames[1] = "Mon";
    Shift(0, "08:00 am", "04:00 pm");
    Run();
    EXPECT_EQ(OT(0), 420);
    EXPECT_EQ(r_.Pra1Minutes, 60);
}

// The time sheet runs the engine over Tuesday 12/15 to Saturday 12/19, unless a test gives
// other days.
class SheetTotalsTest : public CardTotalsTest {
protected:
    void Sheet(int weeklyHours = 0, int fromDay = 1, int thruDay = 5) {
        settings_.sheet = true;
        settings_.sheetFrom = kMonday.addDays(fromDay).toJulianDay();
        settings_.sheetThru = kMonday.addDays(thruDay).toJulianDay();
        settings_.sheetWeeklyHours = weeklyHours;
        Run();
        settings_.sheet = false;
    }

    static double Sum(const BoundedArray<std::optional<double>, 0, 6>& days) {
        double sum = 0;
        for (const std::optional<double>& day : days) {
            sum += day.value_or(0);
        }
        return sum;
    }
};

TEST_F(SheetTotalsTest, PairsAndBreaksCountByTheDateTheyBegin) {
    card_[1].PaidBreakMinutes[0] = "3";
    Rule("24/0");
    // Monday 10 pm to 11:50 pm, a break to 12:05 am Tuesday, then work to 2 am Tuesday.
    Punch(0, 0, "10:00 pm");
    Punch(0, 1, "b11:50 pm");
    Punch(0, 2, "b12:05 am", 1);
    Punch(0, 3, "02:00 am", 1);
    Run();
    EXPECT_EQ(Reg(0), 110 + 115 + 15);
    // The first pair and the break begin on Monday, before the sheet's first day.
    Sheet();
    EXPECT_EQ(Reg(0), 115);
}

TEST_F(SheetTotalsTest, OtherHoursCountInsideTheRangeBothEndsIncluded) {
    const std::pair<int, const char*> entries[] = {
        {0, "PSL 01:00"}, {1, "PSL 02:00"}, {5, "PSL 04:00"}, {6, "PSL 08:00"}};
    std::size_t slot = 96;
    for (const auto& [day, text] : entries) {
        card_[1].PunchText[slot] = text;
        card_[1].PunchDate[slot] = FormatDate(kMonday.addDays(day), DateFmtMedium);
        ++slot;
    }
    Run();
    EXPECT_EQ(r_.TotPSL.ToDouble(), 900);
    Sheet();
    EXPECT_EQ(r_.TotPSL.ToDouble(), 360);  // Tuesday and Saturday only
}

TEST_F(SheetTotalsTest, WeeklyOverrideAppliesOnlyWhileTheSheetRuns) {
    for (int d = 1; d <= 5; ++d) {
        Shift(d, "08:00 am", "04:00 pm");
    }
    Shift(6, "08:00 am", "12:00 pm");  // 44 hours in the week, Sunday outside the range
    Sheet(45, 0, 6);
    EXPECT_EQ(r_.WeeklyOTLimit, 45);
    EXPECT_EQ(r_.RegMinutes, 2640);
    EXPECT_EQ(r_.OTMinutes, 0);

    settings_.sheetWeeklyHours = 45;
    Run();  // the card display keeps the card's 40 hours
    EXPECT_EQ(r_.WeeklyOTLimit, 40);
    EXPECT_EQ(r_.OTMinutes, 240);

    Sheet(19, 0, 6);  // below 20 the card's hours hold
    EXPECT_EQ(r_.OTMinutes, 240);
}

TEST_F(SheetTotalsTest, MilesAndTipsOfTheDaysInTheRange) {
    CardPage& p = card_[1];
    p.MileageRate = "0.655";
    const auto tag = [&](int day) { return FormatDate(kMonday.addDays(day), DateFmtLong); };
    p.Miles[0] = "50";  // Monday: outside the range
    p.MilesTag[0] = tag(0);
    p.Miles[1] = "12";
    p.MilesTag[1] = tag(1);
    p.Miles[2] = "7";
    p.MilesTag[2] = tag(2);
    p.Miles[3] = "ab";  // not a number: nothing
    p.MilesTag[3] = tag(3);
    p.Miles[4] = "nan";  // "nan" and "inf" are not numbers of miles either
    p.MilesTag[4] = tag(4);
    p.Miles[5] = "inf";
    p.MilesTag[5] = tag(5);
    p.Tips[2] = "*5.50";  // tips of day 1 (Monday) are element 1: day 2 is Tuesday
    p.TipsTag[2] = tag(1);
    p.Tips[3] = "**2.25";
    p.TipsTag[3] = tag(2);
    p.Tips[1] = "9.00";
    p.TipsTag[1] = tag(0);
    Sheet();
    EXPECT_DOUBLE_EQ(Sum(r_.sheetMiles), 19);
    EXPECT_EQ(r_.sheetMileageRate, QStringLiteral("0.655"));
    EXPECT_DOUBLE_EQ(Sum(r_.sheetTips), 7.75);

    Run();  // the card display gathers nothing
    EXPECT_DOUBLE_EQ(Sum(r_.sheetMiles), 0);
    EXPECT_DOUBLE_EQ(Sum(r_.sheetTips), 0);
    EXPECT_FALSE(r_.sheetMileageRate.has_value());
}

}  // namespace
}  // namespace pw::test
