#include "core/decimal_key.h"

#include <QLocale>
#include <QString>

namespace pw {

bool IsDecimalPointKey(QChar key) {
    if (key == QLatin1Char('.')) {
        return true;
    }
    // The locale's separator is a text; only a separator of one character is a key.
    const QString separator = QLocale().decimalPoint();
    return separator.size() == 1 && key == separator.front();
}

}  // namespace pw
