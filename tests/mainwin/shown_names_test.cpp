// An employee's name as every list, card and caption shows it, built from the record as the
// employee file holds it.
#include "cards/card_folder_share.h"
#include "clock/rack.h"
#include "core/codes.h"
#include "core/employee_record.h"
#include "core/mailbox_name.h"
#include "core/record_codec.h"
#include "core/state_employees.h"
#include "creation/creation_lists.h"
#include "dialogs/keypad_logic.h"
#include "maintenance/card_finder.h"
#include "maintenance/filing_update.h"
#include "sheets/sheet_employees.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "support/builders.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

// Adds nothing to the base fixture; it only groups the test under its own name.
class ShownNamesTest : public PunchwellTest {};

// Works for any list whose entries have a slot and a text, and returns the text of the first entry
// for that slot. An employee missing from a list gives a text that matches no expected name, so
// the case fails with a readable value.
template <class Entries>
QString TextOfSlot(const Entries& entries, int slot) {
    for (const auto& entry : entries) {
        if (entry.slot == slot) {
            return entry.text;
        }
    }
    return QStringLiteral("(not listed)");
}

// The name a message puts in quotes.
QString Quoted(const QString& text) {
    // Takes what stands between the first and the second quote. A text without quotes gives an
    // empty string, which fails the comparison too.
    return text.section(QLatin1Char('"'), 1, 1);
}

// A middle initial never filled in keeps its NUL byte in the file; no name shows it, and each
// shows the name alike.
TEST_F(ShownNamesTest, AMiddleInitialNeverFilledInShowsNowhere) {
    EmployeeRecord ada = EmployeeBuilder().Name("Ada", "", "Lovelace").Number("1001").Build();
    ada.MiddleInitial.Clear();
    ASSERT_TRUE(WriteEmployeeSlot(4, ada));
    // The same record goes into the file of past employees, closed by the end-of-file record, so
    // current and past lists are checked against one name.
    WriteBytes(InactiveFilePath(), EncodeRecord(ada) + EncodeRecord(EndOfFileRecord()));
    const std::optional<EmployeeRecord> stored = ReadEmployeeSlot(4);
    ASSERT_TRUE(stored);
    // The slot is filled from what was read back, not from the record built above, so the names
    // come from the bytes the file holds.
    Emp[4] = *stored;
    EmpInUse[4] = 1;
    // Without this check the cases could pass on an initial that storing had turned into a blank.
    ASSERT_EQ(Emp[4].MiddleInitial.bytes[0], '\0');
    // Slot 4 has to be loaded and marked in use before the lists are filled.
    FillEmpLists();

    IoStatus status;
    const std::optional<std::vector<SheetChoice>> pastSheet = PastSheetEmployees(QString(), status);
    ASSERT_TRUE(pastSheet) << status.message.toStdString();
    // One entry, not two: the end-of-file record is not offered as an employee.
    ASSERT_EQ(pastSheet->size(), 1u);
    const std::optional<std::vector<EmployeeRecord>> past = ReadInactiveRecords(status);
    ASSERT_TRUE(past) << status.message.toStdString();
    ASSERT_FALSE(past->empty());
    const std::vector<SheetChoice> currentSheet = CurrentSheetEmployees(QString());
    ASSERT_EQ(currentSheet.size(), 1u);

    struct Case {
        const char* where;
        QString shown;
        QString expected;
    };
    // The expected texts differ on purpose of layout: four spaces before the number in the main
    // list but five for past employees, and no space before the comma in the search results.
    // Changing the spacing in one place changes only its own row here.
    const Case cases[] = {
        {"rack card", RackCaption(Emp[4]), "  Lovelace , Ada "},
        {"PIN keypad list", TextOfSlot(NameListRows(), 4), "Lovelace , Ada "},
        {"main list", TextOfSlot(MainEmployeeList(), 4), "Lovelace , Ada    1001"},
        {"employee window list", TextOfSlot(EmployeeWindowEntries(), 4),
         "       Lovelace , Ada  - 1001"},
        {"past employees", PastListText(past->front()), "Lovelace , Ada     1001"},
        {"time sheet, current", currentSheet.front().text, "Lovelace , Ada    1001"},
        {"time sheet, past", pastSheet->front().text, "Lovelace , Ada     1001"},
        {"card creation list",
         TextOfSlot(CreationEmployeeEntries(QString::fromLatin1(kNoDeptFilter)), 4),
         "Lovelace , Ada    1001"},
        {"card search results", ResultDisplayName(Emp[4]), "Lovelace, Ada   1001"},
        {"filing name", FilingName(Emp[4]), "Lovelace , Ada"},
        {"mailbox", EmployeeMailbox(Emp[4]), "Lovelace , Ada"},
        {"messages", EmployeeDisplayName(Emp[4], NameForm::FirstLast), "Ada Lovelace"},
        {"card folder of another employee", Quoted(SharedCardFolderText(Emp[4], Emp[4])),
         "Ada Lovelace 1001"},
        {"card folder of a past employee",
         Quoted(OtherCardFolderHolder(Emp[4], 4, 0).value_or(CardFolderHolder{}).text),
         "Ada Lovelace 1001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A QString knows its length, so a NUL left inside a name makes the two texts unequal even
        // where both would look the same when printed.
        EXPECT_EQ(c.shown, c.expected);
    }
}

}  // namespace
}  // namespace pw::test
