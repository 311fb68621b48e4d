// The steps of one save of an employee whose card folder changes, each refusing with nothing
// changed until the rename's record is stored.
#pragma once

#include "core/employee_record.h"
#include "employees/employee_rename.h"

#include <QString>

#include <functional>

namespace pw::renaming {

// Saves the employee `before`, now `after`, through `storeRecord`, their cards moving from the
// card folder `oldFolder` to `newFolder` (full paths, which differ), as SaveWithRename tells.
RenameResult RunRename(const EmployeeRecord& before, const EmployeeRecord& after,
                       const std::function<bool()>& storeRecord, QString* why,
                       const QString& oldFolder, const QString& newFolder);

}  // namespace pw::renaming
