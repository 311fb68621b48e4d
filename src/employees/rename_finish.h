// Finishing a recorded rename, step by step: what its record names is brought across from the
// old card folder, each as its check allows, and what stays is said.
#pragma once

#include "core/employee_record.h"
#include "employees/rename_checks.h"
#include "employees/rename_record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pw::renaming {

// What a rename that stopped short says: what stayed, and that saving again finishes it.
QString UnfinishedText(const QString& oldFolder, const QString& newFolder, const QStringList& left);

// What a finish says of what the record names and its checks kept where it is.
QString RefusedText(const QStringList& staying);

// What a finish says besides what could not follow: what its checks kept where it is, and what
// the finish of a stopped move of the cards said on the way. Empty when nothing.
QString NamedText(const FinishOutcome& done);

// Brings across what the record `r` names, the employee being `after` as the employee file holds
// it: the archived cards it names and the mailbox first, then each card it names, then the other
// files it names, each as its check allows. The old folder goes when nothing is left in it.
// `ownRecord`: the record is the one this save wrote. `alreadyTold`: what the save names as
// staying already.
FinishOutcome FinishRename(const RenameRecord& r, const EmployeeRecord& after, bool ownRecord,
                           const QStringList& alreadyTold = {});

// The rename into the card folder of `employee` (as the employee file holds it) that an earlier
// save recorded and could not finish, finished now as `after`. What keeps it from being finished
// (its record cannot be read, or not all of it could follow): nothing when there is no such
// rename or it is finished now. What its checks left where it is, named, goes to `refused`; with
// no `refused` it is returned instead.
std::optional<QString> FinishRecordedRename(const EmployeeRecord& employee,
                                            const EmployeeRecord& after,
                                            QString* refused = nullptr);

// A save of the employee `before` as `after` that keeps the card folder finishes a rename of
// theirs that an earlier save recorded: the record is brought up to the names, number and SSN
// the save stores first, so that it stays theirs should the finish stop short again. Why the
// save cannot go on (the record cannot be written; nothing was changed); else nothing, and the
// record as it was in `earlier` when it was brought up to date, for the save to put back should
// the store fail.
std::optional<QString> BringRecordUpToDate(const EmployeeRecord& before,
                                           const EmployeeRecord& after,
                                           std::optional<RenameRecord>* earlier);

}  // namespace pw::renaming
