// Times of day as the program writes them into cards and messages.
#pragma once

#include <QString>
#include <QTime>

namespace pw {

// "Medium Time": two-digit 12-hour clock, minutes and AM/PM ("05:30 PM");
// "Short Time": 24-hour clock ("17:30"); "Long Time": hours, minutes, seconds and AM/PM
// ("5:30:07 PM"). Any other name is taken as "Medium Time".
QString FormatNamedTime(const QTime& time, const QString& formatName);

// FormatNamedTime in lower case ("05:30 pm"), as cards and status texts hold it.
QString FormatNamedTimeLower(const QTime& time, const QString& formatName);

}  // namespace pw
