// The card room: the one place that lists a card folder's cards and reads, writes, renames or
// removes a card file. A step reaches it only through the folder's door: SettleCardFolder and
// SettleCardsOf (cards/card_move_record.h) hand the step the folder's CardRoom once the folder
// is settled, and LookAtCardFolder hands a window that only shows cards (the rack, the card
// panel, the search) a room that reads and lists but writes nothing. A room acts only on cards
// of its own folder: a path elsewhere is refused, told.
#pragma once

#include "cards/card_files.h"
#include "core/card_page.h"
#include "platform/file_lock.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace pw {

class CardFolderReader;

// A card as its room lists it.
struct RoomCard {
    QString path;  // the folder's path, "/" and the name
    QString name;  // the file name as it is spelled on disk
    QDate first;   // the days its name gives (both invalid: its name gives none)
    QDate last;
};

// What a listing of a room's cards found. "Cannot be read" is never "no cards".
struct RoomListing {
    int error = 0;  // 0: listed; ENOENT: the folder is not there; else why it cannot be read
    std::vector<RoomCard> cards;  // in name order, letter case ignored
    // The cards a look left out: the new half of a move of times that stopped half way, whose
    // times are still on the cards it was to replace (full paths).
    QStringList halves;
    bool Listed() const { return error == 0; }
    bool Missing() const { return error == ENOENT; }
    bool Unreadable() const { return error != 0 && !Missing(); }
};

// Only the room's own code makes a room (the door, the look).
class CardRoomKey {
    CardRoomKey() = default;
    friend struct CardRoomMaker;
};

class CardRoom {
public:
    // No room: every call is refused. A step holds one until its door answers "settled".
    CardRoom() = default;
    // What a look at the folder found of moves that stopped half way: for each record, the new
    // cards its move makes and the cards it replaces (file names).
    struct StoppedMove {
        QStringList made;
        QStringList replaced;
    };
    CardRoom(CardRoomKey, QString folder, bool writable, std::vector<StoppedMove> stopped = {});

    // Handed by a door or a look.
    bool IsOpen() const { return !folder_.isEmpty(); }
    // A settled folder's room writes; a look's only reads.
    bool Writable() const { return writable_; }
    // The folder's full path, without a trailing separator.
    const QString& Folder() const { return folder_; }
    // The path of the card named `name` in this folder.
    QString PathOf(const QString& name) const;
    // The path of the card of the days `first` to `last` in this folder (CardFileName).
    QString PathOf(const QDate& first, const QDate& last) const;
    // Whether `path` names a file of this folder: the folder's path (letter case ignored), "/"
    // and a name.
    bool Holds(const QString& path) const;
    // Whether the file name `name` is a card's (its extension, in any letter case).
    static bool IsCardName(const QString& name);
    // A card's file name without its extension (a name that is no card's: as it is).
    static QString BareName(const QString& name);

    // The folder's cards (plain files whose names end in the card extension, any letter case)
    // whose days share one with `first` to `last` (both invalid: every card, those whose names
    // give no days among them). A look leaves out the new half of a move that stopped half way.
    RoomListing List(const QDate& first = {}, const QDate& last = {}) const;

    // The card at `path` as the program works with it (ReadCard), read in the folder as the
    // room opened it.
    IoStatus Read(const QString& path, CardSet& set) const;
    // The same, as it is stored (shifted fields still shifted).
    IoStatus ReadStored(const QString& path, CardSet& set) const;
    // Read of a card already found on disk as `existing`.
    IoStatus ReadFound(const QString& path, const QString& existing, CardSet& set) const;
    // The card's bytes as they are stored, once they are checked to be a card's: nothing, with
    // the reason in `status`, when they cannot be read or are not.
    std::optional<QByteArray> ReadBytes(const QString& path, IoStatus* status) const;
    // Whether `bytes` would be taken as a card (`path` names it in the reason).
    static IoStatus CheckBytes(const QString& path, const QByteArray& bytes);

    // WriteCard: the card's pages through a temporary file and a rename.
    IoStatus Write(const QString& path, const CardSet& set) const;
    // CreateCard: a new card, refused when a file of that name is there.
    IoStatus Create(const QString& path, const CardSet& set) const;
    // A new card holding `bytes` (checked to be a card's first), refused when a file of that
    // name is there.
    IoStatus CreateBytes(const QString& path, const QByteArray& bytes) const;
    // Replaces the card at `path` (found on disk as it is spelled) with `bytes`, checked first.
    IoStatus ReplaceBytes(const QString& path, const QByteArray& bytes) const;
    // Renames the card `from` to `to`, both of this folder, refused when `to` is there.
    IoStatus Rename(const QString& from, const QString& to) const;
    // Removes the card at `path`.
    IoStatus Remove(const QString& path) const;
    // LockCard of the card found on disk as `existing`.
    LockHandle Lock(const QString& existing, QString* why = nullptr, bool* busy = nullptr) const;

    // Cards carried out of the folder or into it (backup, restore, archive, transport).
    // The bytes of the file at `path` as they are, a card's or not (a damaged card is kept or
    // compared as it lies): nothing, with the reader's reason in `why`, when it cannot be read.
    std::optional<QByteArray> ReadFileBytes(const QString& path, QString* why = nullptr) const;
    // Copies the card at `path` whole to `target`, a file outside the card folders (a set, the
    // archive): CopyFileContent.
    IoStatus CopyOut(const QString& path, const QString& target) const;
    // Copies the file `source` from outside the card folders (the archive) whole into this
    // folder as the card at `path`: CopyFileContent.
    IoStatus CopyIn(const QString& source, const QString& path) const;
    // The file name of a card whose name before the card extension is `base`.
    static QString CardNameOf(const QString& base);
    // Card creation, which reads a card again only when its file changed: every card of the
    // folder as List gives them, and in `stamps` the stamp of each (its file looked at once,
    // through a link), in the same order.
    RoomListing ListStamped(std::vector<FileStamp>* stamps) const;

private:
    IoStatus Refused(const QString& path, bool writing) const;

    QString folder_;
    bool writable_ = false;
    std::vector<StoppedMove> stopped_;
    // The folder held open for reads, made at the second read: a step that reads one card of
    // the folder (the export of a period, one card an employee) reads it by its path, which
    // costs the system fewer steps than opening the folder and the card in it.
    mutable std::shared_ptr<CardFolderReader> reader_;
    mutable bool readOne_ = false;
};

// A look at the card folder `folder` (its full path) for a window that shows its cards and
// changes none: one look at its folder of records, and the room that lists and reads the
// folder's cards, leaving out the new half of a move that stopped half way. Nothing is finished
// or written; a step that changes a card asks the door.
CardRoom LookAtCardFolder(const QString& folder);

}  // namespace pw
