// The small shared files of the data folder: the automatic clock-out queue, the leave
// category names, the project list, the alarm settings and the e-mail settings.
#pragma once

#include "core/data_names.h"
#include "core/employee_record.h"
#include "write/write_engine.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pw {

// Makes an existing file writable by its owner before it is rewritten, with the bits a
// whole-file write gives (NewFileMode): its owner's and group's read and write bits only, so a
// bit to run it, a set-id or a sticky bit goes. A missing file, a file of another owner or any
// other failure is ignored.
void ClearAttr(const QString& path);

// Writes the entries of AutoOut (slots 1 to 200) that changed since this computer last
// read or wrote them, each at its own record of AC.dat, so that an entry another computer
// wrote meanwhile is never replaced by this computer's older copy.
IoStatus SaveAutoOut();

// Reads AC.dat into AutoOut (a missing file or record reads as an empty entry) and
// remembers what was read as the entries' stored state.
IoStatus LoadAutoOut();

// Writes LeaveLabels as record 1 of labels.dat, then tells the main window.
IoStatus SaveLabels();

// Reads labels.dat into LeaveLabels when it exists, gives a blank or never-stored
// sick, vacation or personal name its default, then tells the main window.
IoStatus LoadLabels();

// `load` non-zero reads Tasks.rsc into Projects (a missing file is an empty list and is
// not created); 0 writes Projects as record 1.
IoStatus LoadSaveTasks(int16_t load);

// Reads Alarms.txt into the alarm table; a missing file leaves the table as it is, and
// reading stops quietly at the first item that cannot be read. A slot whose time is not an
// alarm time (IsAlarmTime) gets "07:00 am" and is switched off.
void LoadAlarms();

// The one reading of an alarm's on flag and of the weekday flags, for the editor that shows
// them and the timers that ring: any value but 0 is set. The editor's Apply writes 0 or 1; a
// file may hold any other number.
inline bool AlarmFlagSet(int16_t flag) {
    return flag != 0;
}

// True for a time as alarms keep it: two-digit hour 01 to 12, ":", two-digit minute 00 to
// 59, one blank and "am" or "pm" in lower case.
bool IsAlarmTime(const QString& time);

// Blanks the connection texts of SmtpSetup and reads PwlSMTPSetup.inf into it when the
// file exists.
IoStatus LoadSMTPSetup();

// The e-mail notification choice of employee slot `slot` cleared, in PwlSMTPSetup.inf
// (written whole, the old file kept on any failure) and in SmtpSetup: a slot that is freed
// reports nobody, so the next employee given it starts unreported. A missing file, or a
// choice that is clear already, writes nothing.
IoStatus ClearNotifyChoice(int slot);

// The e-mail notification choices of employees who left their slot (deleted, moved to the past
// list, or taken out of it by a restore), one employee a line, so that the choice comes back with
// that employee and no other: its key is the employee's number, names and social security
// number.
inline constexpr char kNotifyKeptFile[] = "NotifyKept.txt";

// What became of the choice of an employee leaving their slot: `reported` when the setup file
// reported the slot.
struct LeavingChoice {
    IoStatus status;
    bool reported = false;
};

// Before slot `slot` is freed of the employee `leaving` (in plain form), the choice of this stint
// replaces any an earlier stint of the same employee left among the kept choices: when
// PwlSMTPSetup.inf reports the slot, the employee is kept; when it does not, nothing is kept for
// them any more. A missing setup file writes nothing.
LeavingChoice KeepNotifyChoice(int slot, const EmployeeRecord& leaving);

// The employee `back` (plain), come back into slot `slot` from the past list: when a choice was
// kept for this employee, the slot reports them again, in PwlSMTPSetup.inf and in SmtpSetup, and
// the choice leaves the kept ones. No other slot and no other kept choice is touched; nothing
// kept for the employee writes nothing.
IoStatus BringBackNotifyChoice(int slot, const EmployeeRecord& back);

// The active employees of the employee file, each with its slot, before a restore puts another
// employee file in place; `status` fails when the file could not be read.
struct SlotHolders {
    std::vector<std::pair<int, EmployeeRecord>> active;
    IoStatus status;
};
SlotHolders SlotHoldersNow();

// After a restore put another employee file in place (`before`: the holders of the slots until
// then), the choices follow the employees: one who left a slot (now a past employee, gone, or in
// another slot) has the slot's choice kept and the slot cleared, and one who came into a slot is
// reported there when a choice was kept for them. A slot that the same employee holds before and
// after keeps its choice, and no other kept choice is touched. A `before` that could not be read
// changes nothing and fails with its reason.
IoStatus FollowNotifyChoices(const SlotHolders& before);

}  // namespace pw
