// What the employee database window shows for one employee, as plain values, and the
// conversion of those values into the employee's record when the window saves.
#pragma once

#include "core/bounded_array.h"
#include "core/employee_record.h"
#include "store/employee_store.h"

#include <QString>
#include <QTime>

#include <array>
#include <cstdint>
#include <optional>

namespace pw {

// The window's controls that feed the record, named as the window names them. An option
// picture is true when it shows its on image, a menu item when it is checked.
struct EmployeeWindowValues {
    // fields 0 to 31: 0 last name, 1 first name, 2 middle initial, 3 identification number,
    // 4 employee number, 5 PIN (display only), 6 exemptions, 7 filing status, 8 hourly
    // rate, 9 overtime rate A or comp factor A, 10 / 11 overtime A hours per day / week,
    // 12 overtime rate B or comp factor B, 13 overtime B hours per day, 14-25 the accrual
    // grid (sick 14-17, vacation 18-21, personal 22-25: earns, each time they work, preset,
    // not to exceed), 26 department, 27 automatic clock-out hours, 28 mileage rate,
    // 29 date started, 30 date ended, 31 birthdate (dates "mm/dd/yy")
    BoundedArray<QString, 0, 31> Label1;
    // the unit beside each accrual grid amount, in grid order
    BoundedArray<QString, 0, 11> Label8;
    QString PinNo;
    // "Any Workstation" or the computer name the card may be opened on
    QString Label36;
    // accrual period from and to (medium date format)
    BoundedArray<QString, 0, 1> Label11;
    // Label14 element 5: the accrual result caption, ending with the date of the last
    // accrual calculation (11 characters)
    QString ResultCaption;
    // Label15 elements 3 and 4: the amounts of pay rate adjustments 1 and 2, as decimal text
    BoundedArray<QString, 0, 1> PraAmountTexts;
    // Label33 elements 0 and 1: the allowed clock times
    BoundedArray<QTime, 0, 1> ClockTimes;
    // PBox: 0 holiday credits, 2 second authorization, 3/4/5 self-edit none / other
    // compensation only / time entries too, 6/7/8 sick / vacation / personal paid,
    // 9 overtime as wages, 10 overtime as comp time, 11 clock time window in force
    BoundedArray<bool, 0, 11> PBox{};
    // mitem_access elements 0 to 12
    BoundedArray<bool, 0, 12> AccessItems{};
    // mitem_deptcards and mitem_dept: element 0 "Any Time Cards", 1 "Department Cards Only"
    BoundedArray<bool, 0, 1> DeptCardsItems{};
    BoundedArray<bool, 0, 1> DeptItems{};
};

// Writes the rights of the access menu into `e`.
void SetAccess(EmployeeRecord& e, const EmployeeWindowValues& w);

// The pay rate adjustment amount in hundredths, halves to even; nullopt when it does not
// fit the record's 16-bit field. Text that is not a number counts as 0.
std::optional<int16_t> PraHundredths(const QString& amount);

// The stored hhmm form of an allowed clock time: minus the 24-hour time, 7:30 pm is -1930.
int16_t ClockTimeNumber(const QTime& time);

// Copies the window into `e` (the record being saved; fields the window does not show keep
// their values) using the shared accrual results and pay rate adjustment working copies.
// Returns the reason when a value cannot be stored; `e` is then unchanged.
std::optional<QString> CopyWindowToRecord(const EmployeeWindowValues& w, EmployeeRecord& e,
                                          bool newEmployee);
// The save's edit of the record: CopyWindowToRecord with `w`, which must outlive the save.
EmployeeEdit WindowEdit(const EmployeeWindowValues& w);

}  // namespace pw
