// The transport window as designed: storage device, set name or set list, and its buttons.
#pragma once

#include "core/control_table.h"

namespace pw {

inline constexpr int kTransportWidth = 5700;
inline constexpr int kTransportHeight = 4560;

ControlTable TransportControls();

}  // namespace pw
