// The undo of a restore: the cards a restore added, taken away again by its "before restore" set.
#pragma once

#include "maintenance/backup.h"
#include "maintenance/backup_set.h"
#include "maintenance/restore.h"

#include <vector>

namespace pw::backups {

// The cards that the restore this set was made before added where there were none, as the set's
// record names them: each goes only as it is still the card that restore wrote (its digest), so
// that a card punched since, or put there by anyone else, stays and is named. A set whose record
// names no added cards (made before records named them) takes none away.
void PlanAddedCards(const SetEntries& set, std::vector<Copy>& plan, RestoreOutcome& out);

}  // namespace pw::backups
