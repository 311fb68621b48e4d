/*
 * Prints time cards to a PDF and checks what was drawn through the printer page's list of drawn
 * items: texts with position and font, boxes and lines, each with its sheet number. Most tests
 * write card files into the test's folder, run PrintCards on them through one helper, then search
 * the list for texts or count shapes. Others check the messages of runs that fail, the name a
 * run's job gets, and the finished PDF as poppler's tools read it back. Positions are in twips;
 * the first card on a sheet starts at x 200, so offsets are often written as 200 plus a distance.
 */
#include "printing/card_print.h"

#include "core/state_paths.h"
#include "printing/pdf_read.h"
#include "printing/print_fixture.h"
#include "printing/print_run.h"
#include "printing/results_report.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace pw::test {
namespace {

using Kind = DrawnItem::Kind;

// The search helpers read through page_, which is empty until Print has run, so a test must print
// before it calls Texts, Find, Count or RightEdge. They also stop working once page_ is reset.
class CardPrintTest : public PrintTest {
protected:
    // Prints the cards at `paths` into a PDF in the program folder; the printer object stays
    // for its drawing list.
    RunOutcome Print(const QStringList& paths, CardsPerPage perPage,
                     ProjectChoice choice = ProjectChoice::TotalHours,
                     const SheetSettings* settings = nullptr, bool withBack = true) {
        // A new page for each call means a second Print in one test starts with an empty drawing
        // list, and its PDF goes to the same file name as the first.
        page_ = MakePrinterPage(QString(), Data(QStringLiteral("cards.pdf")));
        PrintRunRequest r;
        r.cardPaths = paths;
        r.perPage = perPage;
        r.choice = choice;
        // A null `settings` means the program's settings as they stand at this call; a test that
        // needs others passes its own changed copy.
        r.settings = settings != nullptr ? *settings : CurrentSheetSettings();
        r.withBack = withBack;
        return PrintCards(*page_, r);
    }

    // The texts drawn, without the blanks of the font switches.
    std::vector<DrawnItem> Texts() const {
        std::vector<DrawnItem> out;
        for (const DrawnItem& d : page_->Drawn()) {
            if (d.kind == Kind::Text && !d.text.trimmed().isEmpty()) {
                out.push_back(d);
            }
        }
        return out;
    }
    // The match is exact, trailing blanks included: "08:00 am " and "Married " are found only with
    // the blank they are drawn with. Results keep the drawing order, which several tests rely on
    // when they take the first or the third match.
    std::vector<DrawnItem> Find(const QString& text) const {
        std::vector<DrawnItem> out;
        for (const DrawnItem& d : Texts()) {
            if (d.text == text) {
                out.push_back(d);
            }
        }
        return out;
    }
    int Count(Kind kind) const {
        return static_cast<int>(
            std::count_if(page_->Drawn().begin(), page_->Drawn().end(),
                          [kind](const DrawnItem& d) { return d.kind == kind; }));
    }
    // The right edge of a drawn text, as the printer measured it in the text's font.
    int RightEdge(const DrawnItem& d) const {
        // Measuring changes the page's current font although the method is const, since page_ is a
        // pointer. That does not matter to items already drawn, but a caller that measures other
        // text must set the font again afterwards.
        page_->SetFont(d.family, d.points, d.bold);
        page_->SetItalic(d.italic);
        return d.x + page_->TextWidth(d.text);
    }

    std::unique_ptr<PageSink> page_;
};

// The front comes to 144 boxes and the back to 5, so one card page with its back draws 149. A
// change to the card's layout that adds or drops a box must be matched here, or the counts in
// several tests fail.
constexpr int kFrontBoxes = 2 + 7 + 2 + 28 * 4 + 7 * 2 + 7;
constexpr int kBackBoxes = 4 + 1;

TEST_F(CardPrintTest, FrontAndBackOfAOnePageCard) {
    const RunOutcome out = Print({PutOnePage()}, CardsPerPage::Two);
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_EQ(page_->PageNumber(), 1);
    EXPECT_EQ(Count(Kind::Box), kFrontBoxes + kBackBoxes);
    EXPECT_EQ(Count(Kind::Line), 3);  // the signature line and the two rules of the back

    // Name line, period, weekdays centred in their bands.
    const auto name = Find(QStringLiteral("Lovelace , Ada B"));
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(std::pair(name[0].x, name[0].y), std::pair(300, 200));
    const auto number = Find(QStringLiteral("1001"));
    // The number may be drawn in more than one place, so the test asks for at least one and checks
    // the first one drawn.
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(RightEdge(number[0]), 200 + 5340);
    const QStringList days{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 7; ++i) {
        const auto d = Find(days[i]);
        ASSERT_EQ(d.size(), 1u) << days[i].toStdString();
        // The day bands are 920 twips high: Monday's name stands at y 1370, Sunday's at 1370 + 920
        // * 6 = 6890.
        EXPECT_EQ(d[0].y, 1370 + 920 * i);
        // The middle of the text is its left edge plus half its measured width. The halving is in
        // whole numbers, hence the tolerance of one twip.
        EXPECT_NEAR(d[0].x + (RightEdge(d[0]) - d[0].x) / 2, 690, 1);
        EXPECT_TRUE(d[0].bold);
        EXPECT_EQ(d[0].points, 14);
    }
    // Time slots right-aligned in their column, "IN" and "OUT" alternating.
    const auto in = Find(QStringLiteral("08:00 am "));
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].y, 1200);
    EXPECT_EQ(RightEdge(in[0]), 200 + 2340);
    // Seven days with two pairs of slots each give 14 of each label, 28 slots in total.
    EXPECT_EQ(Find(QStringLiteral("IN")).size(), 14u);
    EXPECT_EQ(Find(QStringLiteral("OUT")).size(), 14u);
    // The back names the project and ticks the filing status.
    const auto project = Find(QStringLiteral("Project : General"));
    ASSERT_EQ(project.size(), 1u);
    EXPECT_EQ(project[0].x, 200 + 240);
    EXPECT_TRUE(project[0].bold);
    const auto tick = Find(QStringLiteral("X"));
    ASSERT_EQ(tick.size(), 1u);
    const auto married = Find(QStringLiteral("Married "));
    ASSERT_EQ(married.size(), 1u);
    // The mark's place is taken from the measured end of the word before it, not from a fixed
    // column, so the check holds whatever width the font gives that word.
    EXPECT_EQ(tick[0].x, RightEdge(married[0]) + 95);
    EXPECT_EQ(Find(QStringLiteral("Company : ")).size(), 1u);
    EXPECT_EQ(Find(QStringLiteral("Partial Hours Shown In Minutes")).size(), 1u);
    EXPECT_EQ(Find(QStringLiteral("Shift Adjustment =  + 15 Mins.")).size(), 1u);
    // The identification number masked.
    bool masked = false;
    // The masked number is the end of a longer drawn text, so the exact match of Find would miss
    // it.
    for (const DrawnItem& d : Texts()) {
        masked = masked || d.text.endsWith(QStringLiteral("Soc. Sec # :  ***-**-6789"));
    }
    EXPECT_TRUE(masked);
    // The back's rows stand under its headings; the hours text of the paid sick leave.
    const auto sick = Find(QStringLiteral("Sick Leave"));
    ASSERT_EQ(sick.size(), 1u);
    EXPECT_EQ(RightEdge(sick[0]), 200 + 2100);
    EXPECT_EQ(Find(QStringLiteral("    =")).size(), 9u);
}

// A large tip, 1550.00 or 99999.99 (declared by the employee), stands right of the word "Tips"
// with a blank between, and inside the card's right edge, as a small one does.
TEST_F(CardPrintTest, ALargeTipStandsBesideTheWordTips) {
    CardBuilder b(employee_, kCardMonday);
    b.Punch(1, 0, QStringLiteral("08:00 am "), kCardMonday)
        .Punch(1, 1, QStringLiteral("05:00 pm "), kCardMonday);
    CardSet set = b.Build();
    // The leading stars belong to the stored value. The search below compares endings, so it finds
    // the amount whether or not the stars are printed with it.
    set[1].Tips[1] = "**1550.00";  // the first day
    set[1].Tips[3] = "**99999.99";
    set[1].Tips[4] = "*12.50";
    const QString path = Write(b.FileName(), set);
    ASSERT_TRUE(Print({path}, CardsPerPage::One).ok);
    // For looking at the result by eye: the variable names the file to copy the PDF to.
    // QFile::copy does not overwrite, so a copy from an earlier run has to be removed first.
    if (const QByteArray keep = qgetenv("PW_KEEP_PRINTED_PDF"); !keep.isEmpty()) {
        QFile::copy(Data(QStringLiteral("cards.pdf")), QString::fromLocal8Bit(keep));
    }
    const std::vector<DrawnItem> words = Find(QStringLiteral("Tips"));
    ASSERT_FALSE(words.empty());
    for (const char* tip : {"1550.00", "99999.99", "12.50"}) {
        SCOPED_TRACE(tip);
        std::vector<DrawnItem> amount;
        for (const DrawnItem& d : Texts()) {
            // Texts with a blank inside are passed over, so a longer line that happens to end in
            // the amount is not counted. Even the sum of the three tips, 101562.49, ends in none
            // of them.
            if (d.text.endsWith(QString::fromLatin1(tip)) && !d.text.contains(QLatin1Char(' '))) {
                amount.push_back(d);
            }
        }
        ASSERT_EQ(amount.size(), 1u);
        // Each amount is paired with the word on its own row: less than 60 twips apart in height
        // and to its left. The day bands are 920 twips apart, so a neighbouring day's word cannot
        // match.
        const auto word = std::find_if(words.begin(), words.end(), [&](const DrawnItem& w) {
            return std::abs(w.y - amount[0].y) < 60 && w.x < amount[0].x;
        });
        ASSERT_NE(word, words.end());
        page_->SetFont(word->family, word->points, word->bold);
        // The blank is measured in the word's font, set just above, because the gap must look like
        // a blank typed after that word, whatever font the amount has.
        const int blank = page_->TextWidth(QStringLiteral(" "));
        EXPECT_GE(amount[0].x - RightEdge(*word), blank);
        EXPECT_LE(RightEdge(amount[0]), 200 + 5400);
    }
}

TEST_F(CardPrintTest, OmittedPayAndDecimalHoursOnTheBack) {
    // These two are shared program state, not fields of the request. They are set before the
    // settings are taken, and the back then says "Fractions" where the first test, which leaves
    // them alone, gets "Minutes".
    HoursStyle = 1;
    HrSep = ".";
    SheetSettings s = CurrentSheetSettings();
    s.omitPay = true;
    ASSERT_TRUE(Print({PutOnePage()}, CardsPerPage::One, ProjectChoice::TotalHours, &s).ok);
    // The first test finds nine of these marks on the same card with pay shown; leaving pay out
    // must remove them all.
    EXPECT_TRUE(Find(QStringLiteral("    =")).empty());
    EXPECT_TRUE(Find(QStringLiteral("15.00")).empty());
    EXPECT_EQ(Find(QStringLiteral("Earnings")).size(), 2u);  // heading and total line stay
    EXPECT_EQ(Find(QStringLiteral("Partial Hours Shown In Fractions")).size(), 1u);
    EXPECT_EQ(Find(QStringLiteral("4.00")).size(), 2u);  // sick leave: its day and its row
    EXPECT_EQ(Find(QStringLiteral("Regular Rate")).size(), 1u);
}

TEST_F(CardPrintTest, TwoCardsASheetStandSideBySide) {
    const QString a = PutOnePage();
    const QString b = PutOnePage(kCardMonday.addDays(7));
    const QString c = PutOnePage(kCardMonday.addDays(14));
    ASSERT_TRUE(Print({a, b, c}, CardsPerPage::Two).ok);
    // Each of these cards prints as one page, so three cards at two a sheet need two sheets, the
    // second half empty.
    EXPECT_EQ(page_->PageNumber(), 2);
    EXPECT_EQ(Count(Kind::Box), 3 * (kFrontBoxes + kBackBoxes));
    // Every drawing of the second card is the first card's moved 5660 twips to the right.
    std::vector<std::pair<int, int>> first;
    std::vector<std::pair<int, int>> second;
    for (const DrawnItem& d : page_->Drawn()) {
        // Only the boxes of the first sheet are compared. The two cards are a week apart, so their
        // dates differ, and so may the width of their texts.
        if (d.kind != Kind::Box || d.page != 1) {
            continue;
        }
        (d.x < 5860 ? first : second).emplace_back(d.x, d.y);
    }
    // Equal counts are required before the loop, which indexes both lists together. Box i of one
    // card is compared with box i of the other, so both cards must also be drawn in the same
    // order.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i], std::pair(first[i].first + 5660, first[i].second)) << i;
    }
    // The third card starts the second sheet at the first slot.
    const auto names = Find(QStringLiteral("Lovelace , Ada B"));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(std::tuple(names[2].page, names[2].x), std::tuple(2, 300));
}

TEST_F(CardPrintTest, PagesOfTheRunForEachChoiceAndPlacement) {
    // A card of three projects prints four pages when all projects are chosen, one for each
    // project and one for the total. With total hours it prints the total page alone.
    const QString three = PutThreeProjects();
    struct Case {
        const char* name;
        ProjectChoice choice;
        CardsPerPage perPage;
        // The sheet on which each card's name is drawn, in drawing order. With two a sheet, the
        // four pages fall on sheets 1, 1, 2, 2.
        std::vector<int> pagesOfNames;
        QStringList projects;
    };
    for (const Case& c : {
             Case{"all projects, two a sheet",
                  ProjectChoice::AllProjects,
                  CardsPerPage::Two,
                  {1, 1, 2, 2},
                  {"Project : General", "Project : Shop", "Project : Yard",
                   "Project : Total All Projects"}},
             Case{"all projects, one a sheet",
                  ProjectChoice::AllProjects,
                  CardsPerPage::One,
                  {1, 2, 3, 4},
                  {"Project : General", "Project : Shop", "Project : Yard",
                   "Project : Total All Projects"}},
             Case{"total hours",
                  ProjectChoice::TotalHours,
                  CardsPerPage::One,
                  {1},
                  {"Project : Total All Projects"}},
         }) {
        ASSERT_TRUE(Print({three}, c.perPage, c.choice).ok) << c.name;
        std::vector<int> pages;
        for (const DrawnItem& d : Find(QStringLiteral("Lovelace , Ada B"))) {
            pages.push_back(d.page);
        }
        EXPECT_EQ(pages, c.pagesOfNames) << c.name;
        // The lists are compared in order, so the projects must come out in the card's order with
        // the total last, not merely all be present.
        QStringList projects;
        for (const DrawnItem& d : Texts()) {
            if (d.text.startsWith(QStringLiteral("Project : "))) {
                projects << d.text;
            }
        }
        EXPECT_EQ(projects, c.projects) << c.name;
    }
}

TEST_F(CardPrintTest, TheBackIsLeftOutWhenNotWanted) {
    SheetSettings s = CurrentSheetSettings();
    ASSERT_TRUE(Print({PutOnePage()}, CardsPerPage::One, ProjectChoice::TotalHours, &s, false).ok);
    // Without the back, 144 boxes remain instead of 149. The comment heading belongs to the back
    // and must go, while the signature line on the front stays.
    EXPECT_EQ(Count(Kind::Box), kFrontBoxes);
    EXPECT_TRUE(Find(QStringLiteral("Employee Comment.....")).empty());
    EXPECT_EQ(Find(QStringLiteral("Employee Signature")).size(), 1u);
}

TEST_F(CardPrintTest, AnUnreadableCardIsReportedAndNothingIsPrinted) {
    // The readable card comes first on purpose: an empty drawing list then shows that the run
    // found the bad card before it drew anything of the good one.
    const QString good = PutOnePage();
    const QString missing = folder_ + QStringLiteral("/missing.Crd");
    const RunOutcome out = Print({good, missing}, CardsPerPage::One);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.contains(QStringLiteral("missing.Crd"))) << out.message.toStdString();
    EXPECT_TRUE(page_->Drawn().empty());
}

// A printer that is not installed (gone since it was chosen, or never there) takes no job,
// whether or not the computer has a default printer that could have taken it in its place; the
// user is told which printer it was. The run of the card results ends the same way.
TEST_F(CardPrintTest, APrinterThatCannotTakeTheJobIsReported) {
    const QString card = PutOnePage();
    PrintRunRequest r;
    r.cardPaths = {card};
    r.settings = CurrentSheetSettings();
    const QString missingPdf = Data(QStringLiteral("no/such/folder/cards.pdf"));
    struct Case {
        const char* name;
        QString printer;
        QString pdf;
        // The reason that must appear in the message. The start of the message depends on which
        // run failed, cards or results, and is checked separately.
        QString told;
    };
    for (const Case& c : {
             Case{"a printer not installed",
                  QStringLiteral("Punchwell No Such Printer"),
                  {},
                  QStringLiteral("the printer \"Punchwell No Such Printer\" is not installed")},
             Case{"no printer named", {}, {}, QStringLiteral("no printer is chosen")},
             Case{"a PDF file in a folder that does not exist",
                  {},
                  missingPdf,
                  QStringLiteral("the PDF file %1 cannot be written")
                      .arg(QDir::toNativeSeparators(missingPdf))},
         }) {
        for (const bool results : {false, true}) {
            // Each attempt gets a page of its own, so the results run is not affected by the
            // failed card run before it.
            page_ = MakePrinterPage(c.printer, c.pdf);
            const RunOutcome out = results ? PrintResults(*page_, r) : PrintCards(*page_, r);
            EXPECT_FALSE(out.ok) << c.name;
            EXPECT_TRUE(out.message.startsWith(results ? QStringLiteral("The card results could "
                                                                        "not be printed: ")
                                                       : QStringLiteral("The cards could not be "
                                                                        "printed: ")))
                << c.name << ": " << out.message.toStdString();
            EXPECT_TRUE(out.message.contains(c.told))
                << c.name << ": " << out.message.toStdString();
        }
    }
}

// A run's job is named by what it prints: one employee's card of one period by both, a run
// of several by what its cards share.
TEST_F(CardPrintTest, EachRunIsNamedByWhatItPrints) {
    // Fields other than the name and the two dates keep their defaults, so a job name can come
    // from nothing but these three.
    const auto sheet = [](const char* name, const char* first, const char* last) {
        CardSheet s;
        s.back.header.name = QString::fromLatin1(name);
        s.face.firstDate = QString::fromLatin1(first);
        s.face.lastDate = QString::fromLatin1(last);
        return s;
    };
    const CardSheet ada = sheet("Lovelace , Ada B", "Dec 14, 2026", "Dec 20, 2026");
    const CardSheet adaLater = sheet("Lovelace , Ada B", "Dec 21, 2026", "Dec 27, 2026");
    const CardSheet bob = sheet("Builder , Bob", "Dec 14, 2026", "Dec 20, 2026");
    struct Case {
        const char* what;
        std::vector<CardSheet> sheets;
        const char* name;
    };
    // Several pages of one card still count as one card and take the singular title. In the last
    // case both name and period differ, which leaves the plural title with nothing after it.
    const Case cases[] = {
        {"one card of several pages",
         {ada, ada, ada},
         "Time Card Lovelace , Ada B  Dec 14, 2026 - Dec 20, 2026"},
        {"two employees of one period", {ada, bob}, "Time Cards Dec 14, 2026 - Dec 20, 2026"},
        {"one employee's two periods", {ada, adaLater}, "Time Cards Lovelace , Ada B"},
        {"neither shared", {adaLater, bob}, "Time Cards"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunDocName(c.sheets, QStringLiteral("Time Card"), QStringLiteral("Time Cards"))
                      .toStdString(),
                  c.name)
            << c.what;
    }
}

TEST_F(CardPrintTest, ThePdfCarriesTheCardsText) {
    ASSERT_TRUE(Print({PutThreeProjects()}, CardsPerPage::Two, ProjectChoice::AllProjects).ok);
    // The names are copied out here because the drawing list goes away with the page below, and
    // the position check at the end still needs the first of them.
    const std::vector<DrawnItem> names = Find(QStringLiteral("Lovelace , Ada B"));
    ASSERT_FALSE(names.empty());
    // The printer object is let go before other programs open the file it wrote.
    page_.reset();
    if (const QByteArray keep = qgetenv("PW_KEEP_PRINTED_PDF"); !keep.isEmpty()) {
        QFile::copy(Data(QStringLiteral("cards.pdf")), QString::fromLocal8Bit(keep));
    }
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    QProcess p;
    // The final "-" sends the text to standard output, where it is read back below.
    p.start(pdftotext,
            {QStringLiteral("-layout"), Data(QStringLiteral("cards.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* s : {"Lovelace , Ada B", "Employee Signature", "Project : Shop",
                          "Project : Total All Projects", "Regular Rate", "Edited by"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(s))) << s;
    }
    // pdftotext ends each page with a form feed, so counting them counts sheets: four card pages
    // at two a sheet make two.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);  // two sheets

    // The job is named by the card, and the pages are drawn from the top left corner of the
    // printable area: the name lies a PDF file's margin (10 points) right of its twips.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // pdfinfo comes in the same package as pdftotext, so once that one was found, a missing
    // pdfinfo is a failure and not a reason to skip.
    ASSERT_FALSE(pdfinfo.isEmpty());
    EXPECT_EQ(PdfTitle(pdfinfo, Data(QStringLiteral("cards.pdf"))),
              "Time Card Lovelace , Ada B  Dec 14, 2026 - Dec 20, 2026");
    const std::vector<PdfWord> words = PdfWords(pdftotext, Data(QStringLiteral("cards.pdf")));
    // The PDF is read back word by word, so the search is for the surname alone. The first hit
    // belongs to the first name drawn.
    const auto first = std::find_if(words.begin(), words.end(), [](const PdfWord& w) {
        return w.text == QStringLiteral("Lovelace");
    });
    ASSERT_NE(first, words.end());
    // A point is 20 twips: the first name's x of 300 is 15 points, so with the margin its word
    // should start about 25 points from the paper's left edge, give or take one.
    EXPECT_NEAR(first->xMin - names.front().x / 20.0, 10, 1);
}

}  // namespace
}  // namespace pw::test
