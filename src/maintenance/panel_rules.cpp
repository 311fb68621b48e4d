/*
 * Works out the date range after an edit or a step, and which project and employee rows a
 * department filter leaves. The functions hand back new values and leave their arguments as they
 * are; LimitToDepartment also reads the shared Emp table. The list rules take their limit from
 * DepartmentLimit, so a blank filter and "***none***" both leave the lists whole.
 */
#include "maintenance/panel_rules.h"

#include "cards/card_file.h"
#include "core/employee_slot.h"
#include "core/state_employees.h"

#include <QSet>

namespace pw {

DateRange SetRangeDate(DateRange range, RangeEnd which, const QDate& date) {
    if (!date.isValid()) {
        return range;
    }
    if (which == RangeEnd::Start) {
        range.start = date;
        // The end just set wins and the other is pulled to it: with 1 to 5 May, a start of 9 May
        // gives 9 to 9 May.
        if (!range.end.isValid() || range.end < range.start) {
            range.end = range.start;
        }
    } else {
        range.end = date;
        if (!range.start.isValid() || range.end < range.start) {
            range.start = range.end;
        }
    }
    return range;
}

DateRange StepRangeDate(DateRange range, RangeEnd which, int value) {
    // Only 0 (a day back) and 2 (a day forward) step.
    if (value == 1 || (value != 0 && value != 2)) {
        return range;
    }
    const QDate& from = which == RangeEnd::Start ? range.start : range.end;
    // An end not yet set stays invalid through addDays, and SetRangeDate then returns the range
    // unchanged.
    return SetRangeDate(range, which, from.addDays(value == 0 ? -1 : 1));
}

QString DepartmentLimit(const QString& deptFilter) {
    const QString limit = deptFilter.trimmed();
    return limit == QLatin1String("***none***") ? QString() : limit;
}

QStringList ProjectChoiceRows(const QStringList& departments, const QStringList& projects,
                              const QString& deptFilter) {
    if (const QString limit = DepartmentLimit(deptFilter); !limit.isEmpty()) {
        return {QLatin1Char(' ') + limit};
    }
    QStringList rows{QStringLiteral(" All Projects"), QStringLiteral(" General Purpose")};
    rows << departments;
    for (const QString& p : projects) {
        if (!p.trimmed().isEmpty()) {
            rows << p;
        }
    }
    return rows;
}

bool InManagersDepartment(const EmployeeRecord& employee, const QString& deptFilter) {
    const QString limit = DepartmentLimit(deptFilter);
    return limit.isEmpty() ||
           employee.Department.Trimmed().compare(limit, Qt::CaseInsensitive) == 0;
}

std::vector<ListEntry> LimitToDepartment(const std::vector<ListEntry>& choice,
                                         const QString& deptFilter) {
    if (DepartmentLimit(deptFilter).isEmpty()) {
        return choice;
    }
    std::vector<ListEntry> out;
    // ValidSlot comes before Emp is indexed, so a row without a valid slot is dropped, not looked
    // up.
    for (std::size_t i = 0; i < choice.size(); ++i) {
        // The "All" row stays; it then stands for the department's employees.
        if (i == 0 ||
            (ValidSlot(choice[i].slot) && InManagersDepartment(Emp[choice[i].slot], deptFilter))) {
            out.push_back(choice[i]);
        }
    }
    return out;
}

std::vector<ListEntry> LimitInactiveToDepartment(const std::vector<ListEntry>& choice,
                                                 const std::vector<EmployeeRecord>& inactive,
                                                 const QString& deptFilter) {
    if (DepartmentLimit(deptFilter).isEmpty()) {
        return choice;
    }
    // Rows of inactive employees are matched by card folder name, upper-cased on both sides so
    // that case does not matter.
    QSet<QString> folders;
    for (const EmployeeRecord& e : inactive) {
        if (InManagersDepartment(e, deptFilter)) {
            folders.insert(CardFolderName(e).toUpper());
        }
    }
    std::vector<ListEntry> out;
    for (std::size_t i = 0; i < choice.size(); ++i) {
        // The folder name is what follows the first caret: "A^B1" gives "B1". Past the first row,
        // one without a caret is dropped.
        const qsizetype caret = choice[i].text.indexOf(QLatin1Char('^'));
        if (i == 0 || (caret >= 0 && folders.contains(choice[i].text.mid(caret + 1).toUpper()))) {
            out.push_back(choice[i]);
        }
    }
    return out;
}

}  // namespace pw
