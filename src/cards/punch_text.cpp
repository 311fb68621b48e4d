#include "cards/punch_text.h"

#include "core/date_text.h"
#include "core/state_paths.h"

#include <array>
#include <cmath>

namespace pw {

namespace {

constexpr qsizetype kMaxKeptDateTexts = 4096;

// True when `text` starts with `prefix`, ASCII letters compared ignoring case.
bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        const char c = text[k];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[k]) {
            return false;
        }
    }
    return true;
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads up to `maxDigits` digits at `pos`; -1 when there is none.
int TakeNumber(std::string_view text, std::size_t& pos, int maxDigits) {
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && IsAsciiDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The white space QString::trimmed removes, among the Latin-1 characters.
bool IsLatin1Space(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= '\t' && u <= '\r') || u == 0x85 || u == 0xA0;
}

// A text as the card holds it: Latin-1, one byte a character. Characters beyond Latin-1
// become "?", which no marker, digit or separator is.
QByteArray Latin1Of(const QString& text) {
    return text.toLatin1();
}

std::string_view ViewOf(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

PunchMarkers StripPunchMarkers(std::string_view& text) {
    PunchMarkers m;
    if (StartsWith(text, "**") || StartsWith(text, "ac")) {
        text.remove_prefix(2);
    }
    if (StartsWith(text, "*")) {
        text.remove_prefix(1);
    }
    if (StartsWith(text, "c")) {
        text.remove_prefix(1);
        m.carried = true;
    }
    if (StartsWith(text, "b")) {
        text.remove_prefix(1);
        m.breakPunch = true;
    }
    return m;
}

PunchMarkers StripPunchMarkers(QString& text) {
    // Markers are at most four characters; only those are looked at.
    const QByteArray head = Latin1Of(text.left(4));
    std::string_view rest = ViewOf(head);
    const PunchMarkers m = StripPunchMarkers(rest);
    text.remove(0, head.size() - static_cast<qsizetype>(rest.size()));
    return m;
}

PunchMarkers ReadPunchMarkers(std::string_view text) {
    std::string_view t = TrimSpaces(text);
    return StripPunchMarkers(t);
}

PunchMarkers ReadPunchMarkers(const QString& text) {
    QString t = text.trimmed();
    return StripPunchMarkers(t);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && IsLatin1Space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsLatin1Space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

namespace {

struct TimeOfDay {
    int hour = 0;  // 0 to 23
    int minute = 0;
    int second = 0;
};

std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text) {
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    const int hour = TakeNumber(text, pos, 2);
    if (hour < 0 || pos >= text.size() || text[pos] != ':') {
        return std::nullopt;
    }
    ++pos;
    const std::size_t minuteStart = pos;
    const int minute = TakeNumber(text, pos, 2);
    if (minute < 0 || pos - minuteStart != 2 || minute > 59) {
        return std::nullopt;
    }
    int second = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        const std::size_t secondStart = pos;
        second = TakeNumber(text, pos, 2);
        if (second < 0 || pos - secondStart != 2 || second > 59) {
            return std::nullopt;
        }
    }
    SkipBlanks(text, pos);
    int h24 = hour;
    if (pos < text.size()) {
        const char c = AsciiLower(text[pos]);
        if (c != 'a' && c != 'p') {
            return std::nullopt;
        }
        ++pos;
        if (pos < text.size() && AsciiLower(text[pos]) == 'm') {
            ++pos;
        }
        if (hour > 12) {
            return std::nullopt;
        }
        h24 = hour % 12 + (c == 'p' ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    SkipBlanks(text, pos);
    if (pos != text.size()) {
        return std::nullopt;
    }
    return TimeOfDay{h24, minute, second};
}

}  // namespace

std::optional<int> MinuteOfDay(std::string_view text) {
    const auto t = ParseTimeOfDay(text);
    if (!t) {
        return std::nullopt;
    }
    return t->hour * 60 + t->minute;
}

QTime ReadTimeOfDay(const QString& text) {
    const QByteArray bytes = Latin1Of(text);
    const auto t = ParseTimeOfDay(ViewOf(bytes));
    return t ? QTime(t->hour, t->minute, t->second) : QTime();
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
    // The totals of a card, and a time sheet over many cards, read the same few date texts
    // again and again: each is parsed once while the formats stay the same.
    DateTextCache& cache = DateReadCache;
    bool sameFormats = DateSeparator() == cache.separator;
    for (std::size_t k = 0; k < formats.size(); ++k) {
        sameFormats = sameFormats && *formats[k] == cache.formats[k];
    }
    if (!sameFormats) {
        cache.dates.clear();
        cache.separator = DateSeparator();
        for (std::size_t k = 0; k < formats.size(); ++k) {
            cache.formats[k] = *formats[k];
        }
    }
    if (const auto known = cache.dates.constFind(t); known != cache.dates.constEnd()) {
        return *known;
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
    // Bounded: a long run over unusual texts starts afresh rather than growing without end.
    if (cache.dates.size() >= kMaxKeptDateTexts) {
        cache.dates.clear();
    }
    cache.dates.insert(t, found);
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
