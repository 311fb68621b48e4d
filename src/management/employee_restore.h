// The restore of the employee file PwlEmployeeV6.dat from one of its daily copies (Form22
// -444), together with the past-employee file from the copy of the same day. A copy is named by
// its date and weekday in capitals followed by "  EDB.dat"; the list shows each name less its
// last 8 characters, newest first. A restore keeps the files it replaces as PwlEmployeeV6.bak and
// IAEmployee.bak (one generation) and reloads the employee table.
#pragma once

#include "core/data_names.h"
#include "write/write_engine.h"

#include <QString>
#include <QStringList>

namespace pw {

// The employee file a restore replaces, kept here until the copy is in place; then it becomes
// the .bak (kEmployeeBackupFile). Found at the start of a restore, it is what a run that did not
// finish replaced.
inline constexpr char kEmployeeBackupPending[] = "PwlEmployeeV6.bak.pending";

// The past-employee file a restore replaced with the past employees of the copy's day.
inline constexpr char kInactiveBackupFile[] = "IAEmployee.bak";

// The shown names of the daily copies in the data folder, newest first: every file whose name
// ends in "EDB.dat" and is longer than 8 characters, less its last 8 characters.
QStringList DailyCopyNames();

// True when the person at the keyboard may restore: without management passwords everyone,
// else whoever the password prompt lets into the security settings (the master password, or
// an employee with the security or all-functions right).
bool RestoreAllowed();

enum class DatabaseRestoreResult { Done, Refused, Failed };

struct DatabaseRestoreOutcome {
    DatabaseRestoreResult result = DatabaseRestoreResult::Failed;
    QString message;  // the reason of a refusal or a failure; beside Done, what went wrong after
};

// Puts the shown copy in place of the employee file, and the same day's copy of the past-employee
// file in place of that one: the past-employee file is kept as IAEmployee.bak and the employee
// file under the pending name, the copies are written, the kept employee file replaces the .bak,
// and the employee table and lists are read again. The two go in place together: when the
// past-employee copy cannot be written, the employee file is put back as it was. Without a copy
// of the past employees of that day, the copy is refused while the past list holds anyone. A
// refused copy touches nothing; a copy that cannot be written leaves the employee file as it was
// (and it becomes the .bak). A restore run again after one that did not finish keeps the file that
// one replaced, never the copy it put in place; a copy already in place with nothing pending leaves
// the .bak alone, and brings back the e-mail notification choices that could not follow then.
DatabaseRestoreOutcome RestoreEmployeeFile(const QString& shownName);

}  // namespace pw
