#include "store/employee_shift.h"
#include "core/record_codec.h"
#include "core/shared_state.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

EmployeeRecord Sample() {
    EmployeeRecord e = EmployeeBuilder().Name("Mary Ann", "Q", "O'Neil").Pin("1111").Build();
    e.StatusText = "Clocked In";
    e.StatusWord = "IN";
    e.SickEarnsUnit = "hrs.";
    e.Department = "Shipping";
    e.PersonalEarns = "1.5";
    e.AccrueFrom = "Dec 01, 2026";
    return e;
}

TEST(EmployeeShiftTest, StoreThenLoadGivesBackTheRecordAndOnlyMarkedFieldsChange) {
    const EmployeeRecord plain = Sample();
    const EmployeeRecord stored = StoredEmployee(plain);
    EXPECT_NE(stored.LastName, plain.LastName);
    EXPECT_NE(stored.Pin, plain.Pin);
    EXPECT_NE(stored.StatusText, plain.StatusText);
    EXPECT_NE(stored.AccrueFrom, plain.AccrueFrom);
    // fields stored plain
    EXPECT_EQ(stored.Department, plain.Department);
    EXPECT_EQ(stored.PersonalEarns, plain.PersonalEarns);
    EXPECT_EQ(stored.CardStation, plain.CardStation);
    // the inner blank of "Mary Ann" stays where it is, and nothing becomes a blank
    EXPECT_EQ(stored.FirstName.bytes[4], ' ');
    for (char c : stored.LastName.Trimmed().toLatin1()) {
        EXPECT_NE(c, ' ');
    }
    EXPECT_EQ(PlainEmployee(stored), plain);
}

TEST(EmployeeShiftTest, PinShiftDependsOnPositionAndLength) {
    EmployeeRecord a = EmployeeBuilder().Pin("1111").Build();
    EmployeeRecord b = EmployeeBuilder().Pin("11111").Build();
    a = StoredEmployee(a);
    b = StoredEmployee(b);
    EXPECT_NE(a.Pin.bytes[0], a.Pin.bytes[1]);
    EXPECT_NE(a.Pin.bytes[0], b.Pin.bytes[0]);
    EXPECT_EQ(a.Pin.bytes[4], ' ');
}

TEST(EmployeeShiftTest, LeadingBlanksGoAndBlankFieldsStayBlank) {
    EmployeeRecord e = Sample();
    e.PayRate = "  12.50";
    e.Exemptions = "";
    const EmployeeRecord back = PlainEmployee(StoredEmployee(e));
    EXPECT_EQ(back.PayRate.Raw(), QStringLiteral("12.50     "));
    EXPECT_TRUE(back.Exemptions.IsBlank());
}

TEST(EmployeeShiftTest, WholeTableShiftsActiveSlotsOnly) {
    ResetSharedState();
    Emp[1] = Sample();
    Emp[2] = Sample();
    Emp[2].Active = 0;
    const auto before = Emp;
    ShiftEmployees(0);
    EXPECT_EQ(Emp[1], StoredEmployee(before[1]));
    EXPECT_EQ(Emp[2], before[2]);
    ShiftEmployees(1);
    EXPECT_EQ(Emp, before);
    ResetSharedState();
}

}  // namespace
}  // namespace pw::test
