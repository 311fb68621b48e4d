/*
 * Checks how a pay period request becomes a run of time cards. CutPayPeriods takes a type, a start
 * date, a number of periods and the days on which periods begin, and answers either cards or a
 * refusal text. The tests compare whole runs card by card, then check the general rules on the
 * longest runs, then the requests that must be refused. The last test covers the helpers that
 * supply start-day lists, captions and limits, whose tables are indexed by the same type numbers
 * the requests use.
 */
#include "creation/pay_periods.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

using Cards = std::vector<CardPeriod>;

QDate D(int year, int month, int day) {
    return QDate(year, month, day);
}

// The request is filled by position: type, start, number of periods, period 1 day, period 2 day,
// month begin day. A monthly case therefore has to spell out both period days, though it uses
// neither, to reach the sixth value.
struct CutCase {
    const char* name;
    PayPeriodRequest request;
    Cards expected;
};

// Every period type, the month lengths and the start-day edges, card by card.
const CutCase kCutCases[] = {
    {"one week, two periods",
     {kOneWeek, D(2025, 1, 6), 2},
     {{D(2025, 1, 6), D(2025, 1, 12)}, {D(2025, 1, 13), D(2025, 1, 19)}}},
    {"two weeks, one period",
     {kTwoWeeks, D(2025, 12, 22), 1},
     {{D(2025, 12, 22), D(2025, 12, 28)}, {D(2025, 12, 29), D(2026, 1, 4)}}},
    {"one day, three periods",
     {kOneDay, D(2024, 2, 28), 3},
     {{D(2024, 2, 28), D(2024, 2, 28)},
      {D(2024, 2, 29), D(2024, 2, 29)},
      {D(2024, 3, 1), D(2024, 3, 1)}}},
    {"three days, two periods",
     {kOneDay + 2, D(2025, 3, 1), 2},
     {{D(2025, 3, 1), D(2025, 3, 3)}, {D(2025, 3, 4), D(2025, 3, 6)}}},
    {"six days, one period", {kSixDays, D(2025, 3, 1), 1}, {{D(2025, 3, 1), D(2025, 3, 6)}}},
    {"monthly from 1 February of a common year: four weeks",
     {kMonthly, D(2025, 2, 1), 1, 1, 15, 1},
     {{D(2025, 2, 1), D(2025, 2, 7)},
      {D(2025, 2, 8), D(2025, 2, 14)},
      {D(2025, 2, 15), D(2025, 2, 21)},
      {D(2025, 2, 22), D(2025, 2, 28)}}},
    {"monthly from 1 March: four weeks and three days",
     {kMonthly, D(2025, 3, 1), 1, 1, 15, 1},
     {{D(2025, 3, 1), D(2025, 3, 7)},
      {D(2025, 3, 8), D(2025, 3, 14)},
      {D(2025, 3, 15), D(2025, 3, 21)},
      {D(2025, 3, 22), D(2025, 3, 28)},
      {D(2025, 3, 29), D(2025, 3, 31)}}},
    // The month begins on the 31st: February's period starts on its last day, and March's
    // on the 31st again, not on the 28th.
    {"monthly on the 31st does not drift after February",
     {kMonthly, D(2025, 1, 31), 3, 1, 15, 31},
     {{D(2025, 1, 31), D(2025, 2, 6)},
      {D(2025, 2, 7), D(2025, 2, 13)},
      {D(2025, 2, 14), D(2025, 2, 20)},
      {D(2025, 2, 21), D(2025, 2, 27)},
      {D(2025, 2, 28), D(2025, 3, 6)},
      {D(2025, 3, 7), D(2025, 3, 13)},
      {D(2025, 3, 14), D(2025, 3, 20)},
      {D(2025, 3, 21), D(2025, 3, 27)},
      {D(2025, 3, 28), D(2025, 3, 30)},
      {D(2025, 3, 31), D(2025, 4, 6)},
      {D(2025, 4, 7), D(2025, 4, 13)},
      {D(2025, 4, 14), D(2025, 4, 20)},
      {D(2025, 4, 21), D(2025, 4, 27)},
      {D(2025, 4, 28), D(2025, 4, 29)}}},
    {"monthly may start on the clamped day of a short month",
     {kMonthly, D(2024, 2, 29), 1, 1, 15, 30},
     {{D(2024, 2, 29), D(2024, 3, 6)},
      {D(2024, 3, 7), D(2024, 3, 13)},
      {D(2024, 3, 14), D(2024, 3, 20)},
      {D(2024, 3, 21), D(2024, 3, 27)},
      {D(2024, 3, 28), D(2024, 3, 29)}}},
    {"bi-monthly 1st and 15th: rows 7 7 0 and 7 7 3",
     {kBiMonthly, D(2025, 3, 1), 1, 1, 15},
     {{D(2025, 3, 1), D(2025, 3, 7)},
      {D(2025, 3, 8), D(2025, 3, 14)},
      {D(2025, 3, 15), D(2025, 3, 21)},
      {D(2025, 3, 22), D(2025, 3, 28)},
      {D(2025, 3, 29), D(2025, 3, 31)}}},
    {"bi-monthly 1st and 16th: period 1 of 15 days, two months",
     {kBiMonthly, D(2025, 1, 1), 2, 1, 16},
     {{D(2025, 1, 1), D(2025, 1, 7)},
      {D(2025, 1, 8), D(2025, 1, 14)},
      {D(2025, 1, 15), D(2025, 1, 15)},
      {D(2025, 1, 16), D(2025, 1, 22)},
      {D(2025, 1, 23), D(2025, 1, 29)},
      {D(2025, 1, 30), D(2025, 1, 31)},
      {D(2025, 2, 1), D(2025, 2, 7)},
      {D(2025, 2, 8), D(2025, 2, 14)},
      {D(2025, 2, 15), D(2025, 2, 15)},
      {D(2025, 2, 16), D(2025, 2, 22)},
      {D(2025, 2, 23), D(2025, 2, 28)}}},
    // Period 1 of 23 days needs four cards, none longer than seven days; period 2 begins on
    // the 31st, which February lacks: it begins on the 28th there.
    {"bi-monthly 8th and 31st across February",
     {kBiMonthly, D(2025, 2, 8), 1, 8, 31},
     {{D(2025, 2, 8), D(2025, 2, 14)},
      {D(2025, 2, 15), D(2025, 2, 21)},
      {D(2025, 2, 22), D(2025, 2, 27)},
      {D(2025, 2, 28), D(2025, 3, 6)},
      {D(2025, 3, 7), D(2025, 3, 7)}}},
};

// A card never runs across the start of the next period, so each period ends with a card of
// whatever days are left. In the last case period 1 runs from Feb 8 to Feb 27, 20 days cut into 7,
// 7 and 6; period 2 runs from Feb 28 to Mar 7, 8 days cut into 7 and 1.
TEST(PayPeriodsTest, CutsEveryPeriodTypeIntoCardsOfAtMostSevenDays) {
    for (const CutCase& c : kCutCases) {
        SCOPED_TRACE(c.name);
        const PayPeriodCut cut = CutPayPeriods(c.request);
        EXPECT_TRUE(cut.refusal.isEmpty()) << cut.refusal.toStdString();
        // The sizes must agree before the loop, which uses the expected count to index cut.cards.
        // A mismatch ends the whole test, so later cases do not run.
        ASSERT_EQ(cut.cards.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(cut.cards[i].first, c.expected[i].first) << "card " << i;
            EXPECT_EQ(cut.cards[i].last, c.expected[i].last) << "card " << i;
        }
    }
}

// Every type at its largest count: the cards follow each other without gap or overlap.
TEST(PayPeriodsTest, CardsOfTheLargestRunsAreSevenDaysAtMostAndContiguous) {
    for (int type = 0; type < kPayPeriodTypes; ++type) {
        for (const int beginDay : {1, 15, 29, 30, 31}) {
            SCOPED_TRACE(PayPeriodCaption(type).toStdString() + " day " + std::to_string(beginDay));
            // Period 1 can begin no later than the 26th, so 29, 30 and 31 become 26 for every type
            // but monthly. Starting in December 2027 takes each of these runs across the new year
            // and Feb 29, 2028.
            const int firstDay = type == kMonthly ? beginDay : std::min(beginDay, 26);
            PayPeriodRequest request{type, D(2027, 12, firstDay), MaxPayPeriods(type)};
            // The start date must fall on the day its type begins on, or the request is refused;
            // both days are set because the loop covers both types. Day 31 for period 2 is later
            // than any period 1 day used here. With period 1 on the 1st it also lies outside the
            // list Period2BeginDays offers, and CutPayPeriods still accepts it.
            request.period1Day = firstDay;
            request.period2Day = 31;
            request.monthBeginDay = firstDay;
            const PayPeriodCut cut = CutPayPeriods(request);
            ASSERT_TRUE(cut.refusal.isEmpty()) << cut.refusal.toStdString();
            ASSERT_FALSE(cut.cards.empty());
            EXPECT_EQ(cut.cards.front().first, request.start);
            for (std::size_t i = 0; i < cut.cards.size(); ++i) {
                EXPECT_GE(cut.cards[i].Days(), 1);
                EXPECT_LE(cut.cards[i].Days(), kMaxCardDays);
                if (i > 0) {
                    // The day after one card is the first day of the next, which rules out gaps
                    // and overlaps in one comparison.
                    EXPECT_EQ(cut.cards[i - 1].last.addDays(1), cut.cards[i].first);
                }
            }
        }
    }
}

// Every month's period starts on the 30th, or on the last day of February.
TEST(PayPeriodsTest, MonthlyPeriodsBeginOnTheClampedDayEveryMonth) {
    const PayPeriodCut cut = CutPayPeriods({kMonthly, D(2027, 12, 30), 6, 1, 15, 30});
    ASSERT_TRUE(cut.refusal.isEmpty());
    QList<QDate> firsts;
    for (const CardPeriod& card : cut.cards) {
        firsts.append(card.first);
    }
    for (const QDate& monthStart : {D(2027, 12, 30), D(2028, 1, 30), D(2028, 2, 29), D(2028, 3, 30),
                                    D(2028, 4, 30), D(2028, 5, 30)}) {
        EXPECT_TRUE(firsts.contains(monthStart)) << monthStart.toString().toStdString();
    }
    // Each of the six periods is 30 or 31 days long, four full weeks and a rest, so each takes
    // five cards. The last begins on May 30 and ends the day before June 30.
    EXPECT_EQ(cut.cards.size(), 6u * 5u);
    EXPECT_EQ(cut.cards.back().last, D(2028, 6, 29));
}

TEST(PayPeriodsTest, RefusesWhatCannotBeCut) {
    struct Case {
        const char* name;
        PayPeriodRequest request;
        const char* refusalStart;
    };
    // Limits are tried one past the top, such as 14 two-week periods where 13 are allowed. The
    // monthly start of May 30 is refused because May has a 31st; a start before the chosen day is
    // accepted only on the last day of a month too short to have it.
    const Case cases[] = {
        {"unknown type", {10, D(2025, 1, 1), 1}, "The pay period type"},
        {"no start date", {kOneWeek, QDate(), 1}, "Choose a start date"},
        {"no periods", {kOneWeek, D(2025, 1, 1), 0}, "Choose from 1 to 26"},
        {"too many two-week periods", {kTwoWeeks, D(2025, 1, 1), 14}, "Choose from 1 to 13"},
        {"too many monthly periods", {kMonthly, D(2025, 1, 1), 7}, "Choose from 1 to 6"},
        {"period 2 not after period 1", {kBiMonthly, D(2025, 1, 19), 1, 19, 2}, "Period 2"},
        {"period 2 on the period 1 day", {kBiMonthly, D(2025, 1, 5), 1, 5, 5}, "Period 2"},
        {"bi-monthly start off the period 1 day",
         {kBiMonthly, D(2025, 1, 2), 1, 1, 15},
         "You are creating Bi-Monthly time cards.\n\nPeriod 1 Begins is set to the 1st"},
        {"monthly start off the month day",
         {kMonthly, D(2025, 5, 30), 1, 1, 15, 31},
         "You are creating Monthly time cards.\n\nMonth Begins is set to the 31st"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PayPeriodCut cut = CutPayPeriods(c.request);
        EXPECT_TRUE(cut.cards.empty());
        // Only the beginning is compared, so the wording after it can change without touching this
        // test.
        EXPECT_TRUE(cut.refusal.startsWith(QString::fromLatin1(c.refusalStart)))
            << cut.refusal.toStdString();
    }
}

TEST(PayPeriodsTest, BiMonthlyCardDaysOfAMonth) {
    struct Case {
        QDate monthStart;
        int p1, p2;
        std::vector<int> days;
    };
    // Each period is cut by itself. With days 1 and 16, March splits into 15 days (7, 7, 1) and 16
    // days (7, 7, 2). With 10 and 31, period 1 is Feb 10 to 27 (7, 7, 4) and period 2 is Feb 28 to
    // Mar 9 (7, 3). Days 19 and 2 are refused, which leaves no cards to count.
    const Case cases[] = {
        {D(2025, 3, 1), 1, 15, {7, 7, 7, 7, 3}},
        {D(2025, 3, 1), 1, 16, {7, 7, 1, 7, 7, 2}},
        {D(2025, 2, 1), 1, 24, {7, 7, 7, 2, 5}},
        {D(2025, 2, 10), 10, 31, {7, 7, 4, 7, 3}},
        {D(2025, 1, 19), 19, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthStart.toString().toStdString());
        PayPeriodRequest month{kBiMonthly, c.monthStart, 1};
        month.period1Day = c.p1;
        month.period2Day = c.p2;
        std::vector<int> days;
        // Looping over the cards member of the returned cut keeps that whole temporary alive until
        // the loop ends.
        for (const CardPeriod& card : CutPayPeriods(month).cards) {
            days.push_back(card.Days());
        }
        EXPECT_EQ(days, c.days);
    }
}

TEST(PayPeriodsTest, StartDayListsAndCaptions) {
    EXPECT_EQ(Period1BeginDays().size(), 26u);
    EXPECT_EQ(Period1BeginDays().back(), 26);
    EXPECT_EQ(MonthBeginDays().size(), 31u);
    struct Case {
        int position;
        std::vector<int> days;
    };
    // Positions count from zero, so position 0 is the 1st. The choices run from 13 to 23 days
    // after period 1 begins, cut off at 31: the 15th gives 28 to 31 and the 18th only 31. From the
    // 19th on, 13 days later would pass 31, so every later day is offered instead. A position
    // outside the 26 entries gives an empty list.
    const Case cases[] = {
        {0, {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},       // the 1st: the 14th to the 24th
        {14, {28, 29, 30, 31}},                                  // the 15th
        {17, {31}},                                              // the 18th
        {18, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},  // the 19th: after it only
        {25, {27, 28, 29, 30, 31}},                              // the 26th
        {26, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(Period2BeginDays(c.position), c.days);
    }
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3; 21, 22, 23 and 31 follow their last
    // digit.
    const std::pair<int, const char*> names[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"}};
    for (const auto& [day, name] : names) {
        EXPECT_EQ(OrdinalDayName(day), QString::fromLatin1(name));
    }
    const char* captions[] = {"1 Week", "2 Week", "Bi-Monthly", "1 Day", "2 Day",
                              "3 Day",  "4 Day",  "5 Day",      "6 Day", "Monthly"};
    // These limits follow the order of the captions. They do not come from one division: 180 days
    // fit 45 periods of 4 days, but the limit for 5 days is 35 and not 36.
    const int maxima[] = {26, 13, 6, 180, 90, 60, 45, 35, 30, 6};
    for (int type = 0; type < kPayPeriodTypes; ++type) {
        EXPECT_EQ(PayPeriodCaption(type), QString::fromLatin1(captions[type]));
        EXPECT_EQ(MaxPayPeriods(type), maxima[type]);
    }
    EXPECT_EQ(MaxPayPeriods(-1), 0);
    EXPECT_TRUE(PayPeriodCaption(10).isEmpty());
}

}  // namespace
}  // namespace pw::test
