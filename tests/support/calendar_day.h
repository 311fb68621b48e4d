// The calendar's day cells as a user finds them: by the day they show.
#pragma once

#include "dialogs/calendar_window.h"

#include <QString>

#include <gtest/gtest.h>

namespace pw::test {

// The cell of `calendar` that shows `day` of its month; a failure of the test, and null, when
// the month has no such day.
inline ClickLabel* CalendarDayCell(const Form9& calendar, int day) {
    for (ClickLabel* cell : calendar.Label1) {
        if (cell->text() == QString::number(day)) {
            return cell;
        }
    }
    ADD_FAILURE() << "the calendar shows no day " << day;
    return nullptr;
}

}  // namespace pw::test
