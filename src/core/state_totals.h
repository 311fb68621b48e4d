// Shared state: what the totals engine, the accrual and the time sheet hand to each other.
#pragma once

#include "core/card_totals_figures.h"
#include "core/currency.h"
#include "core/fixed_text.h"

#include "core/bounded_array.h"

#include <array>
#include <cstdint>

namespace pw {

// To add a variable: declare it as a member below (a figure the totals engine computes goes
// into CardTotalsFigures), with its comment and a {} initialiser (its value after
// ResetSharedState), and add its alias at the end of this file. Nothing else: the reset
// assigns a fresh TotalsState.
struct TotalsState : CardTotalsFigures {
    // per day: shift adjustment minutes still to apply
    BoundedArray<int16_t, 0, 7> DayFlags{};

    // results of the paid-leave accrual of the employee being edited (earned, used and balance
    // minutes per leave kind)
    BoundedArray<int32_t, 0, 17> AccrualResult{};

    // manual compensation time adjustment in minutes
    int32_t CompAdjust{};

    // edit copy of the pay rate adjustment amounts 1 and 2
    BoundedArray<FixedText<7>, 0, 2> PraAmount{};

    // edit copy of the weekday and holiday flags of pay rate adjustments 1 and 2
    BoundedArray<BoundedArray<int16_t, 0, 13>, 0, 1> PraDays{};

    // edit copy of the pay rate adjustment setting pairs
    BoundedArray<BoundedArray<int16_t, 0, 4>, 0, 1> PraPairs{};

    // edit copy of the pay rate adjustment option bytes
    BoundedArray<BoundedArray<uint8_t, 0, 2>, 0, 1> PraOptions{};

    // the card face's totals for the accrual: 1 regular minutes, 3 overtime minutes, 7 and 8
    // the compensation time of overtime A and B (0 unless overtime is earned as comp time)
    BoundedArray<float, 0, 13> CardTotals{};

    // paid leave minutes of the shown card: 1 sick, 2 vacation, 3 personal, 4 compensation,
    // 5 holiday, 7 birthday
    BoundedArray<int32_t, 0, 10> BankMinutes{};

    // the all-projects view's per day row (0 to 6): (1, row) hours, (2, row) minutes
    BoundedArray<BoundedArray<double, 0, 6>, 0, 2> AllDayReg{};
    BoundedArray<BoundedArray<double, 0, 6>, 0, 2> AllDayOT{};

    friend bool operator==(const TotalsState&, const TotalsState&) = default;
};

inline TotalsState Totals;

// The documented names.
inline auto& RegMinutes = Totals.RegMinutes;
inline auto& OTMinutes = Totals.OTMinutes;
inline auto& DayReg = Totals.DayReg;
inline auto& DayOT = Totals.DayOT;
inline auto& DailyOTLimit = Totals.DailyOTLimit;
inline auto& WeeklyOTLimit = Totals.WeeklyOTLimit;
inline auto& TotPHT = Totals.TotPHT;
inline auto& TotPBT = Totals.TotPBT;
inline auto& TotSL = Totals.TotSL;
inline auto& TotPSL = Totals.TotPSL;
inline auto& TotVT = Totals.TotVT;
inline auto& TotPVT = Totals.TotPVT;
inline auto& TotPCT = Totals.TotPCT;
inline auto& TotPT = Totals.TotPT;
inline auto& TotPPT = Totals.TotPPT;
inline auto& LastInSlot = Totals.LastInSlot;
inline auto& LastOutSlot = Totals.LastOutSlot;
inline auto& DayCarryMark = Totals.DayCarryMark;
inline auto& DaySAMark = Totals.DaySAMark;
inline auto& DayFlags = Totals.DayFlags;
inline auto& Pra1Minutes = Totals.Pra1Minutes;
inline auto& RegHoursCaption = Totals.RegHoursCaption;
inline auto& CardTotals = Totals.CardTotals;
inline auto& BankMinutes = Totals.BankMinutes;
inline auto& AllDayReg = Totals.AllDayReg;
inline auto& AllDayOT = Totals.AllDayOT;
inline auto& OTHoursCaption = Totals.OTHoursCaption;
inline auto& AccrualResult = Totals.AccrualResult;
inline auto& CompAdjust = Totals.CompAdjust;
inline auto& PraAmount = Totals.PraAmount;
inline auto& PraDays = Totals.PraDays;
inline auto& PraPairs = Totals.PraPairs;
inline auto& PraOptions = Totals.PraOptions;

}  // namespace pw
