// The door of a card folder for a step that lists the folder's cards anyway (the print, the
// export and the e-mail of cards): one listing of the folder serves both. Where it shows no folder
// of records and no record an earlier release kept beside the cards, no move of the folder's
// cards stands half way and the door has nothing to look at; otherwise the door is asked as
// usual. Either way the answer is the door's.
#pragma once

#include "cards/card_move_record.h"
#include "cards/card_room.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace pw {

struct ListedCardFolder {
    CardFolderDoor door;
    // Settled: why the folder's cards could not be listed (0: they were; ENOENT: there is no
    // card folder), and the file names of every card of the folder, as door.room.List() gives
    // them once it is settled, in the order of the folder's listing (ReadFolder's).
    int error = 0;
    QStringList names;
};

// One listing of the card folder `cardFolder`, every entry of it. Where it shows nothing the
// door looks at - no folder of records (a name "Card Moves" in any letter case, of any kind)
// and no record beside the cards - no move of the folder's cards stands half way: the folder is
// settled as SettleCardFolder would find it, and its room and cards are given. Otherwise, or
// where the listing cannot be made, nothing: the step asks the door.
std::optional<ListedCardFolder> ListedClearCardFolder(const QString& cardFolder);

// SettleCardFolder(cardFolder, first, last) with its listing: ListedClearCardFolder, else the
// door, and the listing of its room once it is settled.
ListedCardFolder SettleListedCardFolder(const QString& cardFolder, const QDate& first = {},
                                        const QDate& last = {});

}  // namespace pw
