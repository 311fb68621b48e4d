// The card room's own files: how a card file is named, listed, read, written and locked by its
// path. Only the card room (src/cards/) includes this header; every other part of the program
// reaches a folder's cards through its door (cards/card_move_record.h), which hands a step the
// folder's CardRoom once the folder is settled (cards/card_room.h). .ci/check_card_door fails a
// file outside src/cards/ that includes it or names what it declares.
#pragma once

#include "core/card_page.h"
#include "platform/file_lock.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QString>

namespace pw {

// A card file's name ends with this, in any letter case.
inline constexpr char kCardExtension[] = ".Crd";

// Reads the pages of a card file as they are stored (shifted fields still shifted). Fails,
// touching nothing, when the file is missing, not a whole number of pages, or its page
// count is outside 1 to 10 or beyond the file's end, or its last day index is outside 0 to
// 6. `set` keeps its other pages.
IoStatus ReadCardStored(const QString& path, CardSet& set);

// The same, with the shift undone: the card as the program works with it.
IoStatus ReadCard(const QString& path, CardSet& set);

// The checks of ReadCardStored on bytes at hand: ok when a read of a file holding `bytes`
// would take them as a card, else why not (`path` names the card in the reason).
IoStatus CheckCardBytes(const QString& path, const QByteArray& bytes);

// ReadCard of a card already found on disk as `existing` (LookUpFile); `path` names the
// card in messages.
IoStatus ReadCardAt(const QString& path, const QString& existing, CardSet& set);

// A card folder held open while one operation reads many of its cards (a time sheet reads an
// employee's cards one after another): each card is opened by its name in the folder as it was
// opened, rather than down the folder's whole path again. Below the program folder the folder
// is opened with no link followed in its place or above it, and a card's name is opened with
// no link followed either, as every read of a card by its path is.
class CardFolderReader {
public:
    explicit CardFolderReader(const QString& folder);
    ~CardFolderReader();
    CardFolderReader(const CardFolderReader&) = delete;
    CardFolderReader& operator=(const CardFolderReader&) = delete;

    // ReadCard of the card at `path`: the same pages, and the same refusals in the same words.
    // A path in the folder (the folder's path as given, "/" and a name) is read there; any
    // other path, a card not found there by its spelling, or every card when the folder could
    // not be opened, is read by its path, which looks for the card and says why it cannot be
    // read.
    IoStatus Read(const QString& path, CardSet& set) const;

private:
    QString folder_;
    int dir_ = -1;
};

// Takes the lock of the card found on disk as `existing`. The lock file's name comes from the
// card's own spelling on disk, so every computer locks the same file without searching the
// folder for it. Refused: `why` (optional) says why, and `busy` (optional) whether another
// holder has it.
LockHandle LockCard(const QString& existing, QString* why = nullptr, bool* busy = nullptr);

// Writes pages 1 to the page count of a plain card set in their stored form, through a
// temporary file and a rename; records after the last page keep their old bytes. `set`
// stays plain.
IoStatus WriteCard(const QString& path, const CardSet& set);

// Writes a plain card set as a new card file at `path` (CreateFileContent): refused, with
// nothing written, when a file of that name is there.
IoStatus CreateCard(const QString& path, const CardSet& set);

}  // namespace pw
