// Reading the texts a time card holds: punch times with their markers, the dates of punches
// and entries, and numbers typed into text fields.
#pragma once

#include "cards/punch_bytes.h"
#include "core/fixed_text.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace pw {

// Removes the markers in front of a punch time, each test once and in this order: "**" or
// "ac" (employee edit, automatic clock-out), then "*" (management edit), then "c", then "b".
// Letter case is ignored. Because the order is fixed, the "c" of "ac" is never read as a
// carried punch.
PunchMarkers StripPunchMarkers(QString& text);

// The markers of a punch text without changing it; leading and trailing blanks are ignored.
PunchMarkers ReadPunchMarkers(const QString& text);

// A time of day as punch texts hold it: "08:00 am", "8:00pm", "17:30", "5:30:07 pm". Anything
// else, markers included, gives an invalid time.
QTime ReadTimeOfDay(const QString& text);

// A date written in one of the program's date formats (medium, full, numeric); leading and
// trailing blanks are ignored. An invalid date when the text is not a date.
QDate ReadDateText(const QString& text);

struct DateTextCache;

// ReadDateText of many card fields' bytes under the date formats as they stand when the
// reader is made (they must not change while it is used).
class DateBytesReader {
public:
    DateBytesReader();
    QDate Read(std::string_view text) const;
    // Read of a twelve-byte date field, looked up by its bytes as they stand.
    QDate ReadField(const FixedText<12>& field) const;

private:
    DateTextCache* cache_;
};

// The month and day of a day row's label as the card face shows it and the clock stores it as a
// tips or miles tag: an English month abbreviation and the day's two digits, in either order
// ("Mar 03", "03 Mar"), letter case ignored; leading and trailing blanks are ignored. Nothing
// for anything else, a day beyond 31 included.
struct MonthDay {
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
};
std::optional<MonthDay> ReadDayLabel(std::string_view text);

// The date of `monthDay` in the year that puts it nearest to the days `first` to `last` (a
// card's own days, in either order): a December label on a card from December 29 to January 4
// is that December's, a January label that January's. An invalid date when either end is not
// a date or no year from the one before theirs to the one after has that day (February 29 far
// from a leap year).
QDate DateNearDays(MonthDay monthDay, const QDate& first, const QDate& last);

// The number a text starts with: blanks are ignored anywhere, a "." is the decimal point
// whatever the system language, the number ends at the first character that cannot continue
// it, and a text without a leading number reads as 0 ("7.5" is 7.5, " 4 0" is 40, "abc" 0).
double LeadingNumber(const QString& text);
// The same of Latin-1 bytes (a field of a record), without a text made of them.
double LeadingNumberOfBytes(std::string_view latin1);

// The number with two decimals, the same text QString::number(value, 'f', 2) makes (a half
// cent away from zero, "0.00" for minus zero), without the library's general formatting: the
// card face and the time sheet write a few dozen amounts for every card.
QString TwoDecimals(double value);

// A number made whole: to the nearest whole number, a half to the even one.
double RoundHalfEven(double value);

// A number made whole as RoundHalfEven makes it, in 32 bits: a value past either end of the
// range gives that end, and a value that is no number gives the lowest.
int32_t ToInt32(double value);

// A whole number `whole` in 32 bits, as ToInt32 gives it.
inline int32_t WholeToInt32(double whole) {
    if (!(whole > std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (whole >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(whole);
}

// True when a slot field holds no punch: only blanks, or never written (NUL bytes).
template <std::size_t N>
bool IsEmptyField(const FixedText<N>& field) {
    for (char c : field.bytes) {
        if (c != ' ' && c != '\0') {
            return false;
        }
    }
    return true;
}

}  // namespace pw
