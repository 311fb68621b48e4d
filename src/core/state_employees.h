// Shared state: the employee table and the words of the PIN keypad.
#pragma once

#include "core/employee_record.h"

#include <QString>

#include <array>
#include <cstdint>

namespace pw {

// the employee table: slot n = record n of the employee file, slots 1 to 200, unscrambled in
// memory
extern std::array<EmployeeRecord, 202> Emp;

// slot-in-use flags: element n = 1 when slot n holds a current employee; the record is the slot
// index file "ERecs.dat"
extern std::array<int16_t, 201> EmpInUse;

// buffer for writing one scrambled record at its slot
extern EmployeeRecord EmpWriteBuf;

// copy of the Emp slot of the employee whose card is open
extern EmployeeRecord CurEmp;

// buffer for one record of the in-active employee file
extern EmployeeRecord InactiveRec;

// the free record written into the in-active employee file on re-activation (last name
// "ENDOFFILE")
extern EmployeeRecord EndOfFileRec;

// employee record read from a transport set
extern EmployeeRecord TransportEmp;

// last-modified date and time of the employee file at the last load
extern QString EmpFileStamp;

// -1 while the heartbeat reloads the employee table
extern int16_t EmpReloading;

// 1 while the card rack handles a press; a table load is refused meanwhile
extern int16_t EmpReadHold;

// PIN of the employee chosen for the PIN keypad
extern QString EmpPin;

// -1 while the PIN keypad takes a new PIN
extern int16_t PinChangeMode;

// employee slot the PIN keypad works on
extern int16_t EmpSlot;

// employee slot handed to the PIN keypad by the card rack or the mailbox
extern int16_t KeypadSlot;

// identification number of the employee whose card opened the PIN keypad
extern QString KeypadEmpId;

// day (control index) of the tips or mileage entry that the numeric keypad fills
extern int16_t KeypadDay;

// -1 while the PIN keypad asks for the identification number as second authorisation, 0 otherwise
extern int16_t KeypadIdStage;

// request code with which the PIN keypad was opened
extern int16_t KeypadRequest;

}  // namespace pw
