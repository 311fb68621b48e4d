// Cards of one employee that would share a date with a new card: finding them, and taking
// them out of the way by deleting them or by moving their times into the new card. Every
// existing card is read into buffers of its own and changed only under its lock; nothing is
// deleted before everything that replaces it is written. A transfer that stopped half way
// (a failing disk, the program ended) is finished by the next try: it finds its own new card
// and remnants beside the old cards and takes each punch exactly once.
#pragma once

#include "cards/card_move_record.h"
#include "cards/card_room.h"
#include "core/card_page.h"
#include "core/employee_record.h"
#include "platform/file_lock.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace pw {

// The answers of the card date conflicts dialog.
enum class ConflictAnswer : int16_t {
    Stop = 0,      // the close button: the whole run ends
    Skip = 1,      // no new card for this employee and period
    Delete = 4,    // the existing cards are deleted, then the new card is written
    Transfer = 5,  // the existing cards' times of the shared days move into the new card
};

struct ConflictScan {
    QStringList conflicts;       // existing cards sharing a date (or the new card's name), by name
    QStringList closed;          // those of them that management has closed
    QString unreadable;          // the first card of the folder that could not be read; empty: none
    QString unreadableWhy;       // why it could not be read
    bool folderMissing = false;  // there is no such folder (so no card either)
    // Why the folder could not be opened or listed (no permission, an I/O error, a link in
    // its place); 0 when it was. Such a folder's cards are unknown, not absent.
    int folderError = 0;
};

// The dates and closed mark of the cards a run has read, so that a run making many periods
// reads each card once: a card is read again when it is another file or its size or change
// times differ. Kept by folder, then by file name.
struct CardDatesSeen {
    FileStamp stamp;
    QStringList dates;
    bool closed = false;
};
using CardDatesCache = QHash<QString, QHash<QString, CardDatesSeen>>;

// Reads every card of the folder of `room` (the room its door handed the run) and lists those
// sharing a date with `dayTexts` (the new card's dates as its DayDate texts), and a file already
// named `newName` in any letter case. Files are taken in name order; the scan stops at the first
// card that cannot be read. With `cache`, a card unchanged since a scan of the same run is not
// read again. The folder's names are read once, and each card is looked at once. The folder is
// opened as OpenFolderBelow opens a folder of the program folder: a link in its place is not
// followed.
ConflictScan ScanCardConflicts(const CardRoom& room, const QStringList& dayTexts,
                               const QString& newName, CardDatesCache* cache = nullptr);

// The exclusive locks of a set of cards, held for as long as the object lives; each lock file
// is removed when it is given up.
class CardLocks {
public:
    CardLocks() = default;
    ~CardLocks();
    CardLocks(const CardLocks&) = delete;
    CardLocks& operator=(const CardLocks&) = delete;

    // Takes the lock of every card of `paths`; false, holding none, when any is not taken.
    // `busy` names that card; `why` is empty when it is held elsewhere (a card open on this or
    // another computer), else says why its lock could not be taken (the lock file could not be
    // made or locked, the card could not be looked up or is gone), with the system's reason.
    bool TakeAll(const CardRoom& room, const QStringList& paths, QString* busy = nullptr,
                 QString* why = nullptr);
    void ReleaseAll();

private:
    std::vector<LockHandle> held_;
};

// Deletes each card of `paths`, cards of the folder of `room` (each removal synced) and checks that
// it is gone. Stops at the first that stays and says which. Cards gone whose removal may not
// survive a power failure are deleted, told (IoStatus::Unsynced).
IoStatus DeleteCards(const CardRoom& room, const QStringList& paths);

// What is left of an existing card after some of its days moved into a new card.
struct Remnant {
    QString path;  // in the old card's folder, named by its own first and last date
    CardSet pages{};
    // The file is there already: an earlier try of the same transfer wrote it and stopped
    // before it was done. Written: it holds these pages (punches made on it since included);
    // replaces: the old card got punches on its days since, which it takes.
    bool written = false;
    bool replaces = false;
};

// Where a day of an old card goes: the new card (an empty `card`) or a remnant, and its day
// index there; -1 for a day that goes nowhere (a blank day past the card's dates).
struct DayHome {
    QString card;
    int day = -1;
};

// The work of a transfer into the new card `newCard` (already built): the pages of the new
// card with the shared days' times moved in, the remnants to write and the old cards to
// delete once they are written, with where each of their days went.
struct TransferPlan {
    CardSet newCard{};
    std::vector<Remnant> remnants;
    QStringList oldCards;
    std::vector<std::vector<DayHome>> oldDays;  // for each of oldCards, by its day index
    QString refusal;  // why the transfer cannot be made; empty when it can
};

// Plans moving the times of every shared day of the cards `conflicts` (of the folder of `room`,
// read through it) into `newCard`. An old
// page holding entries on a shared day gets a page of its project on the new card, added
// when the new card has fewer than ten pages; otherwise, or when an old card cannot be read
// or a remnant cannot be named, the plan is refused and nothing may change.
//
// Two of the cards may hold the same day (the new card and the old card of a transfer that
// stopped half way do): the new card takes the entries of the one that holds all the other's
// (the same punches count once), and a day that two cards hold with entries neither holds
// all of refuses the plan, as some would be lost. A file already under a remnant's name is
// taken as that remnant when it holds its days and projects, joined the same way.
TransferPlan PlanTransfer(const CardRoom& room, const CardSet& newCard,
                          const QStringList& conflicts);

// The record of the transfer `plan` into the new card at `newPath`, for the employee `e`, to be
// written before its first step: the remnants and the new card it writes (the new card last),
// with what a card of each name holds already; the old cards it removes, with what they hold;
// and where their days go. Nothing, with `why`, when a card of the plan cannot be read.
std::optional<CardMoveRecord> TransferRecord(const CardRoom& room, const EmployeeRecord& e,
                                             const QString& newPath, const TransferPlan& plan,
                                             QString* why);

// Carries out a plan: the remnants, then the new card at `newPath`, each through the
// whole-file writer; then the automatic clock-out entries that name an old card move with
// their days, and only then the old cards are deleted. A failure before the new card is
// written takes away what was written and leaves the old cards as they were; a failure
// after it leaves the old cards beside the new ones, and the next try of the same transfer
// finishes it.
IoStatus CommitTransfer(const CardRoom& room, const QString& newPath, const TransferPlan& plan);

}  // namespace pw
