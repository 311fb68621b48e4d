// Two employees whose names come to one card folder (in any letter case, as a folder is found),
// over a program folder as a small business holds it: what a save, a move to the past list and a
// move back do to them, compared file by file, and that the way out each message names can be
// taken where the user stands.
#include "cards/card_folder_share.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "employees/employee_display.h"
#include "employees/employee_save.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/realistic_folder.h"
#include "support/told_messages.h"

#include <algorithm>

namespace pw::test {
namespace {

// The realistic folder with a second Maria Garcia 1005, her last name typed "garcia", in slot 7:
// made before the check, she shares MariaGarcia1005 with the first.
class CardFolderSharersTest : public PunchwellTest {
protected:
    static constexpr int kOtherMaria = 7;

    void SetUp() override {
        PunchwellTest::SetUp();
        StartProgramFolder(QStringLiteral("program"));
        ASSERT_TRUE(PutRealisticFolder());
        EmployeeRecord other = Emp[RealisticSlots::kMaria];
        other.LastName = "garcia";
        other.Ssn = "555-01-0007";
        ASSERT_TRUE(WriteEmployeeSlot(kOtherMaria, other));
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        NewLoadEmployees();
        FillEmpLists();
        ASSERT_TRUE(SameCardFolder(Emp[RealisticSlots::kMaria], Emp[kOtherMaria]));
        KeepMessagesIn(told_);
    }

    static int PositionOf(int slot) {
        const std::vector<ListEntry>& list = EmployeeWindowList();
        const auto it = std::find_if(list.begin(), list.end(),
                                     [slot](const ListEntry& e) { return e.slot == slot; });
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

    // The employee window's Save of `slot` with the last name and number changed.
    static bool Save(int slot, const QString& last, const QString& number) {
        const EmployeeRecord before = Emp[slot];
        EmployeeWindowValues w = DisplayEmployee(before).values;
        w.Label1[0] = last;
        w.Label1[4] = number;
        return StoreEmployee(w, false, static_cast<int16_t>(slot), before, PositionOf(slot)).stored;
    }

    // The record numbers of the past list whose lines hold "Garcia" in any letter case, in list
    // order.
    static QList<int> PastMarias() {
        LoadInactive();
        QList<int> records;
        for (const ListEntry& e : PastEntries) {
            if (e.text.contains(QStringLiteral("Maria"))) {
                records << e.slot;
            }
        }
        return records;
    }

    QString Told() const { return told_.join(QStringLiteral(" | ")); }

    static std::string Differences(const QMap<QString, ListedFile>& before,
                                   const QMap<QString, ListedFile>& after) {
        QStringList lines = ListingDifferences(before, after);
        lines.sort();
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    QStringList told_;
};

// Correcting only the letter case of a sharer's name keeps the folder, which is found in any
// letter case: the record is stored, the sharing told with its way out, and no card is moved or
// relabelled, the other's as little as her own.
TEST_F(CardFolderSharersTest, ALetterCaseCorrectionOfASharerIsSavedAndMovesNoCard) {
    struct Case {
        const char* name;
        int slot;
        const char* last;
    };
    const Case cases[] = {
        {"the second Maria's \"garcia\" corrected", kOtherMaria, "Garcia"},
        {"the first Maria's name in capitals", RealisticSlots::kMaria, "GARCIA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told_.clear();
        const auto before = ListFolder(DataPath);
        ASSERT_TRUE(Save(c.slot, QLatin1String(c.last), QStringLiteral("1005")))
            << Told().toStdString();
        EXPECT_EQ(ReadEmployeeSlot(c.slot)->LastName.Trimmed(), QLatin1String(c.last));
        ASSERT_EQ(told_.size(), 1) << Told().toStdString();
        EXPECT_TRUE(told_[0].startsWith(QStringLiteral("Card Folder: "))) << Told().toStdString();
        EXPECT_TRUE(told_[0].contains(QStringLiteral("change the name or the number")))
            << Told().toStdString();
        EXPECT_EQ(Differences(before, ListFolder(DataPath)),
                  "changed bytes: PwlEmployeeV6.dat (138400 bytes, was 138400)");
    }
}

// Both Marias go to the past list, as a move to the past list lets them. Either can come back:
// the two shared the folder already and no current employee has it, so the move back is told
// with the way out the employee window then offers, and no card moves. The other then cannot
// come back beside her: the way out named, another name or number for the current one, is
// taken, and she comes back too.
TEST_F(CardFolderSharersTest, TwoPastEmployeesOnOneFolderCanBothBeBroughtBack) {
    ASSERT_TRUE(MoveToPast(PositionOf(kOtherMaria)).has_value()) << Told().toStdString();
    ASSERT_TRUE(MoveToPast(PositionOf(RealisticSlots::kMaria)).has_value()) << Told().toStdString();
    ASSERT_EQ(PastMarias().size(), 2);
    told_.clear();
    const auto past = ListFolder(DataPath);

    const int first = PastMarias()[0];
    const std::optional<int> back = MoveBack(first, ComeBackCardFolderTaken);
    ASSERT_TRUE(back.has_value()) << Told().toStdString();
    ASSERT_EQ(told_.size(), 1) << Told().toStdString();
    EXPECT_TRUE(told_[0].startsWith(QStringLiteral("Card Folder: "))) << Told().toStdString();
    EXPECT_TRUE(told_[0].contains(QStringLiteral("MariaGarcia1005"), Qt::CaseInsensitive))
        << Told().toStdString();
    EXPECT_TRUE(told_[0].contains(QStringLiteral("change the name or the number")))
        << Told().toStdString();
    // The employee files and the slot index, and no card.
    const auto returned = ListFolder(DataPath);
    EXPECT_EQ(Differences(past, returned),
              "changed bytes: ERecs.dat (402 bytes, was 402)\n"
              "changed bytes: IAEmployee.Dat (2076 bytes, was 2076)\n"
              "changed bytes: PwlEmployeeV6.dat (138400 bytes, was 138400)");
    ASSERT_EQ(PastMarias().size(), 1);

    // Now a current employee has the folder: the other is refused, with a way out that names
    // the current one.
    told_.clear();
    const int second = PastMarias()[0];
    EXPECT_FALSE(MoveBack(second, ComeBackCardFolderTaken).has_value());
    EXPECT_TRUE(Told().contains(QStringLiteral("Give that employee another name or number")))
        << Told().toStdString();
    EXPECT_EQ(Differences(returned, ListFolder(DataPath)), "");
    // The way out, in the employee window: the current Maria gets a number of her own.
    ASSERT_TRUE(Save(*back, Emp[*back].LastName.Trimmed(), QStringLiteral("2005")))
        << Told().toStdString();
    told_.clear();
    EXPECT_TRUE(MoveBack(second, ComeBackCardFolderTaken).has_value()) << Told().toStdString();
    EXPECT_TRUE(PastMarias().isEmpty());
}

}  // namespace
}  // namespace pw::test
