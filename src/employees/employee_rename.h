// Saving an employee whose name or number changed: the card folder takes the new name and
// every card in it the new name and number, all or nothing, together with the record; the
// mailbox, the automatic clock-out entries and the archived cards follow.
#pragma once

#include "core/employee_record.h"

#include <QString>

#include <functional>
#include <optional>

namespace pw {

// What happened to a save with a possible rename.
enum class RenameResult {
    Stored,    // the record was stored (and the folder and cards renamed when needed)
    Refused,   // nothing was changed; `why` says what stood in the way
    NotStored  // the store refused the record (and told the user); nothing was changed
};

// Stores the employee through `storeRecord` and, when the card folder name of `after`
// differs from that of `before` and the old folder exists, moves the employee's own cards into
// a folder of the new name, each with the new name and number on it, under its lock. Before its
// first step the rename writes what it is about to do in a record of its own (a file of
// the program folder named after the new card folder): the employee (old and new names and
// number, SSN), the old and new card folders and mailboxes, and which cards, other files and
// archived cards are the employee's and follow. Whose a card is, the card says: one that names
// someone else, or that cannot be told from another employee's of the same name, stays, and
// is named in `why`. The rename is refused, with nothing changed and the record not stored,
// when a folder of the new name exists (unless its record says it holds the copies of an
// earlier try of this same rename, which then go), a record of another rename into that name
// is there, or a card of the folder is open elsewhere or cannot be read or written. Once the
// record is stored, each card the record names is brought across as it is then, and the
// mailbox and the archived cards follow; what cannot follow stays where it was, is said in
// `why`, and the next save of the employee finishes what the record names, and nothing else.
// The record goes when all of it is done. Nothing is inferred from what a folder holds.
// A record read back is evidence, not an order: one that is not whole (cut short, its old and
// new folder the same) does nothing and names its path and the way past it; of a whole one,
// each card it names follows only as the old employee's own card (its label and number, and the
// SSN where another employee has the same name), each other file only as a plain file of the
// old folder, the archived cards and the mailbox only as the old employee's, nothing of a folder
// that is another employee's, and a card's opening copy with its card. What fails a check stays
// and is named; what could not be looked at stays with the record, for the next save.
RenameResult SaveWithRename(const EmployeeRecord& before, const EmployeeRecord& after,
                            const std::function<bool()>& storeRecord, QString* why);

// Why the new employee `e` cannot be given its card folder: a rename not finished names the
// folder (as its old folder, which still holds what the rename takes along, or as its new
// one) and its employee is a current or past one; or a record of a rename into the folder
// cannot be read (the text names it and the way past it); or the folder holds a card that is
// not the employee's own (the same name, number and SSN), or that cannot be read or looked at.
// A record of a rename whose employee is neither a current nor a past one is removed when it
// names the folder, nothing moved, and said in `ended`. Nothing when the folder is free.
std::optional<QString> CardFolderHeldForOthers(const EmployeeRecord& e, QString* ended = nullptr);

// Takes the employee `e` (as the employee file holds it) out of the current employees through
// `leave` (a delete, or a move to the past list; true when it took them out), with a rename of
// `e` that an earlier save recorded and could not finish settled: it is finished first, and
// when something of it still cannot follow, that stays where it is and, once `e` is out, the
// record goes, since no save of `e` can finish it any more. A record of the employee's card
// folder that is another's is left as it is; one that cannot be read stays, named with the way
// past it. `told` receives what to say; empty when nothing. What `leave` returned.
bool LeaveWithRenameSettled(const EmployeeRecord& e, const std::function<bool()>& leave,
                            QString* told);

}  // namespace pw
