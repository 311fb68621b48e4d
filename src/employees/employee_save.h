// The file work behind the employee window's Save, Delete, move to the past list and accrual
// commands.
#pragma once

#include "core/employee_record.h"
#include "employees/employee_form_values.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pw {

struct StoreOutcome {
    bool stored = false;
    int16_t slot = 0;
};

// Saves the window's values: a new employee into the first free slot, an existing one
// (`before` is the record as it was when editing began) into `slot`, renaming its card
// folder and cards when the name or number changed. Whatever stops the save is reported.
StoreOutcome StoreEmployee(const EmployeeWindowValues& w, bool adding, int16_t slot,
                           const EmployeeRecord& before, int windowPosition);

// The window's Delete of the employee at `position` of its list, and its move of that employee
// to the past list (the record number of the past list, or nothing when the employee stays).
// A rename of the employee that is not finished is finished first, or, what cannot follow
// staying where it is, ended once the employee is out; what stays is told.
bool DeleteEmployee(int position);
std::optional<int> MoveEmployeeToPast(int position);

// Computes the accrual of each slot over `from` to `to` and stores it with the employee's
// record, one employee after the other; the window's lists are left as they are. The
// number of employees stored.
int UpdateAccruedTimes(const std::vector<int>& employeeSlots, const QString& fromText,
                       const QString& toText, int16_t basis);

}  // namespace pw
