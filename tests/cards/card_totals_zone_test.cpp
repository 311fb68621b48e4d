// A pair of punches counts the time elapsed between its two date-times under the computer's
// zone rules: across a change to or from daylight saving time it counts what was worked, not
// the difference of the clock faces; nights without a change count as they always did.
#include "cards/card_face.h"
#include "cards/card_totals.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/zone_env.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <string>
#include <vector>

namespace pw::test {
namespace {

struct ZonePunch {
    int day;  // the card day whose row holds the punch
    int n;    // its place in the row, 0 to 11
    const char* text;
    int dated;  // days after the row's own date that the punch is dated
};

struct ZoneCase {
    const char* name;
    QDate monday;  // the card's first day
    const char* allowance;
    std::vector<ZonePunch> punches;
    int day;      // the day that counts the time
    int minutes;  // its regular time and overtime together
};

class CardTotalsZoneTest : public PunchwellTest {
protected:
    static int DayMinutes(const TotalsResult& r, int day) {
        const auto d = static_cast<std::size_t>(day);
        return static_cast<int>(60 * (r.DayReg[1][d] + r.DayOT[1][d]) + r.DayReg[2][d] +
                                r.DayOT[2][d]);
    }
};

TEST_F(CardTotalsZoneTest, PairsCountTheTimeElapsedAcrossADaylightSavingChange) {
    const ZoneEnv zone("America/New_York");
    // The rules must be there for the cases to mean anything.
    const auto offset = [](int month) {
        return QDateTime(QDate(2026, month, 1), QTime(12, 0)).offsetFromUtc();
    };
    ASSERT_EQ(offset(1), -5 * 3600) << "no rules for America/New_York on this computer";
    ASSERT_EQ(offset(7), -4 * 3600) << "no rules for America/New_York on this computer";

    // In 2026 the clocks go forward at 2 am on Sunday 8 March and back at 2 am on Sunday
    // 1 November.
    const QDate march(2026, 3, 2);
    const QDate october(2026, 10, 26);
    const QDate december(2026, 12, 14);
    const ZoneCase cases[] = {
        {"spring night", march, "0", {{5, 0, "11:19 pm", 0}, {5, 1, "03:41 am", 1}}, 5, 202},
        {"fall night", october, "0", {{5, 0, "11:19 pm", 0}, {5, 1, "03:41 am", 1}}, 5, 322},
        {"night without a change",
         december,
         "0",
         {{5, 0, "11:19 pm", 0}, {5, 1, "03:41 am", 1}},
         5,
         262},
        // The OUT reads earlier than the IN inside the repeated hour: the second 1:10 am.
        {"out in the repeated hour",
         october,
         "0",
         {{6, 0, "01:50 am", 0}, {6, 1, "01:10 am", 0}},
         6,
         20},
        {"both in the first of the repeated hour",
         october,
         "0",
         {{6, 0, "01:10 am", 0}, {6, 1, "01:50 am", 0}},
         6,
         40},
        {"into the repeated hour",
         october,
         "0",
         {{6, 0, "12:30 am", 0}, {6, 1, "01:10 am", 0}},
         6,
         40},
        // 80 and 115 worked; the break from 1:50 am to 3:05 am spans 15 minutes, paid in
        // full, not the 30-minute allowance its clock faces (75 minutes) would give.
        {"break across the spring change",
         march,
         "6",
         {{6, 0, "12:30 am", 0},
          {6, 1, "b01:50 am", 0},
          {6, 2, "b03:05 am", 0},
          {6, 3, "05:00 am", 0}},
         6,
         80 + 115 + 15},
        // The clock went back during the break: 80 minutes before it, 110 after (from the
        // second 1:10 am); the break itself, 20 minutes, is paid in full.
        {"break ending in the repeated hour",
         october,
         "6",
         {{6, 0, "12:30 am", 0},
          {6, 1, "b01:50 am", 0},
          {6, 2, "b01:10 am", 0},
          {6, 3, "03:00 am", 0}},
         6,
         80 + 110 + 20},
        {"back in the repeated hour",
         october,
         "0",
         {{6, 0, "12:30 am", 0},
          {6, 1, "01:50 am", 0},
          {6, 2, "01:10 am", 0},
          {6, 3, "03:00 am", 0}},
         6,
         80 + 110},
        // Once the clock was set back, 1:45 am is the second one too though it reads later
        // than the punch before it: 80, 30 and 75 minutes.
        {"every punch after the second pass",
         october,
         "0",
         {{6, 0, "12:30 am", 0},
          {6, 1, "01:50 am", 0},
          {6, 2, "01:10 am", 0},
          {6, 3, "01:40 am", 0},
          {6, 4, "01:45 am", 0},
          {6, 5, "03:00 am", 0}},
         6,
         80 + 30 + 75},
        // An OUT on the second 1:30 am after an IN at 12:30 am, two hours, as a manager
        // enters it: ended at 1:59 am, and from 1:00 am, which reads earlier, to 1:31 am.
        {"a shift split at the repeated hour",
         october,
         "0",
         {{6, 0, "12:30 am", 0},
          {6, 1, "01:59 am", 0},
          {6, 2, "01:00 am", 0},
          {6, 3, "01:31 am", 0}},
         6,
         120},
        // Saturday 10 pm to 6 am carried into Sunday's row: nine hours.
        {"carried across the fall change",
         october,
         "0",
         {{5, 0, "10:00 pm", 0}, {6, 1, "c06:00 am", 0}},
         5,
         540},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        CardSet card = CardBuilder(EmployeeBuilder().Build(), c.monday, 7).Build();
        card[1].OtAfterA = "24/0";
        card[1].PaidBreakMinutes[0] = c.allowance;
        for (const ZonePunch& p : c.punches) {
            const auto slot = static_cast<std::size_t>(PunchSlot(p.n / 4, p.day, p.n % 4));
            card[1].PunchText[slot] = p.text;
            card[1].PunchDate[slot] = FormatDate(c.monday.addDays(p.day + p.dated), DateFmtMedium);
        }
        const TotalsResult r = CalcCardTotals(card, TotalsSettings{});
        EXPECT_EQ(DayMinutes(r, c.day), c.minutes);
        EXPECT_EQ(r.RegMinutes + r.OTMinutes, c.minutes);
    }
}

// Saturday's night shift ends at the first 1:50 am and Sunday's starts at the second 1:10 am:
// the punches of one day's row follow those of the row before, as they were made.
TEST_F(CardTotalsZoneTest, ARowsPunchesFollowThoseOfTheRowBefore) {
    const ZoneEnv zone("America/New_York");
    ASSERT_EQ(QDateTime(QDate(2026, 11, 1), QTime(12, 0)).offsetFromUtc(), -5 * 3600)
        << "no rules for America/New_York on this computer";
    const QDate october(2026, 10, 26);
    CardSet card = CardBuilder(EmployeeBuilder().Build(), october, 7).Build();
    card[1].OtAfterA = "24/0";
    for (const ZonePunch& p : {ZonePunch{5, 0, "11:00 pm", 0}, ZonePunch{5, 1, "01:50 am", 1},
                               ZonePunch{6, 0, "01:10 am", 0}, ZonePunch{6, 1, "03:00 am", 0}}) {
        const auto slot = static_cast<std::size_t>(PunchSlot(p.n / 4, p.day, p.n % 4));
        card[1].PunchText[slot] = p.text;
        card[1].PunchDate[slot] = FormatDate(october.addDays(p.day + p.dated), DateFmtMedium);
    }
    const TotalsResult r = CalcCardTotals(card, TotalsSettings{});
    EXPECT_EQ(DayMinutes(r, 5), 170);
    EXPECT_EQ(DayMinutes(r, 6), 110);
    EXPECT_EQ(r.RegMinutes + r.OTMinutes, 170 + 110);
}

// The night the clocks go back, an employee moves from one project to another inside the hour
// (or half hour) the clocks repeat. Each punch is given by its real instant, and the card holds
// what the clock showed then; each project counts the minutes worked on it, and the view of all
// projects their sum, as the day's punches were made one after another over the pages.
TEST_F(CardTotalsZoneTest, AProjectChangeInTheRepeatedHourCountsTheTimeWorked) {
    struct Case {
        const char* zone;
        QDate monday;  // the card's first day
        QDate utc;     // the UTC day the instants count from
        // Each project's pairs, IN and OUT, as instants: minutes past the start of `utc`.
        std::vector<std::vector<int>> pages;
        int worked;  // as the instants give it: checked below
    };
    // New York goes back from 2 am EDT (06:00 UTC) to 1 am EST on Sunday 1 November 2026;
    // Lord Howe Island from 2 am (+11) to 1:30 am (+10:30) on Sunday 5 April, at 15:00 UTC
    // on 4 April.
    const QDate ny(2026, 11, 1);
    const QDate lh(2026, 4, 4);
    const Case cases[] = {
        // 12:30 am to the first 1:50 am, then the second 1:10 am to 3 am: 80 + 110.
        {"America/New_York", QDate(2026, 10, 26), ny, {{270, 350}, {370, 480}}, 190},
        // The first 1:20 am to the first 1:50 am, then the second 1:10 am to 3 am: 30 + 110.
        {"America/New_York", QDate(2026, 10, 26), ny, {{320, 350}, {370, 480}}, 140},
        // Three projects: 12:30 to the first 1:20 am, the first 1:40 am to the second 1:15 am,
        // the second 1:30 am to 3 am: 50 + 35 + 90.
        {"America/New_York", QDate(2026, 10, 26), ny, {{270, 320}, {340, 375}, {390, 480}}, 175},
        // 12:30 am to the first 1:50 am, then the second 1:40 am to 3 am: 80 + 80.
        {"Australia/Lord_Howe", QDate(2026, 3, 30), lh, {{810, 890}, {910, 990}}, 160},
        // The first 1:35 am to the first 1:55 am, the second 1:31 am to 3 am: 20 + 89.
        {"Australia/Lord_Howe", QDate(2026, 3, 30), lh, {{875, 895}, {901, 990}}, 109},
    };
    for (const Case& c : cases) {
        const ZoneEnv zone(c.zone);
        const QTimeZone tz(c.zone);
        ASSERT_TRUE(tz.hasDaylightTime()) << "no rules for " << c.zone << " on this computer";
        const QDateTime origin(c.utc, QTime(0, 0), Qt::UTC);
        QStringList projects;
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            projects << QStringLiteral("Project %1").arg(p + 1);
        }
        CardSet card =
            CardBuilder(EmployeeBuilder().Build(), c.monday, 7).Projects(projects).Build();
        card[1].OtAfterA = "1/0";  // most of the day is overtime: the views move minutes over
        std::vector<int> pageWorked;
        std::string shown;
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            std::array<int, 7> used{};
            int worked = 0;
            for (std::size_t k = 0; k < c.pages[p].size(); ++k) {
                const QDateTime local = origin.addSecs(60LL * c.pages[p][k]).toTimeZone(tz);
                const auto day = static_cast<int>(c.monday.daysTo(local.date()));
                const auto at = static_cast<std::size_t>(day);
                const int n = used[at]++;
                const auto slot = static_cast<std::size_t>(PunchSlot(n / 4, day, n % 4));
                const QString text = local.toString(QStringLiteral("hh:mm ap"));
                card[p + 1].PunchText[slot] = text;
                card[p + 1].PunchDate[slot] = FormatDate(local.date(), DateFmtMedium);
                shown += " p" + std::to_string(p + 1) + " " + text.toStdString() + " " +
                         local.timeZoneAbbreviation().toStdString();
                if (k % 2 == 1) {
                    worked += c.pages[p][k] - c.pages[p][k - 1];
                }
            }
            pageWorked.push_back(worked);
        }
        SCOPED_TRACE(std::string(c.zone) + shown);
        int sum = 0;
        for (const int w : pageWorked) {
            sum += w;
        }
        ASSERT_EQ(sum, c.worked);

        CardFaceInputs in;
        in.gridTips = false;
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            TotalsSettings settings;
            settings.page = static_cast<int>(p + 1);
            const TotalsResult r = CalcCardTotals(card, settings);
            EXPECT_EQ(r.RegMinutes + r.OTMinutes, pageWorked[p]) << "project " << p + 1;
            EXPECT_EQ(r.RegMinutes, std::min(60, pageWorked[p])) << "project " << p + 1;
            in.page = static_cast<int>(p + 1);
            const CardFaceModel face = ComputeCardFace(card, in);
            EXPECT_EQ(face.regMinutes + face.otMinutes, pageWorked[p]) << "project " << p + 1;
        }
        in.page = kAllProjectsPage;
        const CardFaceModel all = ComputeCardFace(card, in);
        EXPECT_EQ(all.regMinutes, 60);
        EXPECT_EQ(all.regMinutes + all.otMinutes, c.worked);
        EXPECT_EQ(60 * (all.allDayReg[1][6] + all.allDayOT[1][6]) + all.allDayReg[2][6] +
                      all.allDayOT[2][6],
                  c.worked);
    }
}

// The zone is read as it is when the card is totalled: the same card across the spring change
// counts by the clock in UTC and by the time elapsed in New York, one after the other.
TEST_F(CardTotalsZoneTest, TheZoneInForceIsTheOneThatCounts) {
    const QDate march(2026, 3, 2);
    CardSet card = CardBuilder(EmployeeBuilder().Build(), march, 7).Build();
    card[1].OtAfterA = "24/0";
    for (const ZonePunch& p : {ZonePunch{5, 0, "11:00 pm", 0}, ZonePunch{5, 1, "04:00 am", 1}}) {
        const auto slot = static_cast<std::size_t>(PunchSlot(p.n / 4, p.day, p.n % 4));
        card[1].PunchText[slot] = p.text;
        card[1].PunchDate[slot] = FormatDate(march.addDays(p.day + p.dated), DateFmtMedium);
    }
    struct Step {
        const char* zone;
        int minutes;
    };
    for (const Step& s : {Step{"UTC", 300}, Step{"America/New_York", 240}, Step{"UTC", 300}}) {
        const ZoneEnv zone(s.zone);
        const TotalsResult r = CalcCardTotals(card, TotalsSettings{});
        EXPECT_EQ(r.RegMinutes, s.minutes) << s.zone;
    }
}

// Zones with the same names and offsets are still told apart: in 2007 Hobart set its clocks
// forward on 7 October, Sydney only on 28 October. A night shift across 7 October counts the
// hour the zone in force skipped, whichever zone was read before.
TEST_F(CardTotalsZoneTest, AZoneWithTheSameNamesAsTheOneBeforeCountsByItsOwnChanges) {
    const QDateTime week(QDate(2007, 10, 10), QTime(0, 0), Qt::UTC);
    ASSERT_EQ(QTimeZone("Australia/Hobart").offsetFromUtc(week), 11 * 3600)
        << "no rules for Australia/Hobart on this computer";
    ASSERT_EQ(QTimeZone("Australia/Sydney").offsetFromUtc(week), 10 * 3600)
        << "no rules for Australia/Sydney on this computer";
    const QDate monday(2007, 10, 1);
    CardSet card = CardBuilder(EmployeeBuilder().Build(), monday, 7).Build();
    card[1].OtAfterA = "24/0";
    for (const ZonePunch& p : {ZonePunch{5, 0, "11:00 pm", 0}, ZonePunch{5, 1, "04:00 am", 1}}) {
        const auto slot = static_cast<std::size_t>(PunchSlot(p.n / 4, p.day, p.n % 4));
        card[1].PunchText[slot] = p.text;
        card[1].PunchDate[slot] = FormatDate(monday.addDays(p.day + p.dated), DateFmtMedium);
    }
    struct Step {
        const char* zone;
        int minutes;
    };
    for (const Step& s : {Step{"Australia/Sydney", 300}, Step{"Australia/Hobart", 240},
                          Step{"Australia/Sydney", 300}}) {
        const ZoneEnv zone(s.zone);
        const TotalsResult r = CalcCardTotals(card, TotalsSettings{});
        EXPECT_EQ(r.RegMinutes + r.OTMinutes, s.minutes) << s.zone;
    }
}

}  // namespace
}  // namespace pw::test
