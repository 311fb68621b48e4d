// The e-mail notification settings window (Form11 in its settings mode) as designed: the
// caption bar over the settings panel `Picture1`, every control at its place in twips.
#pragma once

#include "core/control_table.h"

namespace pw {

inline constexpr int kEmailSettingsWidth = 11200;
inline constexpr int kEmailSettingsHeight = 9975;

ControlTable EmailSettingsControls();

}  // namespace pw
