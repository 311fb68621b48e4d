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

}  // namespace

bool RestoreAllowed() {
    if (Config.MgmtPasswordRequired != -1) {
        return true;
    }
    return AskPassword(kAskSecuritySettings) != kPromptCancelled;
}

DatabaseRestoreOutcome RestoreEmployeeFile(const QString& shownName) {
    QString why;
    const std::optional<QByteArray> copy = ReadCopy(shownName, why);
    if (!copy) {
        return {DatabaseRestoreResult::Refused, why};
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
    // Whether an earlier run left the file it replaced: not known is no answer.
    const FoundFile pendingFound = LookUpFile(pending);
    if (pendingFound.Failed()) {
        return {DatabaseRestoreResult::Failed, LookUpErrorText(pending, pendingFound.error)};
    }
    const bool pendingThere = pendingFound.Found();
    // The copy is in place already, and no earlier run waits to keep what it replaced: a
    // restore that went through (its end not seen, say). The .bak keeps what it holds.
    if (current == *copy && !pendingThere) {
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        FillEmpLists();
        return {DatabaseRestoreResult::Done, {}};
    }
    // The file being replaced waits under the pending name until the copy is in place, and
    // only then becomes the .bak. An earlier run that did not finish left the file it
    // replaced there: that one is kept, not the copy the earlier run put in place.
    const bool keeping = current.has_value() && !pendingThere;
    if (keeping) {
        if (IoStatus kept = ReplaceFileContent(pending, *current); !kept) {
            return {DatabaseRestoreResult::Failed, kept.message};
        }
    }
    if (IoStatus copied = ReplaceFileContent(employeeFile, *copy); !copied) {
        // A failed copy leaves the employee file as it was (the copy is written to a
        // temporary file and renamed only when whole); the file kept beside it is the
        // employee file itself, so it takes the .bak's name as a restore's kept file does.
        QString message = copied.message;
        if (!copied.partial && keeping) {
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
        return {DatabaseRestoreResult::Failed, message};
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
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    FillEmpLists();
    return {DatabaseRestoreResult::Done, {}};
}

}  // namespace pw
