// The employee choice of the manager's card panel: the drop-down list of the current employees
// or of the in-active ones, each entry with its item data, and the caption that says which.
#pragma once

#include "core/list_entry.h"
#include "write/write_engine.h"

#include <QString>

#include <optional>
#include <vector>

namespace pw {

inline const QString kActiveEmployeesCaption = QStringLiteral("Active Employees");
inline const QString kInactiveEmployeesCaption = QStringLiteral("    In-Active Employees");

// The active list: " All Current Employees" (0) first, then each employee list entry with one
// blank appended and its slot, in alphabetical order without regard to case.
std::vector<ListEntry> ActiveChoiceList(const std::vector<ListEntry>& employees);

// The in-active list from IAEmployee.Dat: " All In-Active Employees" (0) first, then each
// employee that is not a free record: name, number, the card folder out of sight after "^",
// and the number's value as item data (0 when it is not a number). A file that cannot be read
// gives the "All" entry alone, and `status` says why.
std::vector<ListEntry> InactiveChoiceList(IoStatus& status);

// Which list a press of EmpSel shows: with `msgCode` 99 (the panel opening) the active one
// without a menu, else the menu's answer; nothing when the menu was left without a choice,
// and the list and its caption then stay as they are.
std::optional<int16_t> EmployeeChoiceKind(int16_t msgCode, std::optional<int16_t> menuAnswer);

}  // namespace pw
