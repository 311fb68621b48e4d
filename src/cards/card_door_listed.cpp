#include "cards/card_door_listed.h"

#include "cards/card_files.h"
#include "cards/card_room_maker.h"
#include "core/data_names.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"

#include <QFile>

#include <strings.h>
#include <algorithm>
#include <cstring>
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

// A file name as the folder lists it: plain ASCII, the usual one, taken as it is.
QString NameOf(const char* name) {
    const std::size_t size = std::strlen(name);
    const bool ascii =
        std::all_of(name, name + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(name, static_cast<qsizetype>(size))
                 : QFile::decodeName(name);
}

}  // namespace

std::optional<ListedCardFolder> ListedClearCardFolder(const QString& cardFolder) {
    const int fd = OpenFolderBelow(DataPath, cardFolder);
    if (fd < 0) {
        if (errno != ENOENT) {
            return std::nullopt;  // the door says what keeps the folder from being looked at
        }
        // No card folder: no folder of records in it either, and no card.
        return ListedCardFolder{{{}, {}, CardRoomMaker::Settled(cardFolder)}, ENOENT, {}};
    }
    QStringList names;
    FolderEntryReader entries(fd);
    while (const dirent64* entry = entries.Next()) {
        const char* name = entry->d_name;
        if (EndsWithIgnoringCase(name, std::string_view(kCardExtension))) {
            if (IsEntryOf(fd, name, entry->d_type, FolderEntries::Files)) {
                names << NameOf(name);
            }
        } else if (DoorLooksAt(name)) {
            return std::nullopt;
        }
    }
    if (entries.Error() != 0) {
        return std::nullopt;
    }
    // In the order the folder's listing of its cards gives them (ReadFolder's).
    std::sort(names.begin(), names.end());
    return ListedCardFolder{{{}, {}, CardRoomMaker::Settled(cardFolder)}, 0, std::move(names)};
}

ListedCardFolder SettleListedCardFolder(const QString& cardFolder, const QDate& first,
                                        const QDate& last) {
    if (std::optional<ListedCardFolder> clear = ListedClearCardFolder(cardFolder)) {
        return std::move(*clear);
    }
    ListedCardFolder listed{SettleCardFolder(cardFolder, first, last), 0, {}};
    if (listed.door.Settled()) {
        const RoomListing listing = listed.door.room.List();
        listed.error = listing.error;
        for (const RoomCard& card : listing.cards) {
            listed.names << card.name;
        }
        std::sort(listed.names.begin(), listed.names.end());
    }
    return listed;
}

}  // namespace pw
