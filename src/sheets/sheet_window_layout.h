// The time sheet window's controls as designed, in twips: the title strip, the sheet list
// with its row pointer and jump list, the choices below it (employees, project, the range,
// the weekly overtime basis and override, the display options) and the commands.
#pragma once

#include "core/control_table.h"

#include <QString>

namespace pw {

inline const QString kForm8Name = QStringLiteral("Form8");
inline constexpr int kForm8Width = 11200;
inline constexpr int kForm8Height = 10110;
inline constexpr uint32_t kForm8Back = 0xF8F8F8;

// The display options: the element of PBox and Label44 of each.
inline constexpr int kShowEarnings = 4;
inline constexpr int kShowEmpty = 5;
inline constexpr int kItemize = 7;
inline constexpr int kOmitId = 10;
inline constexpr int kFullId = 11;

ControlTable Form8Controls();

}  // namespace pw
