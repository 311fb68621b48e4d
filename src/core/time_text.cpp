#include "core/time_text.h"

namespace pw {

QString FormatNamedTime(const QTime& time, const QString& formatName) {
    // Qt's "AP" follows the system language; the texts stored in cards must not.
    const QString designator = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    int hour12 = time.hour() % 12;
    if (hour12 == 0) {
        hour12 = 12;
    }
    if (formatName == QLatin1String("Short Time")) {
        return time.toString(QStringLiteral("HH:mm"));
    }
    if (formatName == QLatin1String("Long Time")) {
        return QStringLiteral("%1:%2:%3 %4")
            .arg(hour12)
            .arg(time.minute(), 2, 10, QLatin1Char('0'))
            .arg(time.second(), 2, 10, QLatin1Char('0'))
            .arg(designator);
    }
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(designator);
}

}  // namespace pw
