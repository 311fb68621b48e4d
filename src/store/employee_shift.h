// The stored form of employee records: selected text fields of an active employee are
// kept shifted in the employee file, and the table in memory is always plain.
#pragma once

#include "core/employee_record.h"

#include <cstdint>

namespace pw {

// The one fixed amount of every shifted field but the PIN, for every reader and writer.
inline constexpr int kEmployeeShift = 23;

// The PIN's amount for the character at `position` (1-based) of a PIN of `length`
// characters.
int PinShift(int position, int length);

// Shifts the PIN field alone (store direction when `decode` is false). The in-active
// employee file keeps its records plain but for the PIN, which is shifted this way.
void ShiftPin(FixedText<16>& pin, bool decode);

// Shifts one record's marked fields when the record is active (Active = -1); any other
// record is left exactly as it is.
void ShiftEmployeeRecord(EmployeeRecord& e, bool decode);

// The record as it is written to the employee file, and the record as read back.
EmployeeRecord StoredEmployee(const EmployeeRecord& plain);
EmployeeRecord PlainEmployee(const EmployeeRecord& stored);

// StoredEmployee(plain), made from the record as it was read: `readStored` as the file held it
// and `readPlain` its plain form (PlainEmployee of readStored). A shifted text that has not
// changed since is stored as its read stored text, left-aligned (the shift trims and aligns
// left, both ways, the PIN's too), so that only the texts that changed are shifted again.
// `readBack` (optional) receives what a read of the result gives back (PlainEmployee of it).
EmployeeRecord StoredEmployeeSince(const EmployeeRecord& plain, const EmployeeRecord& readPlain,
                                   const EmployeeRecord& readStored,
                                   EmployeeRecord* readBack = nullptr);

}  // namespace pw
