/*
 * Copies cards and employee files into a set folder named by date and time below a device's backup
 * root, and lists, examines and deletes such sets. A backup first writes the set's record as not
 * whole, copies the cards through each card folder's room, then the employee files, and writes the
 * record again with what it reached. A file that cannot be copied does not stop the run: its name
 * and reason gather in the outcome, which BackupReport words for the user. The rest reads single
 * device files within a size limit, words a restore's outcome and works out export paths.
 */
#include "maintenance/backup.h"

#include "maintenance/backup_set.h"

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

namespace pw {

// Opens the file once and does every check on that descriptor, then reads at most the size found
// there. `why` may be null and is written only on a refusal.
std::optional<QByteArray> ReadDeviceFile(const QString& path, qint64 maxBytes, QString* why) {
    const auto fail = [why](const QString& reason) -> std::optional<QByteArray> {
        if (why != nullptr) {
            *why = reason;
        }
        return std::nullopt;
    };
    // Not followed when a link, not waited on when a FIFO.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // With O_NOFOLLOW a link as the last part of the path makes the open itself fail, so it ends
    // here with the system's reason.
    if (fd < 0) {
        return fail(SystemErrorText(errno));
    }
    struct stat info {};
    // Asked of the open descriptor rather than the path, so the file checked is the file read. A
    // FIFO, which O_NONBLOCK lets open at once, is turned away here, as are folders and devices.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("not a plain file"));
    }
    // Checked before the buffer is made, so the size on the device never decides an allocation
    // above `maxBytes`. A file of exactly `maxBytes` is still read.
    if (info.st_size > maxBytes) {
        ::close(fd);
        return fail(QStringLiteral("too large"));
    }
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    std::size_t got = 0;
    const int err = ReadUpTo(fd, bytes.data(), static_cast<std::size_t>(bytes.size()), got);
    ::close(fd);
    if (err != 0) {
        return fail(SystemErrorText(err));
    }
    // The file may have shrunk since its size was taken: if 500 bytes were expected and 300 came,
    // the 200 never filled are cut off. Bytes added meanwhile are not read, as the buffer keeps
    // the first size.
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

// Reads the card with ReadDeviceFile, then has CardRoom check the bytes under the card's name.
// `refusal` is set only when nothing is returned.
std::optional<QByteArray> ReadDeviceCard(const QString& path, const QString& name,
                                         QString& refusal) {
    QString why;
    auto bytes = ReadDeviceFile(path, kMaxDeviceFile, &why);
    if (!bytes) {
        refusal = name + QStringLiteral(" (cannot be read: %1)").arg(why);
        return std::nullopt;
    }
    // The check's message is passed on as it stands; unlike the read failure above, no name is put
    // before it here.
    if (const IoStatus checked = CardRoom::CheckBytes(name, *bytes); !checked) {
        refusal = checked.message;
        return std::nullopt;
    }
    return bytes;
}

// The captions begin with a space. BackupReport also sets them into its success sentence, so a
// change here shows there too.
QString DataChoiceCaption(DataChoice choice) {
    switch (choice) {
        case DataChoice::Cards:
            return QStringLiteral(" Time Card Data");
        case DataChoice::Employees:
            return QStringLiteral(" Employee Information Data");
        case DataChoice::All:
            break;
    }
    return QStringLiteral(" All Data Files");
}

QString BackupSetName(const QDateTime& now) {
    const QTime t = now.time();
    // Hours 0 and 12 both become 12, and 15 becomes 3. So 15:04:09 ends the name with "03.04.09
    // PM", and half past midnight with "12.30.00 AM".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    // The name goes down to the second only, so two backups within one second share a set folder;
    // MakeBackup allows for that. Dots part the time because the name is also a folder name.
    return FormatDate(now.date(), DateFmtDash) + QStringLiteral("  ") +
           QStringLiteral("%1.%2.%3 ")
               .arg(hour12, 2, 10, QLatin1Char('0'))
               .arg(t.minute(), 2, 10, QLatin1Char('0'))
               .arg(t.second(), 2, 10, QLatin1Char('0')) +
           (t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString BackupRootOf(const QString& device) {
    QString d = device;
    // Drops trailing slashes, so "/mnt/usb//" and "/mnt/usb" give the same root. A device of "/"
    // alone keeps its slash, as the loop stops at one character.
    while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) {
        d.chop(1);
    }
    return d + QLatin1Char('/') + QLatin1String(kBackupRoot);
}

namespace {

// CopyChecked of the card `card` of `room` to `target` in a set: the copy is made through the
// card folder's room.
std::optional<QString> CopyCardChecked(const CardRoom& room, const QString& card,
                                       const QString& target) {
    // Taken before the copy, so a card whose size changes while it is copied is reported as failed
    // unless the copy still has the earlier size.
    const qint64 size = QFileInfo(card).size();
    const IoStatus copied = room.CopyOut(card, target);
    if (!copied) {
        return copied.message;
    }
    if (QFileInfo(target).size() != size) {
        return QStringLiteral("the copy of %1 is not the size of the file").arg(card);
    }
    backups::KeepWithin(target, kSetFileRights);
    return std::nullopt;
}

}  // namespace

// Runs in a fixed order: the folders, a record that says not whole, the cards, the employee files,
// the final record. Only a failure before the copying sets `error` and ends the run; later ones go
// into `failed`.
BackupOutcome MakeBackup(const QString& device, DataChoice choice, const QDateTime& now) {
    using namespace backups;
    BackupOutcome out;
    out.root = BackupRootOf(device);
    out.setName = BackupSetName(now);
    const QString set = out.root + QLatin1Char('/') + out.setName;
    // An empty device must stop here: BackupRootOf would have made a path directly below "/" of
    // it. Nothing has been created yet at this point.
    if (device.isEmpty() || !QFileInfo(device).isDir()) {
        out.error = QStringLiteral("The selected storage place %1 is not available.").arg(device);
        return out;
    }
    // A set made within the same second as this one keeps what its record says of the employee
    // files when this backup does not take them.
    const bool earlierSet = QFileInfo(set).isDir();
    // The set's folder is tried only when the root could be made, and `why` then holds the reason
    // of whichever step failed. `earlierSet` has to be read before this, since afterwards the
    // set's folder always exists.
    if (auto why = MakeFolder(out.root); why || (why = MakeFolder(set))) {
        out.error = QStringLiteral("The folder %1 cannot be made. %2").arg(set, *why);
        return out;
    }
    SetRecord record;
    // Example: an employee backup and a cards backup fall in the same second. The second one
    // starts from the first one's record, so writing its own does not lose what the set holds of
    // the employee files.
    if (earlierSet && !WantsEmployees(choice)) {
        if (const RecordRead earlier = ReadSetRecord(set); earlier.record) {
            record = *earlier.record;
        }
        record.whole = false;
    }
    // Must be worked out before the lines below set both fields to NotCopied; taken after them, a
    // backup that includes the employee files could never be marked whole.
    const bool carriedWhole = record.employees != Held::NotCopied && record.past != Held::NotCopied;
    // Until the set is made, its record says so: a set left by a backup that stopped is not
    // taken for a whole one.
    if (WantsEmployees(choice)) {
        record.employees = Held::NotCopied;
        record.past = Held::NotCopied;
    }
    record.whole = false;
    if (const auto why = WriteSetRecord(set, record)) {
        out.error = QStringLiteral("The record of the set %1 cannot be written. %2").arg(set, *why);
        return out;
    }
    // Each file not copied is named with the reason.
    const auto copy = [&out](const QString& source, const QString& target, const QString& name) {
        // The lambda returns nothing: a caller that needs the result compares the size of
        // `out.failed` before and after, as the employee files do below.
        if (const auto why = CopyChecked(source, target)) {
            out.failed << name + QStringLiteral(" (") + *why + QLatin1Char(')');
        } else {
            ++out.copied;
        }
    };
    if (WantsCards(choice)) {
        // A card folder that cannot be read (a link or a file in its place among them, the card
        // root's own place included) is a part of the backup missing, never an employee without
        // cards. Only a card root that is not there holds no cards.
        int error = 0;
        // An error here is noted, and the run still goes on to the employee files, so they are
        // saved even when the cards cannot be reached.
        const QStringList folders = FoldersIn(CardRoot(), DataPath, &error);
        if (error != 0) {
            out.failed << QLatin1String(kCardRoot) +
                              QStringLiteral(" (the folder cannot be read: ") +
                              SystemErrorText(error) + QLatin1Char(')');
        }
        for (const QString& folder : folders) {
            const QString from = CardRoot() + QLatin1Char('/') + folder;
            const QString to = set + QLatin1Char('/') + folder;
            // The card folder's door first: a move of its cards that stopped half way is
            // finished (or taken back), so that the set holds each card once. One that cannot be
            // finished yet, or a record that stays, leaves the folder out of the set, told: its
            // record is never copied as a plain file, nor its cards without it.
            CardRoom room;
            // Also fills `room`, through which the listing and every copy of this folder's cards
            // go, so it has to come before both.
            if (const auto why = WhyCardsCannotBeCarried(from, &room)) {
                out.failed << QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                                  QStringLiteral(" (its cards are not copied: ") + *why +
                                  QLatin1Char(')');
                continue;
            }
            const RoomListing listing = room.List();
            if (listing.Unreadable()) {
                out.failed << QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                                  QStringLiteral(" (the folder cannot be read: ") +
                                  SystemErrorText(listing.error) + QLatin1Char(')');
                continue;
            }
            QStringList cards;
            for (const RoomCard& card : listing.cards) {
                cards << card.name;
            }
            // The folder is made even for a card folder without cards. When it cannot be made,
            // each card is named as failed; with no cards the folder itself is named, so that the
            // failure still shows and the set is not marked whole.
            if (const auto why = MakeFolder(to)) {
                if (cards.isEmpty()) {
                    out.failed << QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                                      QStringLiteral(" (") + *why + QLatin1Char(')');
                }
                for (const QString& card : cards) {
                    out.failed << QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                                      QLatin1Char('/') + card + QStringLiteral(" (") + *why +
                                      QLatin1Char(')');
                }
                continue;
            }
            for (const QString& card : cards) {
                const QString name =
                    QLatin1String(kCardRoot) + QLatin1Char('/') + folder + QLatin1Char('/') + card;
                if (const auto why =
                        CopyCardChecked(room, room.PathOf(card), to + QLatin1Char('/') + card)) {
                    out.failed << name + QStringLiteral(" (") + *why + QLatin1Char(')');
                } else {
                    ++out.copied;
                }
            }
        }
    }
    if (WantsEmployees(choice)) {
        for (const EmployeeFileNow& file : EmployeeFilesNow()) {
            const QString name = QLatin1String(file.name);
            Held& held = file.name == kEmployeeFile ? record.employees : record.past;
            // Three cases are kept apart: a file that is not there is recorded as None and is no
            // failure, one that cannot be looked up is a failure and leaves NotCopied, and one
            // that is found is copied.
            if (file.found.Missing()) {
                held = Held::None;
            } else if (file.found.Failed()) {
                out.failed << name + QStringLiteral(" (the file cannot be looked up: ") +
                                  LookUpReason(DataPath + name, file.found.error) +
                                  QLatin1Char(')');
            } else {
                // The copy takes its name from the path that was found, not from `file.name`, so
                // the set keeps the file's own spelling.
                const QString spelled = QFileInfo(file.found.path).fileName();
                const int failedBefore = static_cast<int>(out.failed.size());
                copy(file.found.path, set + QLatin1Char('/') + spelled, spelled);
                // `copy` adds one entry to `failed` when it fails, so an unchanged count means
                // that this file was copied.
                held = out.failed.size() == failedBefore ? Held::Whole : Held::NotCopied;
            }
        }
    }
    // One failed card is enough to keep the set from being whole, as is an employee file that a
    // record carried over from the same second gives as NotCopied.
    record.whole = carriedWhole && out.failed.isEmpty();
    // Replaces the first record. If this write fails, the record counts as a failed file, so the
    // user is told that the backup is not complete even when every card was copied.
    if (const auto why = WriteSetRecord(set, record)) {
        out.failed << QLatin1String(kSetRecordFile) + QStringLiteral(" (") + *why +
                          QLatin1Char(')');
    }
    return out;
}

// Takes the cases in order: an error that stopped the backup, then files that failed, then
// success. Success is told only when both are empty.
Report BackupReport(const BackupOutcome& o, DataChoice choice) {
    if (!o.error.isEmpty()) {
        return {QStringLiteral("Error Saving Backup"), o.error, kMsgBackupFailed};
    }
    if (!o.failed.isEmpty()) {
        // With 3 failures and 40 copies this reads "3 of 43". A folder that could not be read
        // counts as one entry, however many cards it holds.
        QString body = QStringLiteral(
                           "The backup is not complete: %1 of %2 files could not be "
                           "copied.")
                           .arg(o.failed.size())
                           .arg(o.failed.size() + o.copied) +
                       NL2.Raw();
        // Keeps the message to a readable length: of 15 failures, 12 are listed and "... and 3
        // more" follows.
        const int shown = std::min<int>(static_cast<int>(o.failed.size()), 12);
        for (int i = 0; i < shown; ++i) {
            body += o.failed[i] + NL.Raw();
        }
        if (shown < o.failed.size()) {
            body += QStringLiteral("... and %1 more").arg(o.failed.size() - shown) + NL.Raw();
        }
        body += NL.Raw() + QStringLiteral("The incomplete backup is in  ") + o.root +
                QLatin1Char('/') + o.setName;
        return {QStringLiteral("Error Saving Backup"), body, kMsgBackupFailed};
    }
    return {QStringLiteral("Data Backup was Successful"),
            QStringLiteral("A backup of ") + DataChoiceCaption(choice) +
                QStringLiteral(" was successful.") + NL2.Raw() +
                QStringLiteral("The backup is located at  ") + o.root + NL2.Raw() +
                QStringLiteral("The file name for the backup is  ") + o.setName.toUpper() +
                QStringLiteral("    "),
            kMsgBackupDone};
}

// An error replaces the whole report. Otherwise each part is added only when it has something to
// tell, and the request to restart always follows.
Report RestoreReport(const RestoreOutcome& r, const QString& choicesNotBack) {
    if (!r.error.isEmpty()) {
        return {QStringLiteral("Restore Data"), r.error, kMsgNotice};
    }
    QString body =
        r.restored.size() == 1
            ? QStringLiteral("1 file of the selected data was restored.")
            : QStringLiteral("%1 files of the selected data were restored.").arg(r.restored.size());
    if (!r.savedSet.isEmpty()) {
        body += NL2.Raw() + QStringLiteral("The files they replaced were kept in the backup  ") +
                r.savedSet;
    }
    if (!r.removed.isEmpty()) {
        body +=
            NL2.Raw() +
            QStringLiteral("Cards the restore this backup was made before had added, removed:") +
            NL.Raw() + r.removed.join(NL.Raw());
    }
    if (!r.notRestored.isEmpty()) {
        body +=
            NL2.Raw() + QStringLiteral("Not restored:") + NL.Raw() + r.notRestored.join(NL.Raw());
    }
    if (!choicesNotBack.isEmpty()) {
        body += NL2.Raw() + choicesNotBack;
    }
    body += NL2.Raw() + QStringLiteral("Please restart the program to load the restored data.");
    return {QStringLiteral("Backup Data Restored"), body, kMsgLongNotice};
}

BackupSetList ListBackupSets(const QString& device) {
    // The root itself is taken as it stands, as a backup makes it and a restore reads it.
    const QString root = BackupRootOf(device);
    const FolderRead files = ReadFolder(root, root, FolderEntries::Files);
    // The folders are read only when the files could be; otherwise the first result stands in for
    // both, so one check below covers a failure of either read.
    const FolderRead folders =
        files.Listed() ? ReadFolder(root, root, FolderEntries::Folders) : files;
    BackupSetList list;
    // A root that is simply not there is neither unreadable nor listed: both fields stay empty,
    // which tells a device without backups from one that cannot be read.
    if (folders.Unreadable()) {
        list.unreadable = FolderErrorText(root, folders.error);
    } else if (folders.Listed()) {
        list.names = backups::SetNamesByCase(files.names + folders.names);
    }
    return list;
}

namespace {

// The selected set's folder: a folder, not a link to one.
std::optional<QString> SetFolder(const QString& device, const QString& setName) {
    const auto path = backups::SetPath(device, setName);
    if (!path) {
        return std::nullopt;
    }
    // A link in the set's place is not a set: reading it would restore another folder's files,
    // and deleting it would empty that folder.
    const int fd = OpenFolderBelow(BackupRootOf(device), *path);
    // The folder is opened only to learn whether it can be; the descriptor is closed again and
    // callers get the path.
    if (fd < 0) {
        return std::nullopt;
    }
    ::close(fd);
    return path;
}

// What the selected set's folder holds, read as a folder of the backup root (a link in its place

}  // namespace

// Judges by names alone: one known employee file sets `employees`, one fitting folder sets
// `cards`, and no folder is opened to see whether it holds cards.
SetContent AnalyseSet(const QString& device, const QString& setName) {
    using namespace backups;
    SetContent c;
    const SetEntries set = ReadSet(device, setName);
    c.unreadable = set.unreadable;
    for (const QString& name : set.files) {
        c.employees = c.employees || EmployeeFileFor(name).has_value();
    }
    for (const QString& folder : set.folders) {
        // A folder whose name begins with "Archive", in whatever case, does not count as cards,
        // nor does one whose name has a problem. So a set holding only "archive old" shows no
        // cards.
        c.cards = c.cards || (!NameProblemOf(folder) &&
                              !folder.startsWith(QStringLiteral("Archive"), Qt::CaseInsensitive));
    }
    return c;
}

bool DeleteBackupSet(const QString& device, const QString& setName) {
    const auto set = SetFolder(device, setName);
    if (!set) {
        return false;
    }
    // Qt goes on past an entry it cannot remove and then returns false, so after false the set may
    // be partly gone.
    return QDir(*set).removeRecursively();
}

}  // namespace pw

namespace pw {

std::optional<QString> BackupExportNameProblem(const QString& name) {
    // The name is given without its ending; ".csv" is handed over for the check, and ExportPathFor
    // adds the same ending, so the two must stay alike.
    if (const auto problem = CheckExportName(name, QStringLiteral(".csv"))) {
        return problem->reason;
    }
    return std::nullopt;
}

std::optional<QString> ExportPathFor(const QString& device, const QString& name) {
    if (BackupExportNameProblem(name)) {
        return std::nullopt;
    }
    QString d = device;
    // Trailing slashes go as in BackupRootOf: device "/mnt/usb/" and name "hours" lead to
    // "hours.csv" in the export folder below "/mnt/usb".
    while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) {
        d.chop(1);
    }
    return PathInFolder(d + QLatin1Char('/') + QLatin1String(kExportFolder),
                        name + QStringLiteral(".csv"));
}

}  // namespace pw
