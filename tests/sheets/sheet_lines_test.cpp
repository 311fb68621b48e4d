// The sheet's lines: the texts of hours, money and the identification number, an employee's
// block and the totals block, built from figures set here.
#include "sheets/sheet_lines.h"

#include "support/builders.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

// Pins the exact text, tabs and spaces included, that the sheet's row builders produce, and the
// marks that set headings and block ends apart. The fixture's helpers return a fresh look and a
// filled employee by value, so a test can change its copy without touching another's. The tests
// move from single values to one employee's block, then to a sheet where SheetRows joins blocks
// and totals and fills a jump list. ListLines turns rows into the marks and texts compared here.
class SheetLinesTest : public PunchwellTest {
protected:
    // Sets only the two dates. Everything else stays at SheetLook's defaults, which the
    // expectations rely on: earnings shown, number masked, projects not itemized, empty employees
    // kept.
    static SheetLook LookOf() {
        SheetLook look;
        look.fromText = QStringLiteral("Dec 14, 2026");
        look.thruText = QStringLiteral("Dec 20, 2026");
        return look;
    }

    // Times are in minutes and must stay consistent: 2400 regular plus 120 daily overtime make the
    // 2520 worked, and the two projects, 300 and 2220, add up to the same 2520.
    static EmployeeSheet Ada() {
        EmployeeSheet s;
        s.employee.record = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        s.employee.record.FilingStatus = "S";
        s.employee.record.Exemptions = "2";
        s.figures.worked = 42 * 60;
        s.figures.regular = 40 * 60;
        s.figures.dailyOt = 120;
        s.figures.regularPay = 600;
        s.figures.dailyOtPay = 45;
        s.figures.miles = 35;
        s.figures.mileageAmount = 17.5;
        s.figures.tips = 15.5;
        s.projects = {{QStringLiteral("Drywall"), 300}, {QStringLiteral("Roofing"), 2220}};
        return s;
    }
};

TEST_F(SheetLinesTest, HoursMoneyAndIdentificationTexts) {
    SheetLook minutes = LookOf();
    SheetLook decimal = LookOf();
    decimal.hoursStyle = 1;
    decimal.hourSeparator = QStringLiteral(".");
    struct Case {
        double minutes;
        QString plain, hundredths;
    };
    // In the second style the minutes become hundredths of an hour: 125 minutes are 2 hours and
    // 5/60, or 0.083, giving 2.08, and 59 minutes give 0.98, not 1.00.
    for (const Case& c :
         {Case{0, "0:00", "0.00"}, Case{125, "2:05", "2.08"}, Case{45, "0:45", "0.75"},
          Case{59, "0:59", "0.98"}, Case{2400, "40:00", "40.00"}}) {
        EXPECT_EQ(HoursText(c.minutes, minutes), c.plain);
        EXPECT_EQ(HoursText(c.minutes, decimal), c.hundredths);
    }
    SheetLook hidden = LookOf();
    hidden.showEarnings = false;
    EXPECT_EQ(MoneyText(600, LookOf()), QStringLiteral("$ 600.00"));
    // 0.125 is exact in binary, so this is a true tie; it must round up to 0.13, where rounding
    // half to even would give 0.12.
    EXPECT_EQ(MoneyText(0.125, LookOf()), QStringLiteral("$ 0.13"));
    EXPECT_EQ(MoneyText(600, hidden), kHiddenMoney);

    SheetLook full = LookOf();
    full.fullId = true;
    SheetLook omitted = LookOf();
    omitted.omitId = true;
    // The mask keeps the length: seven of the eleven characters, dashes included, become stars and
    // the last four stay.
    EXPECT_EQ(ShownId(QStringLiteral("123-45-6789"), LookOf()), QStringLiteral("*******6789"));
    EXPECT_EQ(ShownId(QStringLiteral("123-45-6789"), full), QStringLiteral("123-45-6789"));
    EXPECT_EQ(ShownId(QStringLiteral("123-45-6789"), omitted), kHiddenMoney);
    // Tabs separate a line's columns, so one inside a field would shift the rest. Each tab, CR and
    // LF becomes one space, hence two spaces for the CR LF pair, and the ends are trimmed.
    EXPECT_EQ(FieldText(QStringLiteral(" Ada\tB\r\nLovelace ")), QStringLiteral("Ada B  Lovelace"));
}

TEST_F(SheetLinesTest, EmployeeBlockLinesAndMarks) {
    const std::vector<SheetLine> b = ListLines(EmployeeBlock(Ada(), LookOf()));
    // Stops the test before the indexing below could run past the end.
    ASSERT_GE(b.size(), 9u);
    EXPECT_EQ(b[0].mark, kHeadingMark);
    EXPECT_TRUE(b[0].text.startsWith(QStringLiteral("\tLovelace")));
    EXPECT_TRUE(b[0].text.endsWith(QStringLiteral("\t Dec 14, 2026  -  Dec 20, 2026\t $%&")));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(b[static_cast<std::size_t>(i)].mark, 0);  // neither heading nor block end
    }
    EXPECT_EQ(b[1].text, QStringLiteral("\tEmp. ID : 1001\t \t \t \t "));
    EXPECT_EQ(b[2].text,
              QStringLiteral("\tSSN : *******6789\t \tHours\tWages Earned\tComp. Hrs. Earned"));
    EXPECT_EQ(b[4].text, QStringLiteral("\tStatus : Single\tRegular :\t40:00\t$ 600.00\tN/A"));
    EXPECT_EQ(b[5].text,
              QStringLiteral("\tMileage : 35  =  $ 17.50\tDaily OT :\t2:00\t$ 45.00\t0:00"));
    // Weekly overtime was never set, yet its row is still written with zeros.
    EXPECT_EQ(b[6].text,
              QStringLiteral("\tDeclared Tips : 15.50\tWeekly OT :\t0:00\t$ 0.00\t0:00"));
    // Projects not itemized: the rule after the details and the rule after the projects; with no
    // other hours the second one ends the block.
    ASSERT_EQ(b.size(), 9u);
    EXPECT_EQ(b[7].text, SheetRule());
    EXPECT_EQ(b[8].text, SheetRule());
    EXPECT_EQ(b[8].mark, kBlockEndMark);

    SheetLook itemized = LookOf();
    itemized.itemizeProjects = true;
    itemized.showEarnings = false;
    EmployeeSheet withOther = Ada();
    withOther.figures.other.vacation = 480;  // unpaid only
    withOther.figures.other.holiday = 480;
    withOther.figures.otherPay.holiday = 120;
    const std::vector<SheetLine> c = ListLines(EmployeeBlock(withOther, itemized));
    QStringList texts;
    for (const SheetLine& l : c) {
        texts << l.text;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("\t \tRoofing:\t37:00\t \t ")));
    // Holiday and vacation both hold 480 minutes but land in different columns: holiday under
    // Hours with N/A for comp. hours, vacation under comp. hours with 0:00 under Hours.
    EXPECT_TRUE(texts.contains(QStringLiteral("\t \tHoliday :\t8:00\t- - - - - - -\tN/A")));
    EXPECT_TRUE(texts.contains(QStringLiteral("\t \tVacation :\t0:00\t- - - - - - -\t8:00")));
    // The filter matches substrings, so it rules out a "Paid Sick :" row as well.
    EXPECT_EQ(texts.filter(QStringLiteral("Sick :")).size(), 0);
    EXPECT_EQ(c.back().text, SheetRule());
    EXPECT_EQ(c.back().mark, kBlockEndMark);
}

TEST_F(SheetLinesTest, EmptyEmployeesAndTheTotalsBlock) {
    EmployeeSheet empty;
    empty.employee.record = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Build();
    SheetLook hideEmpty = LookOf();
    hideEmpty.showEmpty = false;
    EXPECT_TRUE(EmployeeBlock(empty, hideEmpty).empty());
    EXPECT_FALSE(EmployeeBlock(empty, LookOf()).empty());

    SheetResult result;
    result.employees = {Ada(), empty};
    result.totals = Ada().figures;
    // No employee has these 90 minutes, so the 1:30 expected below can come only from
    // result.totals, not from adding up the employees again.
    result.totals.other.paidSick = 90;
    result.totals.otherPay.sick = 22.5;
    QStringList jump;
    const std::vector<SheetLine> lines = ListLines(SheetRows(result, hideEmpty, &jump));
    // The totals title comes first although its block follows the employees, and the employee left
    // out gets no entry.
    EXPECT_EQ(jump, (QStringList{kSheetTotalsTitle, QStringLiteral("Lovelace , Ada B")}));
    QStringList texts;
    int headings = 0;
    int ends = 0;
    for (const SheetLine& l : lines) {
        texts << l.text;
        headings += l.mark == kHeadingMark ? 1 : 0;
        ends += l.mark == kBlockEndMark ? 1 : 0;
    }
    EXPECT_EQ(headings, 2);  // Ada's and the totals' heading
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(texts.contains(
        QStringLiteral("\tTIME SHEET TOTALS\t \tHours\tWages Earned\tComp. Hrs. Earned\t$%&")));
    // The totals' money is the plain amount, without the currency sign of the employee's lines.
    EXPECT_TRUE(texts.contains(QStringLiteral("\t \tRegular :\t40:00\t600.00\tN/A")));
    EXPECT_TRUE(texts.contains(QStringLiteral("\t \tDaily OT :\t2:00\t45.00\t0:00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("\t \tPaid Sick :\t1:30\t22.50\tN/A")));
    EXPECT_TRUE(texts.contains(QStringLiteral("\tMiles Reported  \t35  \t\t  \t  ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("\tMileage Fees  \t17.50  \t\t\t  \t  ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("\tTips Reported   \t15.50  \t   \t   \t  \t  ")));
    EXPECT_EQ(texts.filter(QStringLiteral("Unpaid")).size(), 0);

    // Whatever the currency, no line of the totals carries it; with earnings hidden every amount
    // is the mask.
    SheetLook euro = LookOf();
    euro.currency = QStringLiteral(" EUR ");
    SheetLook hidden = LookOf();
    hidden.showEarnings = false;
    for (const SheetLine& l : ListLines(TotalsBlock(result.totals, euro))) {
        EXPECT_FALSE(l.text.contains(QStringLiteral("EUR"))) << l.text.toStdString();
    }
    QStringList masked;
    for (const SheetLine& l : ListLines(TotalsBlock(result.totals, hidden))) {
        masked << l.text;
    }
    // Hiding earnings masks the money only; the hours stay readable.
    EXPECT_TRUE(masked.contains(QStringLiteral("\t \tRegular :\t40:00\t- - - - - - -\tN/A")));
    EXPECT_TRUE(masked.contains(QStringLiteral("\t \tPaid Sick :\t1:30\t- - - - - - -\tN/A")));
    EXPECT_TRUE(
        masked.contains(QStringLiteral("\tTips Reported   \t- - - - - - -  \t   \t   \t  \t  ")));

    // When the only employee is left out, no rows come back at all, not even a totals block.
    SheetResult nobody;
    nobody.employees = {empty};
    EXPECT_TRUE(SheetRows(nobody, hideEmpty).empty());
}

}  // namespace
}  // namespace pw::test
