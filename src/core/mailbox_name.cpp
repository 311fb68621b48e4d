#include "core/mailbox_name.h"

namespace pw {

namespace {

QString Clean(const QString& field) {
    QString s = field;
    s.remove(QChar(0));
    return s.trimmed();
}

}  // namespace

QString EmployeeMailbox(const EmployeeRecord& e) {
    return (Clean(e.LastName.Raw()) + QStringLiteral(" , ") + Clean(e.FirstName.Raw()) +
            QLatin1Char(' ') + Clean(e.MiddleInitial.Raw()))
        .trimmed();
}

QString MailboxFolderName(const QString& mailbox) {
    QString name = mailbox.trimmed();
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F ||
            QStringLiteral("/\\:*?\"<>|").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size()) {
        name = QStringLiteral("_");
    }
    return name;
}

QString EmployeeMailboxFolderName(const EmployeeRecord& e) {
    return MailboxFolderName(EmployeeMailbox(e));
}

}  // namespace pw
