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
                     QString* path) {
    if (RefusedWithoutProjectPage(card)) {
        return false;
    }
    const QString cardPath = ManagerCardPath(listEntry);
    // An entry without a card name, or an employee slot outside the table, would edit a file
    // or an employee the manager never chose.
    const bool named = !listEntry.trimmed().isEmpty() && ValidSlot(empSlot);
    const QString existing = named ? FindExistingFile(cardPath) : QString();
    const LockHandle held = existing.isEmpty() ? LockHandle{0} : LockCard(existing);
    CardSet pages = card.CurCard;
    if (held == 0 || !ReadCardAt(cardPath, existing, pages)) {
        if (held != 0) {
            ReleaseLock(held);
        }
        ShowProgramMessage(
            QStringLiteral("This employee's time card is currently being accessed.") + NL2.Raw() +
                QStringLiteral("Please try again or contact the employee."),
            QStringLiteral("Time Card Not Available"), kMsgNotice);
        DialogCode = 0;
        return false;
    }
    card.CurCard = pages;
    card.CurEmp = Emp[empSlot];
    *lock = held;
    *path = cardPath;
    return true;
}

}  // namespace pw
