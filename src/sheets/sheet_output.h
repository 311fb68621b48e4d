// The time sheet on paper and in a file: the rows of the sheet cut into printed pages that
// keep each block together, drawn on the page-drawing printer, and the sheet written as a
// comma-separated file for payroll. Both show the rows the list shows (sheet_rows.h).
#pragma once

#include "sheets/sheet_lines.h"
#include "write/write_engine.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace pw {

class PageSink;

// The printed pages, each a list of row numbers: whole blocks while they fit in 61 rows; a
// longer block goes on over as many pages as it needs. Rows after the last block's end belong
// to no page.
std::vector<std::vector<int>> SheetPages(const std::vector<SheetRow>& rows);

// The name of the printed sheet's job: "Time Sheet" and its range, as the window shows it.
QString SheetDocName(const QDate& from, const QDate& thru);

// Draws the sheet on `sink` as the job `docName`, every page, and ends the document; false
// when the printer refused it. A row of cells prints its first cell at the left and its next
// four right-aligned in four columns (blank cells print nothing); the wide rule ends inside
// the printable width; blank rows take no room. Where the printable area is narrower than the
// columns, the pages are drawn smaller.
bool PrintSheet(const std::vector<SheetRow>& rows, PageSink& sink, const QString& docName);

// The sheet as comma-separated records, seven fields each, of the rows' first five cells: the
// first, an empty field, the second, the whole hours and the minutes of the third (its own
// text and an empty field when it holds no hours; "Hrs." and "Mins." under the hours
// heading), the fourth and the fifth. A heading whose name holds a comma loses it and has the
// range moved next to the name. The wide rule is a record of empty fields; the short rules
// and blank rows write nothing, nor do underlines. Free text loses commas and line breaks, and
// a field that would start with "=", "+", "-" or "@" and is not a number starts with "'".
QByteArray SheetCsv(const std::vector<SheetRow>& rows);

// Writes SheetCsv to `path` through the whole-file writer.
IoStatus ExportSheet(const std::vector<SheetRow>& rows, const QString& path);

}  // namespace pw
