// The time sheet on paper and in a file: the lines of the sheet cut into printed pages that
// keep each block together, drawn on the page-drawing printer, and the sheet written as a
// comma-separated file for payroll.
#pragma once

#include "core/io_status.h"
#include "sheets/sheet_lines.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace pw {

class PageSink;

// The five fields of a sheet line: the text from its second character on, cut at its first
// four tabs (missing fields are empty); the heading end is cut off the fifth. Nothing for a
// line without a tab from its second character on.
std::optional<std::array<QString, 5>> SheetLineFields(const QString& line);

// A rule: a line of nothing but blanks, tabs and hyphens, with a hyphen. A long rule has a
// run of 52 hyphens.
bool IsRuleLine(const QString& line);
bool IsLongRule(const QString& line);

// The printed pages, each a list of line numbers: whole blocks while they fit in 61 lines; a
// longer block goes on over as many pages as it needs. Lines after the last block's end
// belong to no page.
std::vector<std::vector<int>> SheetPages(const std::vector<SheetLine>& lines);

// The name of the printed sheet's job: "Time Sheet" and its range, as the window shows it.
QString SheetDocName(const QDate& from, const QDate& thru);

// Draws the sheet on `sink` as the job `docName`, every page, and ends the document; false
// when the printer refused it. Where the printable area is narrower than the columns, the
// pages are drawn smaller; a long rule ends inside the printable width.
bool PrintSheet(const std::vector<SheetLine>& lines, PageSink& sink, const QString& docName);

// The sheet as comma-separated records, seven fields each: the first field, an empty one,
// the second, the hours and minutes of the third (its own text and an empty field when it
// holds no time), the fourth and the fifth. A long rule is a record of empty fields; short
// rules and lines without fields write nothing. Free text loses commas and line breaks, and
// a field that would start with "=", "+", "-" or "@" and is not a number starts with "'".
QByteArray SheetCsv(const std::vector<SheetLine>& lines, int16_t hoursStyle,
                    const QString& hourSeparator);

// Writes SheetCsv to `path` through the whole-file writer.
IoStatus ExportSheet(const std::vector<SheetLine>& lines, int16_t hoursStyle,
                     const QString& hourSeparator, const QString& path);

}  // namespace pw
