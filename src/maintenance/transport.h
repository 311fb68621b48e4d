// Transport of cards and employees between installations through a folder on a storage
// device: "Pwl Transport/<set name> TSP/<card folder>/" holds "Employee Name.EMP" (the
// employee's record, plain) and the card files of that folder.
#pragma once

#include "core/data_names.h"
#include "core/employee_record.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pw {

QString TransportRootOf(const QString& device);

// The sets of the device: the root's entries whose names end in "TSP" (capitals), by name.
QStringList ListTransportSets(const QString& device);

// A listed card of the manager panel, as transport out takes it.
struct TransportCard {
    QString relPath;  // card folder, separator, file name (below the card root)
    int slot = 0;     // the employee's slot; 0 for an in-active employee's card
};

struct TransportOutcome {
    QString setFolder;
    int copied = 0;
    QStringList failed;  // each with the reason
    QString error;       // nothing was transported
    bool Complete() const { return error.isEmpty() && failed.isEmpty(); }
};

// Transport out: every card into the set `setName` (the folder "<setName> TSP"), with its
// employee's record beside it, each card folder settled at its door first (its cards stay, told,
// while it cannot be, or while it keeps a record). Cards of in-active employees are not taken (the
// table holds no record of them). The set's folders and files grant their user's and the group's
// rights only, within the umask, however many runs made or wrote them: they hold employees' records
// in the clear.
TransportOutcome TransportOut(const QString& device, const QString& setName,
                              const std::vector<TransportCard>& cards);

// What transport in will do with one card folder of a set.
struct IncomingFolder {
    QString folder;                          // the folder's name in the set
    std::optional<EmployeeRecord> employee;  // its record; none: the folder merges nothing
    QString recordProblem;                   // why a record there is not taken
    int matchedSlot = 0;                     // the active employee it is, 0 when none
    QStringList cards;                       // its card file names
};

struct TransportPlan {
    QString setFolder;
    std::vector<IncomingFolder> folders;
    QString error;
    // The employees the transport would add (display names), for the manager to confirm.
    QStringList ToAdd() const;
};

// Reads the set `setEntry` (an entry of ListTransportSets) and matches each folder's employee
// against the active employees of the employee file: last name, first name, middle initial and
// PIN, trimmed, without case, a field never filled in taken as blank; else the employee whose
// card folder the record's names and number make. A record that is not one (not whole, or its
// active flag neither active nor free) is not taken.
TransportPlan PlanTransportIn(const QString& device, const QString& setEntry);

// Transport in: each folder's employee is looked for in the employee file as it is now and,
// when not there, added to a free slot without any management right or workstation binding
// (never on a past employee's card folder: that folder is named and nobody is added),
// both under the employee file's lock; each card that reads as a card goes into its employee's
// own card folder (settled at its door first: none goes while it cannot be), never over another
// card of that name nor beside a card sharing a day with it. A card that is there already, byte for
// byte, counts as transported, so that a transport run again after an interruption completes
// without adding or copying anything twice, and brings the slot index and this computer's employee
// table in step with the employees an earlier run added but could not finish. A full table, folders
// without a record, cards refused and failed copies are named in `failed`.
TransportOutcome TransportIn(const TransportPlan& plan, int* added = nullptr);

// The record an added employee gets: the incoming one, active, without rights or binding.
EmployeeRecord IncomingEmployee(const EmployeeRecord& incoming);

}  // namespace pw
