// The workplace panel Form19 as its control table: the caption line and the four panels, each
// hidden in the design and shown only in its own mode, in build order.
#pragma once

#include "core/control_table.h"

#include <QString>

namespace pw {

inline const QString kForm19Name = QStringLiteral("Form19");

// The buttons (IconLabel over its partner): 0 board Close, 1 organizer Close, 2 Apply,
// 3 Suspend, 4 Start, 5 X, 6 status message Close, 7 OK.
inline constexpr int kBoardClose = 0;
inline constexpr int kOrganizerClose = 1;
inline constexpr int kOrganizerApply = 2;
inline constexpr int kBulletinSuspend = 3;
inline constexpr int kBulletinStart = 4;
inline constexpr int kBulletinClose = 5;
inline constexpr int kMessageClose = 6;
inline constexpr int kMessageOk = 7;

ControlTable Form19Controls();

}  // namespace pw
