// The card date conflicts dialog's controls as designed (Form6), in twips inside their
// containers, in build order.
#pragma once

#include "core/control_table.h"

#include <QString>

#include <cstdint>

namespace pw {

inline const QString kForm6Name = QStringLiteral("Form6");
inline constexpr int kForm6Width = 6600;
inline constexpr int kForm6Height = 5340;
inline constexpr uint32_t kForm6Back = 0xF8F8F8;

ControlTable Form6Controls();

}  // namespace pw
