/*
 * Checks how the values of the employee window become an employee record. Most tests take the
 * defaults from NewEmployeeValues, change a few entries, let CopyWindowToRecord fill a record and
 * compare its stored fields; an empty result from that call means the values were accepted. The
 * conversion of pay rate adjustment amounts is tested by itself, and the last test goes through
 * SaveEmployees to see that a refusal reaches neither the slot nor the employee file.
 */
#include "employees/employee_form_values.h"
#include "clock/punch_buttons.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "store/store_messages.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "write/write_engine.h"

namespace pw::test {
namespace {

class EmployeeFormValuesTest : public PunchwellTest {};

TEST_F(EmployeeFormValuesTest, NewEmployeeGetsTheDefaultsAndTodaysAccrualPeriod) {
    EmployeeWindowValues w = NewEmployeeValues();
    w.Label1[0] = QStringLiteral("Hopper");
    w.Label1[31] = QStringLiteral("01/05/80");
    // These dates and the accrual result of 99 are leftovers that a new employee must not inherit:
    // the period has to come out as today and the sum as 0.
    w.Label11 = {QStringLiteral("Jan 01, 2020"), QStringLiteral("Jan 02, 2020")};
    AccrualResult[0] = 99;
    EmployeeRecord e{};
    ASSERT_FALSE(CopyWindowToRecord(w, e, true).has_value());
    // The expectation holds only while the fixture's clock stands on this day.
    const QString today = FormatDate(QDate(2026, 12, 14), DateFmtMedium);
    EXPECT_EQ(e.Active, -1);
    // The date is held as a number, a leading 1 followed by month, day and two-digit year:
    // 01/05/80 gives 1 01 05 80. The leading 1 keeps the zero of the month from being lost.
    EXPECT_EQ(e.Birthdate, 1010580);
    EXPECT_EQ(e.DateStarted, 1);
    EXPECT_EQ(e.AccrueFrom.Trimmed(), today);
    EXPECT_EQ(e.AccrueTo.Trimmed(), today);
    EXPECT_TRUE(e.AccrualUpdated.IsBlank());  // never calculated
    EXPECT_EQ(e.AccrualSum1, 0);
    EXPECT_EQ(e.CardStation.Trimmed(), QStringLiteral("~Any Workstation"));
    EXPECT_EQ(e.SickEarnsUnit.Trimmed(), QStringLiteral("hrs."));
    EXPECT_EQ(e.OptionFlag.Raw(), QStringLiteral("5"));
    EXPECT_EQ(e.ClockFrom, 500);
    EXPECT_EQ(e.OvertimeAs.Raw(), QStringLiteral("0"));
    EXPECT_TRUE(e.SelfEdit.IsBlank());
    EXPECT_EQ(e.AccessAll.Raw(), QStringLiteral("N"));
    EXPECT_TRUE(e.AccrualBasis.IsBlank());
    EXPECT_FLOAT_EQ(e.SpareLong, 6.01f);
}

TEST_F(EmployeeFormValuesTest, ClockWindowTimesAndMidnightEnd) {
    EmployeeWindowValues w = NewEmployeeValues();
    w.PBox[11] = true;
    w.ClockTimes = {QTime(7, 30), QTime(0, 0)};
    EmployeeRecord e{};
    ASSERT_FALSE(CopyWindowToRecord(w, e, false).has_value());
    EXPECT_EQ(e.OptionFlag.Raw(), QStringLiteral("9"));
    // A time is stored as hours * 100 + minutes, negated: 7:30 gives 7 * 100 + 30 = 730, so -730.
    EXPECT_EQ(e.ClockFrom, -730);
    // Midnight has no negative form and stays 0, so as an end it has to count as the end of the
    // day; read as the start, it would shut out 23:59 below.
    EXPECT_EQ(e.ClockTo, 0);
    // The punch lets the employee clock from 7:30 am up to midnight.
    EXPECT_FALSE(InsideClockWindow(729, e.ClockFrom, e.ClockTo));
    EXPECT_TRUE(InsideClockWindow(730, e.ClockFrom, e.ClockTo));
    EXPECT_TRUE(InsideClockWindow(2359, e.ClockFrom, e.ClockTo));
    EXPECT_EQ(ClockTimeNumber(QTime(19, 30)), -1930);
}

TEST_F(EmployeeFormValuesTest, CompTimeKeepsStoredRatesAndWagesStoreThem) {
    EmployeeRecord e{};
    e.OtRateA = "22.50";
    e.OtRateB = "30.00";
    EmployeeWindowValues w = NewEmployeeValues();
    w.PBox[9] = false;
    w.PBox[10] = true;
    w.Label1[9] = QStringLiteral("1.5");
    w.Label1[12] = QStringLiteral("2");
    // The text in Label1[9] is a factor or a wage depending on which of the two boxes is set. With
    // PBox[10] it goes to CompFactorA, and the 22.50 already in the record survives.
    ASSERT_FALSE(CopyWindowToRecord(w, e, false).has_value());
    EXPECT_EQ(e.OtRateA.Trimmed(), QStringLiteral("22.50"));
    EXPECT_EQ(e.CompFactorA.Trimmed(), QStringLiteral("1.5"));
    EXPECT_EQ(e.OvertimeAs.Raw(), QStringLiteral("1"));

    w.PBox[9] = true;
    w.PBox[10] = false;
    w.Label1[9] = QStringLiteral("25.00");
    // The same record is filled again, so the factor 1.5 from the first copy must still be there
    // after 25.00 replaces the stored rate.
    ASSERT_FALSE(CopyWindowToRecord(w, e, false).has_value());
    EXPECT_EQ(e.OtRateA.Trimmed(), QStringLiteral("25.00"));
    EXPECT_EQ(e.CompFactorA.Trimmed(), QStringLiteral("1.5"));
}

TEST_F(EmployeeFormValuesTest, RightsSelfEditAndOvertimeHours) {
    EmployeeWindowValues w = NewEmployeeValues();
    w.AccessItems[0] = true;
    w.AccessItems[11] = true;
    w.DeptCardsItems = {true, true};
    w.DeptItems = {true, false};
    w.PBox[3] = false;
    w.PBox[4] = true;
    w.PBox[2] = true;
    w.Label1[10] = QStringLiteral("8");
    w.Label1[11] = QStringLiteral("40");
    w.Label1[13] = QStringLiteral("12");
    // The date at the end of the caption is what AccrualUpdated receives.
    w.ResultCaption = QStringLiteral("Results Based on Regular + O.T. Hours Dec 01 2026");
    EmployeeRecord e{};
    ASSERT_FALSE(CopyWindowToRecord(w, e, false).has_value());
    EXPECT_EQ(e.AccessSecurity.Raw(), QStringLiteral("Y"));
    EXPECT_EQ(e.AccessAll.Raw(), QStringLiteral("Y"));
    EXPECT_EQ(e.AccessOptions.Raw(), QStringLiteral("N"));
    EXPECT_EQ(e.AccessCardCreation.Raw(), QStringLiteral("D"));
    EXPECT_EQ(e.AccessCardManagement.Raw(), QStringLiteral("Y"));
    EXPECT_EQ(e.SelfEdit.Raw(), QStringLiteral("C"));
    EXPECT_EQ(e.AccrualLong10, 500);
    EXPECT_EQ(e.OtAfterA.Trimmed(), QStringLiteral("8/40"));
    // The slash is kept when the second number is blank, so 12 alone stays distinct from a pair
    // such as 8/40.
    EXPECT_EQ(e.OtAfterB.Trimmed(), QStringLiteral("12/"));
    EXPECT_TRUE(e.AccrualBasis.IsBlank());
    EXPECT_EQ(e.AccrualUpdated.Trimmed(), QStringLiteral("Dec 01 2026"));
}

TEST_F(EmployeeFormValuesTest, PayRateAdjustmentAmountsInHundredths) {
    struct Case {
        const char* text;
        // Empty when the amount does not fit 16 bits; text that is blank or no number gives 0
        // instead.
        std::optional<int16_t> hundredths;
    };
    // Exact halves go to the even neighbour: 1.005 is 100.5 hundredths and gives 100, 1.015 is
    // 101.5 and gives 102, while 1.0051 lies past the half and gives 101. The range is not
    // symmetric: -327.68 fits as -32768, but 327.68 is one too many.
    const Case cases[] = {{"1.25", 125},
                          {" 327.67 ", 32767},
                          {"327.68", std::nullopt},
                          {"1.005", 100},
                          {"1.015", 102},
                          {"1.0051", 101},
                          {"", 0},
                          {"abc", 0},
                          {"-327.68", -32768},
                          {"99999999", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(PraHundredths(QString::fromLatin1(c.text)), c.hundredths) << c.text;
    }
}

TEST_F(EmployeeFormValuesTest, AmountTooLargeIsRefusedAndNothingIsWritten) {
    EmployeeWindowValues w = NewEmployeeValues();
    w.Label1[0] = QStringLiteral("Big");
    // 400.00 would be 40000 hundredths, above the limit of 32767.
    w.PraAmountTexts[0] = QStringLiteral("400.00");
    MessageRecorder messages;
    int16_t slot = 0;
    EXPECT_FALSE(SaveEmployees(kSaveNew, slot, WindowEdit(w)));
    EXPECT_EQ(slot, 0);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("327.67")));
    // The file need not exist after a refused save; the first record is read only when it does,
    // and it must not be an active employee.
    EXPECT_FALSE(LookUpFile(Data("PwlEmployeeV6.dat")).Found() &&
                 RecordFile(Data("PwlEmployeeV6.dat"), 692).ReadRecord<EmployeeRecord>(1)->Active ==
                     -1);
}

}  // namespace
}  // namespace pw::test
