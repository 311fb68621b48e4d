// Closing, re-opening and deleting time cards from the manager's card panel, and the panel's
// list kept in step with the card folders.
//
// One lock rule for every change of a card file: the card's lock is taken first, without
// waiting; a card whose lock another computer (or this one) holds is reported and left as it
// is. The card is read into a buffer of the operation's own, never into the open card.
#pragma once

#include "cards/card_room.h"
#include "maintenance/card_finder.h"

#include <QDateTime>
#include <QString>

namespace pw {

enum class CardChange {
    Done,
    AlreadyThere,  // already in the state asked for: nothing to do
    Missing,       // no such card file
    Locked,        // the card is open on a computer
    Unreadable,    // the card file is not a readable card
    Failed,        // a write, rename or delete failed; the card is as it was
    // The card is under its old name and its new one, each whole (the old name could not be
    // taken away); doing the same again finishes the change.
    Unfinished,
    // The card took its new name, but its folder could not be synced: a power failure may
    // still bring the old name back. For a deletion: the card is gone, but a power failure may
    // still bring it back.
    Unsynced,
    // The card took its new name and the change lasts; only the record of the change could
    // not be removed, or its removal may not last: the next start or opening of the card
    // removes it.
    RecordLeft,
    // A step failed, and where the card stands could not be looked up afterwards: under its old
    // name, its new one or both, each whole; doing the same again finishes the change.
    Unsure,
    // The card was written over under its own name, but its folder could not be synced and the
    // old content could not be put back: the card holds the change, which a power failure may
    // still undo.
    UnsyncedInPlace,
};

struct CardChangeResult {
    CardChange change = CardChange::Done;
    QString path;  // the card's full path afterwards
    QString why;   // what failed, for the report
};

// Closes the card at `path` (full path): the card is written whole, flagged closed, under the
// name with the closed stamp of `now`, and only then the old name goes. A close that stopped
// before the old name went left a closed copy beside the card: that copy, when it is the card
// flagged closed byte for byte, is taken as the closed card and the close is finished; another
// closed copy of the same name refuses the close.
CardChangeResult CloseCardFile(const QString& path, const QDateTime& now);

// Re-opens a closed card: the card is written whole, flagged open, under the part of its name
// before "Closed" (compared without case, in the file name only), and then the closed name
// goes. A name already taken is refused, unless it holds just that card flagged open: a
// re-opening (or a close) that stopped half way, which this one finishes.
CardChangeResult ReopenCardFile(const QString& path);

// Deletes the card file (its lock file goes with it, as only the lock's holder may delete it),
// its folder synced after it. Unsynced when the card is gone but that sync failed, with `why`
// saying so.
CardChangeResult DeleteCardFile(const QString& path);

// The file name (without ".Crd") of another open card of the same folder that shares a day
// with the card at `path`; nothing when there is none. `room` is the room of the card's folder
// that its door handed the re-opening. Closed cards do not count, nor the card's own re-opened
// copy left by a change that stopped half way (the card flagged open, byte for byte, under the
// name it would be re-opened as). A folder that cannot be read, or a card that could not be
// looked up, gives nothing, and `unreadable` (optional) says why.
std::optional<QString> ReopenConflict(const CardRoom& room, const QString& path,
                                      QString* unreadable = nullptr);

// The card panel's list as the status operations work on it: the results rows, the path of
// each row below the card root, the item data, and the selected row (-1: none).
struct CardList {
    ResultRows rows;
    int selected = -1;
    int Count() const { return static_cast<int>(rows.rows.size()); }
};

// What the card status menu asks for.
enum class CloseMode { Selected = 0, AllListed = 1, Reopen = 2 };
enum class DeleteMode { Selected = 0, AllListed = 1 };

// The rows of the card selected at `selected` after an update of its filing status landed on
// the card `newFull` (full path) that holds its times now (a stopped move of the card finished
// first): the list names that card, and shows it closed when it is.
void FollowUpdatedCard(CardList& list, int selected, const QString& newFull);

// CloseCards: asks, then closes the selected card or every listed card, or re-opens the
// selected one; each card that cannot be changed is reported on its own and the others go on.
// The list follows every card changed. Returns how many cards were changed.
int CloseCards(CardList& list, CloseMode mode, const QDateTime& now);

// DeleteCards: asks twice, then deletes the selected card or every listed card; the rows of a
// deleted card go, a card that cannot be deleted is reported and stays listed, and a deletion
// that may not survive a power failure is counted, its rows go, and it is reported. Afterwards the
// first row is selected when none is. Returns how many cards were deleted.
int DeleteCards(CardList& list, DeleteMode mode);

// What was asked of a card, for the words of its report.
enum class CardAction { Close, Reopen, Delete, UpdateFiling };

// The report for a card that could not be changed, by what was asked and what went wrong: its
// title and body, which say where the card stands.
std::pair<QString, QString> CardChangeReport(const CardChangeResult& result, CardAction action,
                                             const QString& employeeRow);

}  // namespace pw
