// Moves of times between cards that take several steps - the transfer of times into a new card,
// the close and the re-open of a card - keep a record of their own from before their first step
// to after their last: which employee, which card folder, which cards the move writes and with
// what, which it removes and what they hold, and where the removed cards' days go. A move that
// stopped half way (the program killed, the computer off) is finished from its record by the
// next opening of one of its cards, the next start, or the next move of those cards: only what
// the record names, and only when each card it names is as the record says; otherwise nothing
// is touched and what stays is told, with the way past it.
#pragma once

#include "cards/card_room.h"
#include "core/card_page.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pw {

struct CardMoveRecord {
    QString operation;       // what the move is, in words: "transfer", "close", "re-open"
    QString employeeName;    // the employee whose cards these are: shown name and number
    QString employeeNumber;  //
    QString folder;          // the card folder, by its name below the card root
    // A card the move writes: its file name in the folder, the digest of the pages it is
    // written with, and where a card of that name is there already, the digest of what it held
    // (empty: the move makes the file).
    struct Written {
        QString name;
        QString digest;
        QString before;
    };
    // A card the move removes once every card it writes is in place, and what it holds.
    struct Removed {
        QString name;
        QString digest;
    };
    // Where day `fromDay` of the removed card `from` goes: day `toDay` of the card `to` (empty,
    // -1: nowhere). The automatic clock-out entries follow them.
    struct Day {
        QString from;
        int fromDay = -1;
        QString to;
        int toDay = -1;
    };
    std::vector<Written> written;
    std::vector<Removed> removed;
    std::vector<Day> days;
};

// The record as it is stored: Latin-1 lines "Key: value", a header first and an end line last.
// Nothing when a name cannot be carried on one line.
std::optional<QByteArray> EncodeCardMoveRecord(const CardMoveRecord& record);
// The record from its stored bytes; nothing when they are not a whole record this program wrote
// (a cut one among them), or when a name in it leads out of its folder.
std::optional<CardMoveRecord> DecodeCardMoveRecord(const QByteArray& bytes);

// The digest of pages 1 to the page count of a card as the program works with it (the shift
// undone): two cards with the same digest hold the same times.
QString CardPagesDigest(const CardSet& card);

// Where the record of `record` is kept: a file of the folder of records of its card folder,
// beside the cards it names (so that a move writes nowhere else), named after the days its
// cards span.
QString CardMoveRecordPath(const CardMoveRecord& record);

// Writes the record before the move's first step: refused when a record of that name is there
// (another move of those cards, which this one must not overwrite).
IoStatus BeginCardMove(const CardMoveRecord& record, QString* path);
// Removes the record once the move is done, or when it left the cards as they were.
IoStatus EndCardMove(const QString& path);

// What finishing the records of moves that stopped half way came to.
struct CardMovesOutcome {
    // For each record that could not be finished or read: what stays, and the way past it.
    QStringList told;
    // The records among them that were read and are left where they are (full paths): their
    // cards are no longer as they say, a step of their finish failed, or a card of theirs is in
    // use.
    QStringList standing;
    // The records among them that cannot be read, or are not whole records this program wrote
    // (full paths): they stay, as evidence, until a person removes them.
    QStringList unreadable;
    // Of `told`, the records that a later try may finish (a card of theirs in use elsewhere, a
    // step of their finish or their reading failed): their cards are not to be touched now.
    QStringList later;
    // Why the card folder (or its folder of records) could not be looked at (0: it could):
    // whether a move of its cards stopped half way is not known, and the caller's step fails.
    int folderError = 0;
    // The cards a finished move took away (full paths), each with the card that holds their
    // times now (empty: a card the move had written and took back).
    QHash<QString, QString> movedTo;
};

// What the door answers a step, one meaning for every step (each kind of step does what the
// table of the door's answers in docs/card-folder-door.md says):
enum class DoorAnswer {
    // No move of these cards stands half way, or each one that did is finished or taken back:
    // the step goes on through the folder's room.
    Settled,
    // A move of these cards stands half way and a later try may finish it (a card of it in use
    // elsewhere, a step of its finish or a reading failed), or the folder of records cannot be
    // looked at: the step refuses with the reason and the way past it (CardFolderDoor::why),
    // and touches no card. A run nobody started (the automatic clock-out) leaves the card for a
    // later run and says which card and why.
    Wait,
    // Settled, but a record stays that no try of the door can finish (its cards are no longer as
    // it says, it is not a whole record this program wrote, or its removal failed): told, for a
    // person to look at. Opening for punching or editing, the automatic clock-out and counting
    // go on (the opening and the counting tell it); a step that changes, carries or copies the
    // cards refuses with the record's words (card creation only for a record it cannot read:
    // its own transfer takes each card as it is now).
    Stuck,
};

// A card folder has one door: every step that reaches a folder's cards (opens one for punching
// or editing, writes a clock-out into one, makes, closes, re-opens, deletes, renames, moves,
// copies, backs up, restores, archives, transports or counts them) asks it first. It finishes
// the moves of those cards that stopped half way, or takes them back, each from its record, and
// answers whether the step may go on.
struct CardFolderDoor {
    CardMovesOutcome outcome;
    // Empty: settled, no move of these cards stands half way that could still be finished (what
    // stays of one whose cards are no longer as its record says is in outcome.told, for a person
    // to look at). Else why the folder cannot be settled yet, in words with the way past it: the
    // step refuses, saying so, and touches no card of the move.
    QString why;
    // Settled: the folder's room, through which the step lists, reads, writes, renames and
    // removes its cards; else no room (every call of it refused).
    CardRoom room;
    bool Settled() const { return why.isEmpty(); }
    // Settled, and no record of a move of these cards stays at all: a step that carries, copies
    // or relabels the cards (which would leave a record behind, or take its cards from under it)
    // may go on.
    bool Clear() const {
        return Settled() && outcome.standing.isEmpty() && outcome.unreadable.isEmpty();
    }
    // The door's answer: Wait unless settled, Stuck when settled but not clear.
    DoorAnswer Answer() const {
        return !Settled() ? DoorAnswer::Wait : Clear() ? DoorAnswer::Settled : DoorAnswer::Stuck;
    }
};

// The door of the card folder `cardFolder` (its full path), for the cards whose days share one
// with `first` to `last` (both invalid: every card of the folder). The cards of a record are
// each taken under their lock while it is finished. Finding that no move stands costs one look
// at the folder's folder of records.
CardFolderDoor SettleCardFolder(const QString& cardFolder, const QDate& first = {},
                                const QDate& last = {});
// The same for the card at `cardPath`, its days from its file name. With `keptFolder`, the
// card's folder stays open for the caller, who closes it (-1: it could not be opened).
CardFolderDoor SettleCardsOf(const QString& cardPath, int* keptFolder = nullptr);
// A rename of an employee's card folder that stopped half way stands while its record is there
// (in the program folder, named after the folder it renames into, and naming the folder it
// leaves): for a folder `cardFolder` (its full path) that such a rename is leaving or coming
// into, the words that refuse a step that would close, re-open, delete or transfer the folder's
// cards meanwhile (a save of the employee finishes the rename, which then carries the cards as
// its record says), or nothing. One listing of the program folder's rename records, and where
// there are some, a reading of each; a listing or a reading that cannot be made refuses too,
// with its reason.
std::optional<QString> StoppedRenameOf(const QString& cardFolder);
// The same for every record of every card folder: the start's. A record that an earlier release
// left in a card folder itself, beside the cards, is first moved into the folder's folder of
// records, where the door looks: one this start cannot finish is finished by a later opening.
CardMovesOutcome FinishAllCardMoves();

// The title of the message that tells what stays of moves not finished.
QString CardMovesTitle();

}  // namespace pw
