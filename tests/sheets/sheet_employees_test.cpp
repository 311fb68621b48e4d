// The employees a sheet is offered for: the current list under a manager's department limit,
// and the past employees read from their file without changing it.
#include "sheets/sheet_employees.h"

#include "core/codes.h"
#include "core/record_codec.h"
#include "core/state_employees.h"
#include "store/employee_lists.h"
#include "store/inactive_employees.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QFile>

namespace pw::test {
namespace {

// The fixture turns short descriptions into employee records and sheet lists back into last names.
// One test offers the records held in Emp, the other those encoded into the inactive employees'
// file, and both narrow them by department.
class SheetEmployeesTest : public PunchwellTest {
protected:
    static EmployeeRecord In(const char* last, const char* number, const char* department) {
        EmployeeRecord e = EmployeeBuilder().Name("Sam", "", last).Number(number).Build();
        e.Department = department;
        return e;
    }
    // Keeps the list's order, so comparing the names checks the sorting as well as the selection.
    static QStringList Names(const std::vector<SheetChoice>& list) {
        QStringList names;
        for (const SheetChoice& c : list) {
            names << c.employee.record.LastName.Trimmed();
        }
        return names;
    }
};

TEST_F(SheetEmployeesTest, ADepartmentLimitKeepsOnlyItsEmployees) {
    Emp[1] = In("Kitchen", "1", "Kitchen");
    Emp[2] = In("Bar", "2", "Bar");
    // Lower case and padded with blanks, yet it must still match the limit KITCHEN below.
    Emp[3] = In("Also", "3", " kitchen ");
    FillEmpLists();
    // Entered as Kitchen, Bar, Also, the employees come back ordered by last name.
    EXPECT_EQ(Names(CurrentSheetEmployees(QString::fromLatin1(kNoDeptFilter))),
              (QStringList{"Also", "Bar", "Kitchen"}));
    EXPECT_EQ(Names(CurrentSheetEmployees(QString())), (QStringList{"Also", "Bar", "Kitchen"}));
    EXPECT_EQ(Names(CurrentSheetEmployees(QStringLiteral("KITCHEN"))),
              (QStringList{"Also", "Kitchen"}));
    const std::vector<SheetChoice> bar = CurrentSheetEmployees(QStringLiteral("Bar"));
    ASSERT_EQ(bar.size(), 1u);
    // First name, last name and number run together: Sam, Bar and 2.
    EXPECT_EQ(bar[0].employee.folder, QStringLiteral("SamBar2"));
}

TEST_F(SheetEmployeesTest, PastEmployeesAreReadWithoutChangingTheirFile) {
    IoStatus status;
    // With no file the result is still set but holds an empty list, so having no past employees is
    // not a failure.
    const auto none = PastSheetEmployees(QString(), status);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(QFile::exists(InactiveFilePath()));  // a missing file is not made

    // Left stands behind an end-of-file record and must still be found; Gone is dropped only by
    // the Kitchen limit.
    QByteArray bytes = EncodeRecord(In("Gone", "77", "Bar")) + EncodeRecord(EndOfFileRecord()) +
                       EncodeRecord(In("Left", "78", "Kitchen"));
    WriteBytes(InactiveFilePath(), bytes);
    const auto past = PastSheetEmployees(QStringLiteral("Kitchen"), status);
    ASSERT_TRUE(past);
    ASSERT_EQ(past->size(), 1u);
    EXPECT_EQ((*past)[0].employee.folder, QStringLiteral("SamLeft78"));
    EXPECT_TRUE((*past)[0].text.startsWith(QStringLiteral("Left , Sam")));
    // Comparing every byte would also catch a rewrite that dropped the end-of-file record or
    // reordered the employees.
    EXPECT_EQ(ReadBytes(InactiveFilePath()), bytes);
}

}  // namespace
}  // namespace pw::test
