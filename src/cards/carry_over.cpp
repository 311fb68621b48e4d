/*
 * Looks up whether an employee's carry-over is switched off and builds the wording of the question
 * a punch asks. Reading and writing an entry both go through the same escaped key, so the two
 * always meet at one place in the store. Asking about an employee can also write to the store.
 */
#include "cards/carry_over.h"

#include "core/clean_text.h"
#include "core/settings_write.h"
#include "core/state_dialogs.h"
#include "platform/settings_store.h"

namespace pw {

QString CarryOverKey(const QString& text) {
    QString key = CleanText(text);
    // The percent sign goes first: done last, it would turn the "%2F" made from a slash into
    // "%252F".
    key.replace(QLatin1Char('%'), QStringLiteral("%25"));
    key.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    key.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return key;
}

bool CarryOverDisabled(const EmployeeRecord& emp) {
    const QString numberKey = CarryOverKey(emp.EmployeeNumber.Raw());
    const QString nameKey = CarryOverKey(emp.LastName.Raw());
    QString value =
        numberKey.isEmpty() ? QString() : GetSetting(QLatin1String(kNoCoSection), numberKey);
    if (value.isEmpty() && !nameKey.isEmpty()) {
        value = GetSetting(QLatin1String(kNoCoSection), nameKey);
        // Copied only when there is a number to keep it under, so the next lookup ends at the
        // number.
        if (!value.isEmpty() && !numberKey.isEmpty()) {
            SaveSetting(QLatin1String(kNoCoSection), numberKey, value);
        }
    }
    // An empty value, or another text such as "1", leaves carry-over on.
    return value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString GetCarryOverText() {
    const QString nl = NL.Raw();
    const QString nl2 = NL2.Raw();
    return QStringLiteral("Do you want carry this time over to yesterday's shift ?") + nl2 +
           QStringLiteral("Selecting YES...") + nl +
           QStringLiteral(
               "The time entered will be included as part of yesterday's shift and "
               "the hours worked will be credited to yesterday's total.") +
           nl2 +
           QStringLiteral("Carry-Over times are noted with the letter 'C'. Example c10:12 am") +
           nl2 + QStringLiteral("Selecting NO... ") + nl +
           QStringLiteral(
               "The time will be entered as the start of a NEW SHIFT and no further "
               "times can be carried over to yesterday.") +
           nl2 +
           QStringLiteral(
               "NOTE : Once a new shift begins, this message box is by-passed for the "
               "remainder of the day.");
}

}  // namespace pw
