// A manager at the real main window: the icon bar's card creation behind the password prompt,
// two weekly cards for three employees made in the Create Time Cards window, the rack showing
// them, and an employee punching on one.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/punch_write.h"
#include "clock/ribbon_actions.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "creation/create_cards_window.h"
#include "dialogs/message_box_window.h"
#include "dialogs/pin_keypad_window.h"
#include "mainwin/main_window.h"
#include "program/main_gates.h"
#include "security/master_password.h"
#include "security/password_prompt_window.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/modal_script.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>

namespace pw::test {
namespace {

// Drives the widgets with simulated mouse clicks and keystrokes and checks the results in the rack
// state and in the card files on disk. The fixture stores the employees, loads them, installs the
// message box and card creation, and only then builds the window and fills its list. Because a
// click can open modal dialogs, each scenario first queues its answers in a ModalScript, in the
// order the dialogs will appear, and then clicks. The second half depends on the first: the punch
// lands on a card that the creation half has just written.
class CardCreationEndToEndTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        static const MasterPasswordField master = MakeMasterPasswordField(QStringLiteral("Boss26"));
        Config.MasterPassword = master;
        Config.MgmtPasswordRequired = -1;
        Config.MgmtAllowed = -1;
        TimeFormatName = "Medium Time";
        const char* names[][4] = {{"Ada", "B", "Lovelace", "1001"},
                                  {"Alan", "", "Turing", "1002"},
                                  {"Grace", "M", "Hopper", "1003"}};
        for (int slot = 1; slot <= 3; ++slot) {
            // The last PIN digit is the slot number, so slot 1 (Ada) gets 4321, which the test
            // later types on the keypad.
            EmployeeRecord e = EmployeeBuilder()
                                   .Name(names[slot - 1][0], names[slot - 1][1], names[slot - 1][2])
                                   .Number(names[slot - 1][3])
                                   .Pin(QStringLiteral("432%1").arg(slot))
                                   .Build();
            e.Active = -1;
            ASSERT_TRUE(WriteEmployeeSlot(slot, e));
        }
        ASSERT_TRUE(WriteEmployeeSlot(200, EmployeeRecord{}));
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        InstallProgramMessageBox();
        InstallCardCreation();
        window_ = std::make_unique<Form1>();
        window_->show();
        // Each entry pairs a list label with an employee slot, sorted by last name. List position
        // and slot therefore differ: position 0 is slot 3, position 1 is slot 1 and position 2 is
        // slot 2.
        Hooks.EmployeeLists.mainEmployeeList({{"Hopper , Grace M   1003", 3},
                                              {"Lovelace , Ada B   1001", 1},
                                              {"Turing , Alan    1002", 2}});
        Hooks.Windows.EmpSlider(0);
    }
    void TearDown() override {
        // The window goes first, while the state set up by the base fixture is still there.
        window_.reset();
        PunchwellTest::TearDown();
    }

    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // The program's message box with `title`, answered with its button `button`.
    static std::function<int(QDialog&)> Box(const QString& title, int button) {
        // Title and button are captured by value because the step runs after Box has returned. The
        // cast is to a reference, so a dialog of another type throws instead of being clicked
        // blindly.
        return [title, button](QDialog& d) {
            auto& box = dynamic_cast<Form26&>(d);
            EXPECT_EQ(box.Label6[0]->text().trimmed(), title);
            box.show();
            Click(box.Buttons[button].caption);
            return box.result();
        };
    }

    std::unique_ptr<Form1> window_;
};

TEST_F(CardCreationEndToEndTest, ManagerCreatesTwoWeeksOfCardsAndAnEmployeePunches) {
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_TRUE(RackPath[slot - 1].isEmpty()) << "no card yet";
    }
    {
        // Steps are used up in order, one per dialog, and Done() afterwards shows that none was
        // left waiting.
        ModalScript script;
        script
            .Then([](QDialog& d) {
                auto& prompt = dynamic_cast<Form12&>(d);
                prompt.show();
                // Must match the master password that SetUp puts in Config.
                QTest::keyClicks(prompt.Text1, "Boss26");
                Click(prompt.Buttons[1].caption);
                return prompt.result();
            })
            .Then([](QDialog& d) {
                auto& f = dynamic_cast<Form4&>(d);
                f.show();
                EXPECT_EQ(f.StartDate(), QDate(2026, 12, 14));
                // Two cards per employee, which gives the two consecutive weeks expected below.
                f.Tree().Get<QScrollBar>("HScroll4")->setValue(2);
                // Stands in for the user's choice from the menu, so it has to be set before the
                // click that asks for it.
                f.whoChooser = [](QMenu& menu) { return menu.actions().value(0); };  // all
                Click(f.Tree().Get<QLabel>("IconLabel", 1));
                Click(f.Tree().Get<QLabel>("IconLabel", 0));  // Finished
                return f.result();
            })
            .Then(Box("Create Cards", 1))  // Yes
            .Then(Box("Time Cards Created", 0));
        Click(window_->Icons().iconbutton[kIconCreateCards]);
        EXPECT_TRUE(script.Done());
    }
    for (int slot = 1; slot <= 3; ++slot) {
        // Sorting by name makes the comparison independent of directory order. From 14 December,
        // the seven-day cards end on the 20th and the 27th.
        const QStringList cards =
            QDir(CardFolderPath(Emp[slot]).value()).entryList({"*.Crd"}, QDir::Files, QDir::Name);
        EXPECT_EQ(cards,
                  (QStringList{"Dec 14 2026 - Dec 20 2026.Crd", "Dec 21 2026 - Dec 27 2026.Crd"}))
            << slot;
    }
    // The rack was refreshed: each employee's card of this week is in it.
    EXPECT_TRUE(RackPath[1].endsWith("Dec 14 2026 - Dec 20 2026.Crd")) << RackPath[1].toStdString();
    EXPECT_TRUE(QFile::exists(CardSettingsPath()));

    // Ada, second in the rack, clocks in.
    RibbonView& ribbon = window_->Ribbon();
    {
        ModalScript script;
        script.Then([](QDialog& d) {
            auto& keypad = dynamic_cast<Form7&>(d);
            keypad.show();
            // digitValue() turns the character '4' into 4, which is the index of that key's label.
            for (QChar c : QStringLiteral("4321")) {
                Click(keypad.Label4[c.digitValue()]);
            }
            Click(keypad.Enter.caption);
            return keypad.result();
        });
        // Rack position 1 is Ada, slot 1, so her PIN is the one the keypad step enters and Emp[1]
        // is the record whose folder is read afterwards.
        Click(window_->Rack().Cards[1]);
        Click(ribbon.SSRibbon3[kPunchIn]);
        Click(ribbon.Label16[0]);
        EXPECT_TRUE(script.Done());
    }
    // The card is read back from disk, so the check covers the saved punch and not just what the
    // window shows.
    CardSet stored{};
    ASSERT_TRUE(
        ReadCard(CardFolderPath(Emp[1]).value() + "/Dec 14 2026 - Dec 20 2026.Crd", stored));
    EXPECT_EQ(stored[1].PunchText[0].Trimmed(), "09:00 am");
}

}  // namespace
}  // namespace pw::test
