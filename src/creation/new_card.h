// What a new card carries from the create-cards settings: the punch rounding code, the paid
// break allowance, the carry-over block, the shift adjustment and the holiday credits. The
// pages filled are the caller's own, never the open card's.
#pragma once

#include "core/card_create_settings.h"
#include "core/card_page.h"

#include <QDate>

#include <vector>

namespace pw {

inline constexpr int32_t kCarryOverBlocked = 500;
inline constexpr int32_t kShiftAdjustAdds = 9;

// The card's rounding code: 0 none, 15 or 30 minutes prior, 150 + 10 x the fraction index
// (quarter, sixth, tenth, twelfth of an hour) for the nearest fraction of an hour.
int16_t RoundingCode(int roundChoice, int roundFraction);

// Fills page 1's rounding, paid break, carry-over and shift adjustment fields from
// `settings`; all shift adjustment fields are 0 when it is off.
void ApplyCardOptions(const CardCreateSettings& settings, CardPage& page1);

// Writes the holiday credits of the card running over `days` into the other-hours slots of
// page 1 (slot 96 + 2 x day index): the credit text and the day's date text.
void ApplyHolidayCredits(const CardCreateSettings& settings, const std::vector<QDate>& days,
                         CardPage& page1);

}  // namespace pw
