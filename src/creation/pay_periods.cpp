/*
 * Cuts a run of pay periods into cards of at most seven days and supplies the captions, limits and
 * begin-day lists for choosing them. CutPayPeriods checks the type, start date and count, then any
 * begin days, and returns at the first refusal with no cards. After that, CutStretch slices the
 * weekly, bi-monthly and monthly stretches, while periods of one to six days become one card each.
 * ClampedMonthDay serves both the start date check and the stepping from month to month, so the
 * two agree in short months.
 */
#include "creation/pay_periods.h"

#include <algorithm>
#include <array>

namespace pw {

namespace {

// The most pay periods one run creates, by type.
constexpr std::array<int, kPayPeriodTypes> kMaxPeriods{26, 13, 6, 180, 90, 60, 45, 35, 30, 6};
constexpr int kPeriod1Days = 26;
constexpr int kMonthDays = 31;

// Appends cards of seven days and one shorter last card covering `days` days from `first`.
void CutStretch(const QDate& first, qint64 days, std::vector<CardPeriod>& cards) {
    QDate day = first;
    while (days > 0) {
        // A stretch of 31 days becomes four cards of seven days and one of three. A stretch of
        // zero days adds no card, which the bi-monthly cut relies on.
        const int length = static_cast<int>(std::min<qint64>(days, kMaxCardDays));
        cards.push_back({day, day.addDays(length - 1)});
        day = day.addDays(length);
        days -= length;
    }
}

QString StartDateRefusal(const QString& kind, const QString& setting, int day) {
    return QStringLiteral("You are creating ") + kind + QStringLiteral(" time cards.\n\n") +
           setting + QStringLiteral(" is set to the ") + OrdinalDayName(day) +
           QStringLiteral(" of the month.\n\nThe START DATE must be set to match.");
}

}  // namespace

QString PayPeriodCaption(int type) {
    switch (type) {
        case kOneWeek:
            return QStringLiteral("1 Week");
        case kTwoWeeks:
            return QStringLiteral("2 Week");
        case kBiMonthly:
            return QStringLiteral("Bi-Monthly");
        case kMonthly:
            return QStringLiteral("Monthly");
        default:
            break;
    }
    if (type >= kOneDay && type <= kSixDays) {
        return QString::number(type - kOneDay + 1) + QStringLiteral(" Day");
    }
    return {};
}

int MaxPayPeriods(int type) {
    // 0 marks a type outside the table; CutPayPeriods refuses on it.
    return type >= 0 && type < kPayPeriodTypes ? kMaxPeriods[static_cast<std::size_t>(type)] : 0;
}

QString OrdinalDayName(int day) {
    const int lastDigit = day % 10;
    // 11, 12 and 13 take "th" in spite of their last digit, while 21, 22 and 23 follow it.
    const bool teen = day % 100 >= 11 && day % 100 <= 13;
    const char* suffix = "th";
    if (!teen && lastDigit == 1) {
        suffix = "st";
    } else if (!teen && lastDigit == 2) {
        suffix = "nd";
    } else if (!teen && lastDigit == 3) {
        suffix = "rd";
    }
    return QString::number(day) + QLatin1String(suffix);
}

std::vector<int> Period1BeginDays() {
    std::vector<int> days;
    for (int day = 1; day <= kPeriod1Days; ++day) {
        days.push_back(day);
    }
    return days;
}

std::vector<int> Period2BeginDays(int period1Position) {
    std::vector<int> days;
    if (period1Position < 0 || period1Position >= kPeriod1Days) {
        return days;
    }
    // Entries s to e of the 31 day names (entry k names day k + 1).
    int s = period1Position + 13;
    // The list normally runs from 13 to 23 days after the Period 1 day, cut off at the 31st:
    // position 0 (day 1) offers days 14 to 24, and position 8 (day 9) offers 22 to 31.
    const int e = std::min(period1Position + 23, kMonthDays - 1);
    // From position 18 on, the first entry would lie past the 31st, so it wraps to a low entry.
    // The test in the loop then drops the days up to Period 1's own: position 18 (day 19) starts
    // at entry 1 and offers days 20 to 31.
    if (s > kMonthDays - 1) {
        s -= kMonthDays - 1;
    }
    const int period1Day = period1Position + 1;
    for (int entry = s; entry <= e; ++entry) {
        if (entry + 1 > period1Day) {
            days.push_back(entry + 1);
        }
    }
    return days;
}

std::vector<int> MonthBeginDays() {
    std::vector<int> days;
    for (int day = 1; day <= kMonthDays; ++day) {
        days.push_back(day);
    }
    return days;
}

// A day the month lacks becomes its last day: 31 in April gives the 30th. `inMonth` must be valid,
// because an invalid date has a month length of 0 and std::clamp needs its lower bound not above
// the upper.
QDate ClampedMonthDay(const QDate& inMonth, int day) {
    return QDate(inMonth.year(), inMonth.month(), std::clamp(day, 1, inMonth.daysInMonth()));
}

PayPeriodCut CutPayPeriods(const PayPeriodRequest& request) {
    PayPeriodCut cut;
    const int max = MaxPayPeriods(request.type);
    if (max == 0) {
        cut.refusal = QStringLiteral("The pay period type is not known.");
        return cut;
    }
    if (!request.start.isValid()) {
        cut.refusal = QStringLiteral("Choose a start date for the new time cards.");
        return cut;
    }
    if (request.count < 1 || request.count > max) {
        cut.refusal = QStringLiteral("Choose from 1 to ") + QString::number(max) +
                      QStringLiteral(" pay periods to create.");
        return cut;
    }
    switch (request.type) {
        case kOneWeek:
        case kTwoWeeks: {
            // The whole run is one stretch, and since it is a multiple of seven days no short card
            // arises: three two-week periods make 42 days and six cards.
            const int weeks = request.type == kOneWeek ? request.count : 2 * request.count;
            CutStretch(request.start, qint64{7} * weeks, cut.cards);
            break;
        }
        case kBiMonthly: {
            if (request.period1Day < 1 || request.period1Day > kMonthDays ||
                request.period2Day <= request.period1Day || request.period2Day > kMonthDays) {
                cut.refusal = QStringLiteral("Period 2 must begin after Period 1.");
                return cut;
            }
            // Compared with the clamped day, so 30 April is accepted as a start when Period 1
            // begins on the 31st.
            if (request.start != ClampedMonthDay(request.start, request.period1Day)) {
                cut.refusal =
                    StartDateRefusal(QStringLiteral("Bi-Monthly"),
                                     QStringLiteral("Period 1 Begins"), request.period1Day);
                return cut;
            }
            QDate monthStart = request.start;
            for (int month = 0; month < request.count; ++month) {
                const QDate period2 = ClampedMonthDay(monthStart, request.period2Day);
                // addMonths only picks the month; the begin day is applied afresh each time. With
                // day 31, a start on 28 February 2023 goes on to 31 March, not 28 March.
                const QDate next =
                    ClampedMonthDay(request.start.addMonths(month + 1), request.period1Day);
                // Each stretch stops the day before the next begins, so no date falls on two
                // cards. Days 1 and 16 cut April into 7, 7 and 1 days, twice. When both days clamp
                // to the same date, as 30 and 31 do in February, the first stretch is empty and
                // the second covers the whole month.
                CutStretch(monthStart, monthStart.daysTo(period2), cut.cards);
                CutStretch(period2, period2.daysTo(next), cut.cards);
                monthStart = next;
            }
            break;
        }
        case kMonthly: {
            if (request.monthBeginDay < 1 || request.monthBeginDay > kMonthDays) {
                cut.refusal = QStringLiteral("Choose the day each month begins.");
                return cut;
            }
            if (request.start != ClampedMonthDay(request.start, request.monthBeginDay)) {
                cut.refusal =
                    StartDateRefusal(QStringLiteral("Monthly"), QStringLiteral("Month Begins"),
                                     request.monthBeginDay);
                return cut;
            }
            QDate monthStart = request.start;
            for (int month = 0; month < request.count; ++month) {
                const QDate next =
                    ClampedMonthDay(request.start.addMonths(month + 1), request.monthBeginDay);
                // The period runs up to the day before the next begin day: from 1 April that is 30
                // days, giving four full cards and one of two days.
                CutStretch(monthStart, monthStart.daysTo(next), cut.cards);
                monthStart = next;
            }
            break;
        }
        default: {
            // These periods fit on a single card and need no cutting: type kOneDay + 2 makes
            // three-day cards, each starting the day after the previous one ends.
            const int days = request.type - kOneDay + 1;
            QDate first = request.start;
            for (int period = 0; period < request.count; ++period) {
                cut.cards.push_back({first, first.addDays(days - 1)});
                first = first.addDays(days);
            }
            break;
        }
    }
    return cut;
}

}  // namespace pw
