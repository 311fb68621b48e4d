// The typeface the program's windows and printouts are drawn in.
#pragma once

namespace pw {

// Liberation Sans, installed with the program (scripts/setup installs fonts-liberation). The
// windows are laid out in its metrics; a font of the same metrics may stand in for it.
inline constexpr char kProgramFontFamily[] = "Liberation Sans";
// The family in upper case, as the start-up's font check compares it.
inline constexpr char kProgramFontFamilyUpper[] = "LIBERATION SANS";

}  // namespace pw
