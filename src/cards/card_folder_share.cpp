#include "cards/card_folder_share.h"

#include "cards/card_file.h"
#include "core/clean_text.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/safe_names.h"

namespace pw {

bool SameCardFolder(const EmployeeRecord& a, const EmployeeRecord& b) {
    const QString first = CardFolderName(a);
    if (NameProblemOf(first)) {
        return false;
    }
    const QString second = CardFolderName(b);
    return !NameProblemOf(second) && first.compare(second, Qt::CaseInsensitive) == 0;
}

namespace {

// The other employee as the messages name an employee, with the number that tells two of one
// name apart.
QString Who(const EmployeeRecord& other) {
    return (EmployeeDisplayName(other, NameForm::FirstLast) + QLatin1Char(' ') +
            CleanText(other.EmployeeNumber.Raw()))
        .simplified();
}

// Why a card folder is one employee's alone, after the folder's holder.
constexpr char kOneHolder[] =
    "two employees cannot share a card folder, which is made of the name and the number, or one "
    "would see, replace or lose the other's cards.";

}  // namespace

QString SharedCardFolderText(const EmployeeRecord& employee, const EmployeeRecord& other) {
    return QStringLiteral("The card folder %1 is that of the employee \"%2\" already: %3")
        .arg(CardFolderName(employee), Who(other), QLatin1String(kOneHolder));
}

namespace {

// Why `employee` cannot have the card folder of the past employee `past`: which folder, whose,
// and that a past employee's cards stay in it.
QString PastCardFolderText(const EmployeeRecord& employee, const EmployeeRecord& past) {
    return QStringLiteral(
               "The card folder %1 is that of the past employee \"%2\", whose cards stay in it: %3")
        .arg(CardFolderName(employee), Who(past), QLatin1String(kOneHolder));
}

}  // namespace

std::optional<CardFolderHolder> OtherCardFolderHolder(const EmployeeRecord& employee,
                                                      int exceptSlot, int exceptPast) {
    if (CardFolderProblem(employee)) {
        return std::nullopt;
    }
    IoStatus status;
    EmployeeRecord other{};
    const std::optional<int> found = FindEmployeeSlot(
        [&employee](const EmployeeRecord& r) { return SameCardFolder(employee, r); }, &other,
        &status, exceptSlot);
    if (!found) {
        return CardFolderHolder{
            QStringLiteral("The employee file cannot be read to tell whether another employee "
                           "has the card folder %1 already (%2).")
                .arg(CardFolderName(employee), status.message),
            true};
    }
    if (*found != 0) {
        return CardFolderHolder{SharedCardFolderText(employee, other), false};
    }
    const auto records = ReadInactiveRecords(status);
    if (!records) {
        return CardFolderHolder{
            QStringLiteral("The past employees cannot be read to tell whether one of them has "
                           "the card folder %1 (%2).")
                .arg(CardFolderName(employee), status.message),
            true};
    }
    for (std::size_t r = 0; r < records->size(); ++r) {
        const EmployeeRecord& record = (*records)[r];
        if (static_cast<int>(r + 1) != exceptPast && !IsFreeInactiveRecord(record) &&
            SameCardFolder(employee, record)) {
            return CardFolderHolder{PastCardFolderText(employee, record), false, true};
        }
    }
    return std::nullopt;
}

ComeBackAnswer ComeBackCardFolderTaken(const EmployeeRecord& employee, int pastRecord) {
    const auto holder = OtherCardFolderHolder(employee, 0, pastRecord);
    if (!holder) {
        return {};
    }
    if (holder->couldNotLook) {
        return {holder->text, {}};
    }
    if (holder->past) {
        // The two past employees shared the folder already, and no current employee has it:
        // the move back gives nobody a folder they did not have. Once current, the employee can
        // be given a folder of their own; a past employee cannot.
        return {std::nullopt,
                holder->text + QStringLiteral(" The employee was moved back. To give this "
                                              "employee a card folder of its own, change the name "
                                              "or the number; the cards stay where they are.")};
    }
    return {holder->text + QStringLiteral(" Give that employee another name or number first; no "
                                          "card is moved."),
            {}};
}

}  // namespace pw
