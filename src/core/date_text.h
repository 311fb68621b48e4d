// The program's date formats and the formatting of dates with them. Dates written into
// records, file names and text files use English month names and one order on every computer,
// so that all computers of one installation read each other's cards; dates shown and printed
// follow the computer's own order and separator.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <string_view>

namespace pw {

// Sets the eight date format texts from DateOrder ("1" month first, "2" day first,
// "3" year first); any other value leaves them as they are. The compact and the medium format,
// which go into file names and records, are month first under every order.
void SetDateFormats();

// Formats a date the way the system's short date format shows it.
using ShortDateFormatter = std::function<QString(const QDate& date)>;

// The system's short date, from its regional settings (QLocale's default locale, which is the
// system's unless one was set).
QString SystemShortDate(const QDate& date);

// Finds the order of the system's short date from where it puts the day, month and year of
// 30 December 2000, and the separator from what stands between its first two numbers; sets
// DateOrder and the date separator and calls SetDateFormats. A short date that is not three
// numbers with a plain separator (a month name, letters, no separator) gives month first with
// "/". Tests pass their own formatter in place of the system's.
void ProbeDateOrder(const ShortDateFormatter& shortDate = SystemShortDate);

// The forms of a date written into a file (records, card file names, text files). Every
// computer of an installation writes them alike, month first with English month names,
// whatever the date order of its user, so that each reads the others' files; texts written
// day first by older copies still read (ParseDate, and the day labels of tips and miles).
enum class StoredDateForm {
    Date,      // "Dec 16 2026": the medium date of records and card file names
    MonthDay,  // "Dec 16": the day label a day's tips or miles entry is tagged with
    Compact,   // "121626": the compact date of a closed card's file name
};

// `date` in `form`, as every date written into a file is written; empty for no date.
QString StoredDate(const QDate& date, StoredDateForm form = StoredDateForm::Date);

// The format of a date shown to a person where the stored medium date stands: the month's
// English name with the day and the year in the user's own order ("mmm dd yyyy", "dd mmm yyyy"
// or "yyyy mmm dd" by DateOrder; month first while no order is known).
QString ShownMediumFormat();

// Formats `date` with one of the program's format texts: "dd" day, "mm" month number,
// "mmm" abbreviated month name, "mmmm" full month name, "yy"/"yyyy" year, "/" the date
// separator; any other character stands for itself.
QString FormatDate(const QDate& date, const QString& programFormat);

// Reads a date written with a program format; an invalid QDate when it does not match. A
// format with a month name also reads the same date written under the other date orders
// ("Dec 14 2026", "14 Dec 2026" and "2026 Dec 14" all read with "mmm dd yyyy").
QDate ParseDate(const QString& text, const QString& programFormat);

// The separator that "/" in a format stands for (the system's date separator).
QString DateSeparator();
void SetDateSeparator(const QString& separator);

// English names, independent of the system language.
QString MonthName(int month, bool abbreviated);
QString WeekdayName(int dayOfWeek, bool abbreviated);  // 1 = Monday ... 7 = Sunday, as QDate
// The abbreviated WeekdayName as Latin-1 bytes, without making a text; empty when none.
std::string_view WeekdayAbbreviation(int dayOfWeek);

// "2024-03-15    FRIDAY": the stamp that names the copies of the employee files made on `date`
// (the daily copies and the manager's copy of the day).
QString DailyCopyStamp(const QDate& date);

// The day of the month of the first (ordinal 0) to fourth (3) or the last (4) `weekday`
// (1 Sunday to 7 Saturday) of `month` in `year` (this year when 0); 0 when there is none or an
// argument is out of range.
int16_t FindNthWeekday(int month, int ordinal, int weekday, int year = 0);

}  // namespace pw
