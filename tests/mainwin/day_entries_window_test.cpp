// Day notes and tips on the real main window: the employee on the own card from the rack, the
// manager on a card of the card panel, and the all-projects view.

#include "cards/card_face.h"
#include "cards/card_file.h"
#include "clock/day_entries.h"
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
#include "platform/modal.h"
#include "platform/sounds.h"
#include "program/menu_actions.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/default_locale.h"
#include "support/fixture.h"
#include "support/modal_script.h"
#include "support/text_routes.h"

#include <QDir>
#include <QTest>

#include <functional>
#include <vector>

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
        StartWindow({}, {"Kitchen", "Bar"}, [](CardSet& card) {
            for (std::size_t p = 1; p <= 2; ++p) {
                card[p].MileageRate = "0.50";
            }
        });
    }

    // The card opens on the totals of both projects; the project menu shows project `page`.
    void OpenFromRack(int page = 1) {
        Click(window_->Rack().Cards[0]);
        ASSERT_TRUE(window_->OwnCardShown());
        ASSERT_EQ(TheOpenCard.PageIndex, 12);
        mitem_job_Click(static_cast<int16_t>(page - 1));
        ASSERT_EQ(TheOpenCard.PageIndex, page);
    }

    // The manager's panel shows the card on its first project; Edit opens it in the editor.
    void OpenFromManagerPanel() {
        ShowInManagerPanel();
        ManagerPanelView& panel = window_->Manager();
        panel.MgrCommandLbl[3]->show();
        Click(panel.MgrCommandLbl[3]);
        ASSERT_TRUE(window_->Editor().TC_Editor->isVisible());
    }

    void ShowInManagerPanel() {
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
        ASSERT_FALSE(window_->Editor().TC_Editor->isVisible());
    }

    // The keys pressed on the keypad, then Enter.
    static std::function<int(QDialog&)> Keypad(std::vector<int> keys) {
        return [keys](QDialog& d) {
            auto& pad = dynamic_cast<Form7&>(d);
            pad.show();
            for (int key : keys) {
                QTest::mouseClick(pad.Label4[static_cast<std::size_t>(key)], Qt::LeftButton);
            }
            QTest::mouseClick(pad.Enter.caption, Qt::LeftButton);
            return pad.result();
        };
    }

    // 10 miles on the second row and 12.50 in tips on the third through the real keypad; the
    // figures must then be those of the card as it would open with these entries.
    void EnterMilesAndTipsAndCompare() {
        CardFaceView& f = window_->Face();
        ASSERT_EQ(f.Label29[3]->text(), QStringLiteral("0 @ 0.50 = .00"));
        {
            test::ModalScript script;
            script.Then(Keypad({1, 0}));
            Click(f.Label50[8]);
            script.Then(Keypad({1, 2, 11, 5}));
            Click(f.EnterTip[2]);
            EXPECT_TRUE(script.Done());
        }
        EXPECT_EQ(f.Label50[8]->text().toInt(), 10);
        EXPECT_TRUE(f.EnterTip[2]->text().endsWith(QStringLiteral("12.50")));
        OpenCard entered = TheOpenCard;
        StoreDayMiles(entered, 8, QStringLiteral("10"), f.Label14[1]->text());
        StoreDayTips(entered, 2, QStringLiteral("12.50"), f.Label14[2]->text());
        const CardFaceModel reopened = ComputeCardFace(entered.CurCard, CurrentFaceInputs(entered));
        EXPECT_EQ(f.Label29[3]->text(), QStringLiteral("10 @ 0.50 = 5.00"));
        EXPECT_EQ(f.Label29[3]->text(), reopened.milesLine);
        EXPECT_EQ(f.Label29[1]->text(), reopened.tipsTotal);
        EXPECT_EQ(f.Label20[7]->text(), reopened.mileageTotal);
        for (int amount : {0, 1, 9, 10}) {
            EXPECT_EQ(window_->Back().AmtLabel[static_cast<std::size_t>(amount)]->text(),
                      reopened.pay.amount[static_cast<std::size_t>(amount)])
                << "AmtLabel " << amount;
        }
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

// "Łukasz café" in a note, however it comes, is refused with a message naming the "Ł": the note
// never holds a "?"; Latin-1 letters come in and are stored as typed.
TEST_F(DayEntriesWindowTest, ANoteRefusesALetterTheCardCannotKeepHoweverItComes) {
    OpenFromRack(1);
    CardFaceView& f = window_->Face();
    Click(f.CardNote[2]);  // Monday
    ASSERT_TRUE(f.Picture2[3]->isVisible());
    QStringList shown;
    Hooks.ProgramMessage = [&shown](int16_t preset) {
        shown << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
        return preset;
    };
    const auto stored = [] { return TheOpenCard.CurCard[1].DayNote1[2].Trimmed(); };
    for (const test::TextRoute route : test::kTextRoutes) {
        SCOPED_TRACE(test::RouteName(route));
        shown.clear();
        f.Text2[0]->setText(QStringLiteral("Jos\u00e9 "));
        f.Text2[0]->end(false);
        test::BringText(f.Text2[0], f.Text2[0], route, QStringLiteral("\u0141ukasz caf\u00e9"));
        ASSERT_EQ(shown.size(), 1);
        const bool typed = route == test::TextRoute::Keys;
        EXPECT_EQ(shown[0], QStringLiteral("Invalid Entry: The time card cannot store the "
                                           "character \"\u0141\" (U+0141), so ") +
                                (typed ? QStringLiteral("it was not entered.")
                                       : QStringLiteral("the text holding it was not entered.")));
        // Typed, the keys after the refused one go on; any other way the text stays out whole.
        const QString kept =
            typed ? QStringLiteral("Jos\u00e9 ukasz caf\u00e9") : QStringLiteral("Jos\u00e9");
        EXPECT_EQ(f.Text2[0]->text().trimmed(), kept);
        EXPECT_EQ(stored(), kept);
        EXPECT_FALSE(stored().contains(QLatin1Char('?')));
    }
    // What the card keeps comes in every way, and is stored as it was typed.
    for (const test::TextRoute route : test::kTextRoutes) {
        SCOPED_TRACE(test::RouteName(route));
        shown.clear();
        f.Text2[0]->clear();
        test::BringText(f.Text2[0], f.Text2[0], route, QStringLiteral("Nu\u00f1ez Stra\u00dfe"));
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(stored(), QStringLiteral("Nu\u00f1ez Stra\u00dfe"));
    }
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

// Typed on the keyboard, 12.5 miles and a German 1.234,50 in tips beep where the entry cannot
// take a key, and the card face, its totals and the page show what the keypad showed.
TEST_F(DayEntriesWindowTest, TheFaceShowsWhatTheKeypadShowedAfterARefusedKey) {
    OpenFromRack();
    CardFaceView& f = window_->Face();
    const test::DefaultLocale language{QStringLiteral("de_DE")};
    QStringList shown;
    const auto typed = [&shown](const char* keys) {
        return [keys, &shown](QDialog& d) {
            auto& pad = dynamic_cast<Form7&>(d);
            pad.show();
            QTest::keyClicks(pad.Text1, QString::fromLatin1(keys));
            shown << pad.Label2->text();
            QTest::keyClick(pad.Text1, Qt::Key_Return);
            return pad.result();
        };
    };
    int beeps = 0;
    SetBeepOutput([&beeps] { ++beeps; });
    {
        test::ModalScript script;
        script.Then(typed("12,5"));
        Click(f.Label50[8]);
        script.Then(typed("1.234,50"));
        Click(f.EnterTip[2]);
        EXPECT_TRUE(script.Done());
    }
    SetBeepOutput({});
    EXPECT_EQ(beeps, 6);
    EXPECT_EQ(shown, (QStringList{"12", "1.23"}));
    EXPECT_EQ(f.Label50[8]->text(), QStringLiteral("012"));
    EXPECT_EQ(f.EnterTip[2]->text(), QStringLiteral("**1.23"));
    EXPECT_EQ(f.Label29[3]->text(), QStringLiteral("12 @ 0.50 = 6.00"));
    EXPECT_EQ(TheOpenCard.CurCard[1].Miles[1].Trimmed(), QStringLiteral("12"));
    EXPECT_EQ(TheOpenCard.CurCard[1].Tips[3].Trimmed(), QStringLiteral("**1.23"));
}

// Tips and miles from the keypad show in the card's totals and pay figures at once, as a new
// opening of the card with these entries shows them.
TEST_F(DayEntriesWindowTest, TheTotalsFollowTipsAndMilesOnTheOwnCardAtOnce) {
    OpenFromRack();
    EnterMilesAndTipsAndCompare();
}

// The manager's entries go into the page only at the editor's save; the figures follow them
// before that.
TEST_F(DayEntriesWindowTest, TheTotalsFollowTipsAndMilesInTheManagersEditAtOnce) {
    OpenFromManagerPanel();
    EnterMilesAndTipsAndCompare();
    EXPECT_TRUE(TheOpenCard.CurCard[1].Miles[1].Trimmed().isEmpty() ||
                TheOpenCard.CurCard[1].Miles[1].Trimmed().toInt() == 0)
        << "the page takes the manager's entry only at the save";
}

// A card the manager's panel only shows takes no tips or miles, as nothing would store them: the
// keypad stays shut and each press is told, the face and its totals keep the card's own figures
// and the card is as read. Opened for editing, the same card takes them and the editor's save
// stores them.
TEST_F(DayEntriesWindowTest, ACardThePanelOnlyShowsTakesNoTipsOrMiles) {
    ShowInManagerPanel();
    CardFaceView& f = window_->Face();
    ASSERT_EQ(TheOpenCard.PageIndex, 1);
    const CardSet read = TheOpenCard.CurCard;
    const QString tip = f.EnterTip[2]->text();
    const QString miles = f.Label50[8]->text();
    const QString milesLine = f.Label29[3]->text();
    const QString tipsTotal = f.Label29[1]->text();
    int keypads = 0;
    const ModalHandler before = SetModalHandler([&keypads](QDialog& d) {
        ++keypads;
        return Keypad({1, 2, 11, 5})(d);
    });
    Click(f.EnterTip[2]);
    Click(f.Label50[8]);
    SetModalHandler(before);
    EXPECT_EQ(keypads, 0);
    EXPECT_EQ(titles_, QStringList(2, QStringLiteral("Function Not Available")));
    EXPECT_EQ(f.EnterTip[2]->text(), tip);
    EXPECT_EQ(f.Label50[8]->text(), miles);
    EXPECT_EQ(f.Label29[3]->text(), milesLine);
    EXPECT_EQ(f.Label29[1]->text(), tipsTotal);
    EXPECT_TRUE(TheOpenCard.CurCard == read);

    ManagerPanelView& panel = window_->Manager();
    panel.MgrCommandLbl[3]->show();
    Click(panel.MgrCommandLbl[3]);
    ASSERT_TRUE(window_->Editor().TC_Editor->isVisible());
    EnterMilesAndTipsAndCompare();
    Click(window_->Editor().Label39[kCmdSave]);
    ASSERT_FALSE(window_->Editor().TC_Editor->isVisible());
    EXPECT_EQ(titles_.size(), 2) << titles_.join(QLatin1Char('/')).toStdString();
    CardSet stored{};
    ASSERT_TRUE(ReadCard(path_, stored));
    EXPECT_EQ(stored[1].Miles[1].Trimmed().toInt(), 10);
    EXPECT_TRUE(stored[1].Tips[3].Trimmed().endsWith(QStringLiteral("12.50")));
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

// A tip put back by Undo Last Edit goes into the page with its day's tag as every date in a
// file is written, month first, also where the day rows show the day first.
TEST_F(DayEntriesWindowTest, AnEntryPutBackByUndoKeepsTheMonthFirstTag) {
    const test::DefaultLocale language{QStringLiteral("de_DE")};
    OpenFromRack();
    CardFaceView& f = window_->Face();
    TimeEditorView& editor = window_->Editor();
    ASSERT_EQ(f.Label14[1]->text(), QStringLiteral("15 Dec"));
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
        Click(f.EnterTip[1]);
        EXPECT_TRUE(script.Done());
    }
    ASSERT_EQ(TheOpenCard.CurCard[1].Tips[2].Trimmed(), QStringLiteral("**7.00"));
    EXPECT_EQ(TheOpenCard.CurCard[1].TipsTag[2].Trimmed(), QStringLiteral("Dec 15"));
    TheOpenCard.CurCard[1].TipsTag[2] = "";
    Hooks.Windows.EditorUndoMenu = [] {
        MenuAnswer chosen;
        chosen.msgCode = kCmdUndo;
        return std::optional<MenuAnswer>(chosen);
    };
    Click(editor.Label39[kCmdClose]);
    EXPECT_EQ(TheOpenCard.CurCard[1].Tips[2].Trimmed(), QStringLiteral("0.00"));
    EXPECT_EQ(TheOpenCard.CurCard[1].TipsTag[2].Trimmed(), QStringLiteral("Dec 15"));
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
