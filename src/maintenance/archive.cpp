#include "maintenance/archive.h"

#include "cards/card_file.h"
#include "cards/card_room.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "maintenance/card_finder.h"
#include "maintenance/carried_cards.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/safe_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace pw {

namespace {

QString ArchiveRoot() {
    return DataPath + QLatin1String(kArchiveFolder);
}

QStringList ArchiveNamesByCase(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// The cards of each card folder below `root`, folders and cards in name order ignoring case.
// A folder that cannot be read (the root among them, but not a root that is not there) goes
// into `unreadable` with the reason. With `throughDoor` (the program's card folders) each
// folder is settled at its door first: one whose cards cannot be carried yet goes into
// `unreadable` with the reason, its cards not counted.
std::vector<ArchiveEntry> CardsUnder(const QString& root, QStringList* unreadable,
                                     bool throughDoor = false) {
    std::vector<ArchiveEntry> out;
    const auto tellWhy = [&](const QString& folder, const QString& why) {
        if (unreadable != nullptr) {
            unreadable->push_back(QDir::toNativeSeparators(folder) + QStringLiteral(" (") + why +
                                  QLatin1Char(')'));
        }
    };
    const auto tell = [&](const QString& folder, int error) {
        tellWhy(folder, SystemErrorText(error));
    };
    const FolderRead folders = ReadFolder(DataPath, root, FolderEntries::Folders);
    if (folders.Unreadable()) {
        tell(root, folders.error);
    }
    for (const QString& folder : ArchiveNamesByCase(folders.names)) {
        const QString path = root + QLatin1Char('/') + folder;
        if (throughDoor) {
            // The program's card folder: its cards as its room lists them.
            CardRoom room;
            if (const auto why = WhyCardsCannotBeCarried(path, &room)) {
                tellWhy(path, *why);
                continue;
            }
            const RoomListing listing = room.List();
            if (!listing.Listed()) {
                tell(path, listing.error);
                continue;
            }
            for (const RoomCard& card : listing.cards) {
                out.push_back({folder, card.name});
            }
            continue;
        }
        const FolderRead files = ReadFolder(DataPath, path, FolderEntries::Files);
        if (!files.Listed()) {
            tell(path, files.error);
            continue;
        }
        for (const QString& file : ArchiveNamesByCase(files.names)) {
            if (CardRoom::IsCardName(file)) {
                out.push_back({folder, file});
            }
        }
    }
    return out;
}

// Tells the folders whose cards could not be looked at, before the run goes on without them.
void TellUnreadable(const QStringList& unreadable, const QString& title) {
    if (unreadable.isEmpty()) {
        return;
    }
    ShowSystemMessage(QStringLiteral("These folders cannot be read, so their cards are not "
                                     "counted and stay where they are:") +
                          NL2.Raw() + unreadable.join(NL.Raw()),
                      title, MessageButtons::Ok, MessageIcon::Warning);
}

// The period of an archived card from its name, a closed stamp dropped; nothing for a name
// that does not begin with a date.
std::optional<std::pair<QDate, QDate>> ArchivedPeriod(const QString& file) {
    QString name = file;
    if (const qsizetype at = name.indexOf(QStringLiteral("Closed"), 0, Qt::CaseInsensitive);
        at >= 0) {
        name = name.left(at).trimmed() + name.right(4);
    }
    if (!name.contains(QLatin1Char('-'))) {
        return std::nullopt;
    }
    return CardPeriodFromName(name);
}

// The cards moved whose removal from where they were may not last, for the reports.
QString UnsureText(const ArchiveOutcome& o) {
    if (o.unsure.isEmpty()) {
        return {};
    }
    return NL2.Raw() +
           QStringLiteral(
               "%1 of the cards moved may come back where they were after a crash, as "
               "their removal from there could not be made lasting:")
               .arg(o.unsure.size()) +
           NL.Raw() + o.unsure.join(NL.Raw());
}

bool AskYes(const QString& text, const QString& title) {
    return ShowSystemMessage(text, title, MessageButtons::YesNo, MessageIcon::Information) ==
           kAnswerYes;
}

void TellStayed(const ArchiveOutcome& outcome, const QString& report, const QString& title) {
    if (!outcome.skipped.isEmpty() || !outcome.unsure.isEmpty()) {
        ShowSystemMessage(report, title, MessageButtons::Ok, MessageIcon::Warning);
    }
}

// A move of cards between two roots of card folders (the program's card folder and the
// archive), with the words its report gives where a card stays.
struct CardMove {
    QString fromRoot;
    QString toRoot;
    bool lockCards;  // a card of the program's folder may be open: it moves only under its lock
    // The root whose card folders are the program's (fromRoot or toRoot): each is settled at its
    // door before a card leaves or enters it.
    bool doorAtFrom;
    const char* targetHolds;
    const char* folderNotMade;
    const char* notRemoved;
};

// Moves one card, copied, checked and then removed where it was, so that it is in one place
// whatever fails; nothing when it moved, else why it stayed. The card is copied, removed and
// locked on the program's side through `room`, the card folder's room its door handed out. A
// card moved whose removal from where it was may not last gets `unsure` saying why.
std::optional<QString> MoveCard(const ArchiveEntry& e, const CardMove& move, const CardRoom& room,
                                QString& unsure) {
    if (NameProblemOf(e.folder) || NameProblemOf(e.file)) {
        return QStringLiteral("odd name");
    }
    const QString wanted = move.fromRoot + QLatin1Char('/') + e.folder + QLatin1Char('/') + e.file;
    const FoundFile found = LookUpFile(wanted);
    if (found.Missing()) {
        return QStringLiteral("no longer there");
    }
    if (found.Failed()) {
        return QStringLiteral("it cannot be looked up: ") + LookUpReason(wanted, found.error);
    }
    const QString& source = found.path;
    const QString folder = move.toRoot + QLatin1Char('/') + e.folder;
    const QString target = folder + QLatin1Char('/') + e.file;
    if (const FoundFile there = LookUpFile(target); there.Found()) {
        return QString::fromLatin1(move.targetHolds);
    } else if (there.Failed()) {
        return QStringLiteral("the place for it cannot be looked up: ") +
               LookUpReason(target, there.error);
    }
    QString lockWhy;
    bool busy = false;
    const LockHandle lock = move.lockCards ? room.Lock(source, &lockWhy, &busy) : LockHandle{};
    if (move.lockCards && lock == 0) {
        if (busy) {
            return QStringLiteral("the card is open on a computer");
        }
        return QStringLiteral("its lock file could not be taken: ") +
               (lockWhy.isEmpty() ? QStringLiteral("no reason given") : lockWhy);
    }
    const auto stayed = [&](const char* why, int error = 0, const QString& detail = {}) {
        if (move.lockCards) {
            DeleteLockFileAndRelease(lock);
        }
        QString text = QString::fromLatin1(why);
        if (error != 0) {
            text += QStringLiteral(": ") + SystemErrorText(error);
        }
        if (!detail.isEmpty()) {
            text += QStringLiteral(": ") + detail;
        }
        return std::optional<QString>(text);
    };
    // Made (or found) as folders of the program folder: never through a link.
    if (const int err = MakeFolderBelow(DataPath, folder)) {
        return stayed(move.folderNotMade, err);
    }
    // The card removed from one side: through the room on the program's side.
    const auto remove = [&](const QString& path, bool programSide) {
        return programSide ? room.Remove(path) : RemoveFile(path);
    };
    // A copy that is not whole goes again; one that cannot go is said, as it is a second copy.
    const auto dropCopy = [&](QString why) {
        if (const IoStatus removed = remove(target, !move.doorAtFrom);
            !removed && !LookUpFile(target).Missing()) {
            why += QStringLiteral("; the copy %1 could not be removed (%2)")
                       .arg(QDir::toNativeSeparators(target), removed.message);
        }
        return why;
    };
    const IoStatus copied =
        move.doorAtFrom ? room.CopyOut(source, target) : room.CopyIn(source, target);
    if (!copied) {
        return stayed("the copy failed", 0, dropCopy(copied.message));
    }
    if (const qint64 size = QFileInfo(target).size(), wanted = QFileInfo(source).size();
        size != wanted) {
        return stayed(
            "the copy failed", 0,
            dropCopy(QStringLiteral("the copy holds %1 bytes of %2").arg(size).arg(wanted)));
    }
    // Removed with a sync of its folder, so that the card does not come back there after a crash.
    if (const IoStatus removed = remove(source, move.doorAtFrom); !removed) {
        if (!LookUpFile(source).Missing()) {
            // Kept where it was: the new copy goes again, so the card is in one place.
            return stayed(move.notRemoved, 0, dropCopy(removed.message));
        }
        // Gone from where it was, but its folder's sync failed: the card is moved (never taken
        // back, which could lose it), and a crash may bring it back where it was.
        unsure = removed.message;
    }
    if (move.lockCards) {
        DeleteLockFileAndRelease(lock);
    }
    return std::nullopt;
}

ArchiveOutcome MoveCards(const std::vector<ArchiveEntry>& entries, const CardMove& move) {
    ArchiveOutcome out;
    // Each card folder's answer at its door, asked once: a move of its cards that stopped half
    // way is finished (or taken back) first, and one that cannot be yet, or a record that stays,
    // keeps its cards where they are, told. A record is never moved as a plain file, nor its
    // cards without it.
    struct Door {
        std::optional<QString> why;
        CardRoom room;
    };
    std::map<QString, Door> doors;
    // A name that makes no card folder has no door: its card stays (MoveCard says why).
    const Door noDoor;
    for (const ArchiveEntry& e : entries) {
        QString unsure;
        const QString cardFolder =
            (move.doorAtFrom ? move.fromRoot : move.toRoot) + QLatin1Char('/') + e.folder;
        if (!NameProblemOf(e.folder) && !doors.count(cardFolder)) {
            Door& door = doors[cardFolder];
            door.why = WhyCardsCannotBeCarried(cardFolder, &door.room);
        }
        const auto at = doors.find(cardFolder);
        const Door& door = at != doors.end() ? at->second : noDoor;
        if (const std::optional<QString> why =
                door.why ? door.why : MoveCard(e, move, door.room, unsure)) {
            out.skipped << e.folder + QLatin1Char('/') + e.file + QStringLiteral(" (") + *why +
                               QLatin1Char(')');
        } else {
            ++out.moved;
            if (!unsure.isEmpty()) {
                out.unsure << e.folder + QLatin1Char('/') + e.file + QStringLiteral(" (") + unsure +
                                  QLatin1Char(')');
            }
        }
    }
    return out;
}

}  // namespace

std::vector<ArchiveEntry> CardsToArchive(const QDate& archiveDate, QStringList* unreadable) {
    std::vector<ArchiveEntry> kept;
    for (const ArchiveEntry& e :
         CardsUnder(DataPath + QLatin1String(kCardRoot), unreadable, true)) {
        const auto period = CardPeriodFromName(e.file);
        if (e.file.contains(QLatin1Char('-')) && period && period->first < archiveDate) {
            kept.push_back(e);
        }
    }
    return kept;
}

ArchiveOutcome ArchiveCards(const std::vector<ArchiveEntry>& entries) {
    const CardMove move{DataPath + QLatin1String(kCardRoot),
                        ArchiveRoot(),
                        true,
                        true,
                        "the archive holds a card of that name",
                        "the archive folder cannot be made",
                        "it cannot be removed from its folder"};
    return MoveCards(entries, move);
}

std::optional<ArchiveRange> ReviewArchive(QStringList* unreadable) {
    std::optional<ArchiveRange> range;
    for (const ArchiveEntry& e : CardsUnder(ArchiveRoot(), unreadable)) {
        const auto period = ArchivedPeriod(e.file);
        if (!period) {
            continue;
        }
        if (!range) {
            range = ArchiveRange{period->first, period->second};
        }
        range->earliest = std::min(range->earliest, period->first);
        range->latest = std::max(range->latest, period->second);
    }
    return range;
}

std::vector<ArchiveEntry> ArchivedCardsBetween(const QDate& first, const QDate& last,
                                               QStringList* unreadable) {
    std::vector<ArchiveEntry> kept;
    for (const ArchiveEntry& e : CardsUnder(ArchiveRoot(), unreadable)) {
        const auto period = ArchivedPeriod(e.file);
        if (period && first <= period->first && period->first <= last) {
            kept.push_back(e);
        }
    }
    return kept;
}

ArchiveOutcome RetrieveCards(const std::vector<ArchiveEntry>& entries) {
    const CardMove move{ArchiveRoot(),
                        DataPath + QLatin1String(kCardRoot),
                        false,
                        false,
                        "the card folder holds a card of that name",
                        "the card folder cannot be made",
                        "it cannot be removed from the archive"};
    return MoveCards(entries, move);
}

QString RetrieveReport(const ArchiveOutcome& o) {
    QString text =
        QStringLiteral("%1 cards were moved back to the program's time card folder.").arg(o.moved);
    if (!o.skipped.isEmpty()) {
        text +=
            NL2.Raw() +
            QStringLiteral("%1 cards stayed in the Card Archive folder:").arg(o.skipped.size()) +
            NL.Raw() + o.skipped.join(NL.Raw());
    }
    return text + UnsureText(o);
}

void RunCardArchive(const QDate& archiveDate) {
    QStringList unreadable;
    const std::vector<ArchiveEntry> entries = CardsToArchive(archiveDate, &unreadable);
    TellUnreadable(unreadable, QStringLiteral("Archive Time Cards"));
    if (entries.empty()) {
        ShowSystemMessage(QStringLiteral("No cards to archive were found based on the archive "
                                         "date you set.        "),
                          QStringLiteral(" No Cards to Archive"), MessageButtons::Ok,
                          MessageIcon::Information);
        return;
    }
    const QString count = QString::number(entries.size());
    if (!AskYes(count +
                    QStringLiteral(" cards to archive were found based on the archive date you "
                                   "set.        ") +
                    NL2.Raw() +
                    QStringLiteral("Do you want to move these cards to the Card Archive folder "
                                   "?       "),
                QStringLiteral(" ") + count + QStringLiteral(" Cards to Archive"))) {
        return;
    }
    if (!AskYes(QStringLiteral("Once cards are archived the program can no longer access "
                               "them.        ") +
                    NL2.Raw() +
                    QStringLiteral("To access them in the future you must transfer them from the "
                                   "archive file to the program.     ") +
                    NL2.Raw() +
                    QStringLiteral("Are you sure you want to move these cards to the archive "
                                   "folder ?        "),
                QStringLiteral("Move Cards to Archive Folder"))) {
        return;
    }
    const ArchiveOutcome outcome = ArchiveCards(entries);
    TellStayed(outcome, ArchiveReport(outcome), QStringLiteral("Archive Time Cards"));
}

bool RunCardRetrieve(const QDate& first, const QDate& last) {
    QStringList unreadable;
    const std::vector<ArchiveEntry> entries = ArchivedCardsBetween(first, last, &unreadable);
    TellUnreadable(unreadable, QStringLiteral("Retrieve Archived Time Cards"));
    if (entries.empty()) {
        ShowSystemMessage(QStringLiteral("No archived cards were found in the dates you "
                                         "selected."),
                          QStringLiteral(" No Cards to Transfer"), MessageButtons::Ok,
                          MessageIcon::Information);
        return false;
    }
    const QString count = QString::number(entries.size());
    if (!AskYes(count + QStringLiteral(" archived cards were found in the dates you selected.") +
                    NL2.Raw() +
                    QStringLiteral("Do you want to move these cards back to the program's time "
                                   "card folder ?"),
                QStringLiteral(" ") + count + QStringLiteral(" Cards to Transfer"))) {
        return false;
    }
    const ArchiveOutcome outcome = RetrieveCards(entries);
    TellStayed(outcome, RetrieveReport(outcome), QStringLiteral("Retrieve Archived Time Cards"));
    return outcome.moved > 0;
}

void InstallCardArchive() {
    Hooks.Archive.Archive = [](const QDate& archiveDate) { RunCardArchive(archiveDate); };
    Hooks.Archive.Review = []() -> std::optional<std::pair<QDate, QDate>> {
        QStringList unreadable;
        const auto range = ReviewArchive(&unreadable);
        TellUnreadable(unreadable, QStringLiteral("Review Archived Time Cards"));
        if (!range) {
            return std::nullopt;
        }
        return std::pair{range->earliest, range->latest};
    };
    Hooks.Archive.Retrieve = [](const QDate& first, const QDate& last) {
        return RunCardRetrieve(first, last);
    };
}

QString ArchiveReport(const ArchiveOutcome& o) {
    QString text = QStringLiteral("%1 cards were moved to the Card Archive folder.").arg(o.moved);
    if (!o.skipped.isEmpty()) {
        text += NL2.Raw() +
                QStringLiteral("%1 cards stayed where they were:").arg(o.skipped.size()) +
                NL.Raw() + o.skipped.join(NL.Raw());
    }
    return text + UnsureText(o);
}

}  // namespace pw
