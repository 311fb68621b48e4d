#include "creation/create_cards_window.h"

#include "cards/card_file.h"
#include "core/codes.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "creation/conflicts_window.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace pw::test {
namespace {

TEST(CreationWindowTablesTest, TablesAreSound) {
    EXPECT_EQ(CheckControlTable(Form4Controls(), kForm4Name).toStdString(), "");
    EXPECT_EQ(CheckControlTable(Form6Controls(), kForm6Name).toStdString(), "");
}

class ConflictsWindowTest : public PunchwellTest {};

TEST_F(ConflictsWindowTest, AnswersAndTheCountSentence) {
    const ConflictQuestion q{"Jan 06 2014 - Jan 12 2014.Crd", "Ada B Lovelace 1001", 3};
    struct Case {
        const char* name;
        int option;  // -1: untouched
        int button;
        ConflictAnswer answer;
    };
    const Case cases[] = {
        {"Continue untouched", -1, 1, ConflictAnswer::Transfer},
        {"delete", 1, 1, ConflictAnswer::Delete},
        {"skip", 2, 1, ConflictAnswer::Skip},
        {"X whatever is chosen", 1, 0, ConflictAnswer::Stop},
    };
    for (const Case& c : cases) {
        Form6 f(q);
        EXPECT_EQ(f.Tree().Get<QLabel>("Label4", 0)->text(), "Ada B Lovelace 1001");
        EXPECT_EQ(f.Tree().Get<QLabel>("Label4", 1)->text(), "Jan 06 2014 - Jan 12 2014.Crd");
        EXPECT_TRUE(f.Tree().Get<QLabel>("Label3", 0)->text().startsWith("3 time cards "));
        if (c.option >= 0) {
            f.Option1_Click(c.option);
        }
        f.IconLabel_Click(c.button);
        EXPECT_EQ(f.Answer(), c.answer) << c.name;
    }
}

class CreateCardsWindowTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        const char* names[][3] = {
            {"Ada", "B", "Lovelace"}, {"Alan", "", "Turing"}, {"Grace", "M", "Hopper"}};
        for (int slot = 1; slot <= 3; ++slot) {
            EmployeeRecord e = EmployeeBuilder()
                                   .Name(names[slot - 1][0], names[slot - 1][1], names[slot - 1][2])
                                   .Number(QString::number(1000 + slot))
                                   .Build();
            e.Active = -1;
            WriteEmployeeSlot(slot, e);
        }
        WriteEmployeeSlot(200, EmployeeRecord{});
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        DeptFilter = QString::fromLatin1(kNoDeptFilter);
        Hooks.ProgramMessage = [this](int16_t preset) -> int16_t {
            shown_ << MsgLines[2];
            return preset == kMsgCreateCards ? kMsgYes : preset;
        };
    }

    QStringList shown_;
};

TEST_F(CreateCardsWindowTest, FirstRunShowsTheDefaultsAndFinishedStoresThemByteExact) {
    Form4 f;
    EXPECT_EQ(f.Settings(), DefaultCardSettings(CardCreateSettings{}));
    EXPECT_EQ(f.Tree().Get<QLabel>("Holidays", 1)->text(), "Christmas");
    EXPECT_EQ(f.Tree().Get<QLabel>("Holidays", 5)->text(), "Edit");
    EXPECT_EQ(f.Tree().Get<QListWidget>("List1")->count(), 3);
    EXPECT_EQ(f.Tree().Get<QListWidget>("List2")->item(0)->checkState(), Qt::Checked);

    f.Option2_Click(kBiMonthly);
    auto* period2 = f.Tree().Get<QComboBox>("Combo1", 1);
    EXPECT_EQ(period2->itemText(0), "14th") << "period 1 on the 1st";
    EXPECT_EQ(period2->itemText(period2->count() - 1), "24th");
    f.Option1_Click(1);
    f.Tree().Get<QScrollBar>("HScroll2")->setValue(3);
    EXPECT_EQ(f.Tree().Get<QLabel>("Label2")->text(), "15 Minutes");
    f.iconbutton_Click(0);

    CardCreateSettings expected = DefaultCardSettings(CardCreateSettings{});
    expected.PayPeriodType = kBiMonthly;
    expected.PaidBreaks = 1;
    expected.BreakSteps = 3;
    expected.PeriodBegins[1] = 0;
    expected.PeriodBegins[2] = 0;
    EXPECT_EQ(ReadBytes(CardSettingsPath()), EncodeRecord(expected));
}

TEST_F(CreateCardsWindowTest, ShiftAdjustmentNeedsASingleProject) {
    Form4 f;
    f.MarkProject(1);
    f.Check3_Click(true);
    EXPECT_EQ(f.Settings().ShiftAdjust, 0);
    EXPECT_TRUE(shown_.contains("Shift Adjustment"));
    EXPECT_FALSE(f.Tree().Get<QScrollBar>("HScroll5")->isEnabled());
}

TEST_F(CreateCardsWindowTest, CreateCardsForTheMarkedEmployees) {
    Form4 f;
    f.SetStartDate(QDate(2014, 1, 6));
    ASSERT_TRUE(f.MarkEmployee(1));
    ASSERT_TRUE(f.MarkEmployee(3));
    f.Tree().Get<QScrollBar>("HScroll4")->setValue(2);
    f.whoChooser = [](QMenu& menu) { return menu.actions().value(1); };
    f.iconbutton_Click(1);
    EXPECT_EQ(shown_, (QStringList{"Create Cards", "Time Cards Created"}));
    for (int slot : {1, 3}) {
        EXPECT_EQ(QDir(CardFolderPath(Emp[slot])).entryList({"*.Crd"}, QDir::Files).size(), 2)
            << slot;
    }
    EXPECT_FALSE(QDir(CardFolderPath(Emp[2])).exists());
    EXPECT_EQ(DialogCode, kRackRefreshNeeded);
}

}  // namespace
}  // namespace pw::test
