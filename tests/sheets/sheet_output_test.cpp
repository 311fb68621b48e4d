// The sheet on paper and in a file: the totals heading and the rules as each shows them, the
// pages that keep blocks together, the comma-separated file read back by Python's csv module,
// and the printed sheet read back from its PDF by pdftotext.
#include "sheets/sheet_output.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "platform/printer_page.h"
#include "printing/pdf_read.h"
#include "sheets/sheet_engine.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace pw::test {
namespace {

const QDate kSheetFrom(2026, 12, 14);

class SheetOutputTest : public PunchwellTest {
protected:
    // A finished sheet of Ada (a week of 10/8/8/8/8 hours) and of "=Eve, the 2nd" (8 hours on
    // Monday), whose name a spreadsheet would take for a formula.
    std::vector<SheetRow> Sheet(const SheetLook& look, SheetResult* out = nullptr) {
        const EmployeeRecord ada = [] {
            EmployeeRecord e = EmployeeBuilder().Name("Ada", "B", "Lovelace").Build();
            e.Exemptions = "2";
            return e;
        }();
        const EmployeeRecord eve =
            EmployeeBuilder().Name("the 2nd", "", "=Eve,").Number("2002").Build();
        for (const EmployeeRecord* e : {&ada, &eve}) {
            CardBuilder b(*e, kSheetFrom);
            const int days = e == &ada ? 5 : 1;
            for (int d = 0; d < days; ++d) {
                b.Punch(1, PunchSlot(0, d, 0), QStringLiteral("08:00 am"), kSheetFrom.addDays(d));
                b.Punch(
                    1, PunchSlot(0, d, 1),
                    d == 0 && e == &ada ? QStringLiteral("06:00 pm") : QStringLiteral("04:00 pm"),
                    kSheetFrom.addDays(d));
            }
            QDir().mkpath(CardFolderPath(*e).value());
            EXPECT_TRUE(
                WriteCard(CardFolderPath(*e).value() + QLatin1Char('/') + b.FileName(), b.Build()));
        }
        SheetChoices c;
        c.from = kSheetFrom;
        c.thru = kSheetFrom.addDays(6);
        TimeSheetSettings settings;
        settings.hoursStyle = look.hoursStyle;
        const SheetResult r =
            ComputeSheet({{ada, CardFolderName(ada)}, {eve, CardFolderName(eve)}}, c, settings);
        EXPECT_EQ(r.outcome, SheetResult::Outcome::Done);
        if (out != nullptr) {
            *out = r;
        }
        return SheetRows(r, look);
    }

    // The rows Python's csv module reads from `path`.
    static QList<QStringList> ReadCsv(const QString& path) {
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv, json, sys\n"
                                     "with open(sys.argv[1], newline='') as f:\n"
                                     "    print(json.dumps(list(csv.reader(f))))\n"),
                      path});
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        QList<QStringList> rows;
        for (const QJsonValue& row :
             QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
            QStringList fields;
            for (const QJsonValue& f : row.toArray()) {
                fields << f.toString();
            }
            rows << fields;
        }
        return rows;
    }

    static SheetLook LookOf() {
        SheetLook look;
        look.fromText = QStringLiteral("Dec 14, 2026");
        look.thruText = QStringLiteral("Dec 20, 2026");
        return look;
    }
};

// The totals heading prints its title at the left and its column headings right-aligned at
// the four column edges, without its end mark; in the file its hours heading becomes "Hrs."
// and "Mins.".
TEST_F(SheetOutputTest, TotalsHeadingInPrintAndCsv) {
    const std::vector<SheetRow> totals = TotalsBlock(SheetFigures{}, LookOf());
    const SheetRow& heading = totals[1];
    ASSERT_EQ(heading.kind, SheetRowKind::Heading);
    EXPECT_EQ(QString::fromUtf8(SheetCsv({heading})),
              QStringLiteral("TIME SHEET TOTALS,,,Hrs.,Mins.,Wages Earned,Comp. Hrs. Earned\r\n"));
    std::unique_ptr<PageSink> page = MakePrinterPage(QString(), Data(QStringLiteral("head.pdf")));
    SheetRow alone = heading;
    alone.blockEnd = true;
    ASSERT_TRUE(PrintSheet({alone}, *page, QStringLiteral("Heading")));
    QStringList texts;
    for (const DrawnItem& item : page->Drawn()) {
        if (item.kind != DrawnItem::Kind::Text || item.text.isEmpty()) {
            continue;
        }
        texts << item.text;
        if (item.text == kSheetTotalsTitle) {
            EXPECT_EQ(item.x, 430);
        } else {
            const int edge = item.x + page->TextWidth(item.text);
            EXPECT_EQ(edge, item.text == QStringLiteral("Hours")          ? 7150
                            : item.text == QStringLiteral("Wages Earned") ? 8900
                                                                          : 11000)
                << item.text.toStdString();
        }
    }
    EXPECT_EQ(texts,
              (QStringList{kSheetTotalsTitle, QStringLiteral("Hours"),
                           QStringLiteral("Wages Earned"), QStringLiteral("Comp. Hrs. Earned")}));
}

// The wide rule is an empty record of the file, the short rules under column headings and the
// blank rows write nothing; the hidden money and a project named with hyphens are no rules.
TEST_F(SheetOutputTest, RulesAndBlankRowsInTheCsv) {
    SheetLook hidden = LookOf();
    hidden.showEarnings = false;
    struct Case {
        const char* name;
        SheetRow row;
        QString csv;
    };
    const std::vector<Case> cases = {
        {"wide rule", RuleRow(), QStringLiteral(",,,,,,\r\n")},
        {"short rules",
         CellRow(SheetRowKind::ColumnRules, {TextCell(QStringLiteral(" ")), UnderlineCell(13),
                                             UnderlineCell(19), UnderlineCell(25)}),
         QString()},
        {"hidden money",
         CellRow(SheetRowKind::Line,
                 {TextCell(QStringLiteral(" ")), TextCell(QStringLiteral("Regular :")),
                  HoursCell(0, hidden), MoneyCell(0, hidden), TextCell(QStringLiteral("N/A"))}),
         QStringLiteral(",,Regular :,0,00,'- - - - - - -,N/A\r\n")},
        {"project of hyphens",
         CellRow(
             SheetRowKind::Line,
             {TextCell(QStringLiteral(" ")), TextCell(QStringLiteral("Project ----------:")),
              HoursCell(60, hidden), TextCell(QStringLiteral(" ")), TextCell(QStringLiteral(" "))}),
         QStringLiteral(",,Project ----------:,1,00,,\r\n")},
        {"blank", BlankRow(2), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QString::fromUtf8(SheetCsv({c.row})), c.csv);
    }
}

TEST_F(SheetOutputTest, PagesKeepBlocksTogetherAndLongBlocksGoOn) {
    const auto blocks = [](const std::vector<int>& lengths) {
        std::vector<SheetRow> rows;
        for (int length : lengths) {
            for (int i = 0; i < length; ++i) {
                rows.push_back(
                    TextRow(SheetRowKind::Line,
                            {QStringLiteral("x"), QStringLiteral(" "), QStringLiteral(" "),
                             QStringLiteral(" "), QStringLiteral(" ")}));
                rows.back().blockEnd = i == length - 1;
            }
        }
        return rows;
    };
    const auto bounds = [](const std::vector<std::vector<int>>& pages) {
        std::vector<std::pair<int, int>> b;
        for (const auto& p : pages) {
            b.emplace_back(p.front(), p.back());
        }
        return b;
    };
    using Bounds = std::vector<std::pair<int, int>>;
    EXPECT_EQ(bounds(SheetPages(blocks({40, 40, 40}))), (Bounds{{0, 39}, {40, 79}, {80, 119}}));
    EXPECT_EQ(bounds(SheetPages(blocks({20, 30, 11}))), (Bounds{{0, 60}}));
    // A block of 70 lines fills a page and goes on on the next, where the next block follows.
    EXPECT_EQ(bounds(SheetPages(blocks({70, 20}))), (Bounds{{0, 60}, {61, 89}}));
    EXPECT_TRUE(SheetPages({}).empty());
}

TEST_F(SheetOutputTest, CsvReadBackHasEqualColumnsAndTheSheetsFigures) {
    SheetResult r;
    const std::vector<SheetRow> sheet = Sheet(LookOf(), &r);
    const QString path = Data(QStringLiteral("sheet.csv"));
    ASSERT_TRUE(ExportSheet(sheet, path));
    const QList<QStringList> rows = ReadCsv(path);
    ASSERT_FALSE(rows.isEmpty());
    for (const QStringList& row : rows) {
        EXPECT_EQ(row.size(), 7) << row.join(QLatin1Char('|')).toStdString();
    }
    // Hand figures: Ada 42 hours, 2 daily overtime, 40 regular at 15.00; Eve 8 regular.
    const auto find = [&rows](const QString& first, const QString& label, int from = 0) {
        for (int i = from; i < rows.size(); ++i) {
            if (rows[i][0] == first && rows[i][2] == label) {
                return i;
            }
        }
        return -1;
    };
    const int totals = find(QStringLiteral("TIME SHEET TOTALS"), QStringLiteral(""));
    ASSERT_GE(totals, 0);
    EXPECT_EQ(rows[totals].mid(3, 2), (QStringList{"Hrs.", "Mins."}));
    const int regular = find(QString(), QStringLiteral("Regular :"), totals);
    ASSERT_GE(regular, 0);
    EXPECT_EQ(rows[regular].mid(3, 3), (QStringList{"48", "00", "720.00"}));
    const int daily = find(QString(), QStringLiteral("Daily OT :"), totals);
    ASSERT_GE(daily, 0);
    EXPECT_EQ(rows[daily].mid(3, 3), (QStringList{"2", "00", "45.00"}));
    EXPECT_DOUBLE_EQ(r.totals.regularPay, 720.00);
    // Ada's heading: the name's comma gone, the range moved next to it, its old place empty.
    const int ada =
        find(QStringLiteral("Lovelace   Ada B"), QStringLiteral("Dec 14  2026  -  Dec 20  2026"));
    ASSERT_GE(ada, 0);
    EXPECT_EQ(rows[ada].mid(3), (QStringList{"", "", "", ""}));
    // Her dependents with empty columns where the sheet underlines the column headings.
    const int dependents = find(QStringLiteral("Dependents : 2"), QString(), ada);
    ASSERT_GE(dependents, 0);
    EXPECT_EQ(rows[dependents].mid(1), (QStringList{"", "", "", "", "", ""}));
    // The name with a comma and a leading "=": one field, neutralised.
    bool eve = false;
    for (const QStringList& row : rows) {
        if (row[0].contains(QStringLiteral("Eve"))) {
            EXPECT_EQ(row[0], QStringLiteral("'=Eve    the 2nd"));
            eve = true;
        }
    }
    EXPECT_TRUE(eve);
}

TEST_F(SheetOutputTest, DecimalHoursRoundToTheNearestMinute) {
    SheetLook look = LookOf();
    look.hoursStyle = 1;
    look.hourSeparator = QStringLiteral(".");
    const SheetCell blank = TextCell(QStringLiteral(" "));
    std::vector<SheetRow> rows{
        CellRow(SheetRowKind::Line,
                {blank, TextCell(QStringLiteral("Regular :")), HoursCell(125, look),
                 TextCell(QStringLiteral("$ 31.20")), TextCell(QStringLiteral("N/A"))}),
        CellRow(SheetRowKind::Line,
                {blank, TextCell(QStringLiteral("Daily OT :")), HoursCell(59, look),
                 TextCell(QStringLiteral("$ 14.70")), HoursCell(0, look)})};
    rows.back().blockEnd = true;
    // The rows show hundredths of an hour; the file has the hours and their minutes.
    EXPECT_EQ(ListLine(rows[0]).text, QStringLiteral("\t \tRegular :\t2.08\t$ 31.20\tN/A"));
    EXPECT_EQ(ListLine(rows[1]).text, QStringLiteral("\t \tDaily OT :\t0.98\t$ 14.70\t0.00"));
    const QString csv = QString::fromUtf8(SheetCsv(rows));
    EXPECT_EQ(csv,
              QStringLiteral(",,Regular :,2,05,$ 31.20,N/A\r\n,,Daily OT :,0,59,$ 14.70,0.00\r\n"));
}

TEST_F(SheetOutputTest, PrintedSheetReadsBackFromItsPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const std::vector<SheetRow> rows = Sheet(LookOf());
    const QString pdf = Data(QStringLiteral("sheet.pdf"));
    {
        std::unique_ptr<PageSink> page = MakePrinterPage(QString(), pdf);
        ASSERT_TRUE(PrintSheet(rows, *page, SheetDocName(kSheetFrom, kSheetFrom.addDays(6))));
        // Every long rule: the first 172 characters of its line, leading blanks counted, which
        // end inside the printable width of the PDF's page (A4 less its margins).
        int rules = 0;
        for (const DrawnItem& item : page->Drawn()) {
            if (IsLongRule(item.text)) {
                ++rules;
                EXPECT_EQ(item.text.size(), 172 - 8);  // the rule's 8 leading blanks counted
                EXPECT_EQ(item.x, 430);
                EXPECT_LE(item.x + page->TextWidth(item.text), page->PageWidth());
            }
        }
        EXPECT_GT(rules, 0);
    }
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    ASSERT_FALSE(pdfinfo.isEmpty());
    EXPECT_EQ(PdfTitle(pdfinfo, pdf), "Time Sheet December 14, 2026 - December 20, 2026");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("TIME SHEET TOTALS")));
    EXPECT_FALSE(printed.contains(QStringLiteral("$%&")));
    EXPECT_TRUE(printed.contains(QStringLiteral("48:00")));
    EXPECT_TRUE(printed.contains(QStringLiteral("720.00")));
    EXPECT_FALSE(printed.contains(QStringLiteral("$ 720.00")));  // the totals carry no sign
    EXPECT_TRUE(printed.contains(QStringLiteral("$ 45.00")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Lovelace , Ada B")));
}

}  // namespace
}  // namespace pw::test
