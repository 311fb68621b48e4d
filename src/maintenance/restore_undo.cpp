#include "maintenance/restore_undo.h"

#include "cards/card_file.h"
#include "cards/card_room.h"
#include "core/card_page.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "maintenance/card_finder.h"
#include "maintenance/carried_cards.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/safe_names.h"
#include "write/write_engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>

namespace pw::backups {

namespace {

// The name of the card of the card folder of `room` that is the card `file` closed since: the
// part of its name before "Closed" (compared without case) is the card's name. Empty when there
// is none; `error` says why the folder cannot be read.
QString ClosedNameOf(const CardRoom& room, const QString& file, int& error) {
    const QString open = QFileInfo(file).completeBaseName();
    const RoomListing listing = room.List();
    error = listing.Unreadable() ? listing.error : 0;
    for (const RoomCard& card : listing.cards) {
        const QString& name = card.name;
        const qsizetype at = name.indexOf(QStringLiteral("Closed"), 0, Qt::CaseInsensitive);
        if (at > 0 && name.left(at).trimmed().compare(open, Qt::CaseInsensitive) == 0) {
            return name;
        }
    }
    return {};
}

}  // namespace

void PlanAddedCards(const SetEntries& set, std::vector<Copy>& plan, RestoreOutcome& out) {
    if (!set.record) {
        return;
    }
    // Each card folder's answer at its door, asked once, and the room it hands out.
    struct Door {
        std::optional<QString> why;
        CardRoom room;
    };
    std::map<QString, Door> doors;
    for (const auto& [card, digest] : set.record->addedCards) {
        const QString name = QLatin1String(kCardRoot) + QLatin1Char('/') + card;
        const QString folder = card.section(QLatin1Char('/'), 0, 0);
        const QString file = card.section(QLatin1Char('/'), 1);
        // A set that holds the card itself says the restore replaced it: its record and its files
        // disagree, and the card stays.
        const bool held = std::any_of(set.folders.begin(), set.folders.end(),
                                      [&](const QString& f) {
                                          return f.compare(folder, Qt::CaseInsensitive) == 0;
                                      }) &&
                          QFileInfo::exists(set.folder + QLatin1Char('/') + card);
        if (held) {
            out.notRestored << name + QStringLiteral(
                                          " (not removed: the set's record says the restore "
                                          "added it, but the set holds it)");
            continue;
        }
        // The card folder's door first: a move of its cards that stopped half way (a close of
        // the card the restore added, say) is finished before the card is looked at. One that
        // cannot be, or a record that stays, keeps the folder's cards where they are, told.
        const QString cardFolder = CardRoot() + QLatin1Char('/') + folder;
        if (!doors.count(cardFolder)) {
            Door& door = doors[cardFolder];
            door.why = WhyCardsCannotBeCarried(cardFolder, &door.room);
        }
        const Door& door = doors[cardFolder];
        if (const std::optional<QString>& why = door.why) {
            out.notRestored << name + QStringLiteral(" (not removed: ") + *why + QLatin1Char(')');
            continue;
        }
        const QString wanted = cardFolder + QLatin1Char('/') + file;
        const FoundFile found = LookUpFile(wanted);
        if (found.Missing()) {
            // Closed since, it is the same card under its closed name, with the times the
            // restore wrote or others: it stays, named, as a card punched since does.
            int unreadable = 0;
            const QString closed = ClosedNameOf(door.room, file, unreadable);
            if (unreadable != 0) {
                out.notRestored << name +
                                       QStringLiteral(
                                           " (not removed: it is not there, and its card "
                                           "folder cannot be read to look for it closed "
                                           "since: ") +
                                       SystemErrorText(unreadable) + QLatin1Char(')');
            } else if (!closed.isEmpty()) {
                out.notRestored << QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                                       QLatin1Char('/') + closed +
                                       QStringLiteral(
                                           " (not removed: the card the restore added as %1 "
                                           "was closed since)")
                                           .arg(file);
            }
            continue;  // gone since, or never added
        }
        QString why;
        std::optional<QByteArray> bytes;
        if (found.Failed()) {
            why = LookUpReason(wanted, found.error);
        } else {
            bytes = door.room.ReadFileBytes(found.path, &why);
        }
        if (!bytes) {
            out.notRestored << name + QStringLiteral(" (not removed: it cannot be read: ") + why +
                                   QLatin1Char(')');
            continue;
        }
        if (CardDigest(*bytes) != digest) {
            out.notRestored << name + QStringLiteral(
                                          " (not removed: it changed since the restore added "
                                          "it)");
            continue;
        }
        Copy gone;
        gone.bytes = std::move(*bytes);
        gone.target = found.path;
        gone.name = QLatin1String(kCardRoot) + QLatin1Char('/') + folder + QLatin1Char('/') +
                    QFileInfo(found.path).fileName();
        gone.card = true;
        gone.absent = true;
        gone.folderAdded = set.record->addedFolders.contains(folder);
        gone.room = door.room;
        plan.push_back(std::move(gone));
    }
}

}  // namespace pw::backups
