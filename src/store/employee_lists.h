// The employee lists made from the employee table in memory: the item texts of the main
// window's employee list and the employee window's list, their order, the departments, and the
// lists as handed to the windows that own them (through Hooks.EmployeeLists, seams.h). Nothing
// here reads or writes a file: the employee file is store/employee_store.h.
#pragma once

#include "core/employee_record.h"
#include "core/list_entry.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace pw {

// Item texts of the main window's employee list and the employee window's list.
QString MainListText(const EmployeeRecord& e);
QString WindowListText(const EmployeeRecord& e);

// Sorted as the sorted list boxes sort: by text ignoring letter case.
void SortEntries(std::vector<ListEntry>& entries);

// The lists as last handed to the windows.
const std::vector<ListEntry>& MainEmployeeList();
const QStringList& DepartmentList();
const std::vector<ListEntry>& EmployeeWindowList();

// The employee window's list (Combo1) of the table's active employees, sorted.
std::vector<ListEntry> EmployeeWindowEntries();

// The place of `slot` in `entries` (0 when it is not listed).
int ListPositionOfSlot(const std::vector<ListEntry>& entries, int slot);

// Hands `entries` to the employee window as Combo1 with `selected` chosen (kept inside the
// list; -1 for an empty one).
void ShowEmployeeWindowList(std::vector<ListEntry> entries, int selected);

// Refills Combo1 from the table and selects the entry of `slot` (the first entry when the
// slot is not listed).
void RefillEmployeeWindowList(int slot);

// Refills the main window's employee and department lists from the table.
void FillEmpLists();

// After a save of the employee window: Combo1 refilled with `selected` chosen, and the main
// window's employee list (every active employee, listed or not) handed to it.
void RefillListsAfterSave(int selected);

}  // namespace pw
