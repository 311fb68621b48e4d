// Carry-over of a punch to yesterday's shift: whether an employee has it switched off (kept
// per employee in the settings store), and the question the punch asks.
#pragma once

#include "core/data_names.h"
#include "core/employee_record.h"

#include <QString>

namespace pw {

// True when carry-over to the previous day is disabled for `emp`: the value under the employee
// number; when there is none, the value kept under the last name by earlier versions, which is
// then kept under the number.
bool CarryOverDisabled(const EmployeeRecord& emp);
// The NoCo key of a text (employee number or last name): slashes and backslashes would split
// the key into groups of the settings store, so they are escaped.
QString CarryOverKey(const QString& text);

// The text of the question whether a punch belongs to yesterday's shift.
QString GetCarryOverText();

}  // namespace pw
