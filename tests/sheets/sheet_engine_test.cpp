// The sheet's figures over prepared card folders, each checked against figures worked out by
// hand from the punches written here (hours at 15.00, rate A 22.50 after 8 hours a day and 40
// a week, rate B 30.00 after 12 hours a day, unless a case says otherwise).
#include "sheets/sheet_engine.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_totals.h"
#include "core/card_page.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/folder_names.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "support/program_folder_links.h"
#include "support/stopped_close.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pw::test {
namespace {

const QDate kMonday(2026, 12, 14);

class SheetEngineTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        ada_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
    }

    // A worked day on day `d` of the card (day 0 its first) of page `page`, from `in` to `out`.
    static void Shift(CardBuilder& b, int page, int d, const QDate& first, const QString& in,
                      const QString& out) {
        b.Punch(page, PunchSlot(0, d, 0), in, first.addDays(d));
        b.Punch(page, PunchSlot(0, d, 1), out, first.addDays(d));
    }

    // A week's card from `first` with a day of `hours[d]` hours (from 8 am) on day d.
    CardBuilder Week(const QDate& first, const std::vector<int>& hours) {
        CardBuilder b(ada_, first);
        for (std::size_t d = 0; d < hours.size(); ++d) {
            if (hours[d] > 0) {
                Shift(b, 1, static_cast<int>(d), first, QStringLiteral("08:00 am"),
                      QTime(8 + hours[d], 0).toString(QStringLiteral("hh:mm ap")));
            }
        }
        return b;
    }

    void Write(const CardBuilder& b, const EmployeeRecord& e) {
        QDir().mkpath(CardFolderPath(e).value());
        ASSERT_TRUE(
            WriteCard(CardFolderPath(e).value() + QLatin1Char('/') + b.FileName(), b.Build()));
    }
    void Write(const CardBuilder& b) { Write(b, ada_); }

    SheetFigures Figures(const SheetChoices& c, const EmployeeRecord& e) {
        const SheetResult r = ComputeSheet({{e, CardFolderName(e)}}, c, {});
        EXPECT_EQ(r.outcome, SheetResult::Outcome::Done);
        EXPECT_EQ(r.employees.size(), 1u);
        return r.employees.empty() ? SheetFigures{} : r.employees[0].figures;
    }
    SheetFigures Figures(const SheetChoices& c) { return Figures(c, ada_); }

    static SheetChoices Range(const QDate& from, const QDate& thru) {
        SheetChoices c;
        c.from = from;
        c.thru = thru;
        return c;
    }

    EmployeeRecord ada_;
};

TEST_F(SheetEngineTest, WeekOfTenAndFourEightsPaysTwoHoursDailyOvertimeAndNoWeekly) {
    Write(Week(kMonday, {10, 8, 8, 8, 8}));
    const SheetFigures f = Figures(Range(kMonday, kMonday.addDays(6)));
    // 42 hours worked; the 2 hours beyond 8 on Monday are daily overtime, which leaves 40
    // straight hours: nothing beyond the week's 40.
    EXPECT_EQ(f.worked, 42 * 60);
    EXPECT_EQ(f.dailyOt, 2 * 60);
    EXPECT_EQ(f.weeklyOt, 0);
    EXPECT_EQ(f.regular, 40 * 60);
    EXPECT_DOUBLE_EQ(f.regularPay, 600.00);  // 40 x 15.00
    EXPECT_DOUBLE_EQ(f.dailyOtPay, 45.00);   // 2 x 22.50
    EXPECT_DOUBLE_EQ(f.weeklyOtPay, 0);
}

TEST_F(SheetEngineTest, BasisWeekdayReachesBackBeforeTheRangeForTheWeeklyTest) {
    // Monday to Friday 10 hours, Saturday 8; the sheet runs Wednesday to Sunday.
    Write(Week(kMonday, {10, 10, 10, 10, 10, 8}));
    struct Case {
        int basis;
        double weekly, regular, regularPay, weeklyPay;
    };
    // Basis Monday: Monday and Tuesday are looked back on; their 16 straight hours and the
    // range's 32 make 48, so 8 of the range's straight hours are weekly overtime.
    // No basis: the week begins on Wednesday with 32 straight hours, under 40.
    for (const Case& c :
         {Case{2, 8 * 60, 24 * 60, 360.00, 180.00}, Case{0, 0, 32 * 60, 480.00, 0}}) {
        SCOPED_TRACE(c.basis);
        SheetChoices choices = Range(kMonday.addDays(2), kMonday.addDays(6));
        choices.weekBasis = c.basis;
        const SheetFigures f = Figures(choices);
        EXPECT_EQ(f.worked, 38 * 60);  // Wednesday to Saturday only
        EXPECT_EQ(f.dailyOt, 6 * 60);  // 2 hours on each of Wednesday, Thursday, Friday
        EXPECT_DOUBLE_EQ(f.dailyOtPay, 135.00);
        EXPECT_EQ(f.weeklyOt, c.weekly);
        EXPECT_EQ(f.regular, c.regular);
        EXPECT_DOUBLE_EQ(f.regularPay, c.regularPay);
        EXPECT_DOUBLE_EQ(f.weeklyOtPay, c.weeklyPay);
    }
}

TEST_F(SheetEngineTest, WeeklyOvertimeNeverExceedsTheRangesOwnStraightHours) {
    // 50 straight hours looked back on (Sunday basis), then a range of Saturday alone with 4.
    CardBuilder b(ada_, kMonday.addDays(-1));  // Sunday to Saturday
    for (int d = 0; d <= 4; ++d) {
        Shift(b, 1, d, kMonday.addDays(-1), QStringLiteral("08:00 am"), QStringLiteral("04:00 pm"));
    }
    Shift(b, 1, 5, kMonday.addDays(-1), QStringLiteral("08:00 am"), QStringLiteral("06:00 pm"));
    Shift(b, 1, 6, kMonday.addDays(-1), QStringLiteral("08:00 am"), QStringLiteral("12:00 pm"));
    Write(b);
    SheetChoices c = Range(kMonday.addDays(5), kMonday.addDays(5));
    c.weekBasis = 1;
    const SheetFigures f = Figures(c);
    // Looked back: 5 x 8 + 8 straight (the 2 beyond 8 on Friday are daily overtime) = 48,
    // so the week is 12 hours past 40, but only Saturday's 4 hours belong to this sheet.
    EXPECT_EQ(f.worked, 4 * 60);
    EXPECT_EQ(f.weeklyOt, 4 * 60);
    EXPECT_EQ(f.regular, 0);
    EXPECT_DOUBLE_EQ(f.weeklyOtPay, 90.00);  // 4 x 22.50
    EXPECT_DOUBLE_EQ(f.regularPay, 0);
}

TEST_F(SheetEngineTest, ProjectPagesOfOneDayAreSummedBeforeTheDailyThreshold) {
    CardBuilder b(ada_, kMonday);
    b.Projects({QStringLiteral("Roofing"), QStringLiteral("Drywall")});
    Shift(b, 1, 0, kMonday, QStringLiteral("07:00 am"), QStringLiteral("12:00 pm"));
    Shift(b, 2, 0, kMonday, QStringLiteral("12:30 pm"), QStringLiteral("05:30 pm"));
    Write(b);
    const SheetResult all =
        ComputeSheet({{ada_, CardFolderName(ada_)}}, Range(kMonday, kMonday.addDays(6)), {});
    ASSERT_EQ(all.employees.size(), 1u);
    const SheetFigures& f = all.employees[0].figures;
    // 5 + 5 hours on Monday: 8 regular and 2 daily overtime over both pages.
    EXPECT_EQ(f.worked, 600);
    EXPECT_EQ(f.dailyOt, 120);
    EXPECT_EQ(f.regular, 480);
    ASSERT_EQ(all.employees[0].projects.size(), 2u);
    EXPECT_EQ(all.employees[0].projects[0].name, QStringLiteral("Drywall"));
    EXPECT_EQ(all.employees[0].projects[0].minutes, 300);
    EXPECT_EQ(all.employees[0].projects[1].name, QStringLiteral("Roofing"));
    EXPECT_EQ(all.employees[0].projects[1].minutes, 300);

    SheetChoices one = Range(kMonday, kMonday.addDays(6));
    one.project = QStringLiteral(" drywall ");
    const SheetFigures d = Figures(one);
    EXPECT_EQ(d.worked, 300);
    EXPECT_EQ(d.dailyOt, 0);
    EXPECT_DOUBLE_EQ(d.regularPay, 75.00);
}

TEST_F(SheetEngineTest, OtherHoursCountOnlyOnRangeDaysAndArePaidAtTheCardsRate) {
    CardBuilder b = Week(kMonday, {8});
    b.OtherHours(96, QStringLiteral("PHT 08:00"), kMonday);  // before the range
    b.OtherHours(97, QStringLiteral("PSL 08:00"), kMonday.addDays(1));
    b.OtherHours(98, QStringLiteral("VT 04:30"), kMonday.addDays(2));
    b.OtherHours(99, QStringLiteral("PPT 01:15"), kMonday.addDays(3));
    Write(b);
    const SheetFigures f = Figures(Range(kMonday.addDays(1), kMonday.addDays(6)));
    EXPECT_EQ(f.other.holiday, 0);
    EXPECT_EQ(f.other.paidSick, 480);
    EXPECT_EQ(f.other.vacation, 270);
    EXPECT_EQ(f.other.paidPersonal, 75);
    EXPECT_EQ(f.other.Paid(), 555);
    EXPECT_EQ(f.other.Unpaid(), 270);
    EXPECT_DOUBLE_EQ(f.otherPay.sick, 120.00);     // 8 x 15.00
    EXPECT_DOUBLE_EQ(f.otherPay.personal, 18.75);  // 1 x 15.00 + 15 x 0.25
    EXPECT_DOUBLE_EQ(f.otherPay.vacation, 0);      // unpaid vacation earns nothing
    EXPECT_EQ(f.worked, 0);                        // Monday's 8 hours lie before the range
}

// An entry of a later project page counts by its date as page 1's do, whichever page's
// hours bring the card into the sheet: page 1 here holds no dated entry of its own.
TEST_F(SheetEngineTest, OtherHoursOfALaterPageCountOnlyOnRangeDays) {
    CardBuilder b(ada_, kMonday);
    b.Projects({QStringLiteral("Roofing"), QStringLiteral("Drywall")});
    Shift(b, 1, 1, kMonday, QStringLiteral("08:00 am"), QStringLiteral("12:00 pm"));
    b.Punch(2, 96, QStringLiteral("PHT 08:00"), kMonday);  // before the range
    b.Punch(2, 97, QStringLiteral("PSL 02:00"), kMonday.addDays(1));
    Write(b);
    const SheetFigures f = Figures(Range(kMonday.addDays(1), kMonday.addDays(6)));
    EXPECT_EQ(f.other.holiday, 0);
    EXPECT_EQ(f.other.paidSick, 120);
    EXPECT_EQ(f.worked, 240);
}

TEST_F(SheetEngineTest, TipsAndMilesOfRangeDays) {
    CardBuilder b = Week(kMonday, {8, 8, 8});
    CardSet set = b.Build();
    CardPage& p = set[1];
    p.MileageRate = "0.50";
    // The tags hold the day's date in the long form, as the card editor writes them.
    const auto tag = [](int d) { return FormatDate(kMonday.addDays(d), DateFmtLong); };
    p.Tips[1] = "12.50";
    p.TipsTag[1] = tag(0);
    p.Tips[2] = "*3.00";
    p.TipsTag[2] = tag(1);
    p.Tips[3] = "abc";
    p.TipsTag[3] = tag(2);
    p.Miles[0] = "25";
    p.MilesTag[0] = tag(0);
    p.Miles[1] = "10";
    p.MilesTag[1] = tag(1);
    QDir().mkpath(CardFolderPath(ada_).value());
    ASSERT_TRUE(WriteCard(CardFolderPath(ada_).value() + QLatin1Char('/') + b.FileName(), set));
    const SheetFigures f = Figures(Range(kMonday, kMonday.addDays(6)));
    EXPECT_DOUBLE_EQ(f.tips, 15.50);
    EXPECT_DOUBLE_EQ(f.miles, 35);
    EXPECT_DOUBLE_EQ(f.mileageAmount, 17.50);
    // The project of the page carries its miles and their fees for the mileage listing.
    const SheetResult r =
        ComputeSheet({{ada_, CardFolderName(ada_)}}, Range(kMonday, kMonday.addDays(6)), {});
    ASSERT_EQ(r.employees.size(), 1u);
    ASSERT_EQ(r.employees[0].projects.size(), 1u);
    EXPECT_DOUBLE_EQ(r.employees[0].projects[0].miles, 35);
    EXPECT_DOUBLE_EQ(r.employees[0].projects[0].fees, 17.50);
    // Tuesday on its own takes Tuesday's tips and miles only.
    const SheetFigures t = Figures(Range(kMonday.addDays(1), kMonday.addDays(1)));
    EXPECT_DOUBLE_EQ(t.tips, 3.00);
    EXPECT_DOUBLE_EQ(t.miles, 10);
}

TEST_F(SheetEngineTest, RateBTakesTheDaysHoursBeyondItsThreshold) {
    CardBuilder b(ada_, kMonday);
    Shift(b, 1, 0, kMonday, QStringLiteral("06:00 am"), QStringLiteral("07:00 pm"));  // 13 h
    Write(b);
    const SheetFigures f = Figures(Range(kMonday, kMonday.addDays(6)));
    EXPECT_EQ(f.dailyOt, 5 * 60);
    EXPECT_EQ(f.rateB, 60);
    EXPECT_DOUBLE_EQ(f.regularPay, 120.00);  // 8 x 15.00
    EXPECT_DOUBLE_EQ(f.dailyOtPay, 120.00);  // 4 x 22.50 + 1 x 30.00

    // Without a rate B every overtime hour is rate A.
    StartProgramFolder(QStringLiteral("norateb"));
    EmployeeRecord plain = EmployeeBuilder().Number("1002").Build();
    plain.OtRateB = "";
    CardBuilder c(plain, kMonday);
    Shift(c, 1, 0, kMonday, QStringLiteral("06:00 am"), QStringLiteral("07:00 pm"));
    Write(c, plain);
    const SheetFigures g = Figures(Range(kMonday, kMonday.addDays(6)), plain);
    EXPECT_EQ(g.rateB, 0);
    EXPECT_DOUBLE_EQ(g.dailyOtPay, 112.50);  // 5 x 22.50
}

TEST_F(SheetEngineTest, CompTimeTakesThePlaceOfOvertimeWages) {
    CardBuilder b = Week(kMonday, {10, 8, 8, 8, 8, 4});
    CardSet set = b.Build();
    set[1].OvertimeAs = "1";
    set[1].CompFactorA = "1.5";
    QDir().mkpath(CardFolderPath(ada_).value());
    ASSERT_TRUE(WriteCard(CardFolderPath(ada_).value() + QLatin1Char('/') + b.FileName(), set));
    const SheetFigures f = Figures(Range(kMonday, kMonday.addDays(6)));
    // 2 hours daily and 4 hours weekly overtime (44 straight hours), each earning 1.5 times
    // its minutes as comp time and no wages.
    EXPECT_EQ(f.dailyOt, 120);
    EXPECT_EQ(f.weeklyOt, 240);
    EXPECT_EQ(f.dailyComp, 180);
    EXPECT_EQ(f.weeklyComp, 360);
    EXPECT_DOUBLE_EQ(f.dailyOtPay, 0);
    EXPECT_DOUBLE_EQ(f.weeklyOtPay, 0);
    EXPECT_DOUBLE_EQ(f.regularPay, 600.00);
}

TEST_F(SheetEngineTest, DailyThresholdBelowAnHourMeansEightHoursOnSheetAndFace) {
    EmployeeRecord e = EmployeeBuilder().OvertimeRule("0/40").Build();
    CardBuilder b(e, kMonday);
    Shift(b, 1, 0, kMonday, QStringLiteral("08:00 am"), QStringLiteral("06:00 pm"));
    Write(b, e);
    const SheetFigures f = Figures(Range(kMonday, kMonday.addDays(6)), e);
    EXPECT_EQ(f.dailyOt, 120);
    EXPECT_EQ(f.regular, 480);
    TotalsSettings face;
    const TotalsResult r = CalcCardTotals(b.Build(), face);
    EXPECT_EQ(r.DailyOTLimit, 8);
    EXPECT_EQ(r.OTMinutes, 120);
}

// A daily threshold of 40 hours or more can only be passed over a week: with no week hours of
// its own the card counts it as the week's threshold, and the sheet splits the week the same
// way, so both show the same regular time and overtime.
TEST_F(SheetEngineTest, ADailyThresholdOfFortyHoursOrMoreIsTheWeeksOnSheetAsOnCard) {
    struct Case {
        const char* rule;
        std::vector<int> hours;  // from 8 am, Monday on
        int regular;             // minutes, as the card shows them
        int overtime;
    };
    const Case cases[] = {
        {"40/0", {10, 10, 10, 10, 10}, 40 * 60, 10 * 60},
        {"40/", {10, 10, 10, 10, 10}, 40 * 60, 10 * 60},
        {"45/0", {10, 10, 10, 10, 10}, 45 * 60, 5 * 60},
        {"40/0", {10, 10, 10}, 30 * 60, 0},
        // A week of its own: the daily threshold is a day's again.
        {"8/40", {10, 10, 10, 10, 10}, 40 * 60, 10 * 60},
        {"12/0", {14, 10, 10, 10, 10}, 52 * 60, 2 * 60},
    };
    int number = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const EmployeeRecord e = EmployeeBuilder()
                                     .Number(QString::number(++number))
                                     .OvertimeRule(QString::fromLatin1(c.rule))
                                     .Build();
        CardBuilder b(e, kMonday);
        for (std::size_t d = 0; d < c.hours.size(); ++d) {
            Shift(b, 1, static_cast<int>(d), kMonday, QStringLiteral("08:00 am"),
                  QTime(8 + c.hours[d], 0).toString(QStringLiteral("hh:mm ap")));
        }
        Write(b, e);
        const TotalsResult card = CalcCardTotals(b.Build(), TotalsSettings{});
        ASSERT_EQ(card.RegMinutes, c.regular);
        ASSERT_EQ(card.OTMinutes, c.overtime);
        for (const int basis : {0, 2}) {  // weeks from From, or from Monday: the card's week
            SCOPED_TRACE(basis);
            SheetChoices choices = Range(kMonday, kMonday.addDays(6));
            choices.weekBasis = basis;
            const SheetFigures f = Figures(choices, e);
            EXPECT_EQ(f.regular, c.regular);
            EXPECT_EQ(f.dailyOt + f.weeklyOt, c.overtime);
            EXPECT_EQ(f.worked, c.regular + c.overtime);
        }
    }
}

// A shift that runs past midnight at the end of a sheet's range is the day's on which it began,
// as the card face shows it: the sheet that holds that day pays every minute of it and the
// sheet from the next day none, whether its later punches lie on the next row of the same card
// or on the first row of the next card.
TEST_F(SheetEngineTest, ANightShiftAtTheEndOfARangeIsPaidWholeByTheSheetOfItsFirstDay) {
    const QDate thursday = kMonday.addDays(3);
    const QDate friday = kMonday.addDays(4);
    struct Punched {
        const char* text;
        int slot;  // on Friday's row
    };
    struct Case {
        const char* name;
        bool nextCard;   // Friday begins the next card; else the card runs to Sunday
        const char* in;  // Thursday's IN
        std::vector<Punched> carried;
        int minutes;
    };
    const Case cases[] = {
        {"OutOnTheNextCard", true, "03:29 pm", {{"c01:34 am", 1}}, 605},
        {"OutOnTheSameCard", false, "03:29 pm", {{"c01:34 am", 1}}, 605},
        // 4:52 to the break, a paid minute of break and 5:06 after it.
        {"BreakOnTheSameCard",
         false,
         "10:32 pm",
         {{"cb03:24 am", 1}, {"cb03:25 am", 2}, {"c08:31 am", 3}},
         599},
        {"BreakOnTheNextCard",
         true,
         "10:32 pm",
         {{"cb03:24 am", 1}, {"cb03:25 am", 2}, {"c08:31 am", 3}},
         599},
    };
    int number = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmployeeRecord e = EmployeeBuilder().Number(QString::number(++number)).Build();
        CardBuilder first(e, kMonday, c.nextCard ? 4 : 7);
        CardBuilder next(e, friday, 7);
        first.Punch(1, PunchSlot(0, 3, 0), QString::fromLatin1(c.in), thursday);
        CardBuilder& holder = c.nextCard ? next : first;
        const int row = c.nextCard ? 0 : 4;
        for (const Punched& p : c.carried) {
            holder.Punch(1, PunchSlot(p.slot / 4, row, p.slot % 4), QString::fromLatin1(p.text),
                         friday);
        }
        CardSet firstSet = first.Build();
        firstSet[1].PaidBreakMinutes[0] = "3";  // breaks paid up to 15 minutes
        CardSet nextSet = next.Build();
        nextSet[1].PaidBreakMinutes[0] = "3";
        QDir().mkpath(CardFolderPath(e).value());
        ASSERT_TRUE(
            WriteCard(CardFolderPath(e).value() + QLatin1Char('/') + first.FileName(), firstSet));
        if (c.nextCard) {
            ASSERT_TRUE(
                WriteCard(CardFolderPath(e).value() + QLatin1Char('/') + next.FileName(), nextSet));
        }
        // The card face books the whole shift to Thursday.
        TotalsSettings face;
        face.nextCard = c.nextCard ? &nextSet : nullptr;
        const TotalsResult card = CalcCardTotals(firstSet, face);
        ASSERT_EQ(
            60 * card.DayReg[1][3] + card.DayReg[2][3] + 60 * card.DayOT[1][3] + card.DayOT[2][3],
            c.minutes);

        const SheetFigures before = Figures(Range(kMonday, thursday), e);
        const SheetFigures after = Figures(Range(friday, kMonday.addDays(10)), e);
        EXPECT_EQ(before.worked, c.minutes);
        EXPECT_EQ(before.regular + before.dailyOt + before.weeklyOt, c.minutes);
        EXPECT_EQ(after.worked, 0);
        // Thursday alone, and a range that holds Thursday and Friday, pay it once too.
        EXPECT_EQ(Figures(Range(thursday, thursday), e).worked, c.minutes);
        EXPECT_EQ(Figures(Range(thursday, friday), e).worked, c.minutes);
    }
}

// A pair is the day's whose row holds it, as the card face shows it, whatever date its punches
// were given (a card edited by hand can hold a pair dated the day before its row): the sheet of
// that day pays it, and the sheet of the days before does not.
TEST_F(SheetEngineTest, APairCountsOnTheDayOfItsRowWhateverItsPunchesAreDated) {
    const QDate thursday = kMonday.addDays(3);
    const QDate friday = kMonday.addDays(4);
    CardBuilder b(ada_, kMonday);
    b.Punch(1, PunchSlot(0, 4, 0), QStringLiteral("09:00 am"), thursday);
    b.Punch(1, PunchSlot(0, 4, 1), QStringLiteral("11:00 am"), thursday);
    Write(b);
    const TotalsResult card = CalcCardTotals(b.Build(), TotalsSettings{});
    ASSERT_EQ(60 * card.DayReg[1][4] + card.DayReg[2][4], 120);
    EXPECT_EQ(Figures(Range(kMonday, thursday)).worked, 0);
    EXPECT_EQ(Figures(Range(friday, kMonday.addDays(6))).worked, 120);
    EXPECT_EQ(Figures(Range(friday, friday)).worked, 120);
}

TEST_F(SheetEngineTest, EmployeesWithoutCardsAndSheetSums) {
    Write(Week(kMonday, {10, 8}));
    const EmployeeRecord bob = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Build();
    const SheetResult r = ComputeSheet({{ada_, CardFolderName(ada_)}, {bob, CardFolderName(bob)}},
                                       Range(kMonday, kMonday.addDays(6)), {});
    ASSERT_EQ(r.outcome, SheetResult::Outcome::Done);
    ASSERT_EQ(r.employees.size(), 2u);
    EXPECT_EQ(r.employees[1].cards, 0);
    EXPECT_TRUE(r.employees[1].figures.Empty());
    EXPECT_EQ(r.totals.worked, 18 * 60);
    EXPECT_DOUBLE_EQ(r.totals.regularPay, 240.00);  // 16 x 15.00
    EXPECT_DOUBLE_EQ(r.totals.dailyOtPay, 45.00);
}

TEST_F(SheetEngineTest, CardsAreFoundByTheirExtensionInAnyCaseAndOnlyPlainFilesCount) {
    // Three weeks of eight hours a day: one card as written, one with its extension in
    // capitals, and one week only in the name of a folder and of a hidden file.
    const QString folder = CardFolderPath(ada_).value();
    Write(Week(kMonday, {8, 8}));
    CardBuilder capitals = Week(kMonday.addDays(7), {8});
    QDir().mkpath(folder);
    const QString upper = capitals.FileName().chopped(4) + QStringLiteral(".CRD");
    ASSERT_TRUE(WriteCard(folder + QLatin1Char('/') + upper, capitals.Build()));
    const QString third = CardFileName(kMonday.addDays(14), kMonday.addDays(20));
    ASSERT_TRUE(QDir().mkpath(folder + QLatin1Char('/') + third));
    ASSERT_TRUE(
        WriteCard(folder + QStringLiteral("/.") + third, Week(kMonday.addDays(14), {8}).Build()));

    const SheetResult r =
        ComputeSheet({{ada_, CardFolderName(ada_)}}, Range(kMonday, kMonday.addDays(20)), {});
    ASSERT_EQ(r.outcome, SheetResult::Outcome::Done);
    ASSERT_EQ(r.employees.size(), 1u);
    EXPECT_EQ(r.employees[0].cards, 2);
    EXPECT_EQ(r.employees[0].figures.worked, 3 * 8 * 60);
}

// A folder kept for years: a year's sheet takes the cards that share a day with it, those that
// reach into it across either end of the year among them, and no other.
TEST_F(SheetEngineTest, AYearsSheetTakesTheCardsThatReachIntoItFromEitherSide) {
    const QDate from(2026, 1, 1);
    const QDate thru(2026, 12, 31);
    for (QDate first(2024, 12, 30); first < QDate(2028, 1, 10); first = first.addDays(7)) {
        Write(Week(first, {8}));  // eight hours on each card's first day, a Monday
    }
    const SheetResult r = ComputeSheet({{ada_, CardFolderName(ada_)}}, Range(from, thru), {});
    ASSERT_EQ(r.outcome, SheetResult::Outcome::Done);
    ASSERT_EQ(r.employees.size(), 1u);
    // The weeks from 29 December 2025 to 28 December 2026, whose Mondays from 5 January on
    // lie in the range.
    EXPECT_EQ(r.employees[0].cards, 53);
    EXPECT_EQ(r.employees[0].figures.worked, 52 * 8 * 60);
}

TEST_F(SheetEngineTest, RangeLimitCancelAndUnreadableCard) {
    const std::vector<SheetEmployee> who{{ada_, CardFolderName(ada_)}};
    const QDate from(2028, 1, 1);
    EXPECT_EQ(ComputeSheet(who, Range(from, from.addDays(366)), {}).outcome,
              SheetResult::Outcome::Done);
    EXPECT_EQ(ComputeSheet(who, Range(from, from.addDays(367)), {}).outcome,
              SheetResult::Outcome::RangeTooLong);

    Write(Week(kMonday, {8}));
    const SheetResult cancelled =
        ComputeSheet(who, Range(kMonday, kMonday.addDays(6)), {}, [] { return true; });
    EXPECT_EQ(cancelled.outcome, SheetResult::Outcome::Cancelled);
    EXPECT_TRUE(cancelled.employees.empty());

    QFile broken(CardFolderPath(ada_).value() + QLatin1Char('/') +
                 CardFileName(kMonday.addDays(7), kMonday.addDays(13)));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a card");
    broken.close();
    const SheetResult failed = ComputeSheet(who, Range(kMonday, kMonday.addDays(13)), {});
    EXPECT_EQ(failed.outcome, SheetResult::Outcome::Failed);
    EXPECT_FALSE(failed.status.message.isEmpty());
    EXPECT_TRUE(failed.employees.empty());
}

// The card after the range is read only for a shift that its last day leaves running: a card
// there that cannot be read leaves the sheet as it is while every shift of the range ends on
// its own card, and refuses it, naming the employee and the card, when the range's last shift
// goes on into it.
TEST_F(SheetEngineTest, AnUnreadableCardAfterTheRangeCountsOnlyForAShiftRunningIntoIt) {
    const QDate sunday = kMonday.addDays(6);
    struct Case {
        const char* name;
        std::vector<const char*> sunday;  // Sunday's punches, in order
        bool refused;
        int worked;  // with Monday's 8 hours
    };
    const Case cases[] = {
        {"the last day ends out", {"08:00 am", "12:00 pm"}, false, 480 + 240},
        {"the last day has no punch", {}, false, 480},
        {"an IN with no OUT", {"10:00 pm"}, true, 0},
        {"out to a break", {"01:00 pm", "b11:30 pm"}, true, 0},
        {"back from a break", {"08:00 am", "b11:00 am", "b11:30 am"}, true, 0},
    };
    int number = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmployeeRecord e =
            EmployeeBuilder().Name("Eve", "", "Ray").Number(QString::number(++number)).Build();
        CardBuilder b(e, kMonday);
        Shift(b, 1, 0, kMonday, QStringLiteral("08:00 am"), QStringLiteral("04:00 pm"));
        int slot = 0;
        for (const char* text : c.sunday) {
            b.Punch(1, PunchSlot(slot / 4, 6, slot % 4), QString::fromLatin1(text), sunday);
            ++slot;
        }
        Write(b, e);
        const QString after = CardFileName(sunday.addDays(1), sunday.addDays(7));
        const QString path = CardFolderPath(e).value() + QLatin1Char('/') + after;
        QFile broken(path);  // not a whole number of pages
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        ASSERT_EQ(broken.write(QByteArray(6000, 'x')), 6000);
        broken.close();
        const SheetResult r = ComputeSheet({{e, CardFolderName(e)}}, Range(kMonday, sunday), {});
        if (c.refused) {
            EXPECT_EQ(r.outcome, SheetResult::Outcome::Failed);
            EXPECT_TRUE(r.status.message.contains(after)) << r.status.message.toStdString();
            EXPECT_TRUE(r.status.message.contains(QStringLiteral("Eve Ray %1").arg(number)))
                << r.status.message.toStdString();
            EXPECT_TRUE(r.employees.empty());
        } else {
            EXPECT_EQ(r.outcome, SheetResult::Outcome::Done) << r.status.message.toStdString();
            ASSERT_EQ(r.employees.size(), 1u);
            EXPECT_EQ(r.employees[0].figures.worked, c.worked);
        }
    }
}

TEST_F(SheetEngineTest, TwoCardsHoldingTheSameDayAreRefusedRatherThanAdded) {
    // A card of 14 to 20 December and one of 20 to 26 December: both hold the 20th, as the
    // old card and the new card of a transfer that stopped half way do.
    CardBuilder first = Week(kMonday, {8, 0, 0, 0, 0, 0, 8});
    Write(first);
    CardBuilder second(ada_, kMonday.addDays(6));
    Shift(second, 1, 0, kMonday.addDays(6), QStringLiteral("08:00 am"), QStringLiteral("04:00 pm"));
    Write(second);
    const std::vector<SheetEmployee> who{{ada_, CardFolderName(ada_)}};
    struct Case {
        int from;  // days after 14 December
        int thru;
        bool refused;
    };
    const Case cases[] = {{0, 5, false}, {7, 13, false}, {0, 13, true}, {6, 6, true}, {5, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.thru);
        const SheetResult r =
            ComputeSheet(who, Range(kMonday.addDays(c.from), kMonday.addDays(c.thru)), {});
        if (!c.refused) {
            EXPECT_EQ(r.outcome, SheetResult::Outcome::Done);
            continue;
        }
        EXPECT_EQ(r.outcome, SheetResult::Outcome::Failed);
        EXPECT_TRUE(r.employees.empty());
        const QString why = r.status.message;
        EXPECT_TRUE(why.contains(first.FileName().chopped(4))) << why.toStdString();
        EXPECT_TRUE(why.contains(second.FileName().chopped(4))) << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("Dec 20 2026"))) << why.toStdString();
    }
    // A week basis that reaches back into the shared day counts it too: refused.
    SheetChoices basis = Range(kMonday.addDays(7), kMonday.addDays(13));
    basis.weekBasis = 7;  // weeks begin on Saturday: the 19th
    EXPECT_EQ(ComputeSheet(who, basis, {}).outcome, SheetResult::Outcome::Failed);
}

// A close that a crash stopped half way leaves the week's card under its open and its closed
// name: the sheet finishes the close first and counts the week once. When the closed card is in
// use elsewhere, the close cannot be finished yet: the sheet is refused with the reason, and the
// cards and the record stay as they were.
TEST_F(SheetEngineTest, AStoppedCloseIsFinishedBeforeTheWeekIsCountedOrRefusesTheSheet) {
    const std::vector<SheetEmployee> who{{ada_, CardFolderName(ada_)}};
    const QString folder = CardFolderPath(ada_).value();
    struct Case {
        const char* name;
        bool closedInUse;
    };
    const Case cases[] = {{"settled", false}, {"the closed card in use", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        CardBuilder week = Week(kMonday, {8, 8});
        const StoppedClose stopped = WriteStoppedClose(folder, week);
        ASSERT_FALSE(stopped.record.isEmpty());
        const LockHandle held = c.closedInUse ? LockCard(stopped.closed) : 0;
        ASSERT_EQ(held != 0, c.closedInUse);
        const SheetResult r = ComputeSheet(who, Range(kMonday, kMonday.addDays(6)), {});
        if (held != 0) {
            ReleaseLock(held);
        }
        EXPECT_TRUE(QFile::exists(stopped.closed));
        if (c.closedInUse) {
            EXPECT_EQ(r.outcome, SheetResult::Outcome::Failed);
            const QString why = r.status.message;
            EXPECT_TRUE(why.contains(QStringLiteral("Ada Lovelace 1001"))) << why.toStdString();
            EXPECT_TRUE(why.contains(QStringLiteral("in use"))) << why.toStdString();
            EXPECT_TRUE(why.contains(QDir::toNativeSeparators(stopped.record)))
                << why.toStdString();
            EXPECT_TRUE(QFile::exists(stopped.open));
            EXPECT_TRUE(QFile::exists(stopped.record));
            continue;
        }
        ASSERT_EQ(r.outcome, SheetResult::Outcome::Done) << r.status.message.toStdString();
        ASSERT_EQ(r.employees.size(), 1u);
        EXPECT_EQ(r.employees[0].figures.regular, 16 * 60);
        EXPECT_EQ(r.employees[0].figures.worked, 16 * 60);
        EXPECT_TRUE(r.told.isEmpty()) << r.told.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFile::exists(stopped.open));
        EXPECT_FALSE(QFile::exists(stopped.record));
    }
}

// A card folder that cannot be listed would show no hours at all for the employee: the sheet
// is refused and names the folder and the reason, however it failed. A link in the folder's
// place is not followed to another folder's cards.
TEST_F(SheetEngineTest, ACardFolderThatCannotBeListedRefusesTheSheet) {
    StartProgramFolder(QStringLiteral("program"));  // with room beside it for a folder outside
    using Case = FolderFailure;
    const auto& cases = kFolderFailures;
    const std::vector<SheetEmployee> who{{ada_, CardFolderName(ada_)}};
    const QString folder = CardFolderPath(ada_).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFolderFaultsForTest();
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        if (c.error != 0) {
            Write(Week(kMonday, {8, 8}));
            FailFolderOpenForTest(folder, c.error);
        } else {
            const QString outside = QDir::cleanPath(DataPath + QStringLiteral("../elsewhere"));
            QDir().mkpath(outside);
            const CardBuilder b = Week(kMonday, {8, 8});
            ASSERT_TRUE(WriteCard(outside + QLatin1Char('/') + b.FileName(), b.Build()));
            ASSERT_TRUE(QFile::link(outside, folder));
        }
        const SheetResult r = ComputeSheet(who, Range(kMonday, kMonday.addDays(6)), {});
        EXPECT_EQ(r.outcome, SheetResult::Outcome::Failed);
        EXPECT_TRUE(r.employees.empty());
        const QString why = r.status.message;
        EXPECT_TRUE(why.contains(QDir::toNativeSeparators(folder))) << why.toStdString();
        EXPECT_TRUE(why.contains(c.reason)) << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("Ada Lovelace 1001"))) << why.toStdString();
    }
    // Readable again, the same folder gives its hours.
    ClearFolderFaultsForTest();
    QFile::remove(folder);
    Write(Week(kMonday, {8, 8}));
    EXPECT_EQ(Figures(Range(kMonday, kMonday.addDays(6)), ada_).regular, 16 * 60);
}

// A card folder, spelled on disk in other letters than the program spells it, is found through
// a program folder named by a link (or lying below one) exactly as through the folder itself;
// one whose look-up cannot be made (the card root cannot be opened) refuses the sheet, never
// 0 hours.
TEST_F(SheetEngineTest, ACardFolderInOtherLettersIsFoundThroughALinkAndALookUpThatFailsIsTold) {
    const QString real = DataPath;
    Write(Week(kMonday, {8, 8}));
    ASSERT_FALSE(RespellCardFolder(real, CardFolderName(ada_)).isEmpty());
    const ProgramFolderNames folders(real);
    ASSERT_FALSE(folders.names().isEmpty());
    const auto week = [this] { return Range(kMonday, kMonday.addDays(6)); };
    for (const QString& programFolder : folders.names()) {
        SCOPED_TRACE(programFolder.toStdString());
        DataPath = programFolder;
        EXPECT_EQ(Figures(week()).regular, 16 * 60);
    }
    for (const FolderFailure& c : kFolderFailures) {
        if (c.error == 0) {
            continue;  // a link below the program folder: its own test above
        }
        SCOPED_TRACE(c.name);
        DataPath = folders.named();
        ClearFolderFaultsForTest();
        FailFolderOpenForTest(DataPath + QString::fromLatin1(kCardRoot).toUpper(), c.error);
        const SheetResult r = ComputeSheet({{ada_, CardFolderName(ada_)}}, week(), {});
        EXPECT_EQ(r.outcome, SheetResult::Outcome::Failed);
        EXPECT_TRUE(r.status.message.contains(c.reason)) << r.status.message.toStdString();
    }
    ClearFolderFaultsForTest();
    DataPath = real;
}

}  // namespace
}  // namespace pw::test
