// A one-page weekly card of an employee clocked in at 8 am on each of its seven days, in its
// stored form: the cards the rack and the card finder benchmarks lay out by the thousand.
#pragma once

#include "cards/card_file.h"
#include "cards/card_shift.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/record_codec.h"
#include "core/state_paths.h"

#include <QByteArray>
#include <QDate>

#include <cstddef>

namespace bench {

inline QByteArray WeekCardBytes(const pw::EmployeeRecord& e, const QDate& first) {
    pw::CardSet set{};
    pw::CardPage& page = set[1];
    page.PageCount = 1;
    page.LastDayIndex = 6;
    page.ProjectName = QStringLiteral("General");
    page.EmployeeName = e.LastName.Trimmed() + QStringLiteral(" , ") + e.FirstName.Trimmed();
    page.EmployeeNumber = e.EmployeeNumber.Trimmed();
    for (int d = 0; d <= 6; ++d) {
        const QString date = pw::FormatDate(first.addDays(d), pw::DateFmtMedium);
        page.DayDate[static_cast<std::size_t>(d) + 1] = date;
        page.PunchText[static_cast<std::size_t>(4 * d)] = QStringLiteral("08:00 am");
        page.PunchDate[static_cast<std::size_t>(4 * d)] = date;
    }
    pw::ShiftCardSet(set, pw::kCardShiftStore);
    return pw::EncodeRecord(set[1]);
}

}  // namespace bench
