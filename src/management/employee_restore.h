// The restore of the employee file PwlEmployeeV6.dat from one of its daily copies (Form22
// -444). A copy is named by its date and weekday in capitals followed by "  EDB.dat"; the
// list shows each name less its last 8 characters, newest first. A restore keeps the file it
// replaces as PwlEmployeeV6.bak (one generation) and reloads the employee table.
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
    QString message;  // the reason of a refusal or a failure
};

// Puts the shown copy in place of the employee file: the employee file is kept under the
// pending name, the copy is written as the employee file, the kept file replaces the .bak, and
// the employee table and lists are read again. A refused copy touches nothing; a copy that
// cannot be written leaves the employee file as it was (and it becomes the .bak). A restore
// run again after one that did not finish keeps the file that one replaced, never the copy it
// put in place; a copy already in place with nothing pending leaves the .bak alone.
DatabaseRestoreOutcome RestoreEmployeeFile(const QString& shownName);

}  // namespace pw
