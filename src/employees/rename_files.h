// What the steps of a rename share: the names of the folders it moves and of the copies it
// writes, and the file of its record, one for each rename under way, named after the new card
// folder.
#pragma once

#include "core/card_page.h"
#include "core/employee_record.h"
#include "employees/rename_record.h"
#include "write/write_engine.h"

#include <QString>

#include <optional>

namespace pw::renaming {

// The name of the folder `folder` within its own folder.
QString FolderName(const QString& folder);

// Whether `name` is, by its name, the lock file of a card (the card's name with its last three
// characters replaced): it belongs to the card and holds nothing of the card's own.
bool IsCardLockName(const QString& name);

// Whether `name` is, by its name, the record of a move of time cards between cards of a folder:
// it follows only with its cards, never as a plain file.
bool IsCardMoveRecordName(const QString& name);

// The card as the rename writes it into the new folder.
CardSet Renamed(const CardSet& original, const EmployeeRecord& after);

// The digest of a card's pages, 1 to its page count, as the rename's record keeps it.
QString CardDigest(const CardSet& card);

// The mailbox folder `mailboxFolder` and the archive of the card folder `cardFolder`, as paths.
QString MailboxPath(const QString& mailboxFolder);
QString ArchivePath(const QString& cardFolder);

// ---- The record's file, one for each rename under way, named after the new card folder.

QString RecordPath(const QString& newFolder);

// The record of a rename into the card folder `newFolder`, as read now.
struct RecordRead {
    std::optional<RenameRecord> record;
    bool missing = false;  // there is none
    QString why;           // why it could not be read, when it is neither
    QString path;          // the record's file, as found, when there is one
};

RecordRead ReadRenameRecord(const QString& newFolder);

// Writes the record, a new one (refused when one is there) or in the place of this rename's own.
IoStatus WriteRenameRecord(const RenameRecord& r, bool replace);

IoStatus RemoveRenameRecord(const QString& newFolder);

// Whether `r` is the record of a rename of the employee `e` as the employee file holds it: the
// names, number and SSN it was saved with.
bool RecordIsOf(const RenameRecord& r, const EmployeeRecord& e);

// The employee of the record as it names them: the new name and number.
QString RecordEmployeeText(const RenameRecord& r);

// The path of the record of a rename into `newFolder`, as it is shown.
QString RecordPathText(const QString& newFolder);

// The reason a record could not be read, with the record's path.
QString UnreadRecordText(const QString& newFolder, const QString& why);

// The way past a record that cannot be read: no save can finish what it names.
QString UnreadRecordWayPast(const QString& newFolder);

}  // namespace pw::renaming
