// The backup window Form14 (also the export file name picker) and the restore window Form15 as
// designed.
#pragma once

#include "core/control_table.h"

namespace pw {

inline constexpr int kForm14Width = 5400;
inline constexpr int kForm14Height = 4350;
inline constexpr int kForm15Width = 5400;
inline constexpr int kForm15Height = 5610;

ControlTable Form14Controls();
ControlTable Form15Controls();

}  // namespace pw
