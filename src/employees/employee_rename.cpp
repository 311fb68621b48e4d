#include "employees/employee_rename.h"

#include "cards/card_file.h"
#include "employees/rename_checks.h"
#include "employees/rename_files.h"
#include "employees/rename_finish.h"
#include "employees/rename_run.h"

namespace pw {

bool LeaveWithRenameSettled(const EmployeeRecord& e, const std::function<bool()>& leave,
                            QString* told) {
    using namespace renaming;
    const auto say = [told](const QString& text) {
        if (told != nullptr) {
            *told = text;
        }
    };
    if (!CardFolderPath(e)) {
        return leave();
    }
    const QString folder = CardFolderName(e);
    const RecordRead read = ReadRenameRecord(folder);
    if (read.missing) {
        return leave();
    }
    if (!read.record) {
        // What it names cannot be known: it stays, named, and no one is kept from leaving.
        const bool gone = leave();
        if (gone) {
            say(UnreadRecordText(folder, read.why) + QStringLiteral(" It stays.") +
                UnreadRecordWayPast(folder));
        }
        return gone;
    }
    if (!RecordIsOf(*read.record, e)) {
        return leave();  // another's rename: not this employee's to finish or end
    }
    const RenameRecord& r = *read.record;
    const FinishOutcome done = FinishRename(r, e, false);
    const QStringList& left = done.left;
    // What its checks kept where it is, named with the reason.
    const QString named = NamedText(done);
    const auto withNamed = [&named](const QString& text) {
        return named.isEmpty() ? text : text.isEmpty() ? named : text + QLatin1Char(' ') + named;
    };
    if (!leave()) {
        if (!left.isEmpty() || !named.isEmpty()) {
            say(withNamed(left.isEmpty() ? QString()
                                         : UnfinishedText(r.oldFolder, r.newFolder, left)));
        }
        return false;
    }
    if (left.isEmpty()) {
        if (!named.isEmpty()) {
            say(named);
        }
        return true;
    }
    // Gone from the current employees, the employee is saved no more: the rename is ended here,
    // and what could not follow stays where it is.
    QString text =
        QStringLiteral(
            "The rename of %1 from the card folder %2 to %3 could not be "
            "finished: %4 stay where they are.")
            .arg(RecordEmployeeText(r), r.oldFolder, r.newFolder, left.join(QStringLiteral(", ")));
    if (IoStatus s = RemoveRenameRecord(r.newFolder); !s.Done()) {
        text += QStringLiteral(
                    " Its record %1 cannot be removed (%2); remove it: that moves "
                    "nobody's cards.")
                    .arg(RecordPathText(r.newFolder), s.message);
    } else if (!s) {
        text += QLatin1Char(' ') + s.message;
    } else {
        text += QStringLiteral(" Its record was removed.");
    }
    say(withNamed(text));
    return true;
}

RenameResult SaveWithRename(const EmployeeRecord& before, const EmployeeRecord& after,
                            const std::function<bool()>& storeRecord, QString* why) {
    // A name that makes no card folder name has no folder: a record that comes with one has
    // none to move, and a record is not stored with one.
    const std::optional<QString> newPath = CardFolderPath(after);
    if (!newPath) {
        if (why != nullptr) {
            *why = NoCardFolderText(after) + QStringLiteral(" The employee was not saved.");
        }
        return RenameResult::Refused;
    }
    const std::optional<QString> oldPath = CardFolderPath(before);
    if (oldPath && *oldPath != *newPath) {
        return renaming::RunRename(before, after, storeRecord, why, *oldPath, *newPath);
    }
    // Nothing moves, but what a recorded rename of the employee left is finished, whatever else
    // the save changes.
    std::optional<RenameRecord> earlier;
    if (auto refused = renaming::BringRecordUpToDate(before, after, &earlier)) {
        if (why != nullptr) {
            *why = *refused;
        }
        return RenameResult::Refused;
    }
    if (!storeRecord()) {
        // The record is the employee's again as the employee file holds them.
        if (IoStatus s = earlier ? renaming::WriteRenameRecord(*earlier, true) : IoStatus::Ok();
            !s && why != nullptr) {
            *why = QStringLiteral(
                       "The record %1 of the rename of %2, which is not finished, "
                       "could not be put back as it was (%3); saving %2 finishes it.")
                       .arg(renaming::RecordPathText(earlier->newFolder),
                            renaming::RecordEmployeeText(*earlier), s.message);
        }
        return RenameResult::NotStored;
    }
    if (const auto told = renaming::FinishRecordedRename(after, after); told && why != nullptr) {
        *why = why->isEmpty() ? *told : *why + QStringLiteral(" ") + *told;
    }
    return RenameResult::Stored;
}

}  // namespace pw
