#include "core/employee_record.h"

#include "core/clean_text.h"

namespace pw {

int32_t DateTextToNumber(const QString& mmddyy) {
    QString digits = mmddyy;
    digits.remove(QLatin1Char('/'));
    bool ok = false;
    const int32_t n = (QStringLiteral("1") + digits.trimmed()).toInt(&ok);
    return ok ? n : kNoDateNumber;
}

QString EmployeeDisplayName(const EmployeeRecord& e) {
    // A middle initial never filled in holds a NUL: shown as a blank, never inside the name.
    return CleanText(e.LastName.Raw()) + QStringLiteral(" , ") + CleanText(e.FirstName.Raw()) +
           QLatin1Char(' ') + CleanText(e.MiddleInitial.Raw());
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
