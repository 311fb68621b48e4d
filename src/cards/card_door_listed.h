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

namespace pw {

struct ListedCardFolder {
    CardFolderDoor door;
    // Settled: every card of the folder, as door.room.List() gives them once it is settled.
    RoomListing listing;
};

// SettleCardFolder(cardFolder, first, last) with its listing: the folder is listed once, every
// entry of it; a folder of records (a name "Card Moves" in any letter case, of any kind), a
// record beside the cards, or a listing that cannot be made sends the folder through the door as
// SettleCardFolder does, and then it is listed again by its room.
ListedCardFolder SettleListedCardFolder(const QString& cardFolder, const QDate& first = {},
                                        const QDate& last = {});

}  // namespace pw
