#include "core/time_text.h"

namespace pw {

namespace {

// The text of a valid `time` in the layout named `formatName` (not "Short Time"), its
// designator in upper or lower case, made in one buffer: a punch writes two of these.
QString ValidNamedTime(const QTime& time, bool longTime, bool lower) {
    const int hour = time.hour();
    int hour12 = hour % 12;
    if (hour12 == 0) {
        hour12 = 12;
    }
    char16_t out[11];
    int n = 0;
    const auto two = [&out, &n](int value) {
        out[n++] = static_cast<char16_t>(u'0' + value / 10);
        out[n++] = static_cast<char16_t>(u'0' + value % 10);
    };
    if (longTime && hour12 < 10) {
        out[n++] = static_cast<char16_t>(u'0' + hour12);
    } else {
        two(hour12);
    }
    out[n++] = u':';
    two(time.minute());
    if (longTime) {
        out[n++] = u':';
        two(time.second());
    }
    out[n++] = u' ';
    out[n++] = hour < 12 ? (lower ? u'a' : u'A') : (lower ? u'p' : u'P');
    out[n++] = lower ? u'm' : u'M';
    return QString(reinterpret_cast<const QChar*>(out), n);
}

}  // namespace

QString FormatNamedTime(const QTime& time, const QString& formatName) {
    if (formatName == QLatin1String("Short Time")) {
        return time.toString(QStringLiteral("HH:mm"));
    }
    const bool longTime = formatName == QLatin1String("Long Time");
    if (time.isValid()) {
        return ValidNamedTime(time, longTime, false);
    }
    // Qt's "AP" follows the system language; the texts stored in cards must not.
    const QString designator = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    int hour12 = time.hour() % 12;
    if (hour12 == 0) {
        hour12 = 12;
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

QString FormatNamedTimeLower(const QTime& time, const QString& formatName) {
    if (time.isValid() && formatName != QLatin1String("Short Time")) {
        return ValidNamedTime(time, formatName == QLatin1String("Long Time"), true);
    }
    return FormatNamedTime(time, formatName).toLower();
}

}  // namespace pw
