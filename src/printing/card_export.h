// The card export file: for each exported page of a card a block of fourteen grid lines (the
// punches, regular and overtime hours of the seven days), after the card's last page its
// summary (other compensation, earnings, unpaid hours, compensation, mileage, tips, comment).
// Comma-separated (".csv") or fixed-width plain text (".txt"), one byte a character, every line
// ended by CR LF.
//
// Format decisions: hour figures are split at the hours separator in both hours styles, and in
// the decimal style the summary heading names the columns "Hours" and "Hundredths"; the unpaid
// sick leave line is captioned "Sick Leave" and the unpaid personal time is written as a third
// unpaid line "Personal Time"; comma-separated free text has its commas and line breaks turned
// into blanks and a leading "=", "+", "-", "@" or double quote neutralised by a single quote,
// so that no field splits and no spreadsheet reads a formula; the program's own signed figures
// in the day columns (a day's hours carried over, "+8:00") are written as they stand, so that a
// spreadsheet reads them as hours. The mileage line carries the miles of every page of the
// card and their amount, on the all-projects page too.
#pragma once

#include "printing/card_sheet.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace pw {

enum class ExportFormat { Csv, Text };

// The lines of one exported page, appended to `bytes` as the file holds them: its block, and
// the card's summary when no page of the same card follows (`sheet.morePages` false); Latin-1
// ("?" for a character it lacks), every line ended by CR LF.
void AppendExport(QByteArray& bytes, const CardSheet& sheet, ExportFormat format);

// A free text made safe as one comma-separated field (see above).
QString CsvText(const QString& text);

// The `n` bytes of a field's characters `text` into `out`: a comma or line break as a blank, a
// character Latin-1 lacks as "?", every other character as its Latin-1 byte.
void FieldByteRun(char* out, const char16_t* text, qsizetype n);

}  // namespace pw
