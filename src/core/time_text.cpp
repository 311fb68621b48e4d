#include "core/time_text.h"

namespace pw {

namespace {

void AppendTwoDigits(QString& out, int value) {
    out += QChar(u'0' + value / 10);
    out += QChar(u'0' + value % 10);
}

}  // namespace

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
    const bool longTime = formatName == QLatin1String("Long Time");
    if (time.isValid()) {
        // Written digit by digit: a punch writes two of these.
        QString out;
        out.reserve(11);
        if (longTime && hour12 < 10) {
            out += QChar(u'0' + hour12);
        } else {
            AppendTwoDigits(out, hour12);
        }
        out += QLatin1Char(':');
        AppendTwoDigits(out, time.minute());
        if (longTime) {
            out += QLatin1Char(':');
            AppendTwoDigits(out, time.second());
        }
        out += QLatin1Char(' ');
        out += designator;
        return out;
    }
    if (longTime) {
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
