#include "employees/employee_rename.h"

#include "cards/card_file.h"
#include "cards/card_room.h"
#include "core/data_names.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "employees/rename_files.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "write/write_engine.h"

#include <algorithm>

namespace pw::renaming {

namespace {

// Whether `e` is shown with `name` and has `number`, letter case aside.
bool NamedAs(const EmployeeRecord& e, const QString& name, const QString& number) {
    return EmployeeDisplayName(e).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0 &&
           e.EmployeeNumber.Trimmed() == number.trimmed();
}

// Where the employee a record is of is now: by the name and number they are saved with, or by
// those they had before (the record is written before the employee is stored renamed, and stays
// when the store fails).
enum class RecordEmployee { Current, Past, Nowhere };

// Nothing, with the reason, when a file of employees cannot be read: it may hold them.
std::optional<RecordEmployee> WhereRecordEmployeeIs(const RenameRecord& r, QString* why) {
    const auto isOfRecord = [&r](const EmployeeRecord& e) {
        return NamedAs(e, r.newName, r.newNumber) || NamedAs(e, r.oldName, r.oldNumber);
    };
    IoStatus status;
    const std::optional<int> current = FindEmployeeSlot(isOfRecord, nullptr, &status);
    if (!current) {
        *why = status.message;
        return std::nullopt;
    }
    if (*current != 0) {
        return RecordEmployee::Current;
    }
    const auto past = ReadInactiveRecords(status);
    if (!past) {
        *why = status.message;
        return std::nullopt;
    }
    const bool inPast = std::any_of(past->begin(), past->end(), [&](const EmployeeRecord& e) {
        return !IsFreeInactiveRecord(e) && isOfRecord(e);
    });
    return inPast ? RecordEmployee::Past : RecordEmployee::Nowhere;
}

// What the record `r` names that is still in its old card folder or in that folder's archive,
// by name (an archived card with "(archived)"). Nothing, with the reason, when a folder cannot
// be read: it may hold them.
std::optional<QStringList> StillInOldFolder(const RenameRecord& r, QString* why) {
    const QString cardRoot = DataPath + QLatin1String(kCardRoot) + QLatin1Char('/');
    QStringList still;
    const auto look = [&](const QString& folder, const QStringList& named,
                          const QString& form) -> bool {
        if (named.isEmpty()) {
            return true;
        }
        const FolderRead read = ReadFolder(DataPath, folder, FolderEntries::All);
        if (read.Unreadable()) {
            *why = FolderErrorText(folder, read.error);
            return false;
        }
        for (const QString& name : named) {
            if (read.names.contains(name)) {
                still << form.arg(name);
            }
        }
        return true;
    };
    if (!look(cardRoot + r.oldFolder, r.cards + r.files, QStringLiteral("%1")) ||
        !look(ArchivePath(r.oldFolder), r.archived, QStringLiteral("%1 (archived)"))) {
        return std::nullopt;
    }
    return still;
}

// Why the record of the rename into the card folder `newFolder` keeps a new employee from the
// card folder `folder`: nothing when it does not name that folder, or when what it names there
// is done. A readable record that names `folder` as its old folder stands in the way while its
// employee is a current or past one and the old folder or its archive still holds what it names
// (when neither does, the record is brought down to what is left to do, the mailbox); as its
// new folder, while its employee is one. A record whose employee is neither is ended
// (removed, with nothing moved) and said in `ended`. A record that cannot be read names no
// folder but by its file's name, its new folder: it stands in the way of that one only (the
// new employee's folder is looked at for cards of others in any case).
std::optional<QString> RecordInTheWay(const QString& newFolder, const QString& folder,
                                      QString* ended) {
    const bool asNew = newFolder.compare(folder, Qt::CaseInsensitive) == 0;
    const RecordRead read = ReadRenameRecord(newFolder);
    if (read.missing) {
        return std::nullopt;
    }
    if (!read.record) {
        if (!asNew) {
            return std::nullopt;
        }
        return UnreadRecordText(newFolder, read.why) +
               QStringLiteral(" The employee was not saved.") + UnreadRecordWayPast(newFolder);
    }
    const RenameRecord& r = *read.record;
    const bool asOld = r.oldFolder.compare(folder, Qt::CaseInsensitive) == 0;
    if (!asOld && !asNew) {
        return std::nullopt;
    }
    const QString who = RecordEmployeeText(r);
    const QString notSaved =
        QStringLiteral(" The employee was not saved; choose another name or number.");
    QString why;
    const std::optional<RecordEmployee> where = WhereRecordEmployeeIs(r, &why);
    if (!where) {
        return QStringLiteral(
                   "The employees cannot be read to tell whether %1, whose rename from "
                   "the card folder %2 to %3 is not finished, is still one of them "
                   "(%4). The employee was not saved.")
            .arg(who, r.oldFolder, r.newFolder, why);
    }
    if (*where == RecordEmployee::Nowhere) {
        // No save can finish it any more: the record goes, and what it names stays.
        const std::optional<QStringList> still = StillInOldFolder(r, &why);
        if (IoStatus s = RemoveRenameRecord(r.newFolder); !s.Done()) {
            return QStringLiteral(
                       "The record of the rename of %1 from the card folder %2 to %3 "
                       "names the card folder of the employee, and %1 is neither a "
                       "current nor a past employee, but the record cannot be removed "
                       "(%4). The employee was not saved; remove the file %5: that "
                       "moves nobody's cards.")
                .arg(who, r.oldFolder, r.newFolder, s.message, RecordPathText(r.newFolder));
        }
        if (ended != nullptr) {
            QString text = QStringLiteral(
                               "The rename of %1 from the card folder %2 to %3 was not finished, "
                               "and %1 is neither a current nor a past employee: its record %4 "
                               "was removed, and nothing was moved.")
                               .arg(who, r.oldFolder, r.newFolder, RecordPathText(r.newFolder));
            if (!still) {
                text += QStringLiteral(" What it names in %1 could not be looked at (%2).")
                            .arg(r.oldFolder, why);
            } else if (!still->isEmpty()) {
                text += QStringLiteral(" These stay in %1: %2.")
                            .arg(r.oldFolder, still->join(QStringLiteral(", ")));
            }
            if (!r.oldMailbox.isEmpty() &&
                r.oldMailbox.compare(r.newMailbox, Qt::CaseInsensitive) != 0 &&
                !LookUpFile(MailboxPath(r.oldMailbox)).Missing()) {
                text += QStringLiteral(" The mailbox %1 stays.").arg(r.oldMailbox);
            }
            *ended = ended->isEmpty() ? text : *ended + QLatin1Char(' ') + text;
        }
        return std::nullopt;
    }
    const QString finish = *where == RecordEmployee::Current
                               ? QStringLiteral("saving %1 again finishes it.").arg(who)
                               : QStringLiteral(
                                     "%1 is a past employee: bringing %1 back and saving %1 again "
                                     "finishes it.")
                                     .arg(who);
    if (asNew) {
        return QStringLiteral("A rename of %1 into the card folder %2 is not finished; ")
                   .arg(who, r.newFolder) +
               finish + notSaved;
    }
    const std::optional<QStringList> still = StillInOldFolder(r, &why);
    if (!still) {
        return QStringLiteral(
                   "The card folder %1 cannot be read to tell whether it still holds "
                   "what the rename of %2, which is not finished, takes along (%3). "
                   "The employee was not saved.")
            .arg(r.oldFolder, who, why);
    }
    if (still->isEmpty()) {
        // Its cards, files and archived cards are across: the record keeps only what is left
        // to do, so that no later finish takes for the employee's what the new employee's
        // folder comes to hold under the same names.
        if (!r.cards.isEmpty() || !r.files.isEmpty() || !r.archived.isEmpty()) {
            RenameRecord left = r;
            left.cards.clear();
            left.files.clear();
            left.archived.clear();
            left.cardDigests.clear();
            if (IoStatus s = WriteRenameRecord(left, true); !s) {
                return QStringLiteral(
                           "The record %1 of the rename of %2, which is not finished, "
                           "cannot be brought up to date (%3). The employee was not "
                           "saved; ")
                           .arg(RecordPathText(r.newFolder), who, s.message) +
                       finish;
            }
        }
        return std::nullopt;
    }
    return QStringLiteral(
               "The card folder %1 still holds cards of %2, whose rename is not "
               "finished (%3); ")
               .arg(r.oldFolder, who, still->join(QStringLiteral(", "))) +
           finish + notSaved;
}

}  // namespace

}  // namespace pw::renaming

namespace pw {

std::optional<QString> CardFolderHeldForOthers(const EmployeeRecord& e, QString* ended) {
    const std::optional<QString> path = CardFolderPath(e);
    if (!path) {
        return std::nullopt;
    }
    const QString folder = CardFolderName(e);
    const QString notSaved =
        QStringLiteral(" The employee was not saved; choose another name or number.");
    const FolderRead records = ReadFolder(DataPath, DataPath, FolderEntries::Files);
    if (records.Unreadable()) {
        return QStringLiteral("The records of the renames under way cannot be read (%1).")
                   .arg(SystemErrorText(records.error)) +
               notSaved;
    }
    for (const QString& name : records.names) {
        if (!name.endsWith(QLatin1String(kRenameRecordExtension), Qt::CaseInsensitive)) {
            continue;
        }
        const QString newFolder =
            name.chopped(static_cast<qsizetype>(qstrlen(kRenameRecordExtension)));
        if (auto why = renaming::RecordInTheWay(newFolder, folder, ended)) {
            return why;
        }
    }
    // The folder's cards are only looked at here; each must be the employee's own, the new half
    // of a move that stopped half way too.
    const CardRoom room = LookAtCardFolder(*path);
    const RoomListing listed = room.List();
    if (listed.Missing()) {
        return std::nullopt;
    }
    if (!listed.Listed()) {
        return QStringLiteral("The card folder %1 cannot be read (%2).")
                   .arg(folder, SystemErrorText(listed.error)) +
               notSaved;
    }
    QStringList cards;
    for (const RoomCard& card : listed.cards) {
        cards << card.path;
    }
    cards << listed.halves;
    for (const QString& cardPath : cards) {
        const QString name = cardPath.mid(cardPath.lastIndexOf(QLatin1Char('/')) + 1);
        CardSet card{};
        const IoStatus read = room.Read(cardPath, card);
        const QString ssn = card[1].Ssn.Trimmed();
        // The employee's own cards, kept from before: the same name, number and SSN.
        const bool own = read && !ssn.isEmpty() && ssn == e.Ssn.Trimmed() &&
                         card[1].EmployeeName.Trimmed() == EmployeeDisplayName(e).trimmed() &&
                         card[1].EmployeeNumber.Trimmed() == e.EmployeeNumber.Trimmed();
        if (!own) {
            return (read ? QStringLiteral("The card folder %1 already holds the time card %2 of "
                                          "%3.")
                               .arg(folder, name, card[1].EmployeeName.Trimmed())
                         : QStringLiteral("The card folder %1 already holds the time card %2, "
                                          "which cannot be read (%3).")
                               .arg(folder, name, read.message)) +
                   notSaved;
        }
    }
    return std::nullopt;
}

}  // namespace pw
