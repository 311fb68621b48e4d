// Two employees whose names and numbers come to one card folder: finding them, and what is said
// of it. Such a folder would hold the cards of both, and one's card would be taken for the
// other's.
#pragma once

#include "core/employee_record.h"

#include <QString>

namespace pw {

// Whether `a` and `b` would share one card folder: both names make a folder, and the two names
// are one in any letter case (a folder is found in any letter case).
bool SameCardFolder(const EmployeeRecord& a, const EmployeeRecord& b);

// Why `employee` cannot have the card folder of `other`: which folder, whose, and why two
// employees cannot share one.
QString SharedCardFolderText(const EmployeeRecord& employee, const EmployeeRecord& other);

}  // namespace pw
