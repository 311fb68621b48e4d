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
// differs from that of `before` and the old folder exists, renames the folder and rewrites
// the cards' name and number under their locks. The rename is refused, with nothing changed
// and the record not stored, when a folder of the new name exists or a card of the folder is
// open elsewhere or cannot be read or written. A folder of the new name that holds nothing but
// what an earlier, failed try of this same rename wrote (the renamed copies of these cards, a
// save's temporary files) is cleared instead. Every step of making and of taking away is
// checked: what could not be taken away is said in `why` (then also with NotStored).
// Once the record is stored, the employee's mailbox, the automatic clock-out entries of the
// cards and the folder of the archived cards follow the new name; what cannot follow stays
// where it was, is said in `why`, and the next save of the employee finishes it: a save that
// keeps the folder finishes a rename that an earlier save left, found by the old card folder
// that nobody has and that holds nothing but copies of the employee's cards, or nothing but the
// lock files of cards gone (an old folder that could not be removed once emptied).
RenameResult SaveWithRename(const EmployeeRecord& before, const EmployeeRecord& after,
                            const std::function<bool()>& storeRecord, QString* why);

}  // namespace pw
