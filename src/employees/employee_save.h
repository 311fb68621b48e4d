// The file work behind the employee window's Save and its accrual commands.
#pragma once

#include "core/employee_record.h"
#include "employees/employee_form_values.h"

#include <QDate>
#include <QString>

#include <cstdint>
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

// Computes the accrual of each slot over `from` to `to` and stores it with the employee's
// record, one employee after the other; the window's lists are left as they are. The
// number of employees stored.
int UpdateAccruedTimes(const std::vector<int>& employeeSlots, const QString& fromText,
                       const QString& toText, int16_t basis);

}  // namespace pw
