#include "creation/card_settings_file.h"

#include "core/record_codec.h"
#include "core/state_paths.h"
#include "creation/pay_periods.h"
#include "write/write_engine.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace pw {

namespace {

constexpr char kFreeRow[] = "Edit";

struct ReadyHoliday {
    const char* name;
    int month;
    int day;
};
constexpr ReadyHoliday kReadyHolidays[] = {
    {"New Years", 1, 1}, {"Christmas", 12, 25}, {"4th Of July", 7, 4}};
constexpr int kReadyHolidayCount = 3;
constexpr int kReadyHolidayHours = 8;

bool DayFirst() {
    return DateOrder == QLatin1String("2");
}

// The descriptor's date part "ab/cd" with the two numbers swapped.
QString SwapDateParts(const QString& text) {
    return text.mid(3, 2) + QLatin1Char('/') + text.left(2) + text.mid(5);
}

// The digits of `text` as a number; nothing when it is empty or holds anything else.
std::optional<int> Number(const QString& text) {
    if (text.isEmpty() || text.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (const QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

void SetDefaultRow(CardCreateSettings& settings, int row) {
    settings.HolidayOn[row] = 0;
    if (row < kReadyHolidayCount) {
        const ReadyHoliday& ready = kReadyHolidays[row];
        settings.HolidayName[row] = QString::fromLatin1(ready.name);
        HolidayDescriptor holiday;
        holiday.month = ready.month;
        holiday.day = ready.day;
        holiday.hours = kReadyHolidayHours;
        settings.HolidayText[row] = HolidayText(holiday);
    } else {
        settings.HolidayName[row] = QString::fromLatin1(kFreeRow);
        settings.HolidayText[row] = QString();
    }
}

// A text field that holds bytes no typed text has: control characters or zero bytes.
template <std::size_t N>
bool HoldsControlBytes(const FixedText<N>& text) {
    return std::any_of(text.bytes.begin(), text.bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool RowIsSound(const CardCreateSettings& settings, int row) {
    if (HoldsControlBytes(settings.HolidayName[row]) ||
        HoldsControlBytes(settings.HolidayText[row])) {
        return false;
    }
    const QString name = settings.HolidayName[row].Trimmed();
    if (settings.HolidayText[row].Trimmed().isEmpty()) {
        return name.isEmpty() || name == QLatin1String(kFreeRow);
    }
    return ParseHolidayText(settings.HolidayText[row].RightTrimmed()).has_value();
}

struct Range {
    const char* name;
    int16_t CardCreateSettings::*field;
    int16_t low;
    int16_t high;
    int16_t fallback;
};

// Every scalar the window offers as a control, with what the control can show.
constexpr Range kRanges[] = {
    {"PayPeriodType", &CardCreateSettings::PayPeriodType, 0, 9, 0},
    {"RoundChoice", &CardCreateSettings::RoundChoice, 0, 3, 0},
    {"RoundFraction", &CardCreateSettings::RoundFraction, 0, 3, 0},
    {"PaidBreaks", &CardCreateSettings::PaidBreaks, 0, 1, 0},
    {"BreakSteps", &CardCreateSettings::BreakSteps, 0, 18, 1},
    {"CarryOver", &CardCreateSettings::CarryOver, 0, 1, 0},
    {"ShiftAdjust", &CardCreateSettings::ShiftAdjust, 0, 1, 0},
    {"ShiftAdjustStep", &CardCreateSettings::ShiftAdjustStep, -32768, 24, 1},
    {"MonthBegins", &CardCreateSettings::MonthBegins, 0, 30, 0},
    {"ShiftAdjustHours", &CardCreateSettings::ShiftAdjustHours, -32768, 23, 1},
    {"ShiftAdjustSubtract", &CardCreateSettings::ShiftAdjustSubtract, 0, 1, 0},
};

// How many scalars are out of range; more than half of them means the record is no
// settings record at all.
int ScalarsOutOfRange(const CardCreateSettings& settings) {
    int bad = 0;
    for (const Range& range : kRanges) {
        const int16_t value = settings.*range.field;
        bad += value < range.low || value > range.high ? 1 : 0;
    }
    return bad;
}

QString UnreadableText(const QString& path, const QString& why) {
    return QStringLiteral("The settings for creating new time cards could not be read from ") +
           path + QStringLiteral(" (") + why + QStringLiteral("). The default settings are used.");
}

}  // namespace

QString CardSettingsPath() {
    return DataPath + QLatin1String(kCardSettingsFile);
}

namespace {

// Reads a descriptor whose date is `dayFirst` or month first.
std::optional<HolidayDescriptor> ParseHolidayTextIn(const QString& text, bool dayFirst) {
    if (text.size() < 11 || text.mid(2, 1) != QLatin1String("/") ||
        text.mid(5, 5) != QLatin1String("  -  ")) {
        return std::nullopt;
    }
    const auto first = Number(text.left(2));
    const auto second = Number(text.mid(3, 2));
    const auto hours = Number(text.mid(10, 2).trimmed());
    if (!first || !second || !hours || *hours > 24) {
        return std::nullopt;
    }
    HolidayDescriptor holiday;
    holiday.month = dayFirst ? *second : *first;
    holiday.day = dayFirst ? *first : *second;
    holiday.hours = *hours;
    // Any leap year: 29 February is a holiday date.
    if (holiday.month < 1 || holiday.month > 12 ||
        !QDate(2000, holiday.month, holiday.day).isValid()) {
        return std::nullopt;
    }
    const qsizetype colon = text.indexOf(QLatin1String(": "));
    if (colon > 0) {
        const auto minutes = Number(text.mid(colon + 2, 2).trimmed());
        if (!minutes || *minutes > 59) {
            return std::nullopt;
        }
        holiday.minutes = *minutes;
        holiday.withMinutes = true;
    }
    const qsizetype fd = text.indexOf(QLatin1String("FD"));
    if (fd >= 4) {
        const auto ordinal = Number(text.mid(fd + 2, 1));
        const auto weekday = Number(text.mid(fd + 3, 1));
        if (!ordinal || !weekday || *ordinal > 4 || *weekday > 6) {
            return std::nullopt;
        }
        holiday.floating = true;
        holiday.ordinal = *ordinal;
        holiday.weekday = *weekday;
    }
    return holiday;
}

// Descriptors written before their dates had one order carry the order of the computer that
// wrote them. A record whose dates read day first only where they read one way at all (a day
// above 12 first, as in "25/12", and none the other way round) was written day first, and its
// other dates are read so too ("04/07" is the 4th of July beside "25/12"). Every date is put
// month first, so that the rest of the program reads one order.
void PutHolidayDatesMonthFirst(CardCreateSettings& settings) {
    std::array<bool, CardCreateSettings::kShownHolidayRows> monthFirst{};
    std::array<bool, CardCreateSettings::kShownHolidayRows> dayFirst{};
    int onlyDayFirst = 0;
    int onlyMonthFirst = 0;
    for (int row = 0; row < CardCreateSettings::kShownHolidayRows; ++row) {
        const QString text = settings.HolidayText[row].RightTrimmed();
        const auto r = static_cast<std::size_t>(row);
        monthFirst[r] = ParseHolidayTextIn(text, false).has_value();
        dayFirst[r] = ParseHolidayTextIn(text, true).has_value();
        onlyDayFirst += dayFirst[r] && !monthFirst[r] ? 1 : 0;
        onlyMonthFirst += monthFirst[r] && !dayFirst[r] ? 1 : 0;
    }
    const bool writtenDayFirst = onlyDayFirst > 0 && onlyMonthFirst == 0;
    for (int row = 0; row < CardCreateSettings::kShownHolidayRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (dayFirst[r] && (!monthFirst[r] || writtenDayFirst)) {
            settings.HolidayText[row] = SwapDateParts(settings.HolidayText[row].RightTrimmed());
        }
    }
}

}  // namespace

std::optional<HolidayDescriptor> ParseHolidayText(const QString& text) {
    if (auto holiday = ParseHolidayTextIn(text, false)) {
        return holiday;
    }
    return ParseHolidayTextIn(text, true);
}

QString HolidayText(const HolidayDescriptor& holiday) {
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString text = two(holiday.month) + QLatin1Char('/') + two(holiday.day);
    text += QStringLiteral("  -  ") + QString::number(holiday.hours);
    text += holiday.withMinutes ? QStringLiteral(" : ") + two(holiday.minutes)
                                : QStringLiteral(" Hrs.");
    if (holiday.floating) {
        text += QStringLiteral(" FD") + QString::number(holiday.ordinal) +
                QString::number(holiday.weekday);
    }
    return text;
}

QString ShownHolidayText(const QString& stored) {
    return DayFirst() && ParseHolidayTextIn(stored, false) ? SwapDateParts(stored) : stored;
}

CardCreateSettings DefaultCardSettings(const CardCreateSettings& held) {
    CardCreateSettings settings = held;
    settings.PayPeriodType = 0;
    settings.ShiftAdjust = 0;
    settings.ShiftAdjustHours = 1;
    settings.ShiftAdjustStep = 1;
    settings.PaidBreaks = 0;
    settings.BreakSteps = 1;  // no break length is shown as one step
    settings.RoundChoice = 0;
    settings.RoundFraction = 0;
    settings.CarryOver = 0;
    settings.PeriodBegins[1] = 0;
    settings.PeriodBegins[2] = 0;
    settings.MonthBegins = 0;
    settings.ShiftAdjustSubtract = 0;
    for (int row = 0; row < CardCreateSettings::kHolidayRows; ++row) {
        SetDefaultRow(settings, row);
    }
    return settings;
}

QStringList CheckCardSettings(CardCreateSettings& settings) {
    QStringList reset;
    for (const Range& range : kRanges) {
        int16_t& value = settings.*range.field;
        if (value < range.low || value > range.high) {
            value = range.fallback;
            reset << QString::fromLatin1(range.name);
        }
    }
    // A break length, shift step or shift length below one step is one step.
    settings.BreakSteps = std::max<int16_t>(settings.BreakSteps, 1);
    settings.ShiftAdjustStep = std::max<int16_t>(settings.ShiftAdjustStep, 1);
    settings.ShiftAdjustHours = std::max<int16_t>(settings.ShiftAdjustHours, 1);
    const int16_t period1 = settings.PeriodBegins[1];
    if (period1 < 0 || period1 >= static_cast<int>(Period1BeginDays().size())) {
        settings.PeriodBegins[1] = 0;
        reset << QStringLiteral("PeriodBegins(1)");
    }
    const auto period2Choices = Period2BeginDays(settings.PeriodBegins[1]);
    const int16_t period2 = settings.PeriodBegins[2];
    if (period2 < 0 || period2 >= static_cast<int>(period2Choices.size())) {
        settings.PeriodBegins[2] = 0;
        reset << QStringLiteral("PeriodBegins(2)");
    }
    for (int row = 0; row < CardCreateSettings::kShownHolidayRows; ++row) {
        if (!RowIsSound(settings, row)) {
            SetDefaultRow(settings, row);
            reset << QStringLiteral("Holiday row %1").arg(row + 1);
        } else if (settings.HolidayOn[row] != 0 && settings.HolidayOn[row] != 1) {
            settings.HolidayOn[row] = 0;
            reset << QStringLiteral("HolidayOn(%1)").arg(row);
        }
    }
    return reset;
}

CardSettingsLoad LoadCardSettings(const QString& path, const CardCreateSettings& held) {
    CardSettingsLoad load;
    const auto fallBack = [&](const QString& why) {
        load.settings = DefaultCardSettings(held);
        load.message = UnreadableText(path, why);
        return load;
    };
    // Read as a regular file of a bounded size: a link, a FIFO or a giant file in its place is
    // refused at once, and the defaults stand.
    QString why;
    bool missing = false;
    const std::optional<QByteArray> read = ReadWholeFile(path, &why, &missing);
    if (!read && missing) {
        load.settings = DefaultCardSettings(held);
        return load;
    }
    if (!read) {
        return fallBack(why);
    }
    const QByteArray bytes = read->left(CardCreateSettings::kRecordSize);
    if (bytes.size() < CardCreateSettings::kRecordSize) {
        return fallBack(QStringLiteral("the file is too short"));
    }
    CardCreateSettings settings;
    DecodeRecord(bytes, settings);
    bool garbage = ScalarsOutOfRange(settings) * 2 > static_cast<int>(std::size(kRanges));
    for (int row = 0; row < CardCreateSettings::kShownHolidayRows && !garbage; ++row) {
        garbage = HoldsControlBytes(settings.HolidayName[row]) ||
                  HoldsControlBytes(settings.HolidayText[row]);
    }
    if (garbage) {
        return fallBack(QStringLiteral("the file holds no card creation settings"));
    }
    PutHolidayDatesMonthFirst(settings);
    const QStringList reset = CheckCardSettings(settings);
    load.settings = settings;
    load.fromFile = true;
    if (!reset.isEmpty()) {
        load.message = QStringLiteral("Some settings for creating new time cards in ") + path +
                       QStringLiteral(" were out of range and have been reset: ") +
                       reset.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    return load;
}

IoStatus SaveCardSettings(const QString& path, const CardCreateSettings& settings) {
    QByteArray bytes = EncodeRecord(settings);
    // What the file holds past the record is kept; a file that cannot be read as one of a
    // bounded size (a link, a FIFO, a giant file) is not replaced.
    QString why;
    bool missing = false;
    const std::optional<QByteArray> old = ReadWholeFile(path, &why, &missing);
    if (!old && !missing) {
        return IoStatus::Fail(CannotWriteText(path, why));
    }
    if (old && old->size() > CardCreateSettings::kRecordSize) {
        bytes += old->mid(CardCreateSettings::kRecordSize);
    }
    return ReplaceFileContent(path, bytes);
}

QString SaveCardSettingsErrorText(const QString& path) {
    return QStringLiteral(
               "An error occurred while saving the settings for creating new time cards.    "
               "\r\rUnable to create the following file...\r\r") +
           path;
}

}  // namespace pw
