// The employees a time sheet can be made for: the current employees as the main window lists
// them, or the past employees of the in-active file, read without changing it. A manager
// limited to one department is offered that department's employees only.
#pragma once

#include "sheets/sheet_engine.h"
#include "write/write_engine.h"

#include <QString>

#include <optional>
#include <vector>

namespace pw {

struct SheetChoice {
    QString text;  // as the employee list shows it
    SheetEmployee employee;
};

// True when the manager's department limit (`deptFilter`: empty or the no-limit mark for
// none) lets the sheet show `employee`.
bool InSheetDepartment(const EmployeeRecord& employee, const QString& deptFilter);

// The current employees of the main window's list, in its order.
std::vector<SheetChoice> CurrentSheetEmployees(const QString& deptFilter);

// The past employees, free records left out; nothing when the file cannot be read (`status`
// says why). A missing file is an empty list and is not made.
std::optional<std::vector<SheetChoice>> PastSheetEmployees(const QString& deptFilter,
                                                           IoStatus& status);

}  // namespace pw
