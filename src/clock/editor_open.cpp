#include "clock/editor_open.h"

#include "cards/card_file.h"
#include "core/codes.h"
#include "core/employee_slot.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/file_names.h"

namespace pw {

bool RefusedWithoutProjectPage(const OpenCard& card) {
    if (card.PageIndex >= 1 && card.PageIndex <= 10) {
        return false;
    }
    ShowProgramMessage(QStringLiteral("Please select the PROJECT you want to edit."),
                       QStringLiteral("Function Not Available"), kMsgNoticeLarge);
    return true;
}

QString ManagerCardPath(const QString& listEntry) {
    QString entry = listEntry.trimmed();
    entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + entry;
}

bool OpenManagerCard(OpenCard& card, const QString& listEntry, int16_t empSlot, LockHandle* lock,
                     QString* path, CardRoom* room) {
    if (RefusedWithoutProjectPage(card)) {
        return false;
    }
    const QString cardPath = ManagerCardPath(listEntry);
    // A row without an employee slot is an in-active employee's card: the table has no record
    // of that employee to edit it with.
    if (!listEntry.trimmed().isEmpty() && !ValidSlot(empSlot)) {
        ShowProgramMessage(QStringLiteral("This card belongs to an in-active employee.") +
                               NL2.Raw() +
                               QStringLiteral("Cards of in-active employees cannot be edited."),
                           QStringLiteral("Function Not Available"), kMsgNotice);
        return false;
    }
    // A move of the card's times that stopped half way is finished first, as at any opening of
    // the card; a card it took away is not edited. The settled folder's room reads the card and
    // the editor's save writes it.
    CardRoom settled;
    if (!listEntry.trimmed().isEmpty()) {
        if (const std::optional<QString> movedAway =
                FinishCardMovesBeforeOpening(cardPath, nullptr, &settled)) {
            ShowProgramMessage(
                *movedAway + NL2.Raw() + QStringLiteral("The card cannot be edited."),
                QStringLiteral("Time Card Not Available"), kMsgNotice);
            return false;
        }
    }
    const FoundFile found =
        listEntry.trimmed().isEmpty() ? FoundFile{{}, ENOENT} : LookUpFile(cardPath);
    const QString& existing = found.path;
    const LockHandle held = existing.isEmpty() ? LockHandle{0} : settled.Lock(existing);
    CardSet pages = card.CurCard;
    IoStatus read = IoStatus::Fail(
        found.Failed() ? QStringLiteral("The time card %1 cannot be read (%2).")
                             .arg(cardPath, LookUpReason(cardPath, found.error))
                       : QStringLiteral("The time card %1 was not found.").arg(cardPath));
    if (held != 0) {
        read = settled.ReadFound(cardPath, existing, pages);
    }
    if (held == 0 && !existing.isEmpty()) {
        // Held by an employee's computer (or an edit of it here).
        ShowProgramMessage(
            QStringLiteral("This employee's time card is currently being accessed.") + NL2.Raw() +
                QStringLiteral("Please try again or contact the employee."),
            QStringLiteral("Time Card Not Available"), kMsgNotice);
        return false;
    }
    if (!read) {
        if (held != 0) {
            ReleaseLock(held);
        }
        ShowProgramMessage(read.message + NL2.Raw() + QStringLiteral("The card cannot be edited."),
                           QStringLiteral("Time Card Cannot Be Read"), kMsgNotice);
        return false;
    }
    card.CurCard = pages;
    card.CurEmp = Emp[empSlot];
    *lock = held;
    *path = cardPath;
    if (room != nullptr) {
        *room = settled;
    }
    return true;
}

}  // namespace pw
