/*
 * Builds the paths, renamed cards and digests that a rename works with, and reads, writes and
 * removes the record that lets a later save finish it. The functions keep no state of their own:
 * each path is put together from DataPath and a folder name on every call. Reading, writing,
 * removing and the messages all get the record's file from RecordPath, so they agree on which file
 * a new folder's record is.
 */
#include "employees/rename_files.h"

#include "core/data_names.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "store/employee_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pw::renaming {

QString FolderName(const QString& folder) {
    return QFileInfo(folder).fileName();
}

// The length test keeps the index below in range and asks for at least one character before the
// dot: a bare four-character ".xyz" is refused whatever the extension.
bool IsCardLockName(const QString& name) {
    return name.size() > 4 &&
           name.endsWith(QLatin1String(kCardLockExtension), Qt::CaseInsensitive) &&
           name.at(name.size() - 4) == QLatin1Char('.');
}

bool IsCardMoveRecordName(const QString& name) {
    return name.endsWith(QLatin1String(kCardMoveRecordExtension), Qt::CaseInsensitive);
}

// Only page 1 takes the new name and number; later pages pass through as they were. The finishing
// run compares digests of cards built here with those in the record, so a change to what is set
// here stops older records from matching.
CardSet Renamed(const CardSet& original, const EmployeeRecord& after) {
    CardSet renamed = original;
    renamed[1].EmployeeName = EmployeeDisplayName(after);
    renamed[1].EmployeeNumber = after.EmployeeNumber.Trimmed();
    return renamed;
}

QString CardDigest(const CardSet& card) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Keeps the loop within the pages a card can have: a page count of 0 still hashes page 1, and
    // one above kMaxPages stops there.
    const int count = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    for (int p = 1; p <= count; ++p) {
        hash.addData(EncodeRecord(card[p]));
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString MailboxPath(const QString& mailboxFolder) {
    return DataPath + QLatin1String(kMessagesFolder) + QLatin1Char('/') + mailboxFolder;
}

QString ArchivePath(const QString& cardFolder) {
    return DataPath + QLatin1String(kArchiveFolder) + QLatin1Char('/') + cardFolder;
}

QString RecordPath(const QString& newFolder) {
    return DataPath + newFolder + QLatin1String(kRenameRecordExtension);
}

// Ends in one of three ways: a record, missing set, or a reason in why. Callers test missing
// before they take an empty record for an unreadable one.
RecordRead ReadRenameRecord(const QString& newFolder) {
    RecordRead read;
    const QString path = RecordPath(newFolder);
    read.path = path;
    const FoundFile found = LookUpFile(path);
    if (found.Missing()) {
        read.missing = true;
        return read;
    }
    if (found.Failed()) {
        read.why = LookUpReason(path, found.error);
        return read;
    }
    read.path = found.path;
    QString why;
    bool missing = false;
    // The file can go between the look-up and this read, so missing is taken from the read as
    // well.
    const std::optional<QByteArray> bytes = ReadWholeFile(found.path, &why, &missing);
    if (!bytes) {
        read.missing = missing;
        read.why = why;
        return read;
    }
    QString wrong;
    read.record = DecodeRenameRecord(*bytes, &wrong);
    // Case is ignored, but a record copied or renamed to another folder's file name is refused.
    if (read.record && read.record->newFolder.compare(newFolder, Qt::CaseInsensitive) != 0) {
        wrong = QStringLiteral("it names another card folder than its own name");
    }
    if (!wrong.isEmpty()) {
        read.record.reset();
        read.why = QStringLiteral("%1 is not a whole rename record that this program wrote: %2")
                       .arg(QDir::toNativeSeparators(found.path), wrong);
    }
    return read;
}

IoStatus WriteRenameRecord(const RenameRecord& r, bool replace) {
    const QByteArray bytes = EncodeRenameRecord(r);
    const QString path = RecordPath(r.newFolder);
    if (replace) {
        return ReplaceFileContent(path, bytes);
    }
    bool existed = false;
    // Creating instead of replacing lets the first of two renames into one folder win; the second
    // gets the message below.
    IoStatus s = CreateFileContent(path, bytes, &existed);
    if (existed) {
        s = IoStatus::Fail(QStringLiteral("Another rename into the card folder %1 has just begun.")
                               .arg(r.newFolder));
    }
    return s;
}

IoStatus RemoveRenameRecord(const QString& newFolder) {
    return RemoveFileFound(RecordPath(newFolder));
}

// The employee's fields are trimmed but the record's are not, so a record has to be written with
// trimmed values. The match is exact: once the name, number or SSN changes, the record must be
// rewritten or it no longer counts as this employee's.
bool RecordIsOf(const RenameRecord& r, const EmployeeRecord& e) {
    return r.newName == EmployeeDisplayName(e).trimmed() &&
           r.newNumber == e.EmployeeNumber.Trimmed() && r.ssn == e.Ssn.Trimmed();
}

QString RecordEmployeeText(const RenameRecord& r) {
    return r.newNumber.isEmpty() ? r.newName.trimmed()
                                 : QStringLiteral("%1 %2").arg(r.newName.trimmed(), r.newNumber);
}

QString RecordPathText(const QString& newFolder) {
    return QDir::toNativeSeparators(RecordPath(newFolder));
}

QString UnreadRecordText(const QString& newFolder, const QString& why) {
    const QString path = RecordPathText(newFolder);
    // A reason from a failed decoding can already hold the path, which is then not put in front
    // again.
    return QStringLiteral("The record of a rename into the card folder %1 cannot be read (%2).")
        .arg(newFolder, why.contains(path) ? why : path + QStringLiteral(": ") + why);
}

QString UnreadRecordWayPast(const QString& newFolder) {
    return QStringLiteral(
               " Check whether an employee is being renamed so that their cards go to the card "
               "folder %1, and whether cards of theirs are still in their old card folder (they "
               "can be moved with the card tools). When no rename into %1 is under way, remove "
               "the file %2: that moves nobody's cards.")
        .arg(newFolder, RecordPathText(newFolder));
}

}  // namespace pw::renaming
