/*
 * Holds the calendar's rules apart from its window: laying out a month, mapping a request code to
 * its range, shared text, caption format and place, and writing a picked date. The request code
 * steers nearly everything, and most codes first become a CalendarRange. The dates live as text in
 * shared strings and in the caller's captions. CalendarInsert changes both, reading the captions
 * back as dates to keep start and end in order.
 */
#include "dialogs/calendar_logic.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "dialogs/dialog_dates.h"

namespace pw {

MonthGrid BuildMonthGrid(int year, int month, int n) {
    MonthGrid grid;
    const QDate first(year, month, 1);
    if (!first.isValid()) {
        // An impossible month gives an empty grid with `marked` at -1, which the window takes as
        // nothing to insert.
        return grid;
    }
    // Qt counts Monday 1 to Sunday 7, so the remainder turns Sunday into 0. 1 November 2008 was a
    // Saturday: w is 6, day 1 lands in cell 6 and day 30 in cell 35. The worst case, 6 + 31 - 1 =
    // 36, still fits the 42 cells.
    const int w = first.dayOfWeek() % 7;  // Sunday 0 ... Saturday 6
    const int length = first.daysInMonth();
    for (int d = 1; d <= length; ++d) {
        grid.day[w + d - 1] = d;
    }
    // Day 31 in a month of 30 days marks the 30th; so does n = 0, which stands for no known date.
    const int markedDay = n >= 1 && n <= length ? n : length;
    grid.marked = w + markedDay - 1;
    return grid;
}

// Both ends of a range give the same value. The card archive's codes fall to None, so callers must
// test for them separately.
CalendarRange RangeOf(int16_t code) {
    switch (code) {
        case kCalendarMgrStart:
        case kCalendarMgrEnd:
            return CalendarRange::Manager;
        case kCalendarAccrueFrom:
        case kCalendarAccrueTo:
            return CalendarRange::Accrual;
        case kCalendarSheetFrom:
        case kCalendarSheetThru:
            return CalendarRange::Sheet;
        case kCalendarPayStart:
            return CalendarRange::PayStart;
        default:
            return CalendarRange::None;
    }
}

QString CalendarModeText(int16_t code) {
    switch (code) {
        case kCalendarMgrStart:
            return MgrStartDate;
        case kCalendarMgrEnd:
            return MgrEndDate;
        case kCalendarAccrueFrom:
            return AccrueFromDate;
        case kCalendarAccrueTo:
            return AccrueToDate;
        case kCalendarPayStart:
            return PayStartDate;
        case kCalendarSheetFrom:
            return SheetFromDate;
        case kCalendarSheetThru:
            return SheetThruDate;
        default:
            return {};
    }
}

// CalendarInsert reads captions in these formats back as dates. A format that ReadAsDate could not
// parse would silently switch off its order check.
QString RangeCaptionFormat(CalendarRange range) {
    switch (range) {
        case CalendarRange::Manager:
            return ShownMediumFormat();  // shown only, in the user's order
        case CalendarRange::Accrual:
            return DateFmtMedium;  // stored into the employee's record as shown
        case CalendarRange::Sheet:
            return DateFmtFull;
        case CalendarRange::PayStart:
            return DateFmtLong;
        case CalendarRange::None:
            break;
    }
    return {};
}

bool CalendarPosition(int16_t code, const CalendarPlacement& place, QPoint* at) {
    switch (code) {
        case kCalendarMgrStart:
        case kCalendarMgrEnd: {
            const QRect& s = place.brownScroll[code == kCalendarMgrStart ? 0 : 1];
            *at = QPoint(place.window.x() + place.panels.x() + s.left() + s.width() + 210,
                         place.window.y() + place.panels.y() + s.top() - 945);
            return true;
        }
        case kCalendarAccrueFrom:
        case kCalendarAccrueTo:
            *at = place.window + QPoint(450, 4200);
            return true;
        case kCalendarPayStart:
            *at = place.window + QPoint(1700, 4200);
            return true;
        case kCalendarSheetFrom:
        case kCalendarSheetThru:
            *at = place.window + QPoint(2700, 4200);
            return true;
        default:
            // `at` is left unwritten here, so the caller may use it only after a true result.
            return false;
    }
}

namespace {

// The shared texts of a range's two ends (none for the accrual period's end: the label moves,
// the text stays, as the accrual window expects).
std::array<QString*, 2> RangeTexts(CalendarRange range) {
    switch (range) {
        case CalendarRange::Manager:
            return {&MgrStartDate, &MgrEndDate};
        case CalendarRange::Accrual:
            return {&AccrueFromDate, &AccrueToDate};
        case CalendarRange::Sheet:
            return {&SheetFromDate, &SheetThruDate};
        default:
            // CalendarInsert dereferences these pointers, so it must deal with PayStart and None
            // before it asks for the texts.
            return {nullptr, nullptr};
    }
}

}  // namespace

void CalendarInsert(int16_t code, int16_t answer, const QDate& date,
                    std::array<QString, 4>& labels) {
    const CalendarRange range = RangeOf(code);
    const QString text = LongDateText(date);
    if (range == CalendarRange::PayStart) {
        PayStartDate = text;
        labels[0] = FormatDate(date, DateFmtLong);
        labels[1] = WeekdayName(date.dayOfWeek(), false);
        return;
    }
    if (range == CalendarRange::None) {
        // The card archive's single dates: the archive date, the first and the last day of the
        // range to bring back, each written whole into its label.
        if (code == kCalendarArchive || code == kCalendarArchiveFirst) {
            labels[0] = text;
        } else if (code == kCalendarArchiveLast) {
            labels[1] = text;
        }
        return;
    }
    const std::array<QString*, 2> texts = RangeTexts(range);
    const QString format = RangeCaptionFormat(range);
    // For the accrual range, the end that was picked still gets its shared text; only the end
    // pushed along with it keeps its old one.
    const bool moveTexts = range != CalendarRange::Accrual;
    if (answer == kInsertStart || answer == kInsertEnd) {
        const std::size_t written = answer == kInsertStart ? 0 : 1;
        const std::size_t other = 1 - written;
        *texts[written] = text;
        labels[written] = FormatDate(date, format);
        // The end just written wins and the other follows it. With 10 to 20 March shown, inserting
        // 25 March as the start makes both ends 25 March. If either caption is no date, nothing is
        // compared or moved.
        const QDate start = ReadAsDate(labels[0]);
        const QDate end = ReadAsDate(labels[1]);
        if (start.isValid() && end.isValid() && end < start) {
            labels[other] = labels[written];
            if (moveTexts) {
                *texts[other] = *texts[written];
            }
        }
    }
    // Runs for any answer, so the two copies match the captions even when no date was written.
    if (range == CalendarRange::Sheet) {
        labels[2] = labels[0];
        labels[3] = labels[1];
    }
}

bool ArchiveCalendarCode(int16_t code) {
    return code == kCalendarArchive || code == kCalendarArchiveFirst ||
           code == kCalendarArchiveLast;
}

bool ArchiveDateAllowed(const QDate& date) {
    // The limit itself counts: with today 1 March 2026, 31 December 2025 passes and 1 January 2026
    // does not. An invalid QDate sorts before all valid ones, so without isValid it would pass.
    return date.isValid() && date <= Today().addDays(-60);
}

}  // namespace pw
