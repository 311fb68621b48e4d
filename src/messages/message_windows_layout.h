// The message composer (Form13) and the message center (Form10) as designed, in twips.
#pragma once

#include "core/control_table.h"

namespace pw {

inline constexpr int kComposerWidth = 11200;
inline constexpr int kComposerHeight = 9660;
inline constexpr int kCenterWidth = 11200;
inline constexpr int kCenterHeight = 10110;

ControlTable ComposerControls();
ControlTable CenterControls();

}  // namespace pw
