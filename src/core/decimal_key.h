// The key a person types for the decimal point of an amount or of hours. People type the
// decimal separator of their own language ("," in German), and many type "." whatever their
// language; both stand for the point, which the program keeps as "." in what it stores. A
// separator dropped in silence would turn "15,50" into 1550.
#pragma once

#include <QChar>

namespace pw {

// True when `key` is "." or the decimal separator of the user's locale (QLocale's default).
bool IsDecimalPointKey(QChar key);

}  // namespace pw
