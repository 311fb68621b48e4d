#include "sheets/sheet_output.h"

#include "core/date_text.h"
#include "core/file_write.h"
#include "core/program_font.h"
#include "core/state_paths.h"
#include "platform/printer_page.h"

#include <QRegularExpression>

#include <cmath>

namespace pw {

namespace {

constexpr int kLinesPerPage = 61;
constexpr int kLeft = 430;
constexpr std::array<int, 4> kRightEdges = {5700, 7150, 8900, 11000};
constexpr int kRuleWidth = 172;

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

// A field that only underlines: blanks and a run of at least 9 hyphens, nothing else. The
// hidden money ("- - - - - - -") is none.
bool IsUnderline(const QString& field) {
    return IsRuleLine(field) && field.contains(QString(9, QLatin1Char('-')));
}

}  // namespace

std::optional<std::array<QString, 5>> SheetLineFields(const QString& line) {
    const QString rest = line.mid(1);
    if (!rest.contains(QLatin1Char('\t'))) {
        return std::nullopt;
    }
    std::array<QString, 5> f;
    qsizetype from = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'), from);
        if (tab < 0) {
            f[i] = rest.mid(from);
            from = rest.size();
            for (std::size_t j = i + 1; j < 5; ++j) {
                f[j].clear();
            }
            return f;
        }
        f[i] = rest.mid(from, tab - from);
        from = tab + 1;
    }
    f[4] = rest.mid(from);
    if (f[4].size() > 3 && f[4].endsWith(kHeadingEnd)) {
        f[4].chop(3);
    }
    return f;
}

bool IsRuleLine(const QString& line) {
    bool hyphen = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('-')) {
            hyphen = true;
        } else if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) {
            return false;
        }
    }
    return hyphen;
}

bool IsLongRule(const QString& line) {
    return IsRuleLine(line) && line.contains(QString(52, QLatin1Char('-')));
}

std::vector<std::vector<int>> SheetPages(const std::vector<SheetLine>& lines) {
    std::vector<std::vector<int>> pages;
    std::vector<int> page;
    int blockStart = 0;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[static_cast<std::size_t>(i)].mark != kBlockEndMark) {
            continue;
        }
        const int blockLength = i - blockStart + 1;
        if (!page.empty() && static_cast<int>(page.size()) + blockLength > kLinesPerPage) {
            pages.push_back(std::move(page));
            page.clear();
        }
        for (int n = blockStart; n <= i; ++n) {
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

bool PrintSheet(const std::vector<SheetLine>& lines, PageSink& sink, const QString& docName) {
    sink.SetDocName(docName);
    sink.FitWidth(kRightEdges.back());
    sink.SetFont(QString::fromLatin1(kProgramFontFamily), 10, false);
    const std::vector<std::vector<int>> pages = SheetPages(lines);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            sink.NewPage();
        }
        for (const int n : pages[p]) {
            const QString& text = lines[static_cast<std::size_t>(n)].text;
            if (IsLongRule(text)) {
                sink.CurrentX = kLeft;
                // Its first characters, then trimmed: the rule's leading blanks count. Where the
                // printable area is narrower than that, the rule ends at its right edge.
                QString rule = text.left(kRuleWidth).trimmed();
                const int width = sink.PageWidth();
                while (width > 0 && !rule.isEmpty() && kLeft + sink.TextWidth(rule) > width) {
                    rule.chop(1);
                }
                sink.Print(rule, true);
                continue;
            }
            const auto fields = SheetLineFields(text);
            if (!fields) {
                continue;
            }
            sink.CurrentX = kLeft;
            sink.Print((*fields)[0], false);
            for (std::size_t c = 1; c < 5; ++c) {
                const QString f = (*fields)[c].trimmed().isEmpty()
                                      ? QString()
                                      : QString((*fields)[c]).remove(QLatin1Char('\t'));
                sink.CurrentX = kRightEdges[c - 1] - sink.TextWidth(f);
                sink.Print(f, c == 4);
            }
        }
    }
    return sink.EndDoc();
}

QByteArray SheetCsv(const std::vector<SheetLine>& lines, int16_t hoursStyle,
                    const QString& hourSeparator) {
    QByteArray out;
    const QString sep = hourSeparator.isEmpty()
                            ? (hoursStyle == 1 ? QStringLiteral(".") : QStringLiteral(":"))
                            : hourSeparator;
    for (const SheetLine& line : lines) {
        if (IsLongRule(line.text)) {
            out += ",,,,,,\r\n";
            continue;
        }
        if (IsRuleLine(line.text)) {
            continue;
        }
        const auto fields = SheetLineFields(line.text);
        if (!fields) {
            continue;
        }
        std::array<QString, 5> f = *fields;
        for (std::size_t c = 1; c < 5; ++c) {
            if (IsUnderline(f[c])) {
                f[c].clear();  // the underlines of column headings, as in "Dependents : 2"
            }
        }
        if (line.text.endsWith(kHeadingEnd) && f[0].contains(QLatin1Char(','))) {
            // A heading whose name holds a comma ("Last , First"): the name's comma goes and
            // the date range moves next to the name.
            f[0][f[0].indexOf(QLatin1Char(','))] = QLatin1Char(' ');
            f[1] = f[3];
            f[3].clear();
        }
        QString hours = f[2];
        QString minutes;
        const qsizetype at = f[2].indexOf(sep);
        if (at > 0 && !f[2].contains(QLatin1Char(' '))) {
            hours = f[2].left(at);
            const double part = f[2].mid(at + 1).toDouble();
            minutes = hoursStyle == 1
                          ? QStringLiteral("%1").arg(
                                static_cast<qlonglong>(std::llround(part * 60.0 / 100.0)), 2, 10,
                                QLatin1Char('0'))
                          : f[2].mid(at + 1);
        } else if (f[2].contains(QLatin1String("Hours"), Qt::CaseInsensitive)) {
            hours = QStringLiteral("Hrs.");
            minutes = QStringLiteral("Mins.");
        }
        const QStringList record = {CsvField(f[0]),  QString(),         CsvField(f[1]),
                                    CsvField(hours), CsvField(minutes), CsvField(f[3]),
                                    CsvField(f[4])};
        out += record.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

IoStatus ExportSheet(const std::vector<SheetLine>& lines, int16_t hoursStyle,
                     const QString& hourSeparator, const QString& path) {
    return ReplaceFileContent(path, SheetCsv(lines, hoursStyle, hourSeparator));
}

}  // namespace pw
