#include "cards/card_folder_share.h"

#include "cards/card_file.h"
#include "core/clean_text.h"
#include "store/safe_names.h"

#include <QStringList>

namespace pw {

bool SameCardFolder(const EmployeeRecord& a, const EmployeeRecord& b) {
    const QString first = CardFolderName(a);
    if (NameProblemOf(first)) {
        return false;
    }
    const QString second = CardFolderName(b);
    return !NameProblemOf(second) && first.compare(second, Qt::CaseInsensitive) == 0;
}

QString SharedCardFolderText(const EmployeeRecord& employee, const EmployeeRecord& other) {
    QStringList who;
    for (const QString& part :
         {CleanText(other.FirstName.Raw()), CleanText(other.MiddleInitial.Raw()),
          CleanText(other.LastName.Raw()), CleanText(other.EmployeeNumber.Raw())}) {
        if (!part.isEmpty()) {
            who << part;
        }
    }
    return QStringLiteral(
               "The card folder %1 is that of the employee \"%2\" already: two employees "
               "cannot share a card folder, which is made of the name and the number, or one "
               "would see, replace or lose the other's cards.")
        .arg(CardFolderName(employee), who.join(QLatin1Char(' ')));
}

}  // namespace pw
