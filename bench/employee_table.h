// A program folder's employee files with all 200 slots in use, written the way the program
// stores them, with the slot index that a start-up reads; for the benchmarks that load them.
#pragma once

#include "core/employee_record.h"
#include "core/record_codec.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"

#include <QFile>

namespace bench {

// Writes the employee file and its slot index into DataPath; false when they cannot be written.
inline bool WriteEmployeeTable() {
    QByteArray table;
    for (int n = 1; n <= pw::kMaxEmployees; ++n) {
        pw::EmployeeRecord e{};
        e.Active = -1;
        e.LastName = QStringLiteral("Last%1").arg(n);
        e.FirstName = QStringLiteral("First");
        e.EmployeeNumber = QString::number(1000 + n);
        e.Pin = QString::number(4000 + n);
        e.PayRate = "15.00";
        e.Department = QStringLiteral("Dept%1").arg(n % 7);
        table += pw::EncodeRecord(pw::StoredEmployee(e));
    }
    QFile file(pw::DataPath + QLatin1String(pw::kEmployeeFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size()) {
        return false;
    }
    file.close();
    int16_t mode = pw::kLoadAll;  // writes the slot index the start-up reads
    pw::ReadEmployees(mode);
    return QFile::exists(pw::DataPath + QLatin1String(pw::kSlotIndexFile));
}

}  // namespace bench
