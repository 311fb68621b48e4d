#include "core/date_text.h"
#include "core/bounded_array.h"
#include "core/clock.h"

#include "core/state_paths.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace pw {

namespace {

const BoundedArray<const char*, 1, 12> kMonths = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
const BoundedArray<const char*, 1, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                   "Friday", "Saturday", "Sunday"};

struct Token {
    enum Kind { Literal, Day, Month, MonthShort, MonthLong, Year2, Year4 } kind;
    QString text;
};

// Splits a program format into its letter groups and literal characters.
QList<Token> Tokenize(const QString& format) {
    QList<Token> tokens;
    int i = 0;
    while (i < format.size()) {
        const QChar c = format[i].toLower();
        int run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c) {
            ++run;
        }
        if (c == QLatin1Char('d') && run == 2) {
            tokens.append(Token{Token::Day, {}});
        } else if (c == QLatin1Char('m') && run == 2) {
            tokens.append(Token{Token::Month, {}});
        } else if (c == QLatin1Char('m') && run == 3) {
            tokens.append(Token{Token::MonthShort, {}});
        } else if (c == QLatin1Char('m') && run == 4) {
            tokens.append(Token{Token::MonthLong, {}});
        } else if (c == QLatin1Char('y') && run == 2) {
            tokens.append(Token{Token::Year2, {}});
        } else if (c == QLatin1Char('y') && run == 4) {
            tokens.append(Token{Token::Year4, {}});
        } else {
            for (int k = 0; k < run; ++k) {
                tokens.append(Token{Token::Literal,
                                    format[i] == QLatin1Char('/') ? DateSep : QString(format[i])});
            }
        }
        i += run;
    }
    return tokens;
}

}  // namespace

QString DateSeparator() {
    return DateSep;
}
void SetDateSeparator(const QString& separator) {
    DateSep = separator;
}

QString MonthName(int month, bool abbreviated) {
    if (month < 1 || month > 12) {
        return {};
    }
    const QString name = QString::fromLatin1(kMonths[month]);
    return abbreviated ? name.left(3) : name;
}

std::string_view WeekdayAbbreviation(int dayOfWeek) {
    if (dayOfWeek < 1 || dayOfWeek > 7) {
        return {};
    }
    return std::string_view(kWeekdays[dayOfWeek]).substr(0, 3);
}

QString WeekdayName(int dayOfWeek, bool abbreviated) {
    if (dayOfWeek < 1 || dayOfWeek > 7) {
        return {};
    }
    const QString name = QString::fromLatin1(kWeekdays[dayOfWeek]);
    return abbreviated ? name.left(3) : name;
}

QString DailyCopyStamp(const QDate& date) {
    return (date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("    ") +
            WeekdayName(date.dayOfWeek(), false))
        .toUpper();
}

namespace {

// The formats of the dates written into files (StoredDateForm), the same on every computer.
const char* StoredFormat(StoredDateForm form) {
    switch (form) {
        case StoredDateForm::MonthDay:
            return "mmm dd";
        case StoredDateForm::Compact:
            return "mmddyy";
        case StoredDateForm::Date:
            break;
    }
    return "mmm dd yyyy";
}

}  // namespace

QString StoredDate(const QDate& date, StoredDateForm form) {
    // Of the format letters only "/" depends on the computer, and no stored form holds it.
    return FormatDate(date, QString::fromLatin1(StoredFormat(form)));
}

QString ShownMediumFormat() {
    if (DateOrder == QLatin1String("2")) {
        return QStringLiteral("dd mmm yyyy");
    }
    if (DateOrder == QLatin1String("3")) {
        return QStringLiteral("yyyy mmm dd");
    }
    return QStringLiteral("mmm dd yyyy");
}

void SetDateFormats() {
    // The compact and the medium format are written into file names and records, which every
    // computer of an installation reads: they are the stored forms whatever the date order. The
    // other formats are shown and printed, in the computer's own order.
    struct Column {
        const char* order;
        std::array<const char*, 6> formats;  // Long, Short, Medium2, Full, Dash, MonthDay
    };
    static const std::array<Column, 3> kColumns = {{
        {"1", {"mm/dd/yyyy", "mm/dd/yy", "mmm dd, yyyy", "mmmm dd, yyyy", "mm-dd-yy", "mmm dd"}},
        {"2", {"dd/mm/yyyy", "dd/mm/yy", "dd mmm yyyy", "dd mmmm yyyy", "dd-mm-yy", "dd mmm"}},
        {"3", {"yyyy/mm/dd", "yy/mm/dd", "yyyy mmm dd", "yyyy mmmm dd", "yy-mm-dd", "mmm dd"}},
    }};
    for (const Column& col : kColumns) {
        if (DateOrder != QLatin1String(col.order)) {
            continue;
        }
        DateFmtLong = QString::fromLatin1(col.formats[0]);
        DateFmtShort = QString::fromLatin1(col.formats[1]);
        DateFmtCompact = QString::fromLatin1(StoredFormat(StoredDateForm::Compact));
        DateFmtMedium = QString::fromLatin1(StoredFormat(StoredDateForm::Date));
        DateFmtMedium2 = QString::fromLatin1(col.formats[2]);
        DateFmtFull = QString::fromLatin1(col.formats[3]);
        DateFmtDash = QString::fromLatin1(col.formats[4]);
        DateFmtMonthDay = QString::fromLatin1(col.formats[5]);
    }
}

QString SystemShortDate(const QDate& date) {
    // The default locale is the system's unless the program was given another.
    return QLocale().toString(date, QLocale::ShortFormat);
}

namespace {

struct ShortDateNumber {
    qsizetype start = 0;
    qsizetype end = 0;
    int value = 0;
};

// The numbers of a short date, in whatever digits its script writes (Arabic-Indic too).
QList<ShortDateNumber> NumbersOf(const QString& text) {
    QList<ShortDateNumber> numbers;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].digitValue() < 0) {
            ++i;
            continue;
        }
        ShortDateNumber n{i, i, 0};
        while (n.end < text.size() && text[n.end].digitValue() >= 0 && n.value < 100000) {
            n.value = 10 * n.value + text[n.end].digitValue();
            ++n.end;
        }
        i = n.end;
        numbers.append(n);
    }
    return numbers;
}

// What a short date puts between two of its numbers, without the marks that only steer the
// writing direction; empty when that is nothing or holds letters, digits or characters a
// record cannot hold.
QString SeparatorBetween(const QString& text, const ShortDateNumber& a, const ShortDateNumber& b) {
    QString separator;
    for (qsizetype i = a.end; i < b.start; ++i) {
        const QChar c = text[i];
        if (c.category() == QChar::Other_Format) {
            continue;
        }
        if (c.unicode() > 0xFF || c.isLetterOrNumber() || !c.isPrint()) {
            return {};
        }
        separator += c;
    }
    return separator;
}

}  // namespace

void ProbeDateOrder(const ShortDateFormatter& shortDate) {
    // The 30th of December 2000: day, month and year are three different numbers, so where
    // each stands tells the order. A short date that is not three numbers (a month name, as
    // in "30 Dec 2000", or digits without a separator) tells nothing: then month first with
    // "/", as the C library writes the short date of its own locale (12/30/00).
    const QString text = shortDate(QDate(2000, 12, 30));
    const QList<ShortDateNumber> numbers = NumbersOf(text);
    QString order;
    QString separator;
    if (numbers.size() == 3) {
        const auto isYear = [](int value) { return value == 2000 || value == 0; };
        int days = 0, months = 0, years = 0;
        for (const ShortDateNumber& n : numbers) {
            days += n.value == 30 ? 1 : 0;
            months += n.value == 12 ? 1 : 0;
            years += isYear(n.value) ? 1 : 0;
        }
        if (days == 1 && months == 1 && years == 1) {
            const int first = numbers[0].value;
            order = first == 30   ? QStringLiteral("2")
                    : first == 12 ? QStringLiteral("1")
                                  : QStringLiteral("3");
            separator = SeparatorBetween(text, numbers[0], numbers[1]);
        }
    }
    DateOrder = order.isEmpty() ? QStringLiteral("1") : order;
    SetDateSeparator(separator.isEmpty() ? QStringLiteral("/") : separator);
    SetDateFormats();
}

namespace {

// A format read lately: its tokens, and the last dates written in it with their texts (a run
// over the cards of one period writes the same few dates over and over).
struct KeptFormat {
    static constexpr std::size_t kWritten = 8;
    // Days of no date written yet: the Julian day of no valid date.
    static std::array<qint64, kWritten> Unwritten() {
        std::array<qint64, kWritten> days;
        days.fill(std::numeric_limits<qint64>::min());
        return days;
    }
    QString format;
    QString separator;
    QList<Token> tokens;
    std::array<qint64, kWritten> writtenDay = Unwritten();  // Julian days
    std::array<QString, kWritten> writtenText;
    std::size_t nextWritten = 0;
};

// The few formats read last: a date is tried against the same few formats over and over. The
// separator is part of them, so they are taken again when it changes.
KeptFormat& FormatOf(const QString& programFormat) {
    using Kept = KeptFormat;
    constexpr std::size_t kKept = 16;
    // A cache: the tokens depend on the format and the separator kept beside them.
    thread_local std::array<Kept, kKept> kept;
    thread_local std::size_t used = 0;
    thread_local std::size_t next = 0;
    for (std::size_t k = 0; k < used; ++k) {
        if (kept[k].format == programFormat && kept[k].separator == DateSep) {
            return kept[k];
        }
    }
    Kept& slot = kept[next];
    next = (next + 1) % kKept;
    used = std::max(used, next == 0 ? kKept : next);
    slot.format = programFormat;
    slot.separator = DateSep;
    slot.tokens = Tokenize(programFormat);
    slot.writtenDay = KeptFormat::Unwritten();
    slot.writtenText.fill(QString());
    slot.nextWritten = 0;
    return slot;
}

const QList<Token>& TokensOf(const QString& programFormat) {
    return FormatOf(programFormat).tokens;
}

}  // namespace

QString FormatDate(const QDate& date, const QString& programFormat) {
    if (!date.isValid()) {
        return {};
    }
    // The same few formats are written over and over (a punch writes two in turns): their
    // tokens are kept, and the texts of the last dates written in each.
    KeptFormat& kept = FormatOf(programFormat);
    const qint64 day = date.toJulianDay();
    for (std::size_t k = 0; k < KeptFormat::kWritten; ++k) {
        if (kept.writtenDay[k] == day) {
            return kept.writtenText[k];
        }
    }
    const QList<Token>& tokens = kept.tokens;
    const auto two = [](QString& out, int value) {  // 0 to 99
        out += QChar(u'0' + value / 10);
        out += QChar(u'0' + value % 10);
    };
    QString out;
    out.reserve(programFormat.size() + 8);
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Token::Literal:
                out += t.text;
                break;
            case Token::Day:
                two(out, date.day());
                break;
            case Token::Month:
                two(out, date.month());
                break;
            case Token::MonthShort:
                out += MonthName(date.month(), true);
                break;
            case Token::MonthLong:
                out += MonthName(date.month(), false);
                break;
            case Token::Year2:
                out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
                break;
            case Token::Year4:
                if (date.year() >= 1000 && date.year() <= 9999) {
                    two(out, date.year() / 100);
                    two(out, date.year() % 100);
                } else {
                    out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
                }
                break;
        }
    }
    const std::size_t at = kept.nextWritten;
    kept.nextWritten = (at + 1) % KeptFormat::kWritten;
    kept.writtenDay[at] = day;
    kept.writtenText[at] = out;
    return out;
}

namespace {

QDate ParseExactly(const QString& text, const QString& programFormat) {
    const QStringView view(text);
    int pos = 0;
    int day = -1, month = -1, year = -1;
    auto takeDigits = [&](int count, int* into) {
        if (pos + count > text.size()) {
            return false;
        }
        // Plain digits, as dates are written, are read here; anything else as QString reads it.
        int plain = 0;
        bool digits = true;
        for (int k = 0; k < count && digits; ++k) {
            const char16_t u = view[pos + k].unicode();
            digits = u >= '0' && u <= '9';
            plain = 10 * plain + (u - '0');
        }
        if (digits) {
            *into = plain;
            pos += count;
            return true;
        }
        bool ok = false;
        const int v = view.mid(pos, count).toInt(&ok);
        if (!ok) {
            return false;
        }
        *into = v;
        pos += count;
        return true;
    };
    auto takeMonthName = [&](bool abbreviated) {
        for (int m = 1; m <= 12; ++m) {
            const char* name = kMonths[m];
            const qsizetype length = abbreviated ? 3 : static_cast<qsizetype>(std::strlen(name));
            if (view.mid(pos, length)
                    .compare(QLatin1StringView(name, length), Qt::CaseInsensitive) == 0) {
                month = m;
                pos += static_cast<int>(length);
                return true;
            }
        }
        return false;
    };
    for (const Token& t : TokensOf(programFormat)) {
        bool ok = true;
        switch (t.kind) {
            case Token::Literal:
                ok = view.mid(pos, t.text.size()) == t.text;
                pos += static_cast<int>(t.text.size());
                break;
            case Token::Day:
                ok = takeDigits(2, &day);
                break;
            case Token::Month:
                ok = takeDigits(2, &month);
                break;
            case Token::MonthShort:
                ok = takeMonthName(true);
                break;
            case Token::MonthLong:
                ok = takeMonthName(false);
                break;
            case Token::Year2:
                ok = takeDigits(2, &year);
                if (ok) {
                    year += year < 30 ? 2000 : 1900;
                }
                break;
            case Token::Year4:
                ok = takeDigits(4, &year);
                break;
        }
        if (!ok) {
            return {};
        }
    }
    if (pos != text.size()) {
        return {};
    }
    return QDate(year, month, day);
}

// The forms a date with a month name takes under the three date orders. Each names one date
// whatever the order of the computer that wrote it, so a text in any form of its row reads.
const std::array<std::array<const char*, 4>, 3> kNamedForms = {{
    {"mmm dd yyyy", "dd mmm yyyy", "yyyy mmm dd", "mmm dd, yyyy"},
    {"mmmm dd, yyyy", "dd mmmm yyyy", "yyyy mmmm dd", nullptr},
    {"mmm dd", "dd mmm", nullptr, nullptr},
}};

}  // namespace

QDate ParseDate(const QString& text, const QString& programFormat) {
    const QDate exact = ParseExactly(text, programFormat);
    if (exact.isValid()) {
        return exact;
    }
    for (const auto& forms : kNamedForms) {
        const auto own = std::find_if(forms.begin(), forms.end(), [&](const char* form) {
            return form != nullptr && programFormat == QLatin1String(form);
        });
        if (own == forms.end()) {
            continue;
        }
        for (const char* form : forms) {
            if (form == nullptr || form == *own) {
                continue;
            }
            const QDate other = ParseExactly(text, QString::fromLatin1(form));
            if (other.isValid()) {
                return other;
            }
        }
        break;
    }
    return {};
}

int16_t FindNthWeekday(int month, int ordinal, int weekday, int year) {
    if (month < 1 || month > 12 || ordinal < 0 || ordinal > 4 || weekday < 1 || weekday > 7) {
        return 0;
    }
    if (year == 0) {
        year = Today().year();
    }
    const QDate first(year, month, 1);
    if (!first.isValid()) {
        return 0;
    }
    // QDate counts Monday 1 to Sunday 7; the callers count Sunday 1 to Saturday 7.
    const int wanted = weekday == 1 ? 7 : weekday - 1;
    int found = 0;
    int16_t last = 0;
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        if (QDate(year, month, d).dayOfWeek() != wanted) {
            continue;
        }
        if (ordinal == 4) {
            last = static_cast<int16_t>(d);
        } else if (found++ == ordinal) {
            return static_cast<int16_t>(d);
        }
    }
    return ordinal == 4 ? last : 0;
}

}  // namespace pw
