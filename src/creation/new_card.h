// What a new card carries from the create-cards settings: the punch rounding code, the paid
// break allowance, the carry-over block, the shift adjustment and the holiday credits. The
// pages filled are the caller's own, never the open card's.
#pragma once

#include "cards/card_room.h"
#include "core/card_create_settings.h"
#include "core/card_page.h"
#include "core/employee_record.h"
#include "creation/pay_periods.h"
#include "write/write_engine.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace pw {

inline constexpr int32_t kCarryOverBlocked = 500;
inline constexpr int32_t kShiftAdjustAdds = 9;

// Fills page 1's rounding (the code of PunchRounding::FromChoice), paid break, carry-over and shift
// adjustment fields from `settings`; all shift adjustment fields are 0 when it is off.
void ApplyCardOptions(const CardCreateSettings& settings, CardPage& page1);

// Writes the holiday credits of the card running over `days` into the other-hours slots of
// page 1 (slot 96 + 2 x day index): the credit text and the day's date text.
void ApplyHolidayCredits(const CardCreateSettings& settings, const std::vector<QDate>& days,
                         CardPage& page1);

// The first two entries of the window's project list; the project names follow them.
inline constexpr char kGeneralPurpose[] = "General Purpose";
inline constexpr char kAssignedDepartment[] = "Assigned Department";
inline constexpr int kGeneralPurposeEntry = 0;
inline constexpr int kAssignedDepartmentEntry = 1;

// The page names of a new card from the marked entries of the project list (entry 0 "General
// Purpose", entry 1 "Assigned Department", then the projects), in list order: the assigned
// department page takes the employee's department, or "General Purpose" when the department
// is blank and entry 0 is not marked (none when it is). Marks outside the list are ignored,
// and at most ten pages are made.
QStringList CardPageNames(const QStringList& entries, const std::vector<int>& marked,
                          const QString& department);

// Fills the two pay rate adjustments of page 1 from the employee: the amount and, for each
// weekday the employee's day flags mark (character 1 Sunday .. 7 Saturday), its abbreviated
// name in element 1 to 7; 0 and blanks for an adjustment that is off.
void ApplyPayRateAdjustments(const EmployeeRecord& employee, CardPage& page1);

// The pages of a new card of `employee` over `period` (one to seven days) named `pages`
// (one to ten names): the header from the employee, the options and, when the employee
// earns holiday credit, the holiday credits from `settings`. Built from blank pages, so
// nothing of another card reaches it.
CardSet BuildNewCard(const EmployeeRecord& employee, const CardCreateSettings& settings,
                     const QStringList& pages, const CardPeriod& period);

// The dates of `period` as the new card's days.
std::vector<QDate> PeriodDays(const CardPeriod& period);

// Writes a new card through the whole-file writer, in the folder of `room`. Refuses, writing
// nothing, when a file of that name exists already (in any letter case): a new card never
// overwrites a card.
IoStatus WriteNewCard(const CardRoom& room, const QString& path, const CardSet& set);

}  // namespace pw
