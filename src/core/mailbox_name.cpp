/*
 * Derives an employee's mailbox name from the display name, and from that a name usable as a
 * single folder.
 */
#include "core/mailbox_name.h"

#include "core/employee_record.h"

namespace pw {

QString EmployeeMailbox(const EmployeeRecord& e) {
    return EmployeeDisplayName(e).trimmed();
}

QString MailboxFolderName(const QString& mailbox) {
    QString name = mailbox.trimmed();
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F ||
            QStringLiteral("/\\:*?\"<>|").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    // A name of only dots must go: "." and ".." mean the folder itself and its parent.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size()) {
        name = QStringLiteral("_");
    }
    return name;
}

QString EmployeeMailboxFolderName(const EmployeeRecord& e) {
    return MailboxFolderName(EmployeeMailbox(e));
}

}  // namespace pw
