// An employee file kept in the repository, as an earlier version of the program wrote it:
// every later version must read it the same way and write its records back unchanged.
#include "core/state_employees.h"
#include "store/employee_store.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

class EmployeeFixtureTest : public PunchwellTest {};

TEST_F(EmployeeFixtureTest, StoredEmployeeFileLoadsAndWritesBackUnchanged) {
    const QByteArray stored = ReadBytes(QStringLiteral(PW_TEST_DATA_DIR "/PwlEmployeeV6.dat"));
    ASSERT_EQ(stored.size(), 200 * EmployeeRecord::kRecordSize);
    WriteBytes(EmployeeFilePath(), stored);

    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    EXPECT_EQ(Emp[1].LastName.Trimmed(), QStringLiteral("Lovelace"));
    EXPECT_EQ(Emp[1].Pin.Trimmed(), QStringLiteral("4321"));
    EXPECT_EQ(Emp[1].StatusWord.Trimmed(), QStringLiteral("IN"));
    EXPECT_EQ(Emp[1].DateStarted, 1010524);
    EXPECT_EQ(Emp[1].Department.Trimmed(), QStringLiteral("Kitchen"));
    EXPECT_EQ(Emp[3].FirstName.Trimmed(), QStringLiteral("Grace"));
    EXPECT_EQ(Emp[3].Pin.Trimmed(), QStringLiteral("98765"));
    EXPECT_EQ(Emp[2].Active, 0);  // a deleted employee, stored plain
    EXPECT_EQ(Emp[2].LastName.Trimmed(), QStringLiteral("Deleted"));

    QByteArray index = ReadBytes(SlotIndexPath());
    ASSERT_EQ(index.size(), 402);
    EXPECT_EQ(index.at(2), 1);
    EXPECT_EQ(index.at(4), 0);
    EXPECT_EQ(index.at(6), 1);

    ASSERT_TRUE(WriteEmployeeSlot(1, Emp[1]));
    ASSERT_TRUE(WriteEmployeeSlot(3, Emp[3]));
    EXPECT_EQ(ReadBytes(EmployeeFilePath()), stored);
}

}  // namespace
}  // namespace pw::test
