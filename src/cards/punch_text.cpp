#include "cards/punch_text.h"

#include "core/bounded_array.h"
#include "core/date_text.h"
#include "core/state_paths.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace pw {

namespace {

constexpr std::size_t kMaxKeptDateTexts = 4096;

// A text as the card holds it: Latin-1, one byte a character. Characters beyond Latin-1
// become "?", which no marker, digit or separator is.
QByteArray Latin1Of(const QString& text) {
    return text.toLatin1();
}

std::string_view ViewOf(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

PunchMarkers StripPunchMarkers(QString& text) {
    // Markers are at most four characters; only those are looked at.
    const QByteArray head = Latin1Of(text.left(4));
    std::string_view rest = ViewOf(head);
    const PunchMarkers m = StripPunchMarkers(rest);
    text.remove(0, head.size() - static_cast<qsizetype>(rest.size()));
    return m;
}

PunchMarkers ReadPunchMarkers(const QString& text) {
    QString t = text.trimmed();
    return StripPunchMarkers(t);
}

QTime ReadTimeOfDay(const QString& text) {
    const QByteArray bytes = Latin1Of(text);
    const auto t = ParseTimeOfDay(ViewOf(bytes));
    return t ? QTime(t->hour, t->minute, t->second) : QTime();
}

namespace {

// Compact and month-day formats are left out: six bare digits or a date without a year are
// not dates a card or a report writes.
BoundedArray<const QString*, 0, 5> PunchDateFormats() {
    return {&DateFmtMedium, &DateFmtMedium2, &DateFmtFull,
            &DateFmtLong,   &DateFmtShort,   &DateFmtDash};
}

QDate ParsePunchDate(const QString& trimmed) {
    for (const QString* format : PunchDateFormats()) {
        if (format->isEmpty()) {
            continue;
        }
        const QDate found = ParseDate(trimmed, *format);
        if (found.isValid()) {
            return found;
        }
    }
    return {};
}

// The totals of a card, and a time sheet over many cards, read the same few date texts again
// and again: each is parsed once while the formats and the separator stay the same.
DateTextCache& CacheForCurrentFormats() {
    DateTextCache& cache = DateReadCache;
    const auto formats = PunchDateFormats();
    // The separator is compared where it lies, without a copy of the text.
    bool sameFormats = DateSep == cache.separator;
    for (std::size_t k = 0; k < formats.size(); ++k) {
        sameFormats = sameFormats && *formats[k] == cache.formats[k];
    }
    if (!sameFormats) {
        cache.dates.clear();
        cache.fields.fill(DateFieldEntry{});
        cache.separator = DateSep;
        for (std::size_t k = 0; k < formats.size(); ++k) {
            cache.formats[k] = *formats[k];
        }
    }
    return cache;
}

// The date of a trimmed Latin-1 text, through a cache made for the current formats. The cache
// is keyed by the text's bytes as they stand; a text too long for a key is read each time.
QDate CachedDate(DateTextCache& cache, std::string_view trimmed) {
    const auto parse = [trimmed] {
        return ParsePunchDate(
            QString::fromLatin1(trimmed.data(), static_cast<qsizetype>(trimmed.size())));
    };
    if (trimmed.size() > DateTextKey::kMaxBytes) {
        return parse();
    }
    DateTextKey key;
    std::copy(trimmed.begin(), trimmed.end(), key.bytes.begin());
    key.size = static_cast<std::uint8_t>(trimmed.size());
    if (const auto known = cache.dates.find(key); known != cache.dates.end()) {
        return known->second;
    }
    const QDate found = parse();
    // Bounded: a long run over unusual texts starts afresh rather than growing without end.
    if (cache.dates.size() >= kMaxKeptDateTexts) {
        cache.dates.clear();
    }
    cache.dates.emplace(key, found);
    return found;
}

}  // namespace

QDate ReadDateText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return {};
    }
    for (const QChar c : t) {
        if (c.unicode() > 0xFF) {
            return ParsePunchDate(t);  // no card text: not worth keeping
        }
    }
    const QByteArray latin = t.toLatin1();
    return CachedDate(CacheForCurrentFormats(), ViewOf(latin));
}

DateBytesReader::DateBytesReader() : cache_(&CacheForCurrentFormats()) {}

QDate DateBytesReader::Read(std::string_view text) const {
    const std::string_view t = TrimSpaces(text);
    if (t.empty()) {
        return {};
    }
    return CachedDate(*cache_, t);
}

QDate DateBytesReader::ReadField(const FixedText<12>& field) const {
    std::uint64_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, field.bytes.data(), sizeof head);
    std::memcpy(&tail, field.bytes.data() + sizeof head, sizeof tail);
    const std::uint64_t mixed = (head ^ (std::uint64_t{tail} << 17)) * 0x9E3779B97F4A7C15ULL;
    // Two places for each field, so that the dates of a year rarely push each other out: the
    // one found stays, the other is the one a new field takes.
    static_assert(DateTextCache::kFieldEntries == 2048, "two entries per value of the top 10 bits");
    const auto pair = static_cast<std::size_t>(mixed >> 54) * 2;
    DateFieldEntry* const places = &cache_->fields[pair];
    // The twelve bytes compared as two numbers, as they were read for the hash.
    const auto same = [head, tail](const std::array<char, 12>& bytes) {
        std::uint64_t h = 0;
        std::uint32_t t = 0;
        std::memcpy(&h, bytes.data(), sizeof h);
        std::memcpy(&t, bytes.data() + sizeof h, sizeof t);
        return h == head && t == tail;
    };
    for (int k = 0; k < 2; ++k) {
        if (places[k].used && same(places[k].bytes)) {
            places[k].recent = true;
            places[1 - k].recent = false;
            return places[k].date;
        }
    }
    DateFieldEntry& e = places[0].recent ? places[1] : places[0];
    e.bytes = field.bytes;
    e.used = true;
    e.date = Read(field.View());
    places[0].recent = &e == &places[0];
    places[1].recent = &e == &places[1];
    return e.date;
}

namespace {

// The month whose English abbreviation the three bytes are, letter case ignored; 0 for none.
int MonthOfAbbreviation(std::string_view three) {
    // Made once from the program's own month names.
    static const std::array<QByteArray, 12> kAbbreviations = [] {
        std::array<QByteArray, 12> names;
        for (int m = 1; m <= 12; ++m) {
            names[static_cast<std::size_t>(m - 1)] = MonthName(m, true).toLatin1();
        }
        return names;
    }();
    for (std::size_t k = 0; k < kAbbreviations.size(); ++k) {
        const QByteArray& name = kAbbreviations[k];
        if (three.size() == static_cast<std::size_t>(name.size()) &&
            qstrnicmp(three.data(), name.constData(), name.size()) == 0) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

// The two digits of a day of the month, 1 to 31; 0 for anything else.
int DayOfTwoDigits(std::string_view two) {
    if (two.size() != 2 || two[0] < '0' || two[0] > '9' || two[1] < '0' || two[1] > '9') {
        return 0;
    }
    const int day = 10 * (two[0] - '0') + (two[1] - '0');
    return day <= 31 ? day : 0;
}

}  // namespace

std::optional<MonthDay> ReadDayLabel(std::string_view text) {
    const std::string_view t = TrimSpaces(text);
    // "mmm dd" or "dd mmm": six characters with the blank after the first part.
    if (t.size() != 6) {
        return std::nullopt;
    }
    MonthDay found;
    if (t[3] == ' ') {
        found.month = MonthOfAbbreviation(t.substr(0, 3));
        found.day = DayOfTwoDigits(t.substr(4, 2));
    } else if (t[2] == ' ') {
        found.day = DayOfTwoDigits(t.substr(0, 2));
        found.month = MonthOfAbbreviation(t.substr(3, 3));
    }
    if (found.month == 0 || found.day == 0) {
        return std::nullopt;
    }
    return found;
}

QDate DateNearDays(MonthDay monthDay, const QDate& first, const QDate& last) {
    if (!first.isValid() || !last.isValid()) {
        return {};
    }
    const qint64 from = std::min(first.toJulianDay(), last.toJulianDay());
    const qint64 thru = std::max(first.toJulianDay(), last.toJulianDay());
    const int years[] = {first.year() - 1, first.year(), first.year() + 1,
                         last.year() - 1,  last.year(),  last.year() + 1};
    QDate best;
    qint64 bestGap = std::numeric_limits<qint64>::max();
    for (const int year : years) {
        const QDate candidate(year, monthDay.month, monthDay.day);
        if (!candidate.isValid()) {
            continue;
        }
        const qint64 day = candidate.toJulianDay();
        const qint64 gap = day < from ? from - day : (day > thru ? day - thru : 0);
        // Of two as near, the earlier.
        if (gap < bestGap || (gap == bestGap && candidate < best)) {
            best = candidate;
            bestGap = gap;
        }
    }
    return best;
}

namespace {

// The leading number of `text` when it is a whole number of at most 15 digits, the common
// case (hours, minutes, limits): read exactly, without building a text for the library's
// parser. nullopt for anything else (a point, more digits), which the parser reads.
std::optional<double> LeadingWholeNumber(const QString& text) {
    constexpr int kExactDigits = 15;  // every such number is exact in a double
    std::uint64_t value = 0;
    int digits = 0;
    bool negative = false;
    bool seenSign = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t') {
            continue;
        }
        if (u >= '0' && u <= '9') {
            if (++digits > kExactDigits) {
                return std::nullopt;
            }
            value = 10 * value + static_cast<std::uint64_t>(u - '0');
        } else if (u == '.') {
            return std::nullopt;
        } else if ((u == '-' || u == '+') && !seenSign && digits == 0) {
            seenSign = true;
            negative = u == '-';
        } else {
            break;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    const auto v = static_cast<double>(value);
    return negative ? -v : v;
}

// The leading number of a text too long for the short reading: gathered in a text of its own
// for the library's parser.
double LongLeadingNumber(const QString& text) {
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

}  // namespace

namespace {

// The short reading of LeadingNumber over any characters (UTF-16 units or Latin-1 bytes): the
// sign, digits and point gathered in a small buffer, read by the standard parser, correctly
// rounded like the library's, without a text of its own. nullopt when the number is too long
// for the buffer.
template <class Units>
std::optional<double> ShortLeadingNumber(const Units& text) {
    constexpr std::size_t kShortNumber = 40;
    std::array<char, kShortNumber> digits{};
    std::size_t length = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenSign = false;
    // The digits as a whole number and those after the point, for the exact reading below.
    std::uint64_t whole = 0;
    int digitCount = 0;
    int decimals = 0;
    for (const auto c : text) {
        using Unit = std::remove_cv_t<decltype(c)>;
        const auto u = static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(c));
        if (u == ' ' || u == '\t') {
            continue;
        }
        char put = 0;
        if (u >= '0' && u <= '9') {
            put = static_cast<char>(u);
            seenDigit = true;
            whole = whole * 10 + (u - '0');
            ++digitCount;
            decimals += seenPoint ? 1 : 0;
        } else if (u == '.' && !seenPoint) {
            put = '.';
            seenPoint = true;
        } else if ((u == '-' || u == '+') && !seenSign && !seenDigit && !seenPoint) {
            put = static_cast<char>(u);
            seenSign = true;
        } else {
            break;
        }
        if (length == kShortNumber) {
            return std::nullopt;
        }
        digits[length++] = put;
    }
    if (!seenDigit) {
        return 0.0;
    }
    // Up to 15 digits make a whole number a double holds exactly, and a power of ten up to
    // 10^22 is exact too: their quotient, rounded once, is the value the parser reads (the sign
    // of a negative zero included).
    static constexpr std::array<double, 16> kPowers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digitCount <= 15) {
        const double v = static_cast<double>(whole) / kPowers[static_cast<std::size_t>(decimals)];
        return digits[0] == '-' ? -v : v;
    }
    if (digits[length - 1] == '.') {
        --length;
    }
    const char* begin = digits.data();
    if (*begin == '+') {
        ++begin;
    }
    double v = 0;
    const auto [end, err] = std::from_chars(begin, digits.data() + length, v);
    return err == std::errc() && end == digits.data() + length ? v : 0.0;
}

}  // namespace

double LeadingNumber(const QString& text) {
    if (const std::optional<double> whole = LeadingWholeNumber(text)) {
        return *whole;
    }
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.constData()),
                                    static_cast<std::size_t>(text.size()));
    if (const std::optional<double> v = ShortLeadingNumber(units)) {
        return *v;
    }
    return LongLeadingNumber(text);
}

double LeadingNumberOfBytes(std::string_view latin1) {
    if (const std::optional<double> v = ShortLeadingNumber(latin1)) {
        return *v;
    }
    return LongLeadingNumber(
        QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())));
}

QString TwoDecimals(double value) {
    // Beyond this the cents of a value are no longer exact in a double: the library writes it.
    constexpr double kExactCentsBelow = 1e12;
    if (!(std::fabs(value) < kExactCentsBelow)) {
        return QString::number(value, 'f', 2);
    }
    if (value == 0) {
        return QStringLiteral("0.00");  // minus zero too
    }
    // A value of whole cents is written from them, as is one exactly halfway between two cents,
    // away from zero as the library rounds; the product is exact when the fused multiply leaves
    // nothing over.
    const double scaled = value * 100.0;
    const double whole = std::floor(scaled);
    std::array<char, 40> digits{};
    if (std::fma(value, 100.0, -scaled) == 0 && (scaled == whole || scaled - whole == 0.5)) {
        const auto cents = static_cast<long long>(scaled == whole || value < 0 ? whole : whole + 1);
        const unsigned long long size = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                                  : static_cast<unsigned long long>(cents);
        char* at = digits.data() + digits.size();
        unsigned long long rest = size;
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
        *--at = '.';
        do {
            *--at = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest > 0);
        if (cents < 0) {
            *--at = '-';
        }
        return QString::fromLatin1(at, digits.data() + digits.size() - at);
    }
    // Otherwise the nearest text of two decimals, which the standard library finds exactly.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                       std::chars_format::fixed, 2);
    return QString::fromLatin1(digits.data(), written.ptr - digits.data());
}

double RoundHalfEven(double value) {
    // The default floating-point rounding mode rounds a half to the even neighbour.
    return std::nearbyint(value);
}

int32_t ToInt32(double value) {
    return WholeToInt32(RoundHalfEven(value));
}

}  // namespace pw
