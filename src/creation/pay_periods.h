// Cutting pay periods into time cards: every card covers one to seven consecutive days, and
// the cards of one run are written period by period, every chosen employee's card of one
// period before the next period's.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace pw {

// The pay period types, numbered as the create-cards settings store them.
enum PayPeriodType : int {
    kOneWeek = 0,
    kTwoWeeks = 1,
    kBiMonthly = 2,
    kOneDay = 3,  // 3 to 8: cards of 1 to 6 days
    kSixDays = 8,
    kMonthly = 9,
};
inline constexpr int kPayPeriodTypes = 10;
inline constexpr int kMaxCardDays = 7;

// "1 Week", "2 Week", "Bi-Monthly", "1 Day" .. "6 Day", "Monthly"; empty for another number.
QString PayPeriodCaption(int type);
// How many pay periods of `type` one run may create (0 for an unknown type).
int MaxPayPeriods(int type);

// "1st", "2nd", "3rd", "4th" .. "31st": the name of a day of the month in the start-day lists.
QString OrdinalDayName(int day);
// The days the "Period 1 Begins" list offers: the 1st to the 26th.
std::vector<int> Period1BeginDays();
// The days the "Period 2 Begins" list offers once period 1 begins on the day at `position`
// of its list: from thirteen to twenty-three days later, never past the 31st, and only days
// after the period 1 day, so that period 1 is never empty or negative.
std::vector<int> Period2BeginDays(int period1Position);
// The days the "Month Begins" list offers: the 1st to the 31st.
std::vector<int> MonthBeginDays();

// Day `day` of the month of `inMonth`, or the month's last day when the month is shorter.
QDate ClampedMonthDay(const QDate& inMonth, int day);

struct PayPeriodRequest {
    int type = kOneWeek;
    QDate start;            // the first day of the first card
    int count = 1;          // pay periods: weeks, two-week periods, months or day groups
    int period1Day = 1;     // bi-monthly: the day of the month period 1 begins
    int period2Day = 15;    // bi-monthly: the day of the month period 2 begins
    int monthBeginDay = 1;  // monthly: the day each month's period begins (clamped)
};

struct CardPeriod {
    QDate first;
    QDate last;
    int Days() const { return static_cast<int>(first.daysTo(last)) + 1; }
    friend bool operator==(const CardPeriod&, const CardPeriod&) = default;
};

struct PayPeriodCut {
    std::vector<CardPeriod> cards;  // in date order
    QString refusal;                // why nothing was cut; empty when the request is sound
};

// Cuts the requested pay periods into cards of at most seven days. A stretch of days (a week,
// a half month, a month) becomes cards of seven days and one shorter last card. Monthly
// periods run from the "Month Begins" day of one month (clamped to the month's length) to the
// day before that of the next, so a period never drifts after a short month; bi-monthly
// periods run from day P1 to the day before day P2 (clamped) and from there to the day before
// day P1 of the next month. A request that cannot be cut is refused with a reason.
PayPeriodCut CutPayPeriods(const PayPeriodRequest& request);

}  // namespace pw
