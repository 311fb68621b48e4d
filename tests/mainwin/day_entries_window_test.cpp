// Day notes and tips on the real main window: the employee on the own card from the rack, the
// manager on a card of the card panel, and the all-projects view.

#include "cards/card_file.h"
#include "clock/rack_window_fixture.h"
#include "clock/time_editor_ui.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/pin_keypad_window.h"
#include "mainwin/main_window.h"
#include "program/menu_actions.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/modal_script.h"

#include <QDir>
#include <QTest>

namespace pw {
namespace {

class DayEntriesWindowTest : public test::RackWindowTest {
protected:
    void SetUp() override {
        RackWindowTest::SetUp();
        Hooks.ProgramMessage = [this](int16_t preset) {
            titles_ << MsgLines[2];
            return preset;
        };
        StartWindow({}, {"Kitchen", "Bar"});
    }

    // The card opens on the totals of both projects; the project menu shows project `page`.
    void OpenFromRack(int page = 1) {
        Click(window_->Rack().Cards[0]);
        ASSERT_TRUE(window_->OwnCardShown());
        ASSERT_EQ(TheOpenCard.PageIndex, 12);
        mitem_job_Click(static_cast<int16_t>(page - 1));
        ASSERT_EQ(TheOpenCard.PageIndex, page);
    }

    void OpenFromManagerPanel() {
        ManagerPanelView& panel = window_->Manager();
        panel.MgrPanel->show();
        panel.MgrPanel->setEnabled(true);
        auto* row = new QListWidgetItem(QStringLiteral("Lovelace , Ada B"));
        row->setData(Qt::UserRole, 4);
        panel.List3->addItem(row);
        panel.List4->addItem(folder_ + "\\" + file_);
        panel.List3->setCurrentRow(0);
        emit panel.List3->itemClicked(row);  // the panel shows the card
        mitem_job_Click(0);                  // its first project
        panel.MgrCommandLbl[3]->show();
        Click(panel.MgrCommandLbl[3]);
        ASSERT_TRUE(window_->Editor().TC_Editor->isVisible());
    }

    QStringList titles_;
};

TEST_F(DayEntriesWindowTest, TheEmployeeWritesTheOwnNoteOfTheShownPage) {
    OpenFromRack(2);
    CardFaceView& f = window_->Face();
    TheOpenCard.CurCard[2].DayNote2[2] = "See me";
    Click(f.CardNote[2]);  // Monday
    ASSERT_TRUE(f.Picture2[3]->isVisible());
    EXPECT_TRUE(f.Picture2[4]->isEnabled());
    EXPECT_FALSE(f.Picture2[5]->isEnabled());
    EXPECT_EQ(f.Text2[1]->text(), QStringLiteral("See me"));  // shown, not writable
    QTest::keyClicks(f.Text2[0], QStringLiteral("Doctor"));
    EXPECT_EQ(TheOpenCard.CurCard[2].DayNote1[2].Trimmed(), QStringLiteral("Doctor"));
    EXPECT_EQ(TheOpenCard.CurCard[2].DayNote2[2].Trimmed(), QStringLiteral("See me"));
    // Each project page keeps its own notes.
    EXPECT_TRUE(TheOpenCard.CurCard[1].DayNote1[2].Raw().remove(QChar(0)).trimmed().isEmpty());
    Click(f.CardNote[20]);
    EXPECT_FALSE(f.Picture2[3]->isVisible());
}

TEST_F(DayEntriesWindowTest, TheManagerWritesTheManagementNote) {
    OpenFromManagerPanel();
    CardFaceView& f = window_->Face();
    Click(f.CardNote[3]);  // Tuesday
    EXPECT_FALSE(f.Picture2[4]->isEnabled());
    EXPECT_TRUE(f.Picture2[5]->isEnabled());
    QTest::keyClicks(f.Text2[1], QStringLiteral("Approved"));
    EXPECT_EQ(TheOpenCard.CurCard[1].DayNote2[3].Trimmed(), QStringLiteral("Approved"));
    EXPECT_TRUE(TheOpenCard.CurCard[1].DayNote1[3].Raw().remove(QChar(0)).trimmed().isEmpty());
    // Closing the editor puts the note panel away.
    Hooks.Windows.EditorUndoMenu = [] {
        MenuAnswer chosen;
        chosen.msgCode = kCmdClose;
        return std::optional<MenuAnswer>(chosen);
    };
    Click(window_->Editor().Label39[kCmdClose]);
    EXPECT_FALSE(f.Picture2[3]->isVisible());
}

TEST_F(DayEntriesWindowTest, TipsFromTheKeypadLandInTheRowsElement) {
    OpenFromRack();
    CardFaceView& f = window_->Face();
    {
        test::ModalScript script;
        script.Then([](QDialog& d) {
            auto& keypad = dynamic_cast<Form7&>(d);
            keypad.show();
            for (int key : {1, 2, 11, 5}) {
                QTest::mouseClick(keypad.Label4[key], Qt::LeftButton);
            }
            QTest::mouseClick(keypad.Enter.caption, Qt::LeftButton);
            return keypad.result();
        });
        Click(f.EnterTip[1]);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(DialogCode, 0);
    EXPECT_EQ(f.EnterTip[1]->text(), QStringLiteral("**12.50"));
    EXPECT_EQ(TheOpenCard.CurCard[1].Tips[2].Trimmed(), QStringLiteral("**12.50"));
    EXPECT_EQ(TheOpenCard.CurCard[1].TipsTag[2].Trimmed(), f.Label14[1]->text().trimmed());
}

TEST_F(DayEntriesWindowTest, UndoLastEditOfTheEditorTakesATipBack) {
    OpenFromRack();
    CardFaceView& f = window_->Face();
    TimeEditorView& editor = window_->Editor();
    editor.OpenForCard(false);
    ASSERT_TRUE(editor.TC_Editor->isVisible());
    {
        test::ModalScript script;
        script.Then([](QDialog& d) {
            auto& keypad = dynamic_cast<Form7&>(d);
            keypad.show();
            QTest::mouseClick(keypad.Label4[7], Qt::LeftButton);
            QTest::mouseClick(keypad.Enter.caption, Qt::LeftButton);
            return keypad.result();
        });
        Click(f.EnterTip[0]);
    }
    ASSERT_EQ(TheOpenCard.CurCard[1].Tips[1].Trimmed(), QStringLiteral("**7.00"));
    // The close button's menu: "Undo Last Edit".
    Hooks.Windows.EditorUndoMenu = [] {
        MenuAnswer chosen;
        chosen.msgCode = kCmdUndo;
        return std::optional<MenuAnswer>(chosen);
    };
    Click(editor.Label39[kCmdClose]);
    EXPECT_EQ(f.EnterTip[0]->text(), QStringLiteral("0.00"));
    EXPECT_EQ(TheOpenCard.CurCard[1].Tips[1].Trimmed(), QStringLiteral("0.00"));
    EXPECT_TRUE(editor.TC_Editor->isVisible());
}

TEST_F(DayEntriesWindowTest, TheEditorDoesNotOpenOnTheAllProjectsView) {
    Click(window_->Rack().Cards[0]);
    ASSERT_EQ(TheOpenCard.PageIndex, 12);
    ASSERT_TRUE(Hooks.OpenCard.OpenEditor);
    EXPECT_FALSE(Hooks.OpenCard.OpenEditor(false));
    EXPECT_FALSE(Hooks.OpenCard.OpenEditor(true));
    EXPECT_FALSE(window_->Editor().TC_Editor->isVisible());
    EXPECT_EQ(titles_, QStringList(2, QStringLiteral("Function Not Available")));
}

TEST_F(DayEntriesWindowTest, TheAllProjectsViewTakesNoNoteTipOrMiles) {
    Click(window_->Rack().Cards[0]);
    CardFaceView& f = window_->Face();
    ASSERT_EQ(TheOpenCard.PageIndex, 12);
    ASSERT_EQ(f.Label54->text(), QStringLiteral("Total All Projects"));
    const CardSet before = TheOpenCard.CurCard;
    test::ModalScript script;  // no keypad may open
    Click(f.CardNote[2]);
    Click(f.EnterTip[0]);
    Click(f.Label50[7]);
    EXPECT_EQ(titles_, QStringList(3, QStringLiteral("Function Not Available")));
    EXPECT_TRUE(script.Shown().isEmpty());
    EXPECT_FALSE(f.Picture2[3]->isVisible());
    EXPECT_TRUE(TheOpenCard.CurCard == before);
}

}  // namespace
}  // namespace pw
