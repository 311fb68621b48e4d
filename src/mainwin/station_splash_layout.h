// The workstation's start-up window (Form21) as designed: its controls in twips.
#pragma once

#include "core/control_table.h"

#include <QString>

namespace pw {

inline const QString kForm21Name = QStringLiteral("Form21");
inline constexpr int kForm21Width = 7590;
inline constexpr int kForm21Height = 2070;

// The clock picture `Image1`, the program's name `Image9`, the version line `Label5` and the
// line `Label1` that says what is happening.
ControlTable Form21Controls();

}  // namespace pw
