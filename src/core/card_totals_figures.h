// The figures the totals engine computes for one page of a card, as one list of members for
// the engine's result and the shared results alike.
#pragma once

#include "core/bounded_array.h"
#include "core/currency.h"
#include "core/fixed_text.h"

#include <QString>

#include <cstdint>

namespace pw {

// The figures one run of the totals engine leaves for one page of a card. The engine hands
// them back in its result (TotalsResult, cards/card_totals.h), and the card face copies those it
// shows into the shared results (TotalsState, core/state_totals.h): both are made of these
// members, under the same names.
struct CardTotalsFigures {
    // regular minutes of the computed card
    int32_t RegMinutes{};

    // overtime minutes of the computed card
    int32_t OTMinutes{};

    // per day of the card: (1, day) regular hours, (2, day) regular minutes
    BoundedArray<BoundedArray<double, 0, 7>, 0, 3> DayReg{};

    // per day: (1, day) overtime hours, (2, day) overtime minutes
    BoundedArray<BoundedArray<double, 0, 7>, 0, 2> DayOT{};

    // daily overtime threshold in hours, from the card's overtime rule; 8 by default
    double DailyOTLimit{};

    // weekly overtime threshold in hours, from the card's overtime rule
    int32_t WeeklyOTLimit{};

    // minutes of the card's other-hours entries of the kinds "PHT", "PBT", "SL", "PSL", "VT",
    // "PVT", "PCT", "PT" and "PPT"
    Currency TotPHT{};
    Currency TotPBT{};
    Currency TotSL{};
    Currency TotPSL{};
    Currency TotVT{};
    Currency TotPVT{};
    Currency TotPCT{};
    Currency TotPT{};
    Currency TotPPT{};

    // last opening and last closing slot handed by the totals engine to its day and break routines
    int16_t LastInSlot{};
    int16_t LastOutSlot{};

    // per day: "+" when the day's last shift runs into the next card
    BoundedArray<FixedText<1>, 0, 7> DayCarryMark{};

    // per day: 77 when the card's shift adjustment was applied in the last computation, else 0
    BoundedArray<int16_t, 0, 6> DaySAMark{};

    // regular minutes on the weekdays of pay rate adjustment 1
    int32_t Pra1Minutes{};

    // captions of the card face's hour labels as the totals engine leaves them: regular and
    // overtime time of each day (0 to 6)
    BoundedArray<QString, 0, 6> RegHoursCaption{};
    BoundedArray<QString, 0, 6> OTHoursCaption{};

    friend bool operator==(const CardTotalsFigures&, const CardTotalsFigures&) = default;
};

}  // namespace pw
