#include "core/employee_record.h"

namespace pw {

int32_t DateTextToNumber(const QString& mmddyy) {
    QString digits = mmddyy;
    digits.remove(QLatin1Char('/'));
    bool ok = false;
    const int32_t n = (QStringLiteral("1") + digits.trimmed()).toInt(&ok);
    return ok ? n : kNoDateNumber;
}

QString DateNumberToText(int32_t number) {
    const QString s = QString::number(number);
    if (s.size() < 2 || s.size() > 7 || !s.startsWith(QLatin1Char('1'))) {
        return {};
    }
    const QString body = s.mid(1);
    QStringList parts;
    for (int i = 0; i < body.size(); i += 2) {
        parts << body.mid(i, 2);
    }
    return parts.join(QLatin1Char('/'));
}

int32_t DateToNumber(const QDate& date) {
    if (!date.isValid()) {
        return kNoDateNumber;
    }
    return DateTextToNumber(date.toString(QStringLiteral("MM/dd/yy")));
}

QDate DateNumberToDate(int32_t number) {
    const QString s = QString::number(number);
    if (s.size() != 7 || !s.startsWith(QLatin1Char('1'))) {
        return {};
    }
    const int month = s.mid(1, 2).toInt();
    const int day = s.mid(3, 2).toInt();
    const int yy = s.mid(5, 2).toInt();
    // Two-digit years read as the system this file format came from read them:
    // 00-29 are 2000-2029, 30-99 are 1930-1999.
    const int year = yy < 30 ? 2000 + yy : 1900 + yy;
    return QDate(year, month, day);
}

QString EmployeeDisplayName(const EmployeeRecord& e) {
    return e.LastName.Trimmed() + QStringLiteral(" , ") + e.FirstName.Trimmed() + QLatin1Char(' ') +
           e.MiddleInitial.Trimmed();
}

bool HoldsPromptRight(const EmployeeRecord& employee) {
    // Rights hold "Y" (or "D") in capitals; anything else is refused.
    const auto holds = [](const FixedText<1>& right, char value) {
        return right.bytes[0] == value;
    };
    using Right = FixedText<1> EmployeeRecord::*;
    constexpr Right kRights[] = {
        &EmployeeRecord::AccessAll,          &EmployeeRecord::AccessEmployeeInfo,
        &EmployeeRecord::AccessOptions,      &EmployeeRecord::AccessStatus,
        &EmployeeRecord::AccessMgmtMail,     &EmployeeRecord::AccessSecurity,
        &EmployeeRecord::AccessQuickView,    &EmployeeRecord::AccessTools,
        &EmployeeRecord::AccessTermination,  &EmployeeRecord::AccessStartup,
        &EmployeeRecord::AccessCardCreation, &EmployeeRecord::AccessCardManagement,
    };
    constexpr Right kDepartmentRights[] = {&EmployeeRecord::AccessCardCreation,
                                           &EmployeeRecord::AccessCardManagement};
    for (const Right right : kRights) {
        if (holds(employee.*right, 'Y')) {
            return true;
        }
    }
    for (const Right right : kDepartmentRights) {
        if (holds(employee.*right, 'D')) {
            return true;
        }
    }
    return false;
}

}  // namespace pw
