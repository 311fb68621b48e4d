// The workplace panel Form19 as its control table: the caption line and the six panels (four
// workplace tools and the card archive's two), each hidden in the design and shown only in its
// own mode, in build order.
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

// The card archive's buttons: But5 0 Calendar, 1 Find Cards to Archive, 2 Close (archive
// panel), 3 and 4 the Calendars of the range's last and first date (retrieve panel); But7 0
// Review Archive, 1 Transfer, 2 Cancel. Each lies on its face (Frame5, Frame7).
inline constexpr int kArchiveCalendar = 0;
inline constexpr int kArchiveFind = 1;
inline constexpr int kArchiveClose = 2;
inline constexpr int kRangeLastCalendar = 3;
inline constexpr int kRangeFirstCalendar = 4;
inline constexpr int kReviewArchive = 0;
inline constexpr int kTransferRange = 1;
inline constexpr int kRetrieveCancel = 2;

ControlTable Form19Controls();

}  // namespace pw
