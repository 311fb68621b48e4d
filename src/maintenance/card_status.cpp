#include "maintenance/card_status.h"

#include "cards/card_file.h"
#include "cards/card_move_record.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/program_message.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "maintenance/maintenance_text.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace pw {

namespace {

const QString kClosedWord = QStringLiteral("Closed");

// The locks of a change: the card's own, and the one of the name it is about to take, so that
// nobody opens the card under either name while it moves. Released (their files removed, as
// their holder may) when the change ends.
class CardLocks {
public:
    ~CardLocks() {
        for (LockHandle h : held_) {
            DeleteLockFileAndRelease(h);
        }
    }
    // False when the lock is not taken; `why` then says why, or is empty when another holder
    // has the lock.
    bool Take(const CardRoom& room, const QString& cardPath, QString* why) {
        bool busy = false;
        const LockHandle h = room.Lock(cardPath, why, &busy);
        if (h == 0) {
            if (busy) {
                why->clear();
            } else if (why->isEmpty()) {
                *why = QStringLiteral("the lock file of %1 could not be taken")
                           .arg(QFileInfo(cardPath).fileName());
            }
            return false;
        }
        held_.push_back(h);
        return true;
    }

private:
    std::vector<LockHandle> held_;
};

// Where a file stands after a step that failed, as a fresh look-up finds it.
enum class Standing { There, Gone, Unknown };

CardChangeResult Result(CardChange change, const QString& path, const QString& why = {}) {
    return {change, path, why};
}

// The answer when a lock of the card `existing` was not taken: open on a computer, or the lock
// file could not be made or locked (a read-only folder, a full disk), with the reason.
CardChangeResult LockRefusal(const QString& existing, QString why) {
    if (why.isEmpty()) {
        return Result(CardChange::Locked, existing);
    }
    if (why.endsWith(QLatin1Char('.'))) {
        why.chop(1);
    }
    return Result(CardChange::Failed, existing, why);
}

// The card `path` with the closed flag of page 1 set to `flag`.
std::optional<QByteArray> FlaggedCard(const CardRoom& room, const QString& path, int16_t flag,
                                      QString* why) {
    static const int kClosedAt = PackedOffsetOf(&CardPage::Closed);
    std::optional<QByteArray> bytes = room.ReadFileBytes(path, why);
    if (!bytes || bytes->size() < kClosedAt + 2) {
        if (why->isEmpty()) {
            *why = QStringLiteral("the card is too short");
        }
        return std::nullopt;
    }
    (*bytes)[kClosedAt] = static_cast<char>(flag & 0xFF);
    (*bytes)[kClosedAt + 1] = static_cast<char>((flag >> 8) & 0xFF);
    return bytes;
}

// Whether the file at `path` holds exactly `bytes`.
bool HoldsBytes(const CardRoom& room, const QString& path, const QByteArray& bytes) {
    QString why;
    const std::optional<QByteArray> there = room.ReadFileBytes(path, &why);
    return there && *there == bytes;
}

// Gives the card the name `target` and the closed flag `flag` without a moment where it is
// neither the old card nor the new one: the flagged card is written whole under the new name
// first, and the old name goes only after that write succeeded. A file under the new name
// that holds just the flagged card is the copy of a change that stopped before the old name
// went: it stays, and the old name goes. The card's locks are held by the caller.
CardChangeResult MoveAndFlagSteps(const CardRoom& room, const QString& existing,
                                  const QString& target, int16_t flag) {
    const bool moving = target != existing;
    QString why;
    const std::optional<QByteArray> bytes = FlaggedCard(room, existing, flag, &why);
    if (!bytes) {
        return Result(CardChange::Failed, existing, why);
    }
    const FoundFile found = moving ? LookUpFile(target) : FoundFile{{}, ENOENT};
    if (found.Failed()) {
        return Result(CardChange::Failed, existing,
                      QStringLiteral("a card named %1 cannot be looked up: %2")
                          .arg(QFileInfo(target).fileName(), LookUpReason(target, found.error)));
    }
    const QString& there = found.path;
    if (!there.isEmpty() && !HoldsBytes(room, there, *bytes)) {
        return Result(CardChange::Failed, existing,
                      QStringLiteral("a card named %1 exists already and holds other times; "
                                     "remove the one of the two that should not count, then "
                                     "try again")
                          .arg(QFileInfo(target).fileName()));
    }
    // After a write or removal that failed, where the card stands is looked up afresh: the
    // step may have made its change and failed only on the sync of its folder. A look-up that
    // cannot be made says neither.
    const auto lookUp = [](const QString& path) {
        const FoundFile found = LookUpFile(path);
        return found.Found()     ? Standing::There
               : found.Missing() ? Standing::Gone
                                 : Standing::Unknown;
    };
    if (!there.isEmpty()) {
        // The copy is in place already; a sync of it and its folder makes sure it lasts.
        if (IoStatus written = room.ReplaceBytes(there, *bytes); !written) {
            return Result(CardChange::Unfinished, existing, written.message);
        }
    } else if (IoStatus written = room.ReplaceBytes(target, *bytes); !written) {
        if (!moving) {
            // Written over under its own name: the card holds the change when the old content
            // could not be put back (its folder's sync failed too), else it is as it was.
            return written.partial ? Result(CardChange::UnsyncedInPlace, target, written.message)
                                   : Result(CardChange::Failed, existing, written.message);
        }
        // A copy that took its name (its folder's sync failed) leaves the card under both
        // names, each whole: the next try takes the copy as its own.
        switch (lookUp(target)) {
            case Standing::There:
                return Result(CardChange::Unfinished, existing, written.message);
            case Standing::Unknown:
                return Result(CardChange::Unsure, existing, written.message);
            case Standing::Gone:
                return Result(CardChange::Failed, existing, written.message);
        }
    }
    if (!moving) {
        return Result(CardChange::Done, target);
    }
    IoStatus removed = room.Remove(existing);
    if (!removed) {
        switch (lookUp(existing)) {
            case Standing::Gone:
                // The old name is gone but its folder could not be synced: the card is under
                // its new name, which a power failure might still undo. Said so.
                return Result(CardChange::Unsynced, target, removed.message);
            case Standing::Unknown:
                return Result(CardChange::Unsure, existing, removed.message);
            case Standing::There:
                break;
        }
        // The old card stays as it was; the new copy goes again, or both are named and the
        // next try finishes.
        if (IoStatus back = room.Remove(target); !back) {
            const QString both = removed.message + QLatin1Char(' ') + back.message;
            switch (lookUp(target)) {
                case Standing::There:
                    return Result(CardChange::Unfinished, existing, both);
                case Standing::Unknown:
                    return Result(CardChange::Unsure, existing, both);
                case Standing::Gone:
                    break;
            }
        }
        return Result(CardChange::Failed, existing, removed.message);
    }
    return Result(CardChange::Done, target);
}

// The record of a change that gives the card `existing` the name `target` and the closed flag
// `flag`: the card under its new name, written with the flag, and under its old name removed.
// Nothing, with `why`, when the card cannot be read for it.
std::optional<CardMoveRecord> ChangeRecord(const CardRoom& room, const QString& existing,
                                           const QString& target, int16_t flag, QString* why) {
    auto pages = std::make_unique<CardSet>();
    if (const IoStatus read = room.ReadFound(existing, existing, *pages); !read) {
        *why = read.message;
        return std::nullopt;
    }
    CardMoveRecord r;
    r.operation = flag == -1 ? QStringLiteral("close") : QStringLiteral("re-open");
    r.employeeName = (*pages)[1].EmployeeName.Trimmed().remove(QChar(0));
    r.employeeNumber = (*pages)[1].EmployeeNumber.Trimmed().remove(QChar(0));
    r.folder = QFileInfo(existing).dir().dirName();
    const QString held = CardPagesDigest(*pages);
    (*pages)[1].Closed = flag;
    QString before;
    const FoundFile there = LookUpFile(target);
    if (there.Failed()) {
        *why = QStringLiteral("a card named %1 cannot be looked up: %2")
                   .arg(QFileInfo(target).fileName(), LookUpReason(target, there.error));
        return std::nullopt;
    }
    if (there.Found()) {
        auto old = std::make_unique<CardSet>();
        if (const IoStatus read = room.ReadFound(there.path, there.path, *old); !read) {
            *why = read.message;
            return std::nullopt;
        }
        before = CardPagesDigest(*old);
    }
    r.written.push_back({QFileInfo(target).fileName(), CardPagesDigest(*pages), before});
    r.removed.push_back({QFileInfo(existing).fileName(), held});
    return r;
}

// MoveAndFlagSteps under the record of the change: written before its first step, and removed
// when the card stands under one name, or as it was; a change that stopped with the card under
// both names leaves it for the next opening of the card, the next start or the next change.
CardChangeResult MoveAndFlag(const CardRoom& room, const QString& existing, const QString& target,
                             int16_t flag) {
    if (target == existing) {
        return MoveAndFlagSteps(room, existing, target, flag);
    }
    QString why;
    const std::optional<CardMoveRecord> record = ChangeRecord(room, existing, target, flag, &why);
    if (!record) {
        return Result(CardChange::Failed, existing, why);
    }
    QString recordPath;
    // A change's own failure is told, and the record it leaves beside the card; a record removed
    // whose removal may not last is told as removed.
    const auto recordLeft = [](CardChangeResult failed, const IoStatus& ended) {
        if (ended.Done()) {
            QString removed = ended.message;
            if (removed.endsWith(QLatin1Char('.'))) {
                removed.chop(1);
            }
            failed.why += QStringLiteral("; ") + removed +
                          QStringLiteral(
                              ": should it be back after one, the next start of the "
                              "program, or the next opening of the card, removes it");
            return failed;
        }
        failed.why += QStringLiteral("; its record could not be removed (") + ended.message +
                      QStringLiteral(
                          "): the next start of the program, or the next opening of "
                          "the card, removes it");
        return failed;
    };
    if (const IoStatus begun = BeginCardMove(*record, &recordPath); !begun) {
        const CardChangeResult failed = Result(CardChange::Failed, existing, begun.message);
        if (!begun.busy) {
            if (const IoStatus ended = EndCardMove(recordPath); !ended) {
                return recordLeft(failed, ended);
            }
        }
        return failed;
    }
    CardChangeResult result = MoveAndFlagSteps(room, existing, target, flag);
    if (result.change == CardChange::Unfinished || result.change == CardChange::Unsure) {
        return result;  // the card under both names: the record finishes it later
    }
    if (const IoStatus ended = EndCardMove(recordPath);
        !ended && result.change == CardChange::Done) {
        // The change stands and lasts; only its record may be left, for the next start or
        // opening of the card to remove.
        return Result(CardChange::RecordLeft, result.path, ended.message);
    } else if (!ended) {
        return recordLeft(result, ended);
    }
    return result;
}

// A move of the card `path` that stopped half way, finished before a change of it: the change
// asked for is done when the finished move left the card where it would put it (`closed`: under
// a closed name). What stays of a move that cannot be finished refuses the change; where the
// change may go on, `room` receives the settled folder's room.
std::optional<CardChangeResult> FinishedBefore(const QString& path, bool closed, CardRoom* room) {
    const CardFolderDoor door = SettleCardsOf(path);
    const CardMovesOutcome& moves = door.outcome;
    if (moves.folderError != 0) {
        return Result(CardChange::Failed, path, door.why);  // the door's own words
    }
    if (!moves.told.isEmpty()) {
        return Result(CardChange::Failed, path, moves.told.join(QLatin1Char(' ')));
    }
    if (const std::optional<QString> renaming = StoppedRenameOf(QFileInfo(path).path())) {
        return Result(CardChange::Failed, path, *renaming);
    }
    for (auto moved = moves.movedTo.cbegin(); moved != moves.movedTo.cend(); ++moved) {
        if (moved.key().compare(path, Qt::CaseInsensitive) == 0 && !moved.value().isEmpty() &&
            QFileInfo(moved.value()).fileName().contains(kClosedWord, Qt::CaseInsensitive) ==
                closed) {
            return Result(CardChange::Done, moved.value());
        }
    }
    *room = door.room;
    return std::nullopt;
}

// A move of the card `path` that stopped half way, settled before the card is deleted: one that
// cannot be settled yet, or what stays of one, refuses the deletion; one whose finish took the
// card away deletes nothing (its times, if any, are on another card, which was not asked for).
// Where the deletion may go on, `room` receives the settled folder's room.
std::optional<CardChangeResult> SettledBeforeDelete(const QString& path, CardRoom* room) {
    const CardFolderDoor door = SettleCardsOf(path);
    if (!door.Settled()) {
        return Result(CardChange::Failed, path, door.why);
    }
    if (!door.outcome.told.isEmpty()) {
        return Result(CardChange::Failed, path, door.outcome.told.join(QLatin1Char(' ')));
    }
    if (const std::optional<QString> renaming = StoppedRenameOf(QFileInfo(path).path())) {
        return Result(CardChange::Failed, path, *renaming);
    }
    for (auto moved = door.outcome.movedTo.cbegin(); moved != door.outcome.movedTo.cend();
         ++moved) {
        if (moved.key().compare(path, Qt::CaseInsensitive) != 0) {
            continue;
        }
        return Result(
            CardChange::Missing, path,
            moved.value().isEmpty()
                ? QStringLiteral("A move of times into it that had stopped half way was taken "
                                 "back: its times are on the card they came from, which was "
                                 "not deleted.")
                : QStringLiteral("A move of its times that had stopped half way was finished "
                                 "first: they are on the time card %1 now, which was not "
                                 "deleted.")
                      .arg(QFileInfo(moved.value()).fileName().chopped(4)));
    }
    *room = door.room;
    return std::nullopt;
}

// Takes the card's lock and reads its first page into a buffer of this operation.
// The card's folder, opened as a folder of the program folder: a link in its place (or in the
// card root's) is not followed, and a card is not changed in a folder that cannot be read. The
// refusal, or nothing (a folder that is not there leaves the card missing).
std::optional<CardChangeResult> FolderRefusal(const QString& path) {
    const QString folder = QFileInfo(path).path();
    const int err = FolderIdentity(DataPath, folder, nullptr);
    if (err == 0 || err == ENOENT) {
        return std::nullopt;
    }
    return Result(CardChange::Failed, path,
                  QStringLiteral("its folder %1 cannot be read: %2")
                      .arg(QDir::toNativeSeparators(folder), SystemErrorText(err)));
}

// The card `path` as it is spelled on disk, into `existing`; a card that is not there, or that
// could not be looked up, is the change's result.
std::optional<CardChangeResult> FindCard(const QString& path, QString* existing) {
    const FoundFile found = LookUpFile(path);
    if (found.Missing()) {
        return Result(CardChange::Missing, path);
    }
    if (found.Failed()) {
        return Result(CardChange::Failed, path,
                      QStringLiteral("%1 cannot be looked up: %2")
                          .arg(QDir::toNativeSeparators(path), LookUpReason(path, found.error)));
    }
    *existing = found.path;
    return std::nullopt;
}

// The card files of the room's folder, by name ignoring case; nothing when the folder cannot be
// listed, with `why` saying so.
std::optional<QStringList> CardsBeside(const CardRoom& room, QString* why) {
    const RoomListing listing = room.List();
    if (!listing.Listed()) {
        *why = QStringLiteral("its folder %1 cannot be read: %2")
                   .arg(QDir::toNativeSeparators(room.Folder()), SystemErrorText(listing.error));
        return std::nullopt;
    }
    QStringList cards;
    for (const RoomCard& card : listing.cards) {
        cards << card.name;
    }
    return cards;
}

CardChangeResult Prepare(const CardRoom& room, const QString& path, CardLocks& locks,
                         QString* existing, CardPage* first) {
    if (auto refused = FolderRefusal(path)) {
        return *refused;
    }
    if (auto notFound = FindCard(path, existing)) {
        return *notFound;
    }
    if (QString why; !locks.Take(room, *existing, &why)) {
        return LockRefusal(*existing, why);
    }
    CardSet pages{};
    const IoStatus read = room.ReadStored(*existing, pages);
    if (!read) {
        return Result(CardChange::Unreadable, *existing, read.message);
    }
    *first = pages[1];
    return Result(CardChange::Done, *existing);
}

// The name a closed card gets back: its file name up to "Closed" (any case), trailing blanks
// removed, with the card extension; a name without "Closed" stays.
QString ReopenedName(const QString& fileName) {
    const qsizetype at = fileName.indexOf(kClosedWord, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return fileName;
    }
    QString base = fileName.left(at);
    while (base.endsWith(QLatin1Char(' '))) {
        base.chop(1);
    }
    return CardRoom::CardNameOf(base);
}

// The closed copies of the card `existing` in its folder: the files whose name re-opens as
// the card's name, other than the card itself. Nothing when the folder cannot be listed.
std::optional<QStringList> ClosedCopiesOf(const CardRoom& room, const QString& existing,
                                          QString* why) {
    const QFileInfo info(existing);
    QStringList copies;
    const std::optional<QStringList> files = CardsBeside(room, why);
    if (!files) {
        return std::nullopt;
    }
    for (const QString& name : *files) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) != 0 &&
            name.contains(kClosedWord, Qt::CaseInsensitive) &&
            ReopenedName(name).compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            copies << info.dir().filePath(name);
        }
    }
    return copies;
}

}  // namespace

CardChangeResult CloseCardFile(const QString& path, const QDateTime& now) {
    CardRoom room;
    if (auto finished = FinishedBefore(path, true, &room)) {
        return *finished;
    }
    CardLocks locks;
    QString existing;
    CardPage first;
    if (CardChangeResult r = Prepare(room, path, locks, &existing, &first);
        r.change != CardChange::Done) {
        return r;
    }
    if (first.Closed == -1) {
        return Result(CardChange::AlreadyThere, existing);
    }
    // A closed copy of the card from a close that stopped half way is the closed card: the
    // one holding this card is taken, any other one refuses the close (MoveAndFlag).
    QString target = ClosedCardPath(existing, now);
    QString why;
    const std::optional<QStringList> listed = ClosedCopiesOf(room, existing, &why);
    if (!listed) {
        return Result(CardChange::Failed, existing, why);  // a closed copy may be there
    }
    if (const QStringList& copies = *listed; !copies.isEmpty()) {
        const std::optional<QByteArray> bytes = FlaggedCard(room, existing, -1, &why);
        target = copies.front();
        for (const QString& copy : copies) {
            if (bytes && HoldsBytes(room, copy, *bytes)) {
                target = copy;
                break;
            }
        }
    }
    if (QString lockWhy; !locks.Take(room, target, &lockWhy)) {
        return LockRefusal(existing, lockWhy);
    }
    return MoveAndFlag(room, existing, target, -1);
}

namespace {

// ReopenCardFile; with `conflict`, refused when another open card of the folder shares a day
// with the card, once the folder is settled: `conflict` then names that card.
CardChangeResult Reopen(const QString& path, std::optional<QString>* conflict) {
    CardRoom room;
    if (auto finished = FinishedBefore(path, false, &room)) {
        return *finished;
    }
    if (conflict != nullptr) {
        QString unreadable;
        *conflict = ReopenConflict(room, path, &unreadable);
        if (!unreadable.isEmpty()) {
            // An open card sharing its dates may be in the folder: the card stays closed.
            return Result(CardChange::Failed, path, unreadable);
        }
        if (*conflict) {
            return Result(CardChange::Failed, path);
        }
    }
    CardLocks locks;
    QString existing;
    CardPage first;
    if (CardChangeResult r = Prepare(room, path, locks, &existing, &first);
        r.change != CardChange::Done) {
        return r;
    }
    if (first.Closed == 0) {
        return Result(CardChange::AlreadyThere, existing);
    }
    const QFileInfo info(existing);
    const QString target = info.dir().filePath(ReopenedName(info.fileName()));
    if (QString why; target != existing && !locks.Take(room, target, &why)) {
        return LockRefusal(existing, why);
    }
    return MoveAndFlag(room, existing, target, 0);
}

}  // namespace

CardChangeResult ReopenCardFile(const QString& path) {
    return Reopen(path, nullptr);
}

CardChangeResult DeleteCardFile(const QString& path) {
    CardRoom room;
    if (auto refused = SettledBeforeDelete(path, &room)) {
        return *refused;
    }
    CardLocks locks;
    if (auto refused = FolderRefusal(path)) {
        return *refused;
    }
    QString existing;
    if (auto notFound = FindCard(path, &existing)) {
        return *notFound;
    }
    if (QString why; !locks.Take(room, existing, &why)) {
        return LockRefusal(existing, why);
    }
    // Removed as every writer removes a file: its folder synced after it, so that the deletion
    // lasts; one whose sync failed is gone all the same, and says so.
    if (const IoStatus removed = room.Remove(existing); !removed) {
        return Result(removed.Done() ? CardChange::Unsynced : CardChange::Failed, existing,
                      removed.message);
    }
    return Result(CardChange::Done, existing);
}

std::optional<QString> ReopenConflict(const CardRoom& room, const QString& path,
                                      QString* unreadable) {
    const QFileInfo info(path);
    const auto own = CardPeriodFromName(info.fileName());
    const FoundFile found = own ? LookUpFile(path) : FoundFile{{}, ENOENT};
    if (found.Failed() && unreadable != nullptr) {
        *unreadable = QStringLiteral("%1 cannot be looked up: %2")
                          .arg(QDir::toNativeSeparators(path), LookUpReason(path, found.error));
    }
    if (!found.Found()) {
        return std::nullopt;  // a card that is gone is told so by the re-opening
    }
    QString why;
    const std::optional<QStringList> files = CardsBeside(room, &why);
    if (!files) {
        if (unreadable != nullptr) {
            *unreadable = why;
        }
        return std::nullopt;
    }
    for (const QString& name : *files) {
        if (name.contains(kClosedWord, Qt::CaseInsensitive) ||
            name.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            continue;
        }
        const auto other = CardPeriodFromName(name);
        if (!other || !SharesDay(*other, own->first, own->second)) {
            continue;
        }
        if (name.compare(ReopenedName(info.fileName()), Qt::CaseInsensitive) == 0) {
            QString why;
            const std::optional<QByteArray> reopened = FlaggedCard(room, path, 0, &why);
            if (reopened && HoldsBytes(room, info.dir().filePath(name), *reopened)) {
                continue;  // this card re-opened by a change that stopped half way
            }
        }
        return name.chopped(4);
    }
    return std::nullopt;
}

std::pair<QString, QString> CardChangeReport(const CardChangeResult& result, CardAction action,
                                             const QString& employeeRow) {
    struct Words {
        const char* title;
        const char* head;
        const char* done;  // what the card underwent, for a change that stands
    };
    static constexpr Words kWords[] = {
        {" Cannot Close Card", "Cannot close the time card belonging to >> ", "closed"},
        {" Cannot Re-Open Card", "Cannot re-open the time card belonging to >> ", "re-opened"},
        {" Cannot Delete Card", "Cannot delete the time card belonging to >> ", "deleted"},
        {" Cannot Update Card", "Cannot update the time card belonging to >> ", "updated"},
    };
    if (action == CardAction::Delete && result.change == CardChange::Unsynced) {
        return {QStringLiteral(" Card Deleted"),
                QStringLiteral("The time card belonging to >> ") + employeeRow +
                    QStringLiteral(" <<  was deleted.") + NL2.Raw() + result.why + NL2.Raw() +
                    QStringLiteral("Should the card be back after a power failure, deleting it "
                                   "again finishes the deletion.")};
    }
    const Words& words = kWords[static_cast<std::size_t>(action)];
    const QString title = QString::fromLatin1(words.title);
    const QString head =
        QString::fromLatin1(words.head) + employeeRow + QStringLiteral(" <<     ") + NL2.Raw();
    switch (result.change) {
        case CardChange::UnsyncedInPlace:
            return {title,
                    head + QStringLiteral("The time card was ") + QLatin1String(words.done) +
                        QStringLiteral(" and keeps its name ") +
                        QFileInfo(result.path).fileName().chopped(4) +
                        QStringLiteral(", but the change may not survive a power failure (") +
                        result.why +
                        QStringLiteral("). Should the card be as it was before after one, doing "
                                       "the same again finishes the change.")};
        case CardChange::Locked:
            return {title, head + QStringLiteral("The employee may currently be accessing this "
                                                 "time card.")};
        case CardChange::Missing:
            return {title, head + QStringLiteral("The time card file is no longer there.") +
                               (result.why.isEmpty() ? QString() : QLatin1Char(' ') + result.why)};
        case CardChange::Unreadable:
            return {title,
                    head + QStringLiteral("The time card file cannot be read: ") + result.why};
        case CardChange::Unfinished:
            return {title, head +
                               QStringLiteral("The time card could not be changed completely (") +
                               result.why +
                               QStringLiteral("). It is now under its old and its new name, "
                                              "each whole: doing the same again finishes the "
                                              "change.")};
        case CardChange::Unsure:
            return {title, head +
                               QStringLiteral("The time card could not be changed completely (") +
                               result.why +
                               QStringLiteral("), and where it stands could not be looked up "
                                              "afterwards: it is under its old name, its new "
                                              "name or both, each whole. Doing the same again "
                                              "finishes the change.")};
        case CardChange::Unsynced:
            return {title,
                    head + QStringLiteral("The time card was changed and is now named ") +
                        QFileInfo(result.path).fileName().chopped(4) +
                        QStringLiteral(", but the change may not survive a power failure (") +
                        result.why +
                        QStringLiteral("). Should the card be back under its old name "
                                       "after one, doing the same again finishes the "
                                       "change.")};
        case CardChange::RecordLeft:
            return {title,
                    head + QStringLiteral("The time card was ") + QLatin1String(words.done) +
                        QStringLiteral(" and is now named ") +
                        QFileInfo(result.path).fileName().chopped(4) +
                        QStringLiteral(". Only the record of the change could not be removed, "
                                       "or its removal may not last (") +
                        result.why +
                        QStringLiteral("): the next start of the program, or the next opening "
                                       "of the card, removes it.")};
        default:
            return {title, head + QStringLiteral("The time card could not be changed (") +
                               result.why + QStringLiteral("). It was left as it was.")};
    }
}

namespace {

void ReportCardChange(const CardChangeResult& result, CardAction action,
                      const QString& employeeRow) {
    if (Hooks.Menus.Beep) {
        Hooks.Menus.Beep();
    }
    const auto [title, body] = CardChangeReport(result, action, employeeRow);
    ShowSystemMessage(body, title, MessageButtons::Ok, MessageIcon::Critical);
}

QString CardPathOf(const CardList& list, int row) {
    return DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') +
           list.rows.paths[row].trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString RelativeOf(const QString& full) {
    return QDir(DataPath + QLatin1String(kCardRoot)).relativeFilePath(full);
}

// The rows of the card whose employee row is `row`, and the selection, after the card moved.
void FollowCard(CardList& list, int row, const QString& newFull, bool closed) {
    const QString rel = RelativeOf(newFull);
    list.rows.paths[row] = rel;
    list.rows.paths[row + 1] = rel;
    QString& name = list.rows.rows[row + 1];
    if (closed) {
        name += QString(10, QLatin1Char(' ')) + kClosedWord;
    } else if (const qsizetype at = name.indexOf(kClosedWord, 0, Qt::CaseInsensitive); at >= 0) {
        name = name.left(at);
        while (name.endsWith(QLatin1Char(' '))) {
            name.chop(1);
        }
    }
}

bool ValidCardRow(const CardList& list, int row) {
    return row >= 0 && row + 2 < list.Count() && row % 3 == 0 &&
           row < static_cast<int>(list.rows.paths.size()) - 2;
}

}  // namespace

void FollowUpdatedCard(CardList& list, int selected, const QString& newFull) {
    const int row = CardFirstRow(selected, list.Count());
    if (!ValidCardRow(list, row) ||
        newFull.compare(CardPathOf(list, row), Qt::CaseInsensitive) == 0) {
        return;
    }
    const QString name = newFull.mid(newFull.lastIndexOf(QLatin1Char('/')) + 1);
    const bool closed = name.contains(kClosedWord, Qt::CaseInsensitive);
    const bool shownClosed = list.rows.rows[row + 1].contains(kClosedWord, Qt::CaseInsensitive);
    if (closed == shownClosed) {
        list.rows.paths[row] = RelativeOf(newFull);
        list.rows.paths[row + 1] = list.rows.paths[row];
        return;
    }
    FollowCard(list, row, newFull, closed);
}

int CloseCards(CardList& list, CloseMode mode, const QDateTime& now) {
    const bool all = mode == CloseMode::AllListed;
    const QString subject =
        all ? QStringLiteral("all listed Time Cards?") : QStringLiteral("selected Time Card?");
    const QString verb =
        mode == CloseMode::Reopen ? QStringLiteral("Re-Open ") : QStringLiteral("Close ");
    if (!AskYes(QStringLiteral("Are you sure you want to ") + verb.toLower() + subject.toLower(),
                verb + QStringLiteral("Time Cards"), kMsgQuestion)) {
        return 0;
    }
    std::vector<int> rows;
    if (all) {
        for (int r = 0; r + 2 < list.Count(); r += 3) {
            rows.push_back(r);
        }
    } else if (const int r = CardFirstRow(list.selected, list.Count()); r >= 0) {
        rows.push_back(r);
    }
    int changed = 0;
    for (const int row : rows) {
        if (!ValidCardRow(list, row)) {
            continue;
        }
        const QString path = CardPathOf(list, row);
        CardChangeResult result;
        if (mode == CloseMode::Reopen) {
            std::optional<QString> other;
            result = Reopen(path, &other);
            if (other) {
                if (Hooks.Menus.Beep) {
                    Hooks.Menus.Beep();
                }
                ShowSystemMessage(
                    QStringLiteral("Another card for this employee is currently OPEN that "
                                   "contains      ") +
                        NL.Raw() +
                        QStringLiteral("1 or more of the same dates as the card you want to "
                                       "re-open.") +
                        NL2.Raw() + QStringLiteral("You must first CLOSE  card  ->>   ") + *other +
                        QStringLiteral("   <<-") + NL.Raw() +
                        QStringLiteral("before re-opening the selected card."),
                    QStringLiteral(" Conflicting Dates"), MessageButtons::Ok,
                    MessageIcon::Critical);
                return changed;
            }
        } else {
            result = CloseCardFile(path, now);
        }
        if (result.change == CardChange::AlreadyThere) {
            continue;
        }
        if (result.change != CardChange::Done) {
            // A change that stands, though it may not last, is what the list shows.
            if (result.change == CardChange::Unsynced ||
                result.change == CardChange::UnsyncedInPlace ||
                result.change == CardChange::RecordLeft) {
                FollowCard(list, row, result.path, mode != CloseMode::Reopen);
            }
            ReportCardChange(result,
                             mode == CloseMode::Reopen ? CardAction::Reopen : CardAction::Close,
                             list.rows.rows[row].trimmed());
            continue;
        }
        FollowCard(list, row, result.path, mode != CloseMode::Reopen);
        ++changed;
    }
    return changed;
}

int DeleteCards(CardList& list, DeleteMode mode) {
    const QString subject = mode == DeleteMode::AllListed ? QStringLiteral("all listed Time Cards?")
                                                          : QStringLiteral("selected Time Card?");
    const QString title = QStringLiteral("Delete Time Cards");
    if (!AskYes(QStringLiteral("Are you sure you want to DELETE ") + subject.toLower(), title,
                kMsgQuestion)) {
        return 0;
    }
    if (!AskYes(QStringLiteral("Deleted cards CANNOT be recovered!! ") + NL2.Raw() +
                    QStringLiteral("Are you sure you want to delete ") + subject.toLower(),
                title, kMsgQuestionShort)) {
        return 0;
    }
    int deleted = 0;
    int row = mode == DeleteMode::AllListed ? 0 : CardFirstRow(list.selected, list.Count());
    const bool all = mode == DeleteMode::AllListed;
    while (ValidCardRow(list, row)) {
        const CardChangeResult result = DeleteCardFile(CardPathOf(list, row));
        if (result.change == CardChange::Done || result.change == CardChange::Unsynced) {
            // A card gone whose deletion may not last is told, and is gone from the list too.
            if (result.change == CardChange::Unsynced) {
                ReportCardChange(result, CardAction::Delete, list.rows.rows[row].trimmed());
            }
            ++deleted;
            for (int k = 2; k >= 0; --k) {
                list.rows.rows.removeAt(row + k);
                list.rows.paths.removeAt(row + k);
                list.rows.itemData.erase(list.rows.itemData.begin() + row + k);
                list.rows.inactive.erase(list.rows.inactive.begin() + row + k);
            }
            if (list.selected >= list.Count()) {
                list.selected = -1;
            } else if (list.selected >= row + 3) {
                list.selected -= 3;
            } else if (list.selected >= row) {
                list.selected = -1;
            }
        } else {
            ReportCardChange(result, CardAction::Delete, list.rows.rows[row].trimmed());
            row += 3;
        }
        if (!all) {
            break;
        }
    }
    if (list.Count() > 0 && list.selected < 0) {
        list.selected = 0;
    }
    if (list.Count() == 0) {
        list.selected = -1;
    }
    return deleted;
}

}  // namespace pw
