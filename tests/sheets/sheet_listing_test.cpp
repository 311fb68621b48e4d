// The complete listing of a sheet, built from figures set here: overtime by day and week, the
// hours-only lines, the rows left out when projects are not itemized, the listing's totals, its
// mileage variant, and the hours-only view that the window's view button shows.
#include "sheets/sheet_listing.h"

#include "support/builders.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

class SheetListingTest : public PunchwellTest {
protected:
    static SheetLook LookOf(bool itemize) {
        SheetLook look;
        look.fromText = QStringLiteral("Dec 14, 2026");
        look.thruText = QStringLiteral("Dec 20, 2026");
        look.itemizeProjects = itemize;
        return look;
    }
    static EmployeeSheet Ada() {
        EmployeeSheet s;
        s.employee.record = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        s.employee.record.FilingStatus = "S";
        return s;
    }
    static QStringList Texts(const std::vector<SheetRow>& rows) {
        QStringList t;
        for (const SheetLine& l : ListLines(rows)) {
            t << l.text;
        }
        return t;
    }
};

TEST_F(SheetListingTest, OvertimeByDayAndWeekAndTheHoursOnlyLines) {
    EmployeeSheet ada = Ada();
    SheetFigures& f = ada.figures;
    // 2 hours daily overtime, half an hour of it at rate B, and 1 hour weekly overtime.
    f.regular = 2400;
    f.dailyOt = 120;
    f.rateB = 30;
    f.weeklyOt = 60;
    f.regularPay = 600;
    f.dailyOtPay = 48.75;  // 1.5 x 22.50 + 0.5 x 30.00
    f.rateBPay = 15;
    f.weeklyOtPay = 22.5;
    Listing out;
    AppendListingBlock(ada, LookOf(true), QStringLiteral("All Projects"), 2, out);
    const QStringList t = Texts(out.rows);
    // The block's head: the name with the range, then the number.
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(
        t.mid(0, 2),
        (QStringList{QStringLiteral("\tLovelace , Ada B\t \t \t Dec 14, 2026  -  Dec 20, 2026\t "),
                     QStringLiteral("\tEmp. ID : 1001\t \t \t \t ")}));
    EXPECT_TRUE(t.contains(QStringLiteral("\tStatus : Single\tRegular :\t40:00\t$ 600.00\tN/A")));
    // Split as the sheet's complete view splits it: the weekly hour marked for the basis day,
    // and the rate B part of the daily overtime, whose wages are in the daily overtime's.
    EXPECT_TRUE(t.contains(QStringLiteral("\t \tDaily OT :\t2:00\t$ 48.75\t0:00")));
    EXPECT_TRUE(t.contains(QStringLiteral("\t \t* * * Weekly OT :\t1:00\t$ 22.50\t0:00")));
    EXPECT_TRUE(t.contains(QStringLiteral("\t \tRate B OT :\t0:30\t \t ")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("\t \t( All Projects )  Sub-Total :\t43:00\t$ 671.25\t0:00")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("\tDependents : \t \t-------------\t-------------------\t"
                                  "-------------------------")));
    EXPECT_EQ(ListLine(out.rows.back()).mark, kBlockEndMark);
    // Heading, blank, the hours, the two leave lines (every row is written when itemizing,
    // zero times included) and the closing blank.
    ASSERT_EQ(out.hoursOnly.size(), 6u);
    EXPECT_EQ(ListLine(out.hoursOnly[3]).text, QStringLiteral("\t\tHD 0:00\tBD 0:00\tVD 0:00"));
    EXPECT_TRUE(ListLine(out.hoursOnly[0]).text.contains(QStringLiteral("Showing Hours Only")));
    EXPECT_EQ(ListLine(out.hoursOnly[2]).text,
              QStringLiteral("\tLovelace , Ada B   1001\tREG 40:00\tDOT 2:00\tWOT 1:00"));
}

TEST_F(SheetListingTest, RowsLeftOutWithoutItemizingAndTheTotals) {
    EmployeeSheet ada = Ada();
    ada.figures.regular = 480;
    ada.figures.regularPay = 120;
    ada.figures.other.holiday = 480;
    ada.figures.otherPay.holiday = 120;
    ada.figures.other.vacation = 480;  // unpaid only: the vacation row is still written
    ada.figures.tips = 1234.5;
    Listing out;
    AppendListingBlock(ada, LookOf(false), QStringLiteral("All Projects"), 0, out);
    const QStringList t = Texts(out.rows);
    EXPECT_EQ(t.filter(QStringLiteral("Daily OT :")).size(), 0);
    EXPECT_EQ(t.filter(QStringLiteral("Weekly OT :")).size(), 0);
    EXPECT_TRUE(t.contains(QStringLiteral("\t \tHoliday :\t8:00\t$ 120.00\tN/A")));
    EXPECT_TRUE(t.contains(QStringLiteral("\t \tVacation :\t0:00\t$ 0.00\t8:00")));
    EXPECT_EQ(t.filter(QStringLiteral("Sick :")).size(), 0);
    EXPECT_TRUE(t.contains(QStringLiteral("\tTips : $ 1,234.50\tTotal :\t16:00\t$ 240.00\t ")));
    // The hours-only view still names both overtimes, and the holiday and vacation rows
    // written.
    QStringList hours = Texts(out.hoursOnly);
    EXPECT_TRUE(
        hours.contains(QStringLiteral("\tLovelace , Ada B   1001\tREG 8:00\tDOT 0:00\tWOT 0:00")));
    EXPECT_TRUE(hours.contains(QStringLiteral("\t\tHD 8:00\t\tVD 0:00")));
    EXPECT_EQ(hours.filter(QStringLiteral("SD ")).size(), 0);

    // An employee without hours is left out when empty cards are not shown.
    SheetLook hideEmpty = LookOf(false);
    hideEmpty.showEmpty = false;
    EmployeeSheet bob;
    bob.employee.record = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Build();
    bob.figures.tips = 5;  // tips alone do not show an employee
    AppendListingBlock(bob, hideEmpty, QStringLiteral("All Projects"), 0, out);
    EXPECT_EQ(out.shown, 1);

    SheetResult result;
    result.employees = {ada, bob};
    result.totals = ada.figures;
    result.totals += bob.figures;
    AppendListingTotals(result, LookOf(false), QStringLiteral("All Projects"), out);
    const QStringList all = Texts(out.rows);
    // The totals begin after the block: two blank lines, then the title between wide rules.
    const QString blank = QStringLiteral("\t \t \t \t \t ");
    EXPECT_EQ(
        all.mid(t.size(), 5),
        (QStringList{blank, blank, SheetRule(),
                     QStringLiteral("\tTIME SHEET TOTALS\t \t\t Dec 14, 2026  -  Dec 20, 2026\t "),
                     SheetRule()}));
    EXPECT_TRUE(all.contains(QStringLiteral("\tTips : $ 1,239.50\tTotal :\t16:00\t$ 240.00\t ")));
    EXPECT_EQ(ListLine(out.rows.back()).mark, kBlockEndMark);
    EXPECT_EQ(ListLine(out.hoursOnly.back()).text,
              QStringLiteral("\t \t8:00 REG\t0:00 DOT\t0:00 WOT"));

    Listing none;
    AppendListingTotals(result, LookOf(false), QStringLiteral("All Projects"), none);
    EXPECT_TRUE(none.rows.empty());
}

TEST_F(SheetListingTest, ViewButtonOffersTheHoursOnlyViewOfAFinishedSheetOnly) {
    SheetViewState view;
    EXPECT_FALSE(view.Toggle());  // no sheet yet
    EXPECT_FALSE(view.HoursOnly());
    view.Finished(false);  // a sheet without hours-only lines
    EXPECT_FALSE(view.Toggle());
    view.Finished(true);
    EXPECT_TRUE(view.Available());
    EXPECT_EQ(view.Tip(), QStringLiteral("  Only View Hours Worked  "));
    ASSERT_TRUE(view.Toggle());
    EXPECT_TRUE(view.HoursOnly());
    EXPECT_NE(view.Tip(), QStringLiteral("  Only View Hours Worked  "));
    view.Finished(true);  // a new sheet opens on its complete view
    EXPECT_FALSE(view.HoursOnly());
    ASSERT_TRUE(view.Toggle());
    view.Cleared();
    EXPECT_FALSE(view.HoursOnly());
    EXPECT_FALSE(view.Available());
}

// The hours-only view of a sheet of Ada (40 regular hours, 2 daily overtime with half an hour
// at rate B, 1 weekly overtime hour, 8 paid holiday hours) and an empty employee left out.
TEST_F(SheetListingTest, HoursOnlyViewOfASheet) {
    SheetResult result;
    EmployeeSheet ada = Ada();
    ada.figures.regular = 2400;
    ada.figures.dailyOt = 120;
    ada.figures.rateB = 30;
    ada.figures.weeklyOt = 60;
    ada.figures.other.holiday = 480;
    EmployeeSheet none;
    none.employee.record = EmployeeBuilder().Name("Cy", "", "Cole").Number("9").Build();
    result.employees = {ada, none};
    result.totals = ada.figures;
    SheetLook look = LookOf(false);
    look.showEmpty = false;
    const QString name = FieldText(EmployeeDisplayName(ada.employee.record));
    const QString dashes = QStringLiteral("\t") + QString(46, QLatin1Char('-')) +
                           QStringLiteral("\t") + QString(18, QLatin1Char('-')) +
                           QStringLiteral("\t") + QString(18, QLatin1Char('-')) +
                           QStringLiteral("\t") + QString(18, QLatin1Char('-'));
    const QStringList view = Texts(HoursOnlyView(result, look, QStringLiteral("All Projects")));
    EXPECT_EQ(view, (QStringList{
                        QStringLiteral("\tDec 14, 2026  -  Dec 20, 2026          Showing Hours Only"
                                       "\t \t \t "),
                        QStringLiteral("\t \t \t \t \t "),
                        QStringLiteral("\t") + name +
                            QStringLiteral("   1001\tREG 40:00\tDOT 2:00\tWOT 1:00"),
                        QStringLiteral("\t\tHD 8:00\t\t"),
                        QStringLiteral("\t \t \t \t \t "),
                        dashes,
                        QStringLiteral("\tTIME SHEET TOTALS\tRegular\tDaily OT\tWeekly OT"),
                        dashes,
                        QStringLiteral("\t \t40:00 REG\t2:00 DOT\t1:00 WOT"),
                    }));
}

}  // namespace
}  // namespace pw::test
