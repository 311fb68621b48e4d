// The management dialog Form22 and the list window Form23 as designed: one panel per purpose,
// hidden until the request of an opening shows it.
#pragma once

#include "core/control_table.h"

namespace pw {

// Form22's designed client area; each opening sizes it to its mode (manage_modes).
inline constexpr int kForm22Width = 8400;
inline constexpr int kForm22Height = 6450;
// Form23's designed client area, the project area at its left and the alerts panel beside it.
inline constexpr int kForm23Width = 16815;
inline constexpr int kForm23Height = 7890;
inline constexpr int kProjectAreaWidth = 5055;
inline constexpr int kProjectAreaHeight = 6045;
inline constexpr int kAlertsWidth = 10800;
inline constexpr int kAlertsHeight = 5145;

// Row k (0 to 8) of the alarm editor lies at this top within its panel.
constexpr int AlarmRowTop(int k) {
    return 735 + 420 * k;
}

ControlTable Form22Controls();
ControlTable Form23Controls();

}  // namespace pw
