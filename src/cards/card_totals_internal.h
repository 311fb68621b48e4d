// What the parts of the totals engine share among themselves and nobody else uses.
#pragma once

#include "cards/card_totals.h"

#include <QDate>
#include <QString>

#include <array>

namespace pw::totals {

// Sets DailyOTLimit and WeeklyOTLimit from the card's overtime rule text and the time sheet's
// weekly setting.
void ReadOvertimeRule(const TotalsRun& run);

// The time sheet's range, both ends included, compared by whole days. A range whose texts are
// not dates contains no day.
struct SheetRange {
    QDate from;
    QDate thru;
    bool Contains(const QDate& day) const {
        return from.isValid() && thru.isValid() && day.isValid() && day >= from && day <= thru;
    }
};
SheetRange CurrentSheetRange();

// Minutes of day k held in DayReg or DayOT: 60 x whole hours + remaining minutes.
double RegularOf(int day);
double OvertimeOf(int day);

// Splits a day's minutes at the daily threshold, adds the parts to RegMinutes and OTMinutes
// and stores them as the day's regular time and overtime.
void SplitDay(int day, double dayMinutes);

// Moves the minutes beyond the weekly threshold into overtime, day by day, when the card's
// regular minutes pass it; then sums RegMinutes and OTMinutes anew from the days.
void ResplitWeek();

// The date of the first IN the day pass paired for each day (invalid when none); the pay rate
// adjustment follows the weekday on which the shift begins.
std::array<QDate, 7>& ShiftStartDates();

}  // namespace pw::totals
