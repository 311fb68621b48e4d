// Past employees: the in-active employee file IAEmployee.Dat, and the moves of an employee
// between the current employees (the slots of the employee file) and the past list.
#pragma once

#include "core/codes.h"
#include "core/data_names.h"
#include "core/employee_record.h"
#include "core/list_entry.h"
#include "store/employee_store.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pw {

QString InactiveFilePath();

// A record whose last name contains "ENDOFFILE" in any letter case is free.
bool IsFreeInactiveRecord(const EmployeeRecord& e);

// The free record: last name "ENDOFFILE", every other byte 0.
EmployeeRecord EndOfFileRecord();

QString PastListText(const EmployeeRecord& e);

// Every record of the file as stored, free ones included, without a trailing partial record;
// empty when the file is missing (it is not created); nothing when it cannot be read (with
// `status` saying why).
std::optional<std::vector<EmployeeRecord>> ReadInactiveRecords(IoStatus& status);

// Fills the past list (Combo2) from the file; a missing file is an empty list and is not
// created. `selected` is the position the window should select (-1: none).
const std::vector<ListEntry>& LoadInactive(int selected = -1);

// The two moves between the lists.
enum class ListMove { ToPast, Back };

// The question that names `move`: preset 100 for a move to the past list, 200 for a move back.
int16_t MoveQuestion(ListMove move);

// Asks the question that names `move`; true when answered Yes.
bool AskMoveQuestion(ListMove move);

// Moves the current employee at `listIndex` of Combo1 to the past list; the record number
// written, or nullopt (the user told why) when nothing changed. A past record that an earlier
// move of the same employee wrote and could not take back is written again, not doubled.
std::optional<int> MoveToPast(int listIndex);

// What a look at a past employee about to come back answers: why the employee cannot come back
// as they are (their card folder is another's, say), or else what to tell once they are back.
struct ComeBackAnswer {
    std::optional<QString> refusal;
    QString notice;  // empty: nothing to tell
};

// The look at the past employee `employee`, the record `pastRecord` of the file.
using ComeBackCheck = std::function<ComeBackAnswer(const EmployeeRecord& employee, int pastRecord)>;

// Moves the past employee of `record` back into the lowest free slot; the slot, or nullopt
// when nothing changed. `check` looks at the employee under the employee file's lock, before
// anything is written: its refusal stops the move and is told, its notice is told once the
// employee is back. The employee file and ERecs.dat
// are written first; the past record is freed only after both succeeded. A slot that an earlier
// move back of the same employee wrote and could not take back holds the employee already: the
// move finishes by freeing the past record, and gives no second slot.
std::optional<int> MoveBack(int record, const ComeBackCheck& check);

}  // namespace pw
