/*
 * Puts finished sheet rows on paper and into a comma-separated file. For printing, SheetPages
 * first cuts the rows into pages by their block-end marks, and PrintSheet then draws those pages
 * in order on the sink. The file takes another path: SheetCsv goes through all rows regardless of
 * pages and turns each into a record or skips it, and ExportSheet hands the bytes to the file
 * writer.
 */
#include "sheets/sheet_output.h"

#include "core/date_text.h"
#include "core/program_font.h"
#include "core/state_paths.h"
#include "platform/printer_page.h"
#include "write/write_engine.h"

#include <QRegularExpression>

#include <array>

namespace pw {

namespace {

constexpr int kLinesPerPage = 61;
constexpr int kLeft = 430;
// Right edges of the second to fifth cells, in the sink's units. The last one is also the width
// that the whole page is fitted to.
constexpr std::array<int, 4> kRightEdges = {5700, 7150, 8900, 11000};
// A count of characters taken from the rule's text, not a distance on the page like the values
// above.
constexpr int kRuleWidth = 172;

// Separators and quotes become blanks, so no field ever needs quoting. The apostrophe makes a
// spreadsheet take the field as text instead of a formula. The text is trimmed first, so a blank
// in front cannot hide the sign: " =A1" becomes "'=A1". Plain negative numbers pass, so "-5.25" is
// kept, but "+5" gets the apostrophe, as the pattern allows just a minus.
QString CsvField(const QString& text) {
    QString t = text;
    for (QChar& c : t) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\t') || c == QLatin1Char('"')) {
            c = QLatin1Char(' ');
        }
    }
    t = t.trimmed();
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.front()) && !number.match(t).hasMatch()) {
        t.prepend(QLatin1Char('\''));
    }
    return t;
}

}  // namespace

std::vector<std::vector<int>> SheetPages(const std::vector<SheetRow>& rows) {
    std::vector<std::vector<int>> pages;
    std::vector<int> page;
    int blockStart = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (!rows[static_cast<std::size_t>(i)].blockEnd) {
            continue;
        }
        const int blockLength = i - blockStart + 1;
        // With 40 rows on the page, a block of 21 still fits (61), while one of 25 starts a new
        // page. An empty page is not closed, so a long block leaves no blank page before it.
        if (!page.empty() && static_cast<int>(page.size()) + blockLength > kLinesPerPage) {
            pages.push_back(std::move(page));
            // A vector that was moved from has no promised content; clear() makes it surely empty
            // before it is filled again.
            page.clear();
        }
        for (int n = blockStart; n <= i; ++n) {
            // Cuts a block longer than a page: 130 rows on an empty page give 61, 61 and 8, and
            // the next block may follow on that last page if it fits.
            if (static_cast<int>(page.size()) == kLinesPerPage) {
                pages.push_back(std::move(page));
                page.clear();
            }
            page.push_back(n);
        }
        blockStart = i + 1;
    }
    if (!page.empty()) {
        pages.push_back(std::move(page));
    }
    return pages;
}

QString SheetDocName(const QDate& from, const QDate& thru) {
    return QStringLiteral("Time Sheet ") + FormatDate(from, DateFmtFull) + QStringLiteral(" - ") +
           FormatDate(thru, DateFmtFull);
}

bool PrintSheet(const std::vector<SheetRow>& rows, PageSink& sink, const QString& docName) {
    sink.SetDocName(docName);
    sink.FitWidth(kRightEdges.back());
    sink.SetFont(QString::fromLatin1(kProgramFontFamily), 10, false);
    const std::vector<std::vector<int>> pages = SheetPages(rows);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The first page is already open, so a new one is asked for just between pages.
        if (p > 0) {
            sink.NewPage();
        }
        for (const int n : pages[p]) {
            const SheetRow& row = rows[static_cast<std::size_t>(n)];
            if (row.kind == SheetRowKind::Rule) {
                sink.CurrentX = kLeft;
                // The rule's first characters, then trimmed: its leading blanks count. Where the
                // printable area is narrower than that, the rule ends at its right edge.
                QString rule = SheetRule().left(kRuleWidth).trimmed();
                const int width = sink.PageWidth();
                // Takes off one character at a time until the rule fits. A page width of zero or
                // less gives no limit, and the rule is then printed uncut.
                while (width > 0 && !rule.isEmpty() && kLeft + sink.TextWidth(rule) > width) {
                    rule.chop(1);
                }
                sink.Print(rule, true);
                continue;
            }
            if (row.kind == SheetRowKind::Blank || row.cells.empty()) {
                continue;
            }
            sink.CurrentX = kLeft;
            sink.Print(row.cells.front().text, false);
            // Runs over all five columns even when the row has fewer cells, because the print of
            // the last column is the one that ends the line.
            for (std::size_t c = 1; c < 5; ++c) {
                const QString text = c < row.cells.size() ? row.cells[c].text : QString();
                const QString shown = text.trimmed().isEmpty() ? QString() : text;
                sink.CurrentX = kRightEdges[c - 1] - sink.TextWidth(shown);
                sink.Print(shown, c == 4);
            }
        }
    }
    return sink.EndDoc();
}

QByteArray SheetCsv(const std::vector<SheetRow>& rows) {
    QByteArray out;
    for (const SheetRow& row : rows) {
        if (row.kind == SheetRowKind::Rule) {
            // Six commas make seven empty fields, as many as the other records have.
            out += ",,,,,,\r\n";
            continue;
        }
        if (row.kind == SheetRowKind::ColumnRules || row.kind == SheetRowKind::Blank ||
            row.cells.empty()) {
            continue;
        }
        std::array<QString, 5> f;
        for (std::size_t c = 0; c < f.size() && c < row.cells.size(); ++c) {
            if (row.cells[c].kind != SheetCell::Kind::Underline) {
                f[c] = row.cells[c].text;
            }
        }
        if (row.kind == SheetRowKind::Heading && f[0].contains(QLatin1Char(','))) {
            // A heading whose name holds a comma ("Last , First"): the name's comma goes and
            // the date range moves next to the name.
            f[0][f[0].indexOf(QLatin1Char(','))] = QLatin1Char(' ');
            f[1] = f[3];
            f[3].clear();
        }
        // Starts from the cell's own text; a cell of hours or the hours heading replaces it below
        // and fills the minutes field as well.
        QString hours = f[2];
        QString minutes;
        if (row.cells.size() > 2) {
            const SheetCell& cell = row.cells[2];
            if (cell.kind == SheetCell::Kind::Hours) {
                // Split from the value and not from the shown text, so the file holds minutes even
                // when the sheet shows hundredths: 125 minutes give "2" and "05". Hours are
                // rounded down, so -30 gives "-1" and "30".
                const HoursAndMinutes split = SplitMinutes(cell.value);
                hours = QString::number(split.hours);
                minutes = QStringLiteral("%1").arg(split.minutes, 2, 10, QLatin1Char('0'));
            } else if (cell.kind == SheetCell::Kind::HoursHead) {
                hours = QStringLiteral("Hrs.");
                minutes = QStringLiteral("Mins.");
            }
        }
        const QStringList record = {CsvField(f[0]),  QString(),         CsvField(f[1]),
                                    CsvField(hours), CsvField(minutes), CsvField(f[3]),
                                    CsvField(f[4])};
        out += record.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

IoStatus ExportSheet(const std::vector<SheetRow>& rows, const QString& path) {
    return ReplaceFileContent(path, SheetCsv(rows));
}

}  // namespace pw
