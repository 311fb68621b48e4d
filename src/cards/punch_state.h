// Whether an employee is clocked in, clocked out or on break today, read from a time card.
#pragma once

#include "core/card_page.h"

#include <cstdint>

namespace pw {

inline constexpr int16_t kStateIn = 1;
inline constexpr int16_t kStateOut = 2;
inline constexpr int16_t kStateOnBreak = 3;

// Looks at today's punches on every project page of `set` (the rack's RackCard, or the open
// card's CurCard) and answers by the latest one: 1 when it is an IN, 3 when it is an OUT
// marked "b", else 2. A card without today, or without a punch today, gives 2. Sets PageSaved
// to -1.
int16_t GetPunchState(const CardSet& set);

}  // namespace pw
