/*
 * Builds the list of employees to choose from, either from the main window's list or from the
 * inactive records, with one department filter for both. Each choice carries the record and its
 * card folder name, by which the sheet engine later finds the cards.
 */
#include "sheets/sheet_employees.h"

#include "cards/card_file.h"
#include "core/codes.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/state_employees.h"
#include "store/employee_lists.h"
#include "store/inactive_employees.h"

namespace pw {

bool InSheetDepartment(const EmployeeRecord& employee, const QString& deptFilter) {
    const QString limit = deptFilter.trimmed();
    if (limit.isEmpty() || limit == QLatin1String(kNoDeptFilter)) {
        return true;
    }
    // Blanks at the ends and letter case don't count; an employee without a department fails any
    // set limit.
    return employee.Department.Trimmed().compare(limit, Qt::CaseInsensitive) == 0;
}

std::vector<SheetChoice> CurrentSheetEmployees(const QString& deptFilter) {
    std::vector<SheetChoice> list;
    for (const ListEntry& entry : MainEmployeeList()) {
        // The slot indexes `Emp`, so it must be checked first.
        if (!ValidSlot(entry.slot)) {
            continue;
        }
        const EmployeeRecord& e = Emp[entry.slot];
        if (!InSheetDepartment(e, deptFilter)) {
            continue;
        }
        list.push_back({entry.text, {e, CardFolderName(e)}});
    }
    return list;
}

std::optional<std::vector<SheetChoice>> PastSheetEmployees(const QString& deptFilter,
                                                           IoStatus& status) {
    // A failed read is passed on as no list, so the caller can tell it from an empty one.
    const std::optional<std::vector<EmployeeRecord>> records = ReadInactiveRecords(status);
    if (!records) {
        return std::nullopt;
    }
    std::vector<SheetChoice> list;
    for (const EmployeeRecord& e : *records) {
        if (IsFreeInactiveRecord(e) || !InSheetDepartment(e, deptFilter)) {
            continue;
        }
        const QString text =
            EmployeeDisplayName(e) + QStringLiteral("    ") + e.EmployeeNumber.Trimmed();
        list.push_back({text, {e, CardFolderName(e)}});
    }
    return list;
}

}  // namespace pw
