// The time sheet as rows: each row has a kind and its cells, and each cell the value it shows.
// The sheet's builders (sheet_lines.h, sheet_listing.h) make the rows; three renderers show
// the same rows: the window's list (ListLine here: the line of tab-separated fields the list
// holds, with its mark), the printed page and the comma-separated file (sheet_output.h).
#pragma once

#include <QString>

#include <vector>

namespace pw {

// A line's mark in the list (its ItemData): 1 a heading line, 6 the last line of a block.
inline constexpr int kHeadingMark = 1;
inline constexpr int kBlockEndMark = 6;
// The end of a heading line's text in the list.
inline const QString kHeadingEnd = QStringLiteral("$%&");

enum class SheetRowKind {
    Heading,      // the first line of a block: shown selected, its text ends in kHeadingEnd
    Line,         // a line of cells
    Summary,      // a line of the hours-only view, marked as a heading is but not one
    ColumnRules,  // nothing but the short rules under the column headings
    Rule,         // the wide rule between the parts of a block
    Blank,        // a line of blanks, without cells
};

struct SheetCell {
    enum class Kind {
        Text,       // a text as it stands
        Hours,      // a number of minutes, as hours and minutes or hundredths of an hour
        HoursHead,  // the heading over the hours column
        Money,      // an amount, as the sheet's look shows it
        Underline,  // hyphens under a column heading
    };
    Kind kind = Kind::Text;
    QString text;      // as the list and the printed page show it; never holds a tab
    double value = 0;  // Hours: the minutes; Money: the amount
    friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

struct SheetRow {
    SheetRowKind kind = SheetRowKind::Line;
    std::vector<SheetCell> cells;  // the columns from the first on; none on a rule or blank line
    int blanks = 0;                // Blank: how many blanks the line holds
    bool blockEnd = false;         // the last row of a block: a printed page may end after it
    friend bool operator==(const SheetRow&, const SheetRow&) = default;
};

// A row of `kind` made of `cells`.
SheetRow CellRow(SheetRowKind kind, std::vector<SheetCell> cells);
// A row of text cells.
SheetRow TextRow(SheetRowKind kind, std::initializer_list<QString> texts);
SheetRow RuleRow();
SheetRow BlankRow(int blanks);
SheetCell TextCell(const QString& text);
SheetCell UnderlineCell(int width);

// The wide rule as the list shows it: 8 blanks and 185 hyphens.
QString SheetRule();

// A row as the list holds it: its text and its mark.
struct SheetLine {
    QString text;
    int mark = 0;
    friend bool operator==(const SheetLine&, const SheetLine&) = default;
};

// The list's line of a row: a tab before each cell (the list's first field stays empty), and
// kHeadingEnd after a heading's cells; the rule's text; a blank line's blanks. The mark is
// kBlockEndMark on a block's last row, kHeadingMark on a heading or summary row, else 0.
SheetLine ListLine(const SheetRow& row);
std::vector<SheetLine> ListLines(const std::vector<SheetRow>& rows);

}  // namespace pw
