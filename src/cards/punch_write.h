// Writing one punch into the open card: the card's rounding rule, the markers, the status
// texts for the employee record and the employee's automatic clock-out entry.
#pragma once

#include <QTime>
#include "core/codes.h"
#include "core/open_card.h"

#include <cstdint>
#include <functional>

namespace pw {

// Actions of the punch buttons.
inline constexpr int16_t kPunchIn = 0;
inline constexpr int16_t kPunchOut = 1;
inline constexpr int16_t kPunchBreak = 2;

enum class PunchOutcome { Written, Cancelled, Refused };

// Writes the punch of `action` into time slot `slot` (0-83) of the page shown (PageIndex) of
// the open card at the current time, with the markers its BreakPunch and CarryOverPunch ask
// for, and keeps the employee's automatic clock-out entry (AutoOut of its CardSlot) current.
// `spare` is not used.
PunchOutcome PrintTimeOnCard(OpenCard& card, int16_t slot, int16_t action, int16_t spare = 0);

}  // namespace pw
