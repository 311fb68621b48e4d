#include "maintenance/carried_cards.h"

#include "cards/card_move_record.h"

#include <QStringList>

namespace pw {

std::optional<QString> WhyCardsCannotBeCarried(const QString& cardFolder, CardRoom* room) {
    CardFolderDoor door = SettleCardFolder(cardFolder);
    if (!door.Settled()) {
        return door.why;
    }
    if (!door.Clear()) {
        // What stays of a move whose cards are no longer as its record says, or of a record
        // that cannot be read: told with the way past it.
        return door.outcome.told.join(QLatin1Char(' '));
    }
    if (room != nullptr) {
        *room = std::move(door.room);
    }
    return std::nullopt;
}

}  // namespace pw
