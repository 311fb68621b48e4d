#include "management/employee_restore.h"

#include "core/codes.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/file_write.h"
#include "core/notice.h"
#include "core/state_paths.h"
#include "store/employee_store.h"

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
        if (name.endsWith(QLatin1String("EDB.dat")) && name.size() > 8) {
            shown << name.left(name.size() - 8);
        }
    }
    std::sort(shown.begin(), shown.end(), std::greater<>());
    return shown;
}

QString RestoreRefusal(const QString& shownName) {
    const QString trimmed = shownName.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('/')) ||
        trimmed.contains(QLatin1Char('\\'))) {
        return QStringLiteral("No database copy has been chosen.");
    }
    const QFileInfo copy(CopyPath(shownName));
    if (!copy.isFile()) {
        return QStringLiteral("The database copy %1 could not be found.").arg(trimmed);
    }
    const qint64 size = copy.size();
    const qint64 record = EmployeeRecord::kRecordSize;
    // The program reads an employee file only as its whole table of 200 records: anything
    // else put in its place would leave it without employees at the next start.
    if (size != record * kMaxEmployees) {
        return QStringLiteral("The file %1 is not a copy of the employee database.").arg(trimmed);
    }
    return {};
}

bool RestoreAllowed() {
    if (Config.MgmtPasswordRequired != -1) {
        return true;
    }
    return AskPassword(kAskSecuritySettings) != kPromptCancelled;
}

DatabaseRestoreOutcome RestoreEmployeeFile(const QString& shownName) {
    if (const QString why = RestoreRefusal(shownName); !why.isEmpty()) {
        return {DatabaseRestoreResult::Refused, why};
    }
    const QString employeeFile = EmployeeFilePath();
    const QString backup = DataFolder() + QLatin1String(kEmployeeBackupFile);
    const bool hadFile = QFileInfo::exists(employeeFile);
    // The file being replaced is kept as the one backup generation.
    if (hadFile) {
        if (IoStatus kept = CopyFileContent(employeeFile, backup); !kept) {
            return {DatabaseRestoreResult::Failed, kept.message};
        }
    }
    if (IoStatus copied = CopyFileContent(CopyPath(shownName), employeeFile); !copied) {
        // The employee file is untouched by a failed copy (the copy writes a temporary file
        // and renames it only when whole), so it stays as it was.
        return {DatabaseRestoreResult::Failed, copied.message};
    }
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    FillEmpLists();
    return {DatabaseRestoreResult::Done, {}};
}

}  // namespace pw
