// The card panel's rules without a window: the date range's two ends, the project and
// department rows, and who a manager limited to one department sees.
#include "maintenance/panel_rules.h"
#include "clock/employee_choice.h"
#include "core/record_codec.h"
#include "core/state_employees.h"
#include "store/inactive_employees.h"
#include "support/builders.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

// StepRangeDate moves one end by a day per step, and SetRangeDate puts a picked date in one end.
// With either, an end that would cross the other takes it along, so the range never turns inside
// out.
TEST(PanelRulesTest, EachEndSetsItsOwnDateAndTheEndStaysOnOrAfterTheStart) {
    const QDate d14(2026, 12, 14);
    const QDate d15(2026, 12, 15);
    const QDate d13(2026, 12, 13);
    struct Case {
        DateRange before;
        RangeEnd which;
        int spinner;  // 0 back, 2 forward
        DateRange after;
    };
    // The one-day ranges force the drag: stepping the start of 14..14 forward gives 15..15. The
    // 13..15 ranges leave room, so only the chosen end moves, as in 14..15 or 13..14.
    const Case cases[] = {
        {{d14, d14}, RangeEnd::Start, 2, {d15, d15}},  // the start drags the end along
        {{d14, d14}, RangeEnd::End, 0, {d13, d13}},    // the end drags the start along
        {{d13, d15}, RangeEnd::Start, 2, {d14, d15}}, {{d13, d15}, RangeEnd::End, 0, {d13, d14}},
        {{d13, d15}, RangeEnd::End, 1, {d13, d15}},  // at rest: nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepRangeDate(c.before, c.which, c.spinner), c.after)
            << static_cast<int>(c.which) << " " << c.spinner;
    }
    // A picked date can jump past the other end by more than a step. Setting the start of 13..14
    // to 15 collapses the range to 15..15, and the mirrored case collapses to 13..13.
    EXPECT_EQ(SetRangeDate({d13, d14}, RangeEnd::Start, d15), (DateRange{d15, d15}));
    EXPECT_EQ(SetRangeDate({d14, d15}, RangeEnd::End, d13), (DateRange{d13, d13}));
    // A null QDate is ignored, so the range comes back unchanged.
    EXPECT_EQ(SetRangeDate({d13, d15}, RangeEnd::End, QDate()), (DateRange{d13, d15}));
}

TEST_F(PunchwellTest, ProjectRowsAndTheDepartmentLimit) {
    // With no department limit, the two fixed rows come first, then the names from both lists in
    // order. The name made only of blanks gets no row.
    const QStringList rows = ProjectChoiceRows({QStringLiteral("Kitchen")},
                                               {QStringLiteral("Catering"), QStringLiteral("  ")},
                                               QStringLiteral("***none***"));
    EXPECT_EQ(rows,
              (QStringList{QStringLiteral(" All Projects"), QStringLiteral(" General Purpose"),
                           QStringLiteral("Kitchen"), QStringLiteral("Catering")}));
    // A limit replaces the whole list, fixed rows and Kitchen included, with the department's own
    // row. Its trailing blanks are trimmed and one leading space is added.
    EXPECT_EQ(ProjectChoiceRows({QStringLiteral("Kitchen")}, {}, QStringLiteral("Bar   ")),
              QStringList{QStringLiteral(" Bar")});

    EmployeeRecord cook = EmployeeBuilder().Name("Cy", "", "Cook").Build();
    cook.Department = "Kitchen";
    EmployeeRecord barman = EmployeeBuilder().Name("Bo", "", "Bar").Build();
    barman.Department = "Bar";
    Emp[1] = cook;
    Emp[2] = barman;
    // The second value of each entry is the index into Emp, with 0 for the "All" row. Slot 300 is
    // one this test never fills.
    const std::vector<ListEntry> choice = {{QStringLiteral(" All Current Employees"), 0},
                                           {QStringLiteral("Bar, Bo "), 2},
                                           {QStringLiteral("Cook, Cy "), 1},
                                           {QStringLiteral("Nobody "), 300}};
    // The text ***none*** stands for no limit, so even the row for slot 300 stays.
    EXPECT_EQ(LimitToDepartment(choice, QStringLiteral("***none***")), choice);
    // The department is compared without regard to case. The "All" row is kept although no
    // employee stands behind it, while Bar and slot 300 drop out.
    EXPECT_EQ(LimitToDepartment(choice, QStringLiteral("kitchen")),
              (std::vector<ListEntry>{choice[0], choice[2]}));
    EXPECT_TRUE(InManagersDepartment(barman, QStringLiteral("***none***")));
    EXPECT_FALSE(InManagersDepartment(barman, QStringLiteral("Kitchen")));
}

TEST_F(PunchwellTest, ALimitedManagerSeesTheDepartmentsInactiveEmployeesOnly) {
    const auto past = [](const char* first, const char* last, const char* number,
                         const char* department) {
        EmployeeRecord e = EmployeeBuilder().Name(first, "", last).Number(number).Build();
        e.Department = department;
        return e;
    };
    // Two past cooks, one of them spelled in another case, a barman and a free record.
    WriteBytes(InactiveFilePath(), EncodeRecord(past("Cy", "Cook", "21", "Kitchen")) +
                                       EncodeRecord(past("Bo", "Bar", "22", "Bar")) +
                                       EncodeRecord(past("Di", "Dish", "23", " KITCHEN")) +
                                       EncodeRecord(EndOfFileRecord()));
    IoStatus status;
    // Four entries are the "All" row plus three employees; the free record adds none.
    const std::vector<ListEntry> all = InactiveChoiceList(status);
    ASSERT_TRUE(status.ok);
    ASSERT_EQ(all.size(), 4U);
    const auto records = ReadInactiveRecords(status);
    // The records must be present before they are dereferenced below, so this check stops the
    // test.
    ASSERT_TRUE(records);

    EXPECT_EQ(LimitInactiveToDepartment(all, *records, QStringLiteral("***none***")), all);
    // Blanks around the name and its case don't count on either side: "Kitchen  " matches both
    // "Kitchen" and " KITCHEN".
    const std::vector<ListEntry> kitchen =
        LimitInactiveToDepartment(all, *records, QStringLiteral("Kitchen  "));
    ASSERT_EQ(kitchen.size(), 3U);
    EXPECT_EQ(kitchen[0], all[0]);
    EXPECT_TRUE(kitchen[1].text.endsWith(QStringLiteral("^CyCook21")));
    EXPECT_TRUE(kitchen[2].text.endsWith(QStringLiteral("^DiDish23")));
    const std::vector<ListEntry> bar =
        LimitInactiveToDepartment(all, *records, QStringLiteral("Bar"));
    ASSERT_EQ(bar.size(), 2U);
    // The slot here is the employee number, not the place in the file, where Bo comes second.
    EXPECT_EQ(bar[1].slot, 22);
    // A department with no past employee leaves the "All" row alone, which finds nothing.
    EXPECT_EQ(LimitInactiveToDepartment(all, *records, QStringLiteral("Office")),
              std::vector<ListEntry>{all[0]});
}

}  // namespace
}  // namespace pw::test
