/*
 * Prints the results report onto a PDF page in the test's folder and reads the page's drawing list
 * back, to check page breaks, the leaving out of blank cards and where headings and figures stand.
 * PutCards writes the cards, Run prints them and keeps the page in page_, and PagesOfBlocks reads
 * that page, so it speaks of the latest Run only.
 */
#include "printing/results_report.h"

#include "printing/print_fixture.h"

#include <map>

namespace pw::test {
namespace {

class ResultsReportTest : public PrintTest {
protected:
    // `worked` cards with hours and `blank` ones without, alternating from the first.
    QStringList PutCards(int worked, int blank) {
        QStringList paths;
        int week = 0;
        // The total is taken first because both counts go down in the loop. Each card starts a
        // week after the one before, so each has a file of its own.
        const int total = worked + blank;
        for (int k = 0; k < total; ++k) {
            const QDate first = kCardMonday.addDays(7 * week++);
            // With 3 worked and 4 blank, k = 1, 3 and 5 are blank, 0, 2 and 4 are worked, and at k
            // = 6 no worked card is left, so the last is blank too.
            const bool blankOne = (k % 2 == 1 && blank > 0) || worked == 0;
            if (!blankOne) {
                paths << PutOnePage(first);
                --worked;
            } else {
                CardBuilder b(employee_, first);
                paths << Write(b.FileName(), b.Build());
                --blank;
            }
        }
        return paths;
    }

    RunOutcome Run(const QStringList& paths, bool omitBlank) {
        page_ = MakePrinterPage(QString(), Data(QStringLiteral("results.pdf")));
        PrintRunRequest r;
        r.cardPaths = paths;
        r.omitBlank = omitBlank;
        r.settings = CurrentSheetSettings();
        return PrintResults(*page_, r);
    }

    std::vector<int> PagesOfBlocks() const {
        std::vector<int> pages;
        for (const DrawnItem& d : page_->Drawn()) {
            // A block is known by the name that opens it, so one page number is added for each
            // card printed.
            if (d.kind == DrawnItem::Kind::Text && d.text.startsWith(QStringLiteral("Lovelace"))) {
                pages.push_back(d.page);
            }
        }
        return pages;
    }

    std::unique_ptr<PageSink> page_;
};

TEST_F(ResultsReportTest, SixBlocksAPageAndNoEmptyLastPage) {
    struct Case {
        int cards;
        std::vector<int> pages;
    };
    for (const Case& c :
         {Case{1, {1}}, Case{6, {1, 1, 1, 1, 1, 1}}, Case{7, {1, 1, 1, 1, 1, 1, 2}}}) {
        StartProgramFolder(QStringLiteral("cards%1").arg(c.cards));
        // folder_ still points into the old program folder, so it is worked out again before cards
        // are written.
        ASSERT_TRUE(QDir().mkpath(folder_ = CardFolderPath(employee_).value()));
        const RunOutcome out = Run(PutCards(c.cards, 0), false);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_EQ(PagesOfBlocks(), c.pages) << c.cards;
        // Six blocks must leave the page number at 1: a page opened ahead of a seventh block would
        // show here.
        EXPECT_EQ(page_->PageNumber(), c.pages.back()) << c.cards;
    }
}

TEST_F(ResultsReportTest, BlankCardsAreLeftOutWhenAsked) {
    const QStringList paths = PutCards(3, 4);  // worked, blank, worked, blank, worked, blank...
    ASSERT_TRUE(Run(paths, true).ok);
    EXPECT_EQ(PagesOfBlocks().size(), 3u);
    ASSERT_TRUE(Run(paths, false).ok);
    EXPECT_EQ(PagesOfBlocks().size(), 7u);
    // Every card blank: nothing to print, and no job.
    const RunOutcome none = Run({paths[1], paths[3]}, true);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.sheets, 0);
    EXPECT_TRUE(page_->Drawn().empty());
}

TEST_F(ResultsReportTest, ABlockPlacesItsFiguresUnderTheirHeadings) {
    ASSERT_TRUE(Run(PutCards(1, 0), false).ok);
    std::map<QString, DrawnItem> byText;
    for (const DrawnItem& d : page_->Drawn()) {
        if (d.kind == DrawnItem::Kind::Text) {
            byText.emplace(d.text, d);
        }
    }
    const auto right = [this, &byText](const char* text) {
        const DrawnItem& d = byText.at(QString::fromLatin1(text));
        // Width depends on the font, so the item's own font is set before measuring; x plus width
        // is the right edge.
        page_->SetFont(d.family, d.points, d.bold);
        page_->SetItalic(d.italic);
        return d.x + page_->TextWidth(d.text);
    };
    EXPECT_EQ(byText.at(QStringLiteral("Lovelace , Ada B  1001")).x, 100);
    EXPECT_TRUE(byText.at(QStringLiteral("Lovelace , Ada B  1001")).bold);
    for (const ResultColumn& c : kResultColumns) {
        EXPECT_EQ(right(c.heading), c.right) << c.heading;
    }
    EXPECT_EQ(right("Married / Exempt  2     Soc. Sec #  ***-**-6789"), 10890);
    EXPECT_EQ(right("UnPaid Hrs"), 4390);
    EXPECT_TRUE(byText.at(QStringLiteral("UnPaid Hrs")).italic);
    EXPECT_EQ(right("Declared Tips"), 9790);
    EXPECT_EQ(byText.at(QStringLiteral("12/14/26 - 12/20/26")).x, 100);
    int lines = 0;
    for (const DrawnItem& d : page_->Drawn()) {
        if (d.kind == DrawnItem::Kind::Line) {
            ++lines;
            EXPECT_EQ(std::tuple(d.x, d.x2), std::tuple(1900, 10900));
        }
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace pw::test
