// Shared state: what the totals engine, the accrual and the time sheet hand to each other.
#pragma once

#include "core/currency.h"
#include "core/fixed_text.h"

#include <QString>

#include <array>
#include <cstdint>

namespace pw {

// regular minutes of the computed card
extern int32_t RegMinutes;

// overtime minutes of the computed card
extern int32_t OTMinutes;

// per day of the card: (1, day) regular hours, (2, day) regular minutes
extern std::array<std::array<double, 8>, 4> DayReg;

// per day: (1, day) overtime hours, (2, day) overtime minutes
extern std::array<std::array<double, 8>, 3> DayOT;

// daily overtime threshold in hours, from the card's overtime rule; 8 by default
extern double DailyOTLimit;

// weekly overtime threshold in hours, from the card's overtime rule
extern int32_t WeeklyOTLimit;

// minutes of the card's other-hours entries of the kinds "PHT", "PBT", "SL", "PSL", "VT", "PVT",
// "PCT", "PT" and "PPT"
extern Currency TotPHT;
extern Currency TotPBT;
extern Currency TotSL;
extern Currency TotPSL;
extern Currency TotVT;
extern Currency TotPVT;
extern Currency TotPCT;
extern Currency TotPT;
extern Currency TotPPT;

// card figures handed to other windows: 1 regular minutes, 3 overtime minutes, further pay figures
extern std::array<float, 14> CardTotals;

// minutes per leave bank of the employee whose card is open
extern std::array<int32_t, 11> BankMinutes;

// addend of the weekly overtime threshold in minutes; the totals engine sets it to 0 at each run
// and nothing sets another value, so it holds 0; the time sheet reads it
extern int32_t WeekAccum;

// last opening and last closing slot handed by the totals engine to its day and break routines
extern int16_t LastInSlot;
extern int16_t LastOutSlot;

// per day: "+" when the day's last shift runs into the next card
extern std::array<FixedText<1>, 8> DayCarryMark;

// per day: 77 when the card's shift adjustment was applied in the last computation, else 0
extern std::array<int16_t, 7> DaySAMark;

// per day: shift adjustment minutes still to apply
extern std::array<int16_t, 8> DayFlags;

// date text of the OUT slot of the last pair the day routine examined
extern FixedText<12> LastOutDate;

// regular minutes on the weekdays of pay rate adjustment 1
extern int32_t Pra1Minutes;

// captions of the card face's hour labels as the totals engine leaves them: regular and overtime
// time of each day (0 to 6) and the other-hours total (element 2); the main window only copies
// them into RegHours, OTHours and TotalHours
extern std::array<QString, 7> RegHoursCaption;
extern std::array<QString, 7> OTHoursCaption;
extern std::array<QString, 3> TotalHoursCaption;

// minutes of unpaid sick, unpaid vacation and a third leave kind, summed over the pages by the
// card display and the time sheet
extern int32_t LeaveMinSL;
extern int32_t LeaveMinVT;
extern int32_t LeaveMinOther;

// minutes of paid sick, paid vacation, paid compensation, paid personal and unpaid personal
// entries in the accrual period
extern int32_t LeaveMinPSL;
extern int32_t LeaveMinPVT;
extern int32_t LeaveMinPCT;
extern int32_t LeaveMinPPT;
extern int32_t LeaveMinPT;

// results of the paid-leave accrual of the employee being edited (earned, used and balance minutes
// per leave kind)
extern std::array<int32_t, 18> AccrualResult;

// manual compensation time adjustment in minutes
extern int32_t CompAdjust;

// edit copy of the pay rate adjustment amounts 1 and 2
extern std::array<FixedText<7>, 3> PraAmount;

// edit copy of the weekday and holiday flags of pay rate adjustments 1 and 2
extern std::array<std::array<int16_t, 14>, 2> PraDays;

// edit copy of the pay rate adjustment setting pairs
extern std::array<std::array<int16_t, 5>, 2> PraPairs;

// edit copy of the pay rate adjustment option bytes
extern std::array<std::array<uint8_t, 3>, 2> PraOptions;

// -1 while the time sheet runs the totals engine; the engine then takes its range from the time
// sheet
extern int16_t SheetRunning;

// -1 while the time sheet's create command runs
extern int16_t SheetCreating;

// the time sheet's range start and end as shown
extern QString SheetFromText;
extern QString SheetThruText;

// 9 = leave the card's day labels untouched during the run
extern int16_t SheetCarryMode;

// value the time sheet sets before it runs the totals engine; the engine does not use it
extern int16_t SheetCarryIn;

// running total of miles in the range, in whole miles
extern int32_t SheetWeekMin;

// running total of miles in the range
extern double SheetOT1;

// the card's mileage rate
extern QString SheetOT2;

// running total of tips in the range
extern double SheetOT3;

}  // namespace pw
