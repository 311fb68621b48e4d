// The design of the password and PIN prompt (Form12): its control table, in build order. The
// window's height and the button strip's place follow the keyboard's state (prompt_entry).
#pragma once

#include "core/control_table.h"

namespace pw {

inline const QString kForm12Name = QStringLiteral("Form12");

inline constexpr int kForm12Width = 5430;
// The title band across the top, under the caption line.
inline constexpr int kForm12BandHeight = 420;
inline constexpr int kForm12KeyboardWidth = 5475;
// The keyboard panel's two hairlines across its top edge, grey above white.
inline constexpr int kForm12HairlineHeight = 15;

inline constexpr uint32_t kForm12Back = 0xF4F6FA;
inline constexpr uint32_t kForm12EntryBack = 0xFCFCF8;  // the entry, its edge cover and dots
inline constexpr uint32_t kForm12PanelBack = 0xE8ECF2;  // the keyboard and the button strip
inline constexpr uint32_t kForm12EntryEdge = 0x7A8699;  // the outline about the entry

ControlTable Form12Controls();

}  // namespace pw
