// Date texts the dialogs read and write: the "mmmm d, yyyy" form of the shared date texts,
// and reading a caption that may be in any of the program's date formats.
#pragma once

#include <QDate>
#include <QString>

namespace pw {

// "December 14, 2026": full English month name, the day without a leading zero, the year.
QString LongDateText(const QDate& date);

// Reads a text that may be in the "mmmm d, yyyy" form or in one of the program's date
// formats; an invalid date when it reads as none of them.
QDate ReadAsDate(const QString& text);

}  // namespace pw
