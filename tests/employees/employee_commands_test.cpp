/*
 * Checks the employee commands by their effect on files, labels and drawn pages: the dated copies
 * of the two employee files, the wording and renaming of leave categories, and the printed
 * employee sheets. The sheet tests feed a record together with its DisplayEmployee result to the
 * row builder and the printer, then read page, position and boldness from the items that Drawn()
 * lists. Renaming works on the global LeaveLabels and on what LoadLabels reads back, so that test
 * sets the labels before it starts.
 */
#include "employees/employee_commands.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "platform/printer_page.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QFile>

namespace pw::test {
namespace {

class EmployeeCommandsTest : public PunchwellTest {};

TEST_F(EmployeeCommandsTest, CopyReplacesTheCopiesOfTheDay) {
    WriteBytes(Data("PwlEmployeeV6.dat"), QByteArray("employees"));
    WriteBytes(Data("IAEmployee.Dat"), QByteArray("past"));
    const QString stem = QStringLiteral("2014-11-12    WEDNESDAY");
    EXPECT_EQ(DailyCopyStamp(QDate(2014, 11, 12)), stem);
    // Two copies are planted: one under the day's own stamp, which must be overwritten, and one
    // under the day before, which must survive. The stamp has four spaces before the weekday and
    // the file suffix two more, so a changed space gives another file name.
    WriteBytes(Data(stem + QStringLiteral("  EDB.dat")), QByteArray("old copy"));
    WriteBytes(Data(QStringLiteral("2014-11-11    TUESDAY  EDB.dat")), QByteArray("earlier"));
    ASSERT_TRUE(CopyEmployeeDatabase(QDate(2014, 11, 12)));
    EXPECT_EQ(ReadBytes(Data(stem + QStringLiteral("  EDB.dat"))), QByteArray("employees"));
    EXPECT_EQ(ReadBytes(Data(stem + QStringLiteral("  IADB.dat"))), QByteArray("past"));
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("2014-11-11    TUESDAY  EDB.dat"))),
              QByteArray("earlier"));

    // Without the employee file nothing is copied and the caller hears why.
    QFile::remove(Data("PwlEmployeeV6.dat"));
    // The past file is still there to be copied, so this copy is removed first: if it came back,
    // the command would have copied one file although the other was missing.
    QFile::remove(Data(stem + QStringLiteral("  IADB.dat")));
    EXPECT_FALSE(CopyEmployeeDatabase(QDate(2014, 11, 12)));
    EXPECT_FALSE(QFile::exists(Data(stem + QStringLiteral("  IADB.dat"))));
}

TEST_F(EmployeeCommandsTest, CategoryNamesFromAnswers) {
    struct Case {
        const char* answer;
        const char* stored;
    };
    // The answers pin down the spaces as well as the words. What follows "Accrue" is kept with its
    // space, so "Accrue Sick" gives " Sick", and "Sick Accrue" has nothing after the word and
    // gives "". "Sick Time" keeps its trailing space, "Time Off" has no leading one, and
    // "overtime" shows that "time" is found in small letters and inside a word.
    const std::vector<Case> cases = {
        {"Accrue Sick", " Sick"}, {"Time Off", "Off"},    {"Sick Leave", "Sick Leave"},
        {"Sick Accrue", ""},      {"Sick Time", "Sick "}, {"overtime", "over"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CategoryNameOfAnswer(QString::fromLatin1(c.answer)),
                  QString::fromLatin1(c.stored))
            << c.answer;
    }
    // The proposed name comes without the leading space that CategoryNameOfAnswer keeps for the
    // same text, and a name without "Accrue" passes through unchanged.
    EXPECT_EQ(ProposedCategoryName(QStringLiteral("Accrue Sick")), QStringLiteral("Sick"));
    EXPECT_EQ(ProposedCategoryName(QStringLiteral("Vacation")), QStringLiteral("Vacation"));
}

TEST_F(EmployeeCommandsTest, RenameWritesLabelsOrKeepsTheOldName) {
    // Category 0 of the command is entry 1 of CategoryName: the two count from different starts.
    LeaveLabels.CategoryName[1] = "Sick";
    QString caption;
    ASSERT_TRUE(RenameCategory(0, QStringLiteral("Accrue Wellness"), &caption));
    EXPECT_EQ(caption, QStringLiteral("Wellness"));
    // The labels in memory are wiped, so the name checked next must come from what the rename
    // wrote and LoadLabels read.
    LeaveLabels = AccrualLabels{};
    ASSERT_TRUE(LoadLabels());
    EXPECT_EQ(LeaveLabels.CategoryName[1].Trimmed(), QStringLiteral("Wellness"));

    // The marker text shows whether the caption was touched. An empty answer counts as a cancel,
    // which returns true like a success, so a caller can't tell a rename from a cancel by the
    // result.
    caption = QStringLiteral("unchanged");
    ASSERT_TRUE(RenameCategory(0, QString(), &caption));  // cancelled
    EXPECT_EQ(caption, QStringLiteral("unchanged"));

    // The next write is made to fail. The rename must then return false and leave both the label
    // in memory and the caption at their old values, so the screen and the file don't drift apart.
    FailNthWriteForTest(1);
    EXPECT_FALSE(RenameCategory(0, QStringLiteral("Health"), &caption));
    FailNthWriteForTest(0);
    EXPECT_EQ(LeaveLabels.CategoryName[1].Trimmed(), QStringLiteral("Wellness"));
    EXPECT_EQ(caption, QStringLiteral("unchanged"));
}

// Builds a sheet source from one record. With `window` set, the option flag "9" and the negative
// times -800 and -1730 give the hours 08:00 am to 05:30 pm. The display is made from the finished
// record, so a field set after that point would be missing from it.
SheetSource Source(const QString& last, bool window) {
    EmployeeRecord e = EmployeeBuilder().Name("Ann", "M", last).Number("123").Build();
    e.Ssn = "123-45-6789";
    e.SelfEdit = "Y";
    e.HolidayCredit = 1;
    e.AutoOutHours = "8";
    if (window) {
        e.OptionFlag = "9";
        e.ClockFrom = -800;
        e.ClockTo = -1730;
    }
    return SheetSource{QStringLiteral("S.S.N."), DisplayEmployee(e), e};
}

TEST_F(EmployeeCommandsTest, SheetRowsHideTheSecretsAndFollowTheWindow) {
    auto rows = EmployeeSheetRows(Source(QStringLiteral("Smith"), true));
    // Of the number 123-45-6789 the sheet shows the last four digits.
    EXPECT_EQ(rows[3].leftValue, QStringLiteral("6789"));
    EXPECT_EQ(rows[5].leftValue, QStringLiteral("****"));
    EXPECT_EQ(rows[2].leftValue, QStringLiteral("Ann M"));
    EXPECT_EQ(rows[7].rightValue, QStringLiteral("Yes"));
    EXPECT_EQ(rows[8].rightValue, QStringLiteral("All Hours"));
    EXPECT_EQ(rows[9].rightValue, QStringLiteral("8  Hours"));
    EXPECT_EQ(rows[10].rightValue, QStringLiteral("08:00 am - 05:30 pm"));
    EXPECT_TRUE(rows[11].skipLeft);
    SheetSource plain = Source(QStringLiteral("Smith"), false);
    // The display was made before these two changes, so they tell which half of the source a row
    // reads: the hours in row 9 follow the display values, and the self edit answer in row 8
    // follows the record.
    plain.display.values.Label1[27].clear();
    plain.record.SelfEdit = "";
    rows = EmployeeSheetRows(plain);
    EXPECT_EQ(rows[9].rightValue, QStringLiteral(".00  Hours"));
    EXPECT_EQ(rows[10].rightValue, QStringLiteral("Access 24 Hours"));
    EXPECT_EQ(rows[8].rightValue, QStringLiteral("No"));
}

TEST_F(EmployeeCommandsTest, FiveEmployeesPrintFourBlocksThenOne) {
    std::vector<SheetSource> sources;
    for (const char* last : {"Able", "Baker", "Cole", "Dunn", "Eads"}) {
        sources.push_back(Source(QString::fromLatin1(last), false));
    }
    // The page is written to a PDF in the test's data folder, while Drawn() keeps the items for
    // the position checks.
    auto page = MakePrinterPage(QString(), Data("sheet.pdf"));
    ASSERT_TRUE(PrintEmployeeSheets(*page, sources));
    EXPECT_GT(QFileInfo(Data("sheet.pdf")).size(), 0);
    std::vector<std::pair<int, int>> lastNames;  // page and top of each "Last Name" value
    const auto& drawn = page->Drawn();
    // A value is drawn right after its label, so item i + 1 belongs to label i. Writing the bound
    // as i + 1 also keeps an empty list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
        if (drawn[i].text == QStringLiteral("Last Name : ")) {
            lastNames.emplace_back(drawn[i + 1].page, drawn[i + 1].y);
            EXPECT_TRUE(drawn[i + 1].bold);
            // The label is right-aligned by its words alone: "Last Name" ends at 2400 and the " :
            // " comes after that edge, so the colons line up.
            EXPECT_EQ(drawn[i].x + page->TextWidth(QStringLiteral("Last Name")), 2400);
        }
        if (drawn[i].text == QStringLiteral("Hourly Pay Rate : ")) {
            EXPECT_EQ(drawn[i + 1].x + page->TextWidth(drawn[i + 1].text), 8650);
        }
    }
    ASSERT_EQ(lastNames.size(), 5u);
    EXPECT_EQ(lastNames[0].first, 1);
    EXPECT_EQ(lastNames[3].first, 1);
    // Indexes 0 to 3 fill the first page, and the fifth employee opens the second.
    EXPECT_EQ(lastNames[4].first, 2);
    EXPECT_LT(lastNames[0].second, lastNames[1].second);
    EXPECT_EQ(lastNames[4].second, lastNames[0].second);  // the second page starts at the top
    EXPECT_EQ(page->PageNumber(), 2);
}

TEST_F(EmployeeCommandsTest, IncludeAccrualsPrintsEachBlocksAccrualSectionTwoToAPage) {
    EmployeeRecord e = EmployeeBuilder().Name("Ann", "M", "Able").Number("7").Build();
    e.SickPaid = -1;       // sick leave paid: its figures in the paid columns
    e.AccrualSum1 = 600;   // sick earned 10:00
    e.AccrualSum2 = 90;    // sick used 1:30
    e.AccrualSum4 = 2400;  // vacation earned 40:00 (unpaid: the un-paid columns)
    e.AccrualSum5 = 480;   // vacation used 8:00
    e.AccrualSum10 = 120;  // comp earned 2:00
    e.AccrualLong11 = 30;  // plus an adjustment of 0:30
    e.AccrualSum11 = 45;   // comp used 0:45
    e.SickEarns = "1";
    e.SickPer = "40";
    e.SickCap = "80";
    e.AccrueFrom = "Jan 01, 2026";
    e.AccrueTo = "Jun 30, 2026";
    const SheetSource source{QStringLiteral("S.S.N."), DisplayEmployee(e), e};

    const AccrualSection a = EmployeeAccrualSection(source);
    EXPECT_EQ(a.period, QStringLiteral("Accrue From : Jan 01, 2026   Accrue To : Jun 30, 2026"));
    EXPECT_EQ(a.rows[0].category, QStringLiteral("Sick"));
    EXPECT_EQ(a.rows[0].figures[0], QStringLiteral("10:00"));
    EXPECT_EQ(a.rows[0].figures[1], QStringLiteral("1:30"));
    // No balance is set in the record, so this one is worked out: 600 - 90 = 510 minutes, or 8:30.
    // Vacation likewise gives 2400 - 480 = 1920, or 32:00, and comp adds its adjustment first: 120
    // + 30 - 45 = 105, or 1:45.
    EXPECT_EQ(a.rows[0].figures[2], QStringLiteral("8:30"));
    EXPECT_EQ(a.rows[1].category, QStringLiteral("Vacation"));
    EXPECT_EQ(a.rows[1].figures[3], QStringLiteral("40:00"));
    EXPECT_EQ(a.rows[1].figures[5], QStringLiteral("32:00"));
    EXPECT_EQ(a.rows[3].category, QStringLiteral("Comp"));
    EXPECT_EQ(a.rows[3].figures[0], QStringLiteral("2:30"));
    EXPECT_EQ(a.rows[3].figures[2], QStringLiteral("1:45"));
    EXPECT_EQ(a.formulas[0].first, QStringLiteral("Sick"));
    // The third amount is blank in the record and stays an empty text, without "hrs." after it.
    EXPECT_EQ(a.formulas[0].second,
              (std::array<QString, 4>{QStringLiteral("1 hrs."), QStringLiteral("40 hrs."),
                                      QString(), QStringLiteral("80 hrs.")}));
    EXPECT_EQ(a.formulas[2].first, QStringLiteral("Personal"));

    // Three employees with their sections: two on the first page, one on the second, the
    // figures bold and right-aligned on their columns below the twelve rows of each block.
    const std::vector<SheetSource> three(3, source);
    auto page = MakePrinterPage(QString(), Data("accruals.pdf"));
    ASSERT_TRUE(PrintEmployeeSheets(*page, three, true));
    std::vector<std::pair<int, int>> sections;  // page and top of each "Accrued Time"
    int viewCardsTop = 0;
    QStringList sickFigures;
    page->SetBold(true);  // the section's heading and figures are measured bold
    for (const DrawnItem& item : page->Drawn()) {
        // Everything stays inside the width of a letter page.
        EXPECT_LE(item.x + page->TextWidth(item.text), 10500) << item.text.toStdString();
        // Taken until the first section heading appears, so this holds the row in the first
        // employee's block.
        if (item.text == QStringLiteral("View Cards On : ") && sections.empty()) {
            viewCardsTop = item.y;
        }
        if (item.text == QStringLiteral("Accrued Time")) {
            sections.emplace_back(item.page, item.y);
            EXPECT_EQ(item.x + page->TextWidth(item.text), 2400);
        }
        // The three employees are identical, so figures are collected between the first heading
        // and the second; otherwise the same texts would be gathered again. Earned time ends at
        // 3700 and the balance at 5700.
        if (sections.size() == 1 && item.bold &&
            (item.text == QStringLiteral("10:00") || item.text == QStringLiteral("8:30"))) {
            sickFigures << item.text;
            EXPECT_EQ(item.x + page->TextWidth(item.text),
                      item.text == QStringLiteral("10:00") ? 3700 : 5700);
        }
    }
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_GT(sections[0].second, viewCardsTop);
    EXPECT_EQ(sections[0].first, 1);
    EXPECT_EQ(sections[1].first, 1);
    // The section makes a block taller, so the third employee already moves to page two, where the
    // plain sheet takes four to a page.
    EXPECT_EQ(sections[2].first, 2);
    EXPECT_EQ(sickFigures, (QStringList{QStringLiteral("10:00"), QStringLiteral("8:30")}));
    EXPECT_EQ(page->PageNumber(), 2);

    // The plain print has no accrual section.
    auto plain = MakePrinterPage(QString(), Data("plain.pdf"));
    // Leaving out the last argument prints without the section, and the same three employees fit
    // on one page.
    ASSERT_TRUE(PrintEmployeeSheets(*plain, three));
    for (const DrawnItem& item : plain->Drawn()) {
        EXPECT_NE(item.text, QStringLiteral("Accrued Time"));
    }
    EXPECT_EQ(plain->PageNumber(), 1);
}

}  // namespace
}  // namespace pw::test
