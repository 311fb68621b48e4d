#include "cards/card_door_listed.h"

#include "cards/card_files.h"
#include "cards/card_room_maker.h"
#include "core/data_names.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"

#include <QFile>

#include <strings.h>
#include <algorithm>
#include <string_view>

namespace pw {

namespace {

// Whether the entry `name` is what the door looks at: the folder of records (by its name in any
// letter case, whatever it is: a link or a file there makes the door refuse, and is left to it),
// or a record that an earlier release kept beside the cards.
bool DoorLooksAt(const char* name) {
    return ::strcasecmp(name, kCardMoveFolder) == 0 ||
           EndsWithIgnoringCase(name, std::string_view(kCardMoveRecordExtension));
}

}  // namespace

ListedCardFolder SettleListedCardFolder(const QString& cardFolder, const QDate& first,
                                        const QDate& last) {
    const auto byTheDoor = [&] {
        ListedCardFolder listed{SettleCardFolder(cardFolder, first, last), {}};
        if (listed.door.Settled()) {
            listed.listing = listed.door.room.List();
        }
        return listed;
    };
    const int fd = OpenFolderBelow(DataPath, cardFolder);
    if (fd < 0) {
        if (errno != ENOENT) {
            return byTheDoor();  // the door says what keeps the folder from being looked at
        }
        // No card folder: no folder of records in it either, and no card.
        ListedCardFolder listed{{{}, {}, CardRoomMaker::Settled(cardFolder)}, {}};
        listed.listing.error = ENOENT;
        return listed;
    }
    QStringList names;
    bool door = false;
    {
        FolderEntryReader entries(fd);
        while (const dirent64* entry = entries.Next()) {
            const char* name = entry->d_name;
            if (DoorLooksAt(name)) {
                door = true;
                break;
            }
            if (EndsWithIgnoringCase(name, std::string_view(kCardExtension)) &&
                IsEntryOf(fd, name, entry->d_type, FolderEntries::Files)) {
                names << QFile::decodeName(name);
            }
        }
        door = door || entries.Error() != 0;
    }
    if (door) {
        return byTheDoor();
    }
    // In the order the folder's listing of its cards gives them (ReadFolder's).
    std::sort(names.begin(), names.end());
    ListedCardFolder listed{{{}, {}, CardRoomMaker::Settled(cardFolder)}, {}};
    listed.listing = ListingOf(listed.door.room, {}, names);
    return listed;
}

}  // namespace pw
