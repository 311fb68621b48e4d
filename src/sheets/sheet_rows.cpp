/*
 * Turns sheet rows into the lines of the window's list and supplies the small constructors for
 * rows and cells. A row is made here with its kind and content, its maker may then set blockEnd,
 * and ListLine reads all of these to form one text and one mark. ListLines gives one line per row
 * in the same order, so a line's index in the list is also its row's index.
 */
#include "sheets/sheet_rows.h"

namespace pw {

SheetRow CellRow(SheetRowKind kind, std::vector<SheetCell> cells) {
    SheetRow row;
    row.kind = kind;
    row.cells = std::move(cells);
    return row;
}

SheetRow TextRow(SheetRowKind kind, std::initializer_list<QString> texts) {
    std::vector<SheetCell> cells;
    cells.reserve(texts.size());
    for (const QString& text : texts) {
        cells.push_back(TextCell(text));
    }
    return CellRow(kind, std::move(cells));
}

SheetRow RuleRow() {
    SheetRow row;
    row.kind = SheetRowKind::Rule;
    return row;
}

SheetRow BlankRow(int blanks) {
    SheetRow row;
    row.kind = SheetRowKind::Blank;
    row.blanks = blanks;
    return row;
}

SheetCell TextCell(const QString& text) {
    return {SheetCell::Kind::Text, text, 0};
}

SheetCell UnderlineCell(int width) {
    return {SheetCell::Kind::Underline, QString(width, QLatin1Char('-')), 0};
}

QString SheetRule() {
    return QString(8, QLatin1Char(' ')) + QString(185, QLatin1Char('-'));
}

SheetLine ListLine(const SheetRow& row) {
    SheetLine line;
    switch (row.kind) {
        case SheetRowKind::Rule:
            line.text = SheetRule();
            break;
        case SheetRowKind::Blank:
            line.text = QString(row.blanks, QLatin1Char(' '));
            break;
        // Two cells "A" and "B" become "\tA\tB", and on a heading row "\tA\tB$%&".
        default:
            for (const SheetCell& cell : row.cells) {
                line.text += QLatin1Char('\t') + cell.text;
            }
            if (row.kind == SheetRowKind::Heading) {
                line.text += kHeadingEnd;
            }
            break;
    }
    // The block end is tested first, so a heading or summary row that also closes its block gets
    // mark 6, not 1.
    if (row.blockEnd) {
        line.mark = kBlockEndMark;
    } else if (row.kind == SheetRowKind::Heading || row.kind == SheetRowKind::Summary) {
        line.mark = kHeadingMark;
    }
    return line;
}

std::vector<SheetLine> ListLines(const std::vector<SheetRow>& rows) {
    std::vector<SheetLine> lines;
    lines.reserve(rows.size());
    for (const SheetRow& row : rows) {
        lines.push_back(ListLine(row));
    }
    return lines;
}

}  // namespace pw
