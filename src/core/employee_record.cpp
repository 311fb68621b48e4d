#include "core/employee_record.h"

namespace pw {

int32_t DateTextToNumber(const QString& mmddyy) {
    QString digits = mmddyy;
    digits.remove(QLatin1Char('/'));
    bool ok = false;
    const int32_t n = (QStringLiteral("1") + digits.trimmed()).toInt(&ok);
    return ok ? n : kNoDateNumber;
}

namespace {

// Appends a field as the name shows it: the NULs of bytes never written dropped, then the white
// space at its ends trimmed (as CleanText does, without the copies: the start-up builds a name
// for every employee).
template <std::size_t N>
void AppendNamePart(QString& out, const FixedText<N>& field) {
    const auto skipped = [](char c) { return c == '\0' || QChar(QLatin1Char(c)).isSpace(); };
    std::size_t begin = 0;
    std::size_t end = N;
    while (begin < end && skipped(field.bytes[begin])) {
        ++begin;
    }
    while (end > begin && skipped(field.bytes[end - 1])) {
        --end;
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (field.bytes[i] != '\0') {
            out += QLatin1Char(field.bytes[i]);
        }
    }
}

}  // namespace

QString EmployeeDisplayName(const EmployeeRecord& e, NameForm form) {
    // A middle initial never filled in holds a NUL: shown as a blank, never inside the name.
    QString name;
    name.reserve(static_cast<qsizetype>(sizeof(e.LastName) + sizeof(e.FirstName) +
                                        sizeof(e.MiddleInitial) + 5));
    switch (form) {
        case NameForm::LastFirst:
        case NameForm::LastFirstTight:
            AppendNamePart(name, e.LastName);
            name += form == NameForm::LastFirst ? QStringLiteral(" , ") : QStringLiteral(", ");
            AppendNamePart(name, e.FirstName);
            name += QLatin1Char(' ');
            AppendNamePart(name, e.MiddleInitial);
            break;
        case NameForm::FirstLast:
        case NameForm::FirstLastShort: {
            AppendNamePart(name, e.FirstName);
            name += QLatin1Char(' ');
            const qsizetype before = name.size();
            if (form == NameForm::FirstLast) {
                AppendNamePart(name, e.MiddleInitial);
            }
            if (name.size() > before) {
                name += QLatin1Char(' ');
            }
            AppendNamePart(name, e.LastName);
            break;
        }
    }
    return name;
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
