/*
 * Checks the lists from which an employee is chosen, and the rule that picks between the active
 * and the inactive one. Both lists open with an "All" entry in slot 0, followed by the employees
 * in name order. The active list is built from entries handed in, the inactive one from the
 * records of a file, which must be read without creating it.
 */
#include "clock/employee_choice.h"

#include "core/codes.h"
#include "core/record_codec.h"
#include "store/inactive_employees.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QFile>

namespace pw::test {
namespace {

TEST(EmployeeChoiceTest, ActiveListPutsAllFirstAndSortsIgnoringCase) {
    const std::vector<ListEntry> list1 = {
        {"brown , Bea   12", 5}, {"Adams , Ada   11", 3}, {"Clark , Cy   13", 9}};
    // A sort that minded case would put "brown" after "Clark". Each employee's text also gains one
    // trailing blank.
    const std::vector<ListEntry> expected = {{" All Current Employees", 0},
                                             {"Adams , Ada   11 ", 3},
                                             {"brown , Bea   12 ", 5},
                                             {"Clark , Cy   13 ", 9}};
    EXPECT_EQ(ActiveChoiceList(list1), expected);
    EXPECT_EQ(ActiveChoiceList({}), (std::vector<ListEntry>{{" All Current Employees", 0}}));
}

TEST(EmployeeChoiceTest, KindFollowsThePanelOpeningOrTheMenu) {
    struct Case {
        int16_t msgCode;
        std::optional<int16_t> menu;
        std::optional<int16_t> kind;
    };
    // Message code 99 gives the active list without any menu choice. With code 0 the menu decides,
    // and with neither there is no list.
    const Case cases[] = {{99, std::nullopt, kMenuActiveEmployees},
                          {0, kMenuActiveEmployees, kMenuActiveEmployees},
                          {0, kMenuInactiveEmployees, kMenuInactiveEmployees},
                          {0, std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(EmployeeChoiceKind(c.msgCode, c.menu), c.kind);
    }
}

TEST_F(PunchwellTest, InactiveListSkipsFreeRecordsAndAPartialRecord) {
    IoStatus status;
    // A missing file is an empty list, and reading does not create it.
    EXPECT_EQ(InactiveChoiceList(status),
              (std::vector<ListEntry>{{" All In-Active Employees", 0}}));
    EXPECT_FALSE(QFile::exists(InactiveFilePath()));

    QByteArray bytes;
    bytes += EncodeRecord(EmployeeBuilder().Name("Zoe", "Q", "Young").Number("42").Build());
    bytes += EncodeRecord(EndOfFileRecord());
    bytes += EncodeRecord(EmployeeBuilder().Name("Al", "", "Bean").Number("X7").Build());
    // Cut to 100 bytes, the last record is incomplete; it must be dropped without turning the
    // status into a failure.
    bytes += EncodeRecord(EmployeeBuilder().Name("Cut", "", "Short").Number("9").Build()).left(100);
    WriteBytes(InactiveFilePath(), bytes);

    const std::vector<ListEntry> list = InactiveChoiceList(status);
    ASSERT_TRUE(status);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (ListEntry{" All In-Active Employees", 0}));
    // After 60 blanks and a "^" come first name, middle initial, last name and number run
    // together. Bean leads although Young was written first.
    EXPECT_EQ(list[1].text, "Bean , Al     X7" + QString(60, ' ') + "^AlBeanX7");
    EXPECT_EQ(list[1].slot, 0);  // not a number: the same item data as the "All" entry
    EXPECT_EQ(list[2].text, "Young , Zoe Q    42" + QString(60, ' ') + "^ZoeQYoung42");
    EXPECT_EQ(list[2].slot, 42);
}

}  // namespace
}  // namespace pw::test
