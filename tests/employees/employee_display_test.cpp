/*
 * Checks how a stored employee record becomes the texts, marks and summary lines of the employee
 * window, and that saving those values gives the same record back. The tests start from one
 * prepared record with untidy stored values, change a few fields and call DisplayEmployee; the
 * last test goes on through CopyWindowToRecord and compares encoded bytes. DisplayEmployee depends
 * on the global hour format and also fills the global AccrualResult, so the format is set before
 * each test.
 */
#include "employees/employee_display.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <functional>

namespace pw::test {
namespace {

class EmployeeDisplayTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // These globals decide how hours are written, here as 1:30. One test switches them to
        // decimals, so they are set again for each test.
        HoursStyle = 0;
        HrSep = ":";
    }

    // The stored values are untidy on purpose: padded numbers, a blank unit, ".5" for a rate and a
    // workstation name after "~" and spaces. The tests can then see what the display trims or
    // fills in.
    static EmployeeRecord Prepared() {
        EmployeeRecord e =
            EmployeeBuilder()
                .Name(QStringLiteral("Ann"), QStringLiteral("M"), QStringLiteral("Smith"))
                .Number(QStringLiteral("123"))
                .Pin(QStringLiteral("4821"))
                .PayRate(QStringLiteral("12.5"))
                .OvertimeRule(QStringLiteral("8/40"))
                .Build();
        e.Ssn = "123-45-6789";
        e.Exemptions = "2";
        e.FilingStatus = "M";
        e.OtRateA = "18.75";
        e.OtRateB = "25";
        e.OtAfterB = "10/ ";
        e.CompFactorA = "1.5";
        e.CompFactorB = "2";
        e.SickEarns = " 1 ";
        e.SickEarnsUnit = "hrs.";
        e.SickPer = "40";
        e.SickPerUnit = "";
        e.SickPreset = "30";
        e.SickPresetUnit = "mins.";
        e.SickCap = "80";
        e.Department = "Bakery";
        e.AutoOutHours = " 12 ";
        e.MileageRate = ".5";
        // The digits after the leading 1 are month, day and year, so 1070403 is shown as 07/04/03.
        // The 0 in the next field is shown as an empty text.
        e.DateStarted = 1070403;
        e.DateEnded = 0;
        e.Birthdate = 1123199;
        e.CardStation = "~  FRONTDESK ";
        e.OptionFlag = "5";
        // With this option flag the two times don't limit access: 500 is not shown as five
        // o'clock, and the window gives the whole day, 12:00 am to 11:59 pm.
        e.ClockFrom = 500;
        e.ClockTo = 500;
        e.OvertimeAs = "0";
        e.SelfEdit = "C";
        e.HolidayCredit = 1;
        e.SickPaid = -1;
        e.AccrualLong10 = 500;
        e.AccessSecurity = "Y";
        e.AccessCardManagement = "D";
        e.AccessStatus = "Y";
        e.AccessTermination = " ";
        e.AccrueFrom = "Jan 01 2026";
        e.AccrueTo = "Dec 31 2026";
        return e;
    }
};

TEST_F(EmployeeDisplayTest, FieldsShowTheRecordFormatted) {
    const EmployeeDisplay d = DisplayEmployee(Prepared());
    // The order is that of the window's fields. The rule "8/40" is split at its slash into fields
    // 10 and 11, "10/ " gives 10 in field 13, and rates are brought to two decimals, so "12.5"
    // becomes "12.50". Fields 18 to 25 stay empty because the record has no vacation or personal
    // amounts.
    const std::array<const char*, 32> expected = {"Smith", "Ann",      "M",      "123-45-6789",
                                                  "123",   "****",     "2",      "M",
                                                  "12.50", "18.75",    "8",      "40",
                                                  "25.00", "10",       "1",      "40",
                                                  "30",    "80",       "",       "",
                                                  "",      "",         "",       "",
                                                  "",      "",         "Bakery", "12",
                                                  "0.50",  "07/04/03", "",       "12/31/99"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(d.values.Label1[i], QString::fromLatin1(expected[i])) << "field " << i;
    }
    // Field 5 shows the PIN as "****", while PinNo carries the real one beside it, so code that
    // shows or prints these values must take field 5.
    EXPECT_EQ(d.values.PinNo, QStringLiteral("4821"));
    EXPECT_EQ(d.values.Label8[0], QStringLiteral("hrs."));
    EXPECT_EQ(d.values.Label8[1], QStringLiteral("hrs."));  // blank unit
    EXPECT_EQ(d.values.Label8[2], QStringLiteral("mins."));
    EXPECT_EQ(d.values.Label36, QStringLiteral("FRONTDESK"));
    EXPECT_EQ(d.OvertimeKind, QStringLiteral("As Wages"));
    EXPECT_EQ(d.OvertimeWidth, 6);
    EXPECT_EQ(d.ClockTexts[0], QStringLiteral("12:00 am"));
    EXPECT_EQ(d.ClockTexts[1], QStringLiteral("11:59 pm"));
    EXPECT_EQ(d.values.Label11[0], QStringLiteral("Jan 01 2026"));
}

// A date field is saved as one number (the digit 1 and the "mm/dd/yy" digits) and shown again
// as the text it was typed as.
TEST_F(EmployeeDisplayTest, DatesAreStoredAsOneMonthDayYearNumbers) {
    struct Case {
        QString text;
        int32_t number;
    };
    // The leading 1 keeps the zero of a month such as 01, which a plain number would lose:
    // "01/05/99" becomes 1010599. An empty date is the 1 alone and turns back into an empty text.
    const Case cases[] = {{"11/12/14", 1111214}, {"01/05/99", 1010599}, {"", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(DateTextToNumber(c.text), c.number) << c.text.toStdString();
        EXPECT_EQ(DateFieldText(c.number), c.text) << c.number;
    }
}

TEST_F(EmployeeDisplayTest, OptionPicturesAndRightsMarks) {
    struct Case {
        const char* name;
        std::function<void(EmployeeRecord&)> change;
        int box;
        bool on;
    };
    // Boxes 0 and 1 are yes and no for the holiday, 3 to 5 the self edit choices and 9 and 10
    // wages or comp time. Within such a group an unknown or blank value must still mark a box: "X"
    // falls back to no, and a blank overtime kind to wages. Paid leave is stored as -1, so code
    // that looks for 1 would miss it.
    const std::vector<Case> cases = {
        {"holiday yes", [](EmployeeRecord& e) { e.HolidayCredit = 1; }, 0, true},
        {"holiday 0 is no", [](EmployeeRecord& e) { e.HolidayCredit = 0; }, 1, true},
        {"second authentication", [](EmployeeRecord& e) { e.AccrualLong10 = 500; }, 2, true},
        {"second authentication off", [](EmployeeRecord& e) { e.AccrualLong10 = 0; }, 2, false},
        {"self edit blank is no", [](EmployeeRecord& e) { e.SelfEdit = ""; }, 3, true},
        {"self edit C", [](EmployeeRecord& e) { e.SelfEdit = "C"; }, 4, true},
        {"self edit Y", [](EmployeeRecord& e) { e.SelfEdit = "Y"; }, 5, true},
        {"self edit other is no", [](EmployeeRecord& e) { e.SelfEdit = "X"; }, 3, true},
        {"vacation paid", [](EmployeeRecord& e) { e.VacationPaid = -1; }, 7, true},
        {"personal unpaid", [](EmployeeRecord& e) { e.PersonalPaid = 0; }, 8, false},
        {"wages when blank", [](EmployeeRecord& e) { e.OvertimeAs = " "; }, 9, true},
        {"comp time", [](EmployeeRecord& e) { e.OvertimeAs = "1"; }, 10, true},
        {"limit access", [](EmployeeRecord& e) { e.OptionFlag = "9"; }, 11, true},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps one change from reaching the next.
        EmployeeRecord e = Prepared();
        c.change(e);
        EXPECT_EQ(DisplayEmployee(e).values.PBox[static_cast<std::size_t>(c.box)], c.on) << c.name;
    }

    const EmployeeDisplay d = DisplayEmployee(Prepared());
    EXPECT_TRUE(d.values.AccessItems[0]);
    EXPECT_TRUE(d.values.AccessItems[5]);   // a hidden item keeps its mark
    EXPECT_FALSE(d.values.AccessItems[9]);  // a blank right is not held
    EXPECT_EQ(d.values.DeptItems, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(d.values.DeptCardsItems, (std::array<bool, 2>{false, false}));
}

TEST_F(EmployeeDisplayTest, ClockWindowOvertimeKindAndSmallFields) {
    EmployeeRecord e = Prepared();
    e.OptionFlag = "9";
    // Times are stored as negative hhmm numbers when access is limited: -800 is 08:00 am and -1730
    // is 05:30 pm.
    e.ClockFrom = -800;
    e.ClockTo = -1730;
    e.OvertimeAs = "1";
    e.OtAfterA = "8";
    e.Pin = "";
    e.CardStation = "";
    // A date number has seven digits. This one has eight and gives an empty field instead of a
    // made-up date.
    e.Birthdate = 12345678;
    EmployeeDisplay d = DisplayEmployee(e);
    EXPECT_EQ(d.ClockTexts[0], QStringLiteral("08:00 am"));
    EXPECT_EQ(d.ClockTexts[1], QStringLiteral("05:30 pm"));
    EXPECT_EQ(d.values.ClockTimes[1], QTime(17, 30));
    EXPECT_EQ(d.OvertimeKind, QStringLiteral("As Comp. Hours"));
    EXPECT_EQ(d.OvertimeWidth, 4);
    // For comp hours, fields 9 and 12 show the factors 1.5 and 2; for wages the same fields hold
    // the rates 18.75 and 25.
    EXPECT_EQ(d.values.Label1[9], QStringLiteral("1.50"));
    EXPECT_EQ(d.values.Label1[12], QStringLiteral("2.00"));
    EXPECT_EQ(d.values.Label1[10], QStringLiteral("8"));  // no "/": empty, shown as 8
    EXPECT_EQ(d.values.Label1[11], QString());
    EXPECT_EQ(d.values.Label1[5], QString());
    EXPECT_EQ(d.values.PinNo, QString());
    EXPECT_EQ(d.values.Label36, QStringLiteral("Any Workstation"));
    EXPECT_EQ(d.values.Label1[31], QString());

    // A window ending at 12:00 am is stored as 0 and still shown as a window.
    e.ClockTo = 0;
    // The 0 carries no minus sign, so a test for negative times alone would take this window for
    // unlimited access.
    d = DisplayEmployee(e);
    EXPECT_EQ(d.ClockTexts[1], QStringLiteral("12:00 am"));
    EXPECT_EQ(d.values.ClockTimes[1], QTime(0, 0));

    // The older " hr." form of the overtime rule.
    e.OtAfterA = "9 hr.";
    // There is no slash here either, but the number before " hr." is read, so the field shows 9
    // and not the 8 used for a rule without one.
    EXPECT_EQ(DisplayEmployee(e).values.Label1[10], QStringLiteral("9"));
}

TEST_F(EmployeeDisplayTest, SummaryOfANeverCalculatedRecord) {
    EmployeeRecord e = Prepared();
    e.SickPaid = 0;
    const EmployeeDisplay d = DisplayEmployee(e);
    // Prepared() sets neither the basis nor the update date. A blank basis reads as regular plus
    // overtime hours, and a blank date as "Never".
    EXPECT_EQ(d.values.ResultCaption,
              QStringLiteral("Results Based on Regular + O.T. Hours    Updated : Never"));
    ASSERT_EQ(d.SummaryLines.size(), 4);
    // After the name come earned, used and balance for paid leave, then the same three for unpaid.
    // Unpaid sick leave has dashes for paid earned and paid balance, but used time is shown on
    // both sides. Comp has no unpaid figures, so its last three are dashes.
    EXPECT_EQ(d.SummaryLines[0],
              QStringLiteral("\tSick\t-------\t0:00\t-------\t0:00\t0:00\t0:00\t "));
    EXPECT_EQ(d.SummaryLines[3],
              QStringLiteral("\tComp\t0:00\t0:00\t0:00\t-------\t-------\t-------\t "));
}

TEST_F(EmployeeDisplayTest, SummaryShowsEarnedMinusUsedAndStoredFigures) {
    EmployeeRecord e = Prepared();
    e.AccrualBasis = "no";
    e.AccrualUpdated = "Dec 01 2026";
    e.AccrualSum1 = 600;
    e.AccrualSum2 = 690;
    e.AccrualSum3 = 12345;  // a stored balance that disagrees is not shown
    e.AccrualLong2 = 120;
    e.AccrualSum10 = 60;
    e.AccrualLong11 = 30;
    e.AccrualSum11 = 20;
    e.AccrualSum12 = 70;
    EmployeeDisplay d = DisplayEmployee(e);
    EXPECT_EQ(d.values.ResultCaption,
              QStringLiteral("Results Based on Regular Hours Only    Updated : Dec 01 2026"));
    // 600 earned minus 690 used is -90 minutes, shown as -1:30, and the 120 unpaid minutes used
    // are the 2:00.
    EXPECT_EQ(d.SummaryLines[0],
              QStringLiteral("\tSick\t10:00\t11:30\t-1:30\t-------\t2:00\t-------\t "));
    // The adjustment is added to the earned time: 60 + 30 = 90, or 1:30. Less the 20 used, that
    // leaves 70, or 1:10.
    EXPECT_EQ(d.SummaryLines[3],
              QStringLiteral("\tComp\t1:30\t0:20\t1:10\t-------\t-------\t-------\t "));
    EXPECT_EQ(AccrualResult[2], 12345);  // kept as stored, not recomputed
    EXPECT_EQ(AccrualResult[16], 120);

    // The format is read while the texts are made, so the record must be displayed again. In
    // decimal hours -90 minutes is -1.50 and 20 minutes is 0.33.
    HoursStyle = 1;
    HrSep = ".";
    d = DisplayEmployee(e);
    EXPECT_TRUE(d.SummaryLines[0].contains(QStringLiteral("\t-1.50\t")))
        << d.SummaryLines[0].toStdString();
    EXPECT_TRUE(d.SummaryLines[3].contains(QStringLiteral("\t0.33\t")));
}

TEST_F(EmployeeDisplayTest, ShowingAndSavingLeavesTheRecordUnchanged) {
    // Every stored field the window shows or carries, with accrual figures of an unpaid
    // category and a pay rate adjustment, comes back the same from a save.
    std::vector<EmployeeRecord> records;
    EmployeeRecord e = Prepared();
    e.SickPaid = 0;
    e.AccrualSum1 = 900;
    e.AccrualSum2 = 60;
    e.AccrualSum3 = 0;
    e.AccrualLong3 = 840;
    e.AccrualLong2 = 15;
    e.AccrualSum4 = 100;
    e.AccrualSum6 = 100;
    e.AccrualLong6 = 7;
    e.AccrualLong9 = 9;
    e.AccrualSum12 = 55;
    e.AccrualLong11 = -5;
    e.AccrualBasis = "no";
    e.AccrualUpdated = "Nov 30 2026";
    e.Pra1Amount = 1234;
    e.Pra1Days = "1     1";
    e.Pra1On = {1, 0};
    e.PraSetC = {0, 1};
    e.PraByte1 = 1;
    e.PraByte2 = 10;
    e.PraHolidays[3] = 1;
    e.ByteFlags[13] = 1;
    e.OptionFlag = "9";
    e.ClockFrom = -730;
    e.ClockTo = 0;
    e.CardStation = "~FRONTDESK";
    // Numbers are written here as the window shows them. Prepared() has "12.5", which would be
    // saved as "12.50" and count as a difference although the amount is the same.
    e.PayRate = "12.50";
    e.OtRateA = "18.75";
    e.OtRateB = "25.00";
    e.MileageRate = "0.50";
    e.AutoOutHours = "12";
    e.SpareLong = 6.01f;
    // A blank right is not held and is saved as "N", so the blank from Prepared() would not come
    // back.
    e.AccessTermination = "N";
    e.SickEarns = "1";
    for (auto* amount : {&e.VacationEarns, &e.VacationPer, &e.VacationPreset, &e.VacationCap,
                         &e.PersonalEarns, &e.PersonalPer, &e.PersonalPreset, &e.PersonalCap}) {
        *amount = "";
    }
    // The 0 from Prepared() is shown as an empty date, and DateTextToNumber turns an empty text
    // into 1, so 0 would not survive a save.
    e.DateEnded = kNoDateNumber;
    // A blank unit is shown as "hrs." and would be saved that way. SickPresetUnit is left out
    // because it already holds "mins.", which must come back too.
    for (auto* unit :
         {&e.SickEarnsUnit, &e.SickPerUnit, &e.SickCapUnit, &e.VacationEarnsUnit,
          &e.VacationPerUnit, &e.VacationPresetUnit, &e.VacationCapUnit, &e.PersonalEarnsUnit,
          &e.PersonalPerUnit, &e.PersonalPresetUnit, &e.PersonalCapUnit}) {
        *unit = "hrs.";
    }
    records.push_back(e);
    // In this second record the caption says "Never" and names the default basis; a save must put
    // back the two blanks, not the words shown for them.
    EmployeeRecord never = e;
    never.AccrualUpdated = "";
    never.AccrualBasis = "";
    records.push_back(never);

    for (const EmployeeRecord& stored : records) {
        const EmployeeDisplay d = DisplayEmployee(stored);
        // The copy starts as the stored record, so fields the window doesn't carry agree from the
        // start, and a difference comes from something the save wrote.
        EmployeeRecord saved = stored;
        // An empty result means the values were accepted; a result with a value stops the test
        // here.
        ASSERT_FALSE(CopyWindowToRecord(d.values, saved, false).has_value());
        // The rights are written as "Y"/"N"; the ones not held were stored as "N" or blank.
        EmployeeRecord expected = stored;
        // Rights that Prepared() grants are not in this list, among them the "D" of
        // AccessCardManagement, which must come back as it was.
        for (auto* right :
             {&expected.AccessTools, &expected.AccessEmployeeInfo, &expected.AccessOptions,
              &expected.AccessMgmtMail, &expected.AccessStartup, &expected.AccessAll,
              &expected.AccessProjects, &expected.AccessQuickView, &expected.AccessCardCreation}) {
            if (right->Raw() != QStringLiteral("Y")) {
                *right = "N";
            }
        }
        // Comparing encoded bytes also covers fields no test names. Each differing byte is
        // reported with its offset, which leads to the field in the record layout.
        const QByteArray a = EncodeRecord(saved);
        const QByteArray b = EncodeRecord(expected);
        for (qsizetype i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i], b[i]) << "byte " << i << " of the record differs";
        }
    }
}

}  // namespace
}  // namespace pw::test
