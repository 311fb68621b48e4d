// The card folder's door as the steps that carry cards out of or into a card folder ask it:
// the backup, the restore and its undo, the archive and its return, transport out and in.
#pragma once

#include "cards/card_room.h"

#include <QString>

#include <optional>

namespace pw {

// Settles the card folder `cardFolder` (its full path) through its door, and says whether its
// cards may be carried: nothing when they may (the folder is settled and no record of a move of
// its cards stays, or the folder is not there), else why not, in words, with the way past it. A
// record that stays is never carried as a plain file, nor its cards without it. When they may,
// `room` (optional) receives the folder's room, through which the step lists, reads, copies,
// writes and removes them.
std::optional<QString> WhyCardsCannotBeCarried(const QString& cardFolder, CardRoom* room = nullptr);

}  // namespace pw
