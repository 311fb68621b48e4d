#include "management/employee_restore.h"

#include "core/codes.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/notice.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace pw {

namespace {

QString DataFolder() {
    return DataPath.isEmpty() ? QStringLiteral("./") : DataPath;
}

QString CopyPath(const QString& shownName) {
    return DataFolder() + shownName.trimmed() + QLatin1String(kDailyCopyEnd);
}

}  // namespace

QStringList DailyCopyNames() {
    const QDir folder(DataFolder());
    QStringList shown;
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(kDailyCopyEnd).trimmed()) && name.size() > 8) {
            shown << name.left(name.size() - 8);
        }
    }
    std::sort(shown.begin(), shown.end(), std::greater<>());
    return shown;
}

namespace {

// The chosen copy's bytes when it may be restored; else `why` says why not.
std::optional<QByteArray> ReadCopy(const QString& shownName, QString& why) {
    const QString trimmed = shownName.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('/')) ||
        trimmed.contains(QLatin1Char('\\'))) {
        why = QStringLiteral("No database copy has been chosen.");
        return std::nullopt;
    }
    const QFileInfo copy(CopyPath(shownName));
    if (!copy.isFile()) {
        why = QStringLiteral("The database copy %1 could not be found.").arg(trimmed);
        return std::nullopt;
    }
    const qint64 record = EmployeeRecord::kRecordSize;
    // The program reads an employee file only as its whole table of 200 employee records:
    // anything else put in its place would leave it without employees at the next start.
    if (copy.size() != record * kMaxEmployees) {
        why = QStringLiteral("The file %1 is not a copy of the employee database.").arg(trimmed);
        return std::nullopt;
    }
    QString unread;
    const std::optional<QByteArray> bytes = ReadWholeFile(copy.filePath(), &unread);
    if (!bytes) {
        why = QStringLiteral("The database copy %1 cannot be read (%2).").arg(trimmed, unread);
        return std::nullopt;
    }
    // Read as the employee file's loads read it: what they would refuse is not put in place.
    if (bytes->size() != record * kMaxEmployees || EmployeeFileProblem(*bytes, copy.fileName())) {
        why = QStringLiteral("The file %1 is not a copy of the employee database.").arg(trimmed);
        return std::nullopt;
    }
    return bytes;
}

// Renames `from` over `to` and syncs their folder.
IoStatus RenameOver(const QString& from, const QString& to) {
    if (StepRename(QFile::encodeName(from), QFile::encodeName(to)) != 0) {
        return IoStatus::Fail(CannotWriteText(to, SystemErrorText(errno)));
    }
    if (const int err = SyncFolder(QFileInfo(to).absolutePath())) {
        IoStatus status =
            IoStatus::Fail(CannotWriteText(to, SystemErrorText(err)) +
                           QStringLiteral(" It is in place but may not survive a power failure."));
        status.partial = true;
        return status;
    }
    return IoStatus::Ok();
}

// The past employees that go with the chosen copy: the same day's copy of the past-employee file
// (an empty one is no past employees). Without such a copy the employee file is restored alone
// only while the past list is empty: anyone in it may have been moved there since that day, and
// would be in both lists. `pastCopy` gets the copy's bytes, or nothing when there is none; a
// refusal or a failure says why.
std::optional<DatabaseRestoreOutcome> PastEmployeesOfTheDay(const QString& shownName,
                                                            std::optional<QByteArray>& pastCopy) {
    const QString trimmed = shownName.trimmed();
    const QString path = DataFolder() + trimmed + QLatin1String(kDailyInactiveCopyEnd);
    const FoundFile found = LookUpFile(path);
    if (found.Failed()) {
        return DatabaseRestoreOutcome{DatabaseRestoreResult::Failed,
                                      LookUpErrorText(path, found.error)};
    }
    if (found.Found()) {
        QString unread;
        pastCopy = ReadWholeFile(found.path, &unread);
        if (!pastCopy) {
            return DatabaseRestoreOutcome{
                DatabaseRestoreResult::Failed,
                QStringLiteral("The copy of the past employees %1 cannot be read (%2).")
                    .arg(QFileInfo(found.path).fileName(), unread)};
        }
        if (pastCopy->size() % EmployeeRecord::kRecordSize != 0) {
            return DatabaseRestoreOutcome{
                DatabaseRestoreResult::Refused,
                QStringLiteral("The file %1 is not a copy of the past employees, and the employee "
                               "database is restored only together with it.")
                    .arg(QFileInfo(found.path).fileName())};
        }
        return std::nullopt;
    }
    IoStatus status;
    const auto past = ReadInactiveRecords(status);
    if (!past) {
        return DatabaseRestoreOutcome{DatabaseRestoreResult::Failed, status.message};
    }
    if (std::any_of(past->begin(), past->end(),
                    [](const EmployeeRecord& e) { return !IsFreeInactiveRecord(e); })) {
        return DatabaseRestoreOutcome{
            DatabaseRestoreResult::Refused,
            QStringLiteral("There is no copy of the past employees of %1. Restored without it, "
                           "an employee moved to the past list since would be in both lists, so "
                           "the employee database was not restored.")
                .arg(trimmed)};
    }
    return std::nullopt;
}

}  // namespace

bool RestoreAllowed() {
    if (Config.MgmtPasswordRequired != -1) {
        return true;
    }
    return AskPassword(kAskSecuritySettings) != kPromptCancelled;
}

namespace {

// The restore itself: the day's copy of the employee file, and of the past employees with it,
// in place of the files as they are, what they held kept beside.
DatabaseRestoreOutcome PutDayCopyInPlace(const QString& shownName) {
    QString why;
    const std::optional<QByteArray> copy = ReadCopy(shownName, why);
    if (!copy) {
        return {DatabaseRestoreResult::Refused, why};
    }
    std::optional<QByteArray> pastCopy;
    if (auto stop = PastEmployeesOfTheDay(shownName, pastCopy)) {
        return *stop;
    }
    const QString employeeFile = EmployeeFilePath();
    const QString backup = DataFolder() + QLatin1String(kEmployeeBackupFile);
    const QString pending = DataFolder() + QLatin1String(kEmployeeBackupPending);
    const FoundFile existing = LookUpFile(employeeFile);
    if (existing.Failed()) {
        return {DatabaseRestoreResult::Failed,
                QStringLiteral("The employee file %1 cannot be read (%2).")
                    .arg(QFileInfo(employeeFile).fileName(),
                         LookUpReason(employeeFile, existing.error))};
    }
    std::optional<QByteArray> current;
    if (existing.Found()) {
        QString unread;
        current = ReadJournaledFile(existing.path, &unread);
        if (!current) {
            return {DatabaseRestoreResult::Failed,
                    QStringLiteral("The employee file %1 cannot be read (%2).")
                        .arg(QFileInfo(existing.path).fileName(), unread)};
        }
    }
    // The past-employee file as it is, when the day's copy of it goes in its place.
    const QString pastFile = DataFolder() + QLatin1String(kInactiveFile);
    QString pastTarget = pastFile;
    std::optional<QByteArray> currentPast;
    if (pastCopy) {
        const FoundFile past = LookUpFile(pastFile);
        if (past.Failed()) {
            return {DatabaseRestoreResult::Failed, LookUpErrorText(pastFile, past.error)};
        }
        if (past.Found()) {
            QString unread;
            pastTarget = past.path;
            currentPast = ReadJournaledFile(past.path, &unread);
            if (!currentPast) {
                return {DatabaseRestoreResult::Failed,
                        QStringLiteral("The past-employee file %1 cannot be read (%2).")
                            .arg(QFileInfo(past.path).fileName(), unread)};
            }
        }
    }
    // Whether an earlier run left the file it replaced: not known is no answer.
    const FoundFile pendingFound = LookUpFile(pending);
    if (pendingFound.Failed()) {
        return {DatabaseRestoreResult::Failed, LookUpErrorText(pending, pendingFound.error)};
    }
    const bool pendingThere = pendingFound.Found();
    // The copy is in place already, and no earlier run waits to keep what it replaced: a
    // restore that went through (its end not seen, say). The .bak keeps what it holds.
    if (current == *copy && !pendingThere && (!pastCopy || currentPast == *pastCopy)) {
        return {DatabaseRestoreResult::Done, {}};
    }
    // The file being replaced waits under the pending name until the copy is in place, and
    // only then becomes the .bak. An earlier run that did not finish left the file it
    // replaced there: that one is kept, not the copy the earlier run put in place.
    const bool keeping = current.has_value() && !pendingThere;
    // The past-employee file replaced is kept first: a run again after this one stopped keeps
    // nothing anew, and must find it kept.
    if (currentPast && !pendingThere) {
        if (IoStatus kept =
                ReplaceFileContent(DataFolder() + QLatin1String(kInactiveBackupFile), *currentPast);
            !kept) {
            return {DatabaseRestoreResult::Failed, kept.message};
        }
    }
    if (keeping) {
        if (IoStatus kept = ReplaceFileContent(pending, *current); !kept) {
            return {DatabaseRestoreResult::Failed, kept.message};
        }
    }
    // The employee file as it was, while the file kept beside it under the pending name is
    // the employee file itself: the kept file takes the .bak's name as a restore's kept file
    // does.
    const auto settleKept = [&](QString message) {
        if (keeping) {
            if (IoStatus moved = RenameOver(pending, backup); !moved) {
                // What could not be looked up stays: a later restore keeps it.
                if (const FoundFile left = LookUpFile(pending); left.Failed()) {
                    message += QLatin1Char(' ') + LookUpErrorText(pending, left.error);
                } else if (left.Found()) {
                    if (IoStatus removed = RemoveFile(pending); !removed) {
                        message += QLatin1Char(' ') + removed.message;
                    }
                }
            }
        }
        return DatabaseRestoreOutcome{DatabaseRestoreResult::Failed, message};
    };
    if (IoStatus copied = ReplaceFileContent(employeeFile, *copy); !copied) {
        // A failed copy leaves the employee file as it was (the copy is written to a
        // temporary file and renamed only when whole).
        if (copied.partial) {
            return {DatabaseRestoreResult::Failed, copied.message};
        }
        return settleKept(copied.message);
    }
    // The two files of the day go in place together: when the past employees cannot follow,
    // the employee file gets back what it held.
    if (pastCopy) {
        if (IoStatus written = ReplaceFileContent(pastTarget, *pastCopy); !written) {
            if (written.partial) {
                return {DatabaseRestoreResult::Failed,
                        written.message + QStringLiteral(" Please restore the copy again.")};
            }
            const IoStatus back =
                current ? ReplaceFileContent(employeeFile, *current) : RemoveFile(employeeFile);
            if (!back) {
                return {DatabaseRestoreResult::Failed,
                        written.message + QLatin1Char(' ') + back.message +
                            QStringLiteral(" The copy of the employee file is in place without "
                                           "the past employees of its day. Please restore the "
                                           "copy again.")};
            }
            return settleKept(written.message +
                              QStringLiteral(" The employee file was put back as it was."));
        }
    }
    const FoundFile replaced = LookUpFile(pending);
    if (replaced.Failed()) {
        return {DatabaseRestoreResult::Failed,
                LookUpErrorText(pending, replaced.error) +
                    QStringLiteral(" The copy is in place. Please restore the copy again.")};
    }
    if (replaced.Found()) {
        if (IoStatus kept = RenameOver(pending, backup); !kept) {
            // Restoring the same copy again finishes the restore, keeping what this one
            // replaced.
            QString message = kept.message;
            if (!kept.partial) {
                message += QStringLiteral(
                               " The copy is in place; the employee file it replaced "
                               "waits as %1.")
                               .arg(QLatin1String(kEmployeeBackupPending));
            }
            return {DatabaseRestoreResult::Failed,
                    message + QStringLiteral(" Please restore the copy again.")};
        }
    }
    return {DatabaseRestoreResult::Done, {}};
}

}  // namespace

DatabaseRestoreOutcome RestoreEmployeeFile(const QString& shownName) {
    // Who holds each slot before anything is written, for the e-mail notification choices to
    // follow the employees the restore moves; also when a later step failed with the copy in
    // place, so that restoring the copy again, which then finds it in place, leaves no choice
    // behind.
    const SlotHolders holders = SlotHoldersNow();
    DatabaseRestoreOutcome out = PutDayCopyInPlace(shownName);
    if (out.result == DatabaseRestoreResult::Refused ||
        (out.result == DatabaseRestoreResult::Failed && !holders.status)) {
        return out;
    }
    if (out.result == DatabaseRestoreResult::Done) {
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        FillEmpLists();
    }
    if (IoStatus followed = FollowNotifyChoices(holders); !followed) {
        const QString told =
            followed.message +
            QStringLiteral(
                " The e-mail notification choices could not follow the employees the "
                "restore moved. Please open the E-mail Notification settings, check "
                "which employees are marked, and apply them.");
        out.message = out.message.isEmpty() ? told : out.message + QLatin1Char(' ') + told;
    }
    return out;
}

}  // namespace pw
