#include "cards/punch_text.h"

#include "core/date_text.h"
#include "core/state_paths.h"

#include <array>
#include <cmath>

namespace pw {

namespace {

bool StartsWith(const QString& text, const char* prefix) {
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// Reads up to `maxDigits` digits at `pos`; -1 when there is none.
int TakeNumber(const QString& text, qsizetype& pos, int maxDigits) {
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && text[pos].isDigit() &&
           text[pos].unicode() < 128) {
        value = value * 10 + (text[pos].unicode() - '0');
        ++pos;
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

void SkipBlanks(const QString& text, qsizetype& pos) {
    while (pos < text.size() && text[pos] == QLatin1Char(' ')) {
        ++pos;
    }
}

}  // namespace

PunchMarkers StripPunchMarkers(QString& text) {
    PunchMarkers m;
    if (StartsWith(text, "**") || StartsWith(text, "ac")) {
        text.remove(0, 2);
    }
    if (StartsWith(text, "*")) {
        text.remove(0, 1);
    }
    if (StartsWith(text, "c")) {
        text.remove(0, 1);
        m.carried = true;
    }
    if (StartsWith(text, "b")) {
        text.remove(0, 1);
        m.breakPunch = true;
    }
    return m;
}

PunchMarkers ReadPunchMarkers(const QString& text) {
    QString t = text.trimmed();
    return StripPunchMarkers(t);
}

QTime ReadTimeOfDay(const QString& text) {
    qsizetype pos = 0;
    SkipBlanks(text, pos);
    const int hour = TakeNumber(text, pos, 2);
    if (hour < 0 || pos >= text.size() || text[pos] != QLatin1Char(':')) {
        return {};
    }
    ++pos;
    const qsizetype minuteStart = pos;
    const int minute = TakeNumber(text, pos, 2);
    if (minute < 0 || pos - minuteStart != 2 || minute > 59) {
        return {};
    }
    int second = 0;
    if (pos < text.size() && text[pos] == QLatin1Char(':')) {
        ++pos;
        const qsizetype secondStart = pos;
        second = TakeNumber(text, pos, 2);
        if (second < 0 || pos - secondStart != 2 || second > 59) {
            return {};
        }
    }
    SkipBlanks(text, pos);
    int h24 = hour;
    if (pos < text.size()) {
        const QChar c = text[pos].toLower();
        if (c != QLatin1Char('a') && c != QLatin1Char('p')) {
            return {};
        }
        ++pos;
        if (pos < text.size() && text[pos].toLower() == QLatin1Char('m')) {
            ++pos;
        }
        if (hour > 12) {
            return {};
        }
        h24 = hour % 12 + (c == QLatin1Char('p') ? 12 : 0);
    } else if (hour > 23) {
        return {};
    }
    SkipBlanks(text, pos);
    if (pos != text.size()) {
        return {};
    }
    return QTime(h24, minute, second);
}

QDate ReadDateText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return {};
    }
    // Compact and month-day formats are left out: six bare digits or a date without a year
    // are not dates a card or a report writes.
    const std::array<const QString*, 6> formats = {&DateFmtMedium, &DateFmtMedium2, &DateFmtFull,
                                                   &DateFmtLong,   &DateFmtShort,   &DateFmtDash};
    // The punches of one day share their date text, so the totals of a card read the same
    // text many times in a row; the last answer is kept while the formats stay the same.
    QString& lastText = DateReadCache.text;
    std::array<QString, 6>& lastFormats = DateReadCache.formats;
    QString& lastSeparator = DateReadCache.separator;
    QDate& lastDate = DateReadCache.date;
    bool sameFormats = DateSeparator() == lastSeparator;
    for (std::size_t k = 0; k < formats.size(); ++k) {
        sameFormats = sameFormats && *formats[k] == lastFormats[k];
    }
    if (sameFormats && t == lastText) {
        return lastDate;
    }
    QDate found;
    for (const QString* format : formats) {
        if (format->isEmpty()) {
            continue;
        }
        found = ParseDate(t, *format);
        if (found.isValid()) {
            break;
        }
    }
    lastText = t;
    lastSeparator = DateSeparator();
    for (std::size_t k = 0; k < formats.size(); ++k) {
        lastFormats[k] = *formats[k];
    }
    lastDate = found;
    return found;
}

std::optional<qint64> PunchMinute(const QString& dateText, const QString& timeText) {
    const QDate date = ReadDateText(dateText);
    const QTime time = ReadTimeOfDay(timeText);
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // Seconds do not count: a minute is passed when the clock's minute changes.
    return date.toJulianDay() * 1440 + time.hour() * 60 + time.minute();
}

double LeadingNumber(const QString& text) {
    QString digits;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenSign = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            continue;
        }
        if (c.unicode() < 128 && c.isDigit()) {
            digits += c;
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            digits += c;
            seenPoint = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !seenSign && !seenDigit &&
                   !seenPoint) {
            digits += c;
            seenSign = true;
        } else {
            break;
        }
    }
    if (!seenDigit) {
        return 0.0;
    }
    if (digits.endsWith(QLatin1Char('.'))) {
        digits.chop(1);
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

double RoundHalfEven(double value) {
    // The default floating-point rounding mode rounds a half to the even neighbour.
    return std::nearbyint(value);
}

}  // namespace pw
