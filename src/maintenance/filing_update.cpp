#include "maintenance/filing_update.h"

#include "cards/card_file.h"
#include "cards/card_move_record.h"
#include "core/employee_record.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"

#include <QFileInfo>

namespace pw {

QString FilingName(const EmployeeRecord& e) {
    // Without the blank that would stand for a missing initial.
    return EmployeeDisplayName(e).trimmed();
}

void CopyFilingData(const EmployeeRecord& e, CardPage& page) {
    page.EmployeeName = FilingName(e);
    page.EmployeeNumber = e.EmployeeNumber.Trimmed();
    page.Ssn = e.Ssn.Raw();
    page.Exemptions = e.Exemptions.Raw();
    page.FilingStatus = e.FilingStatus.Raw();
    page.PayRate = e.PayRate.Raw();
    page.OtRateA = e.OtRateA.Raw();
    page.OtAfterA = e.OtAfterA.Raw();
    page.OtRateB = e.OtRateB.Raw();
    page.OtAfterB = e.OtAfterB.Raw();
    page.OvertimeAs = e.OvertimeAs.Raw();
    page.CompFactorA = e.CompFactorA.Raw();
    page.CompFactorB = e.CompFactorB.Raw();
    page.MileageRate = e.MileageRate.Raw();
}

CardChangeResult UpdateFilingData(const QString& path, const EmployeeRecord& employee,
                                  OpenCard* editing) {
    const FoundFile found = LookUpFile(path);
    if (found.Missing()) {
        return {CardChange::Missing, path, {}};
    }
    if (found.Failed()) {
        return {CardChange::Failed, path,
                QStringLiteral("it cannot be looked up: ") + LookUpReason(path, found.error)};
    }
    QString existing = found.path;
    if (editing != nullptr && !editing->CardPath.isEmpty() &&
        QFileInfo(LookUpFile(editing->CardPath).path) == QFileInfo(existing)) {
        CopyFilingData(employee, editing->CurCard[1]);
        return {CardChange::Done, existing, {}};
    }
    // The card folder's door first: a move of the card's times that stopped half way is
    // finished (or taken back), so that the update lands on the card that holds them. One that
    // cannot be yet, or what stays of one, refuses the update, which changes nothing.
    const CardFolderDoor door = SettleCardsOf(existing);
    if (!door.Settled()) {
        return {CardChange::Failed, existing, door.why};
    }
    if (!door.outcome.told.isEmpty()) {
        return {CardChange::Failed, existing, door.outcome.told.join(QLatin1Char(' '))};
    }
    for (auto moved = door.outcome.movedTo.cbegin(); moved != door.outcome.movedTo.cend();
         ++moved) {
        if (moved.key().compare(existing, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (moved.value().isEmpty()) {
            return {CardChange::Missing, existing,
                    QStringLiteral("A move of times into it that had stopped half way was taken "
                                   "back: its times are on the card they came from, which was "
                                   "not updated.")};
        }
        const FoundFile holder = LookUpFile(moved.value());
        if (!holder.Found()) {
            return {holder.Missing() ? CardChange::Missing : CardChange::Failed, moved.value(),
                    holder.Missing() ? QString()
                                     : QStringLiteral("it cannot be looked up: ") +
                                           LookUpReason(moved.value(), holder.error)};
        }
        existing = holder.path;  // the card that holds the times now
        break;
    }
    const CardRoom& room = door.room;
    QString lockWhy;
    bool busy = false;
    const LockHandle lock = room.Lock(existing, &lockWhy, &busy);
    if (lock == 0) {
        // Open on a computer, or its lock file could not be made or locked: then why.
        if (busy) {
            return {CardChange::Locked, existing, {}};
        }
        return {CardChange::Failed, existing,
                QStringLiteral("its lock file could not be taken: ") + lockWhy};
    }
    CardSet pages{};
    if (const IoStatus read = room.ReadFound(existing, existing, pages); !read) {
        ReleaseLock(lock);
        return {CardChange::Unreadable, existing, read.message};
    }
    CopyFilingData(employee, pages[1]);
    const IoStatus written = room.Write(existing, pages);
    ReleaseLock(lock);
    if (!written) {
        // The new header stays when the old content could not be put back.
        return {written.partial ? CardChange::UnsyncedInPlace : CardChange::Failed, existing,
                written.message};
    }
    return {CardChange::Done, existing, {}};
}

}  // namespace pw
