/*
 * Writes dates in the long English form and reads them back, trying that form first and then the
 * program's own formats.
 */
#include "dialogs/dialog_dates.h"

#include "core/date_text.h"
#include "core/state_paths.h"

#include <QRegularExpression>

namespace pw {

QString LongDateText(const QDate& date) {
    if (!date.isValid()) {
        return {};
    }
    return MonthName(date.month(), false) + QLatin1Char(' ') + QString::number(date.day()) +
           QStringLiteral(", ") + QString::number(date.year());
}

QDate ReadAsDate(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression kLong(
        QStringLiteral("^([A-Za-z]+)\\s+(\\d{1,2}),?\\s+(\\d{4})$"));
    if (const auto m = kLong.match(t); m.hasMatch()) {
        for (int month = 1; month <= 12; ++month) {
            const QString name = m.captured(1);
            if (name.compare(MonthName(month, false), Qt::CaseInsensitive) == 0 ||
                name.compare(MonthName(month, true), Qt::CaseInsensitive) == 0) {
                // A known month name settles the result: "February 30, 2026" returns an invalid
                // date here without trying the formats, while an unknown word goes on to them.
                return QDate(m.captured(3).toInt(), month, m.captured(2).toInt());
            }
        }
    }
    // The order matters: a text that fits several formats is read by the first one giving a valid
    // date.
    for (const QString* format : {&DateFmtMedium, &DateFmtFull, &DateFmtLong, &DateFmtMedium2,
                                  &DateFmtShort, &DateFmtDash}) {
        if (format->isEmpty()) {
            continue;
        }
        const QDate d = ParseDate(t, *format);
        if (d.isValid()) {
            return d;
        }
    }
    return {};
}

}  // namespace pw
