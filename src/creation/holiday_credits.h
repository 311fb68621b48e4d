// Holiday credits of a new card: a ticked holiday that falls on a day of the card credits
// that day's other-hours entry of page 1 with the holiday's hours.
#pragma once

#include "core/card_create_settings.h"

#include <QDate>
#include <QString>

#include <vector>

namespace pw {

struct HolidayCreditEntry {
    int day = 0;   // day of the card, 0 for its first date
    int row = 0;   // the holiday row that gave the credit
    QString text;  // "PHT 08:00"
    friend bool operator==(const HolidayCreditEntry&, const HolidayCreditEntry&) = default;
};

// "PHT " and the hours and minutes, two digits each, joined by ":".
QString HolidayCreditText(int hours, int minutes);

// The date in `year` of the holiday described by `descriptor`: a fixed holiday by its month
// and day (29 February only in leap years), a floating one as its ordinal weekday of the
// month in that year. Invalid when it has none that year or the descriptor is unreadable.
QDate HolidayDateIn(const QString& descriptor, int year);

// The credits of the card running over `days` (one to seven dates): for every ticked holiday
// row the window shows, each card date that is that holiday in the date's own year gets a
// credit, unless the row is exempt on that weekday. Two holidays on one day: the later row's
// credit stands. Sorted by day.
std::vector<HolidayCreditEntry> HolidayCredits(const CardCreateSettings& settings,
                                               const std::vector<QDate>& days);

}  // namespace pw
