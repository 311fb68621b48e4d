// The work behind the calendar date picker: the grid of a month, which shared date a request
// code opens on, where the window opens, and how Insert writes a date into the two ends of a
// range while keeping them in order.
#pragma once

#include "core/bounded_array.h"

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

namespace pw {

// The 42 cells of a month, Sunday first: the day number, or 0 for a cell without a day; and
// the cell marked at drawing (day n, or the month's last day when it has no day n).
struct MonthGrid {
    BoundedArray<int, 0, 41> day{};
    int marked = -1;
};
MonthGrid BuildMonthGrid(int year, int month, int n);

enum class CalendarRange { None, Manager, Accrual, Sheet, PayStart };
CalendarRange RangeOf(int16_t code);

// The shared date text a request code opens on and marks (empty for a code of no range).
QString CalendarModeText(int16_t code);

// The caption format of a range's labels.
QString RangeCaptionFormat(CalendarRange range);

// Where the calendar opens, in twips, from the calling window's place and, for the manager
// panel, the panels' offsets inside the main window and its two range scroll bars.
struct CalendarPlacement {
    QPoint window;                     // the calling window's left and top
    QPoint panels;                     // MainPanel + MgrPanel left and top
    std::array<QRect, 2> brownScroll;  // BrownScroll(0) and (1)
};
// False for a code the table does not place (the window then stays where it opens).
bool CalendarPosition(int16_t code, const CalendarPlacement& place, QPoint* at);

// Insert of `date` with menu answer `answer` (1 start, 2 end, anything else nothing) for
// request `code`. `labels` are the caller's captions: start and end (and, for the time sheet,
// the two copies in 2 and 3); for the pay period start, the date and the weekday name. The
// card archive's codes take no answer: the archive date (-1900) and the range's first day
// (-444) go into the first label, the range's last day (-445) into the second, as "October 5,
// 2026".
void CalendarInsert(int16_t code, int16_t answer, const QDate& date,
                    std::array<QString, 4>& labels);

// An archive date is accepted when it is at least 60 days before today.
bool ArchiveDateAllowed(const QDate& date);

// True for the card archive's codes (-1900, -444, -445): one date, written at Insert without a
// menu, the window closing then.
bool ArchiveCalendarCode(int16_t code);

}  // namespace pw
