// The card creation window's settings: pay period, rounding, breaks, shifts, holidays.
#pragma once

#include "core/bounded_array.h"
#include "core/fixed_text.h"

#include <cstdint>

namespace pw {

struct CardCreateSettings {
    static constexpr int kRecordSize = 1142;
    static constexpr int kHolidayRows = 19;       // rows 0 to 18
    static constexpr int kShownHolidayRows = 14;  // rows 0 to 13 are edited; 14 to 18 kept
    static constexpr int16_t kOn = 5;  // OneDayCard allowed, HolidayExempt weekday exempt

    BoundedArray<FixedText<12>, 0, 18> HolidayName{};  // 0: "Edit" marks a free row
    BoundedArray<FixedText<22>, 0, 18> HolidayText{};  // 228: the row's holiday descriptor
    int16_t PayPeriodType{};                           // 646
    int16_t RoundChoice{};                             // 648
    int16_t RoundFraction{};                           // 650
    int16_t PaidBreaks{};                              // 652
    int16_t BreakSteps{};                              // 654
    int16_t CarryOver{};                               // 656
    int16_t ShiftAdjust{};                             // 658
    int16_t ShiftAdjustStep{};                         // 660
    BoundedArray<int16_t, 0, 18> HolidayOn{};          // 662
    BoundedArray<int16_t, 0, 2> PeriodBegins{};        // 700: element 0 not used
    int16_t MonthBegins{};                             // 706
    int16_t ShiftAdjustHours{};                        // 708
    int16_t ShiftAdjustSubtract{};                     // 710
    int16_t OneDayCard{};                              // 712
    BoundedArray<int16_t, 0, 14> SpareInts{};          // 714
    BoundedArray<FixedText<12>, 0, 10> SpareNames{};   // 744
    // Holiday row i on weekday w (0 Sunday .. 6 Saturday). The file keeps the table weekday
    // by weekday, all 19 rows of Sunday first, so the outer index here is the weekday; use
    // HolidayExemptAt to index it row first.
    BoundedArray<BoundedArray<int16_t, 0, 18>, 0, 6> HolidayExempt{};  // 876

    int16_t& HolidayExemptAt(int row, int weekday) { return HolidayExempt[weekday][row]; }
    int16_t HolidayExemptAt(int row, int weekday) const { return HolidayExempt[weekday][row]; }

    template <class V>
    void Fields(V& v) {
        v("HolidayName", HolidayName);
        v("HolidayText", HolidayText);
        v("PayPeriodType", PayPeriodType);
        v("RoundChoice", RoundChoice);
        v("RoundFraction", RoundFraction);
        v("PaidBreaks", PaidBreaks);
        v("BreakSteps", BreakSteps);
        v("CarryOver", CarryOver);
        v("ShiftAdjust", ShiftAdjust);
        v("ShiftAdjustStep", ShiftAdjustStep);
        v("HolidayOn", HolidayOn);
        v("PeriodBegins", PeriodBegins);
        v("MonthBegins", MonthBegins);
        v("ShiftAdjustHours", ShiftAdjustHours);
        v("ShiftAdjustSubtract", ShiftAdjustSubtract);
        v("OneDayCard", OneDayCard);
        v("SpareInts", SpareInts);
        v("SpareNames", SpareNames);
        v("HolidayExempt", HolidayExempt);
    }

    friend bool operator==(const CardCreateSettings&, const CardCreateSettings&) = default;
};

}  // namespace pw
