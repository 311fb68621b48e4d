// Two employees whose names and numbers come to one card folder: finding them, and what is said
// of it. Such a folder would hold the cards of both, and one's card would be taken for the
// other's.
#pragma once

#include "core/employee_record.h"
#include "store/inactive_employees.h"

#include <QString>

#include <optional>

namespace pw {

// Whether `a` and `b` would share one card folder: both names make a folder, and the two names
// are one in any letter case (a folder is found in any letter case).
bool SameCardFolder(const EmployeeRecord& a, const EmployeeRecord& b);

// Why `employee` cannot have the card folder of `other`: which folder, whose, and why two
// employees cannot share one.
QString SharedCardFolderText(const EmployeeRecord& employee, const EmployeeRecord& other);

// Another holder of a card folder, or why the files cannot be read to tell.
struct CardFolderHolder {
    QString text;               // whose folder it is, or why it cannot be told
    bool couldNotLook = false;  // the employee file or the past employees cannot be read
    bool past = false;          // the holder is a past employee
};

// Who else has the card folder of `employee`, as the employee file and the past employees hold
// it now: the first active employee (the slot `exceptSlot` passed over; 0 for none), else the
// first past employee (the record `exceptPast` of the past employees passed over; 0 for none).
// A file that cannot be read is told as such: it may hold one. Nothing when nobody else has it,
// or when the names make no card folder.
std::optional<CardFolderHolder> OtherCardFolderHolder(const EmployeeRecord& employee,
                                                      int exceptSlot, int exceptPast);

// Whether the past employee `employee` (the record `pastRecord` of the past employees) can come
// back to its card folder: refused when a current employee has it, or when that cannot be told;
// when only another past employee has it, the two shared it already, and the move back is told
// with the way out the employee window then offers.
ComeBackAnswer ComeBackCardFolderTaken(const EmployeeRecord& employee, int pastRecord);

}  // namespace pw
