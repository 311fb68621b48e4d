/*
 * Turns the holiday rows of the card creation settings into credits for the days of one card.
 * HolidayCredits parses each shown row, asks HolidayDateIn for its date in the card day's own year
 * and, on a match, files the text from HolidayCreditText under the day index. It only returns the
 * entries; placing them on a card is left to the caller.
 */
#include "creation/holiday_credits.h"

#include "core/date_text.h"
#include "creation/card_settings_file.h"

#include <map>

namespace pw {

QString HolidayCreditText(int hours, int minutes) {
    return QStringLiteral("PHT %1:%2")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

QDate HolidayDateIn(const QString& descriptor, int year) {
    const auto holiday = ParseHolidayText(descriptor.trimmed());
    if (!holiday) {
        return {};
    }
    if (holiday->floating) {
        // The descriptor's own date is the one of the year it was written; the weekday counts
        // from 0 for Sunday where FindNthWeekday counts from 1.
        const int day =
            FindNthWeekday(holiday->month, holiday->ordinal, holiday->weekday + 1, year);
        return day > 0 ? QDate(year, holiday->month, day) : QDate();
    }
    return QDate(year, holiday->month, holiday->day);  // invalid for 29 February of a common year
}

std::vector<HolidayCreditEntry> HolidayCredits(const CardCreateSettings& settings,
                                               const std::vector<QDate>& days) {
    // Keyed by day index, so a later row replaces an earlier one on the same day and the copy
    // below comes out sorted.
    std::map<int, HolidayCreditEntry> byDay;
    for (int row = 0; row < CardCreateSettings::kShownHolidayRows; ++row) {
        const QString descriptor = settings.HolidayText[row].Trimmed();
        if (settings.HolidayOn[row] != 1 || descriptor.isEmpty()) {
            continue;
        }
        const auto holiday = ParseHolidayText(descriptor);
        if (!holiday) {
            continue;
        }
        for (std::size_t d = 0; d < days.size(); ++d) {
            const QDate& date = days[d];
            // The validity test has to come first: a holiday with no date that year gives an
            // invalid QDate, which would equal an invalid card day. Taking the year from each date
            // lets a card from 29 December to 4 January match 1 January.
            if (!date.isValid() || HolidayDateIn(descriptor, date.year()) != date) {
                continue;
            }
            const int weekday = date.dayOfWeek() % 7;  // 0 Sunday .. 6 Saturday
            if (settings.HolidayExemptAt(row, weekday) == CardCreateSettings::kOn) {
                continue;
            }
            const int day = static_cast<int>(d);
            byDay[day] = {day, row, HolidayCreditText(holiday->hours, holiday->minutes)};
        }
    }
    std::vector<HolidayCreditEntry> credits;
    for (const auto& [day, entry] : byDay) {
        credits.push_back(entry);
    }
    return credits;
}

}  // namespace pw
