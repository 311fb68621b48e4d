// What the employee database window shows for one stored employee: the field captions, the
// option pictures, the clock window, the rights marks, the pay rate adjustment holders and
// the accrued time summary. The window copies these values into its controls.
#pragma once

#include "core/bounded_array.h"
#include "core/employee_record.h"
#include "employees/employee_form_values.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace pw {

// What field 5 shows for a stored PIN: the same mask whatever the PIN, so that neither the
// PIN nor its length can be read off the screen; empty when the employee has no PIN.
inline constexpr char kPinMask[] = "****";
QString PinMask(const QString& pin);

// The window's look of one employee, beyond the values the save reads back.
struct EmployeeDisplay {
    EmployeeWindowValues values;
    // Label33 elements 0 and 1: "hh:mm am" texts of the allowed clock window
    BoundedArray<QString, 0, 1> ClockTexts;
    // Label15 elements 0 and 1: "As Wages" or "As Comp. Hours"
    QString OvertimeKind;
    // the editor's input width of fields 9 and 12: 6 for a rate, 4 for a comp factor
    int OvertimeWidth = 6;
    // List1: the accrued time summary lines (tab separated)
    QStringList SummaryLines;
};

// The category names of the summary rows and the column captions (LeaveLabels names 1 to 3).
BoundedArray<QString, 0, 2> CategoryNames();

// Builds the display of `e` and loads the window's working copies from it: AccrualResult
// (every element as the accrual maps it into the record, so a save without a calculation
// stores the same figures), the pay rate adjustment holders, and CompAdjust = 0.
EmployeeDisplay DisplayEmployee(const EmployeeRecord& e);

// Pieces of the display, shared with the accrual and the printout.
QString DateFieldText(int32_t number);               // 1MMDDYY as MM/DD/YY, else ""
QString ClockNumberText(int16_t storedNegatedHhmm);  // -1730 -> "05:30 pm"
QString MinutesText(int32_t minutes);                // 90 -> "1:30" (HoursStyle, HrSep)
QString SignedMinutesText(int32_t minutes);          // -90 -> "-1:30"
QString ResultsCaption(bool regularOnly, const QString& updated);
// The update date that a results caption carries, blank when it carries none.
QString UpdatedDateOfCaption(const QString& caption);

// Display formatting of a field caption, as every change of a field label applies it: the
// money fields 8, 9, 12 and 28 as "0.00" when they hold a number, field 10 below 1 as "8".
QString FormatFieldCaption(int field, const QString& caption);

// The numeric value of a typed text: the number its trimmed text begins with, 0 when none.
double FieldNumber(const QString& text);

}  // namespace pw

namespace pw {

// New starts from nothing of the employee shown before: no accrual results, no pending comp
// adjustment, no pay rate adjustments.
void ClearEmployeeHolders();

}  // namespace pw
