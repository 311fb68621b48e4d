// The files a restore plans to put in place, as the steps of a restore pass them on.
#pragma once

#include "cards/card_room.h"

#include <QByteArray>
#include <QString>

namespace pw::backups {

// One file a restore puts in place: the bytes read from the set (checked by the program's own
// readers), the target in the data folder, the name for the reports.
struct Copy {
    QByteArray bytes;
    QString target;
    QString name;
    bool card = false;
    // The set holds no such file (no past-employee file at the backup): the file goes.
    bool absent = false;
    // The file holds the set's content already: nothing to write, nothing to keep.
    bool inPlace = false;
    // A card that goes: its card folder, made by the restore that added the card, goes too when
    // nothing is left in it.
    bool folderAdded = false;
    // A card's: the room of its card folder, which its door handed out; the card is read,
    // locked, written and removed through it.
    CardRoom room{};
};

}  // namespace pw::backups
