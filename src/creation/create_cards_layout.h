// The Create Time Cards window's controls as designed (Form4), in twips inside their
// containers.
#pragma once

#include "core/control_table.h"

#include <QString>

#include <cstdint>

namespace pw {

inline const QString kForm4Name = QStringLiteral("Form4");
inline constexpr int kForm4Width = 11200;
inline constexpr int kForm4Height = 8760;
inline constexpr uint32_t kForm4Back = 0xE7E7E7;

// Picture2 elements: the indicators of the options and boxes.
inline constexpr int kPeriodMarks = 0;
inline constexpr int kRoundMarks = 10;
inline constexpr int kBreakMarks = 14;
inline constexpr int kAddMarks = 16;
inline constexpr int kWhoMarks = 18;
inline constexpr int kHolidayMarks = 20;
inline constexpr int kCarryOverMark = 34;
inline constexpr int kShiftAdjustMark = 35;
inline constexpr int kOneDayMark = 36;
inline constexpr int kDateTypeMarks = 37;

// Every control of the window in build order: containers before what they hold.
ControlTable Form4Controls();

}  // namespace pw
