// How the card room's own code makes a room: the door once a folder is settled, the look of a
// window that only shows cards. Only src/cards/ includes this header.
#pragma once

#include "cards/card_room.h"

#include <utility>

namespace pw {

struct CardRoomMaker {
    // The room of a settled folder: it reads and writes.
    static CardRoom Settled(const QString& folder) { return CardRoom({}, folder, true); }
    // The room of a look: it lists and reads, leaving out the new halves of `stopped`.
    static CardRoom Looked(const QString& folder, std::vector<CardRoom::StoppedMove> stopped) {
        return CardRoom({}, folder, false, std::move(stopped));
    }
};

}  // namespace pw
