// What the manager's card panel decides without a window: its date range, the rows of its
// project and department selector, and who a manager limited to one department may see.
#pragma once

#include "core/employee_record.h"
#include "core/list_entry.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace pw {

struct DateRange {
    QDate start;
    QDate end;
    friend bool operator==(const DateRange&, const DateRange&) = default;
};

enum class RangeEnd { Start = 0, End = 1 };

// Sets one end of the range; the end stays on or after the start: a start moved past the end
// takes the end along, an end moved before the start takes the start along.
DateRange SetRangeDate(DateRange range, RangeEnd which, const QDate& date);

// A spinner's step: one day back (`value` 0) or forward (2) of that end; 1 changes nothing.
DateRange StepRangeDate(DateRange range, RangeEnd which, int value);

// The rows of the project and department selector: " All Projects", " General Purpose", the
// departments, then each project that has a name. A manager limited to one department gets
// that department alone.
QStringList ProjectChoiceRows(const QStringList& departments, const QStringList& projects,
                              const QString& deptFilter);

// True when the manager's department limit (`deptFilter`, "***none***" for none) lets the
// manager see `employee`.
bool InManagersDepartment(const EmployeeRecord& employee, const QString& deptFilter);

// The department limit, or nothing for a manager of every department.
QString DepartmentLimit(const QString& deptFilter);

// The active employee choice without the employees a limited manager may not see.
std::vector<ListEntry> LimitToDepartment(const std::vector<ListEntry>& choice,
                                         const QString& deptFilter);

// The in-active employee choice without the employees a limited manager may not see. Each
// entry names its card folder after "^"; it stays when an in-active record of `inactive` with
// that card folder is of the manager's department. The "All" row (0) stays and then stands for
// the department's in-active employees.
std::vector<ListEntry> LimitInactiveToDepartment(const std::vector<ListEntry>& choice,
                                                 const std::vector<EmployeeRecord>& inactive,
                                                 const QString& deptFilter);

}  // namespace pw
