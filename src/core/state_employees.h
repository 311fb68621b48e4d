// Shared state: the employee table and the words of the PIN keypad.
#pragma once

#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/list_entry.h"

#include <QString>
#include <QStringList>

#include "core/bounded_array.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pw {

// The employee lists as last handed to the windows that show them.
struct EmployeeLists {
    std::vector<ListEntry> main;    // Form1 List1
    QStringList departments;        // Form1 List7
    std::vector<ListEntry> window;  // Form3 Combo1
    QString lastReported;           // the load failure last shown, so it is shown once
    friend bool operator==(const EmployeeLists&, const EmployeeLists&) = default;
};

// To add a variable: declare it as a member below, with its comment and a {} initialiser
// (its value after ResetSharedState), and add its alias at the end of this file. Nothing
// else: the reset assigns a fresh EmployeeState.
struct EmployeeState {
    // the employee table: slot n = record n of the employee file, slots 1 to 200, unscrambled in
    // memory
    BoundedArray<EmployeeRecord, 0, kMaxEmployees + 1> Emp{};

    // slot-in-use flags: element n = 1 when slot n holds a current employee; the record is the slot
    // index file "ERecs.dat"
    BoundedArray<int16_t, 0, kMaxEmployees> EmpInUse{};

    // last-modified date and time of the employee file at the last load
    QString EmpFileStamp{};

    // 1 while the card rack handles a press; a table load is refused meanwhile
    int16_t EmpReadHold{};

    // PIN of the employee chosen for the PIN keypad
    QString EmpPin{};

    // -1 while the PIN keypad takes a new PIN
    int16_t PinChangeMode{};

    // employee slot the PIN keypad works on
    int16_t EmpSlot{};

    // employee slot handed to the PIN keypad by the card rack or the mailbox
    int16_t KeypadSlot{};

    // identification number of the employee whose card opened the PIN keypad
    QString KeypadEmpId{};

    // day (control index) of the tips or mileage entry that the numeric keypad fills
    int16_t KeypadDay{};

    // -1 while the PIN keypad asks for the identification number as second authorisation, 0
    // otherwise
    int16_t KeypadIdStage{};

    // request code with which the PIN keypad was opened
    int16_t KeypadRequest{};

    // the employee lists as the store last handed them to the windows
    EmployeeLists EmpLists{};

    // the past employees list (Form3 Combo2) as last loaded
    std::vector<ListEntry> PastEntries{};

    friend bool operator==(const EmployeeState&, const EmployeeState&) = default;
};

inline EmployeeState Employees;

// The documented names.
inline auto& Emp = Employees.Emp;
inline auto& EmpInUse = Employees.EmpInUse;
inline auto& EmpFileStamp = Employees.EmpFileStamp;
inline auto& EmpReadHold = Employees.EmpReadHold;
inline auto& EmpPin = Employees.EmpPin;
inline auto& PinChangeMode = Employees.PinChangeMode;
inline auto& EmpSlot = Employees.EmpSlot;
inline auto& KeypadSlot = Employees.KeypadSlot;
inline auto& KeypadEmpId = Employees.KeypadEmpId;
inline auto& KeypadDay = Employees.KeypadDay;
inline auto& KeypadIdStage = Employees.KeypadIdStage;
inline auto& KeypadRequest = Employees.KeypadRequest;
inline auto& EmpLists = Employees.EmpLists;
inline auto& PastEntries = Employees.PastEntries;

}  // namespace pw
