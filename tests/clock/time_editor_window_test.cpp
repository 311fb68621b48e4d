// The editor's keypad, keyboard box and command bar on the real main window, offscreen.
#include "clock/time_editor_ui.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_totals.h"
#include "cards/punch_write.h"
#include "clock/rack_window_fixture.h"
#include "clock/ribbon_actions.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/leave_banks.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "mainwin/main_window.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/press_walk.h"
#include "support/stopped_close.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWheelEvent>

#include <optional>

namespace pw {
namespace {

class TimeEditorWindowTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        TheOpenCard.PageIndex = 1;
        TheOpenCard.CurCard[1].PunchText[5] = "08:00 am";
        view().Engine.Management = true;
        view().Engine.Load();
        view().Engine.SelectSlot(5);
        form_.show();
        view().TC_Editor->show();
        view().ShowEngine();
    }

    TimeEditorView& view() { return form_.Editor(); }

    QString Shown() {
        QString t;
        for (int i = 0; i < 5; ++i) {
            t += form_.Editor().Times[static_cast<std::size_t>(i)]->text();
        }
        return t;
    }

    Form1 form_;
};

TEST_F(TimeEditorWindowTest, KeypadClicksAndTypedKeysCorrectASlot) {
    QTest::mouseClick(view().Label34[0], Qt::LeftButton);
    QTest::mouseClick(view().Label34[9], Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("09____"));
    // Only the minute tens are live now: a 6 cannot be clicked.
    EXPECT_FALSE(view().Label34[6]->isEnabled());
    QTest::mouseClick(view().Label34[6], Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("09____"));

    QTest::keyClick(view().Text1, Qt::Key_1);
    QTest::keyClick(view().Text1, Qt::Key_Asterisk);  // Shift with 8
    QTest::keyClick(view().Text1, Qt::Key_Plus);
    EXPECT_EQ(Shown(), QStringLiteral("0918AM"));
    EXPECT_TRUE(view().Text1->text().isEmpty());

    QTest::keyClick(view().Text1, Qt::Key_Return);
    EXPECT_EQ(view().Engine.TimeLabel[5], QStringLiteral("*09:18 am "));
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[5].Trimmed(), QStringLiteral("*09:18 am"));
    EXPECT_TRUE(view().Label39[kCmdUndo]->isEnabled());
    EXPECT_TRUE(view().Label39[kCmdClose]->text().isEmpty());

    QTest::mouseClick(view().Label39[kCmdUndo], Qt::LeftButton);
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[5].Trimmed(), QStringLiteral("08:00 am"));
    EXPECT_EQ(view().Label39[kCmdClose]->text(), QStringLiteral("X"));
}

TEST_F(TimeEditorWindowTest, ADoubleClickEntersOneDigit) {
    // The window system delivers press, release, then the double click and its release.
    QTest::mouseClick(view().Label34[1], Qt::LeftButton);
    QTest::mouseDClick(view().Label34[1], Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("1_____"));
}

// A manager chooses Ann's card in the card panel, opens it with Edit, corrects a punch on the
// keypad, enters eight hours of paid sick leave and saves: the card file and Ann's banks change,
// and nothing of the employee the rack last opened.
class ManagerEditTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        HrSep = ":";
        ClockStyle = 0;
        first_ = QDate(2026, 12, 14);
        ann_ = test::EmployeeBuilder().Name("Ann", "", "Lee").Number("7").Build();
        ann_.AccrualSum3 = 600;  // ten hours of paid sick leave
        ann_.AccrualSum2 = 60;
        bob_ = test::EmployeeBuilder().Name("Bob", "", "Day").Number("8").Build();
        ASSERT_TRUE(WriteEmployeeSlot(7, ann_));
        ASSERT_TRUE(WriteEmployeeSlot(8, bob_));
        Emp[7] = ann_;
        Emp[8] = bob_;
        QDir().mkpath(Data("PwlCards/AnnLee7"));
        annCard_ = Data("PwlCards/AnnLee7/ann.Crd");
        ASSERT_TRUE(WriteCard(annCard_, test::CardBuilder(ann_, first_, 3)
                                            .Punch(1, 4, "08:00 am ", first_.addDays(1))
                                            .Punch(1, 5, "04:00 pm ", first_.addDays(1))
                                            .Build()));
        // The rack's last card was Bob's.
        TheOpenCard.CardSlot = 8;
        TheOpenCard.CurEmp = bob_;
        TheOpenCard.PageIndex = 1;

        form_.show();
        ManagerPanelView& panel = form_.Manager();
        panel.MgrPanel->show();
        panel.MgrPanel->setEnabled(true);
        auto* row = new QListWidgetItem(QStringLiteral("Lee, Ann"));
        row->setData(Qt::UserRole, 7);
        panel.List3->addItem(row);
        panel.List4->addItem(QStringLiteral("AnnLee7\\ann.Crd"));
        panel.List3->setCurrentRow(0);
        emit panel.List3->itemClicked(row);  // the panel shows the card picked
        // A listed card offers its commands.
        panel.MgrCommand[3]->show();
        panel.MgrCommandLbl[3]->show();
    }

    TimeEditorView& view() { return form_.Editor(); }

    void Click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }

    QDate first_;
    EmployeeRecord ann_, bob_;
    QString annCard_;
    Form1 form_;
};

TEST_F(ManagerEditTest, CorrectsAPunchAddsSickHoursAndSaves) {
    Click(form_.Manager().MgrCommandLbl[3]);
    ASSERT_TRUE(view().TC_Editor->isVisible());
    EXPECT_EQ(TheOpenCard.SlotIndex, 0);
    EXPECT_EQ(view().Label18[0]->text(), QStringLiteral("Accrued : No Data Calculated"));
    EXPECT_FALSE(form_.Manager().List3->isEnabled());
    // Only the card's three days may be chosen.
    EXPECT_EQ(view().TimeLabel[11]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(view().TimeLabel[12]->cursor().shape(), Qt::PointingHandCursor);

    // 4:00 PM in the second day's first Out becomes 4:30 PM.
    Click(view().TimeLabel[5]);
    EXPECT_EQ(view().TimeLabel[5]->palette().color(QPalette::Window), QColor(255, 192, 192));
    for (int key : {0, 4, 3, 0, kKeyPM, kKeyInsert}) {
        Click(view().Label34[static_cast<std::size_t>(key)]);
    }
    EXPECT_EQ(view().TimeLabel[5]->text().trimmed(), QStringLiteral("*04:30 pm"));

    // Eight hours of paid sick leave on the second day.
    Click(view().Label39[kCmdOtherComp]);
    ASSERT_TRUE(view().Panels[4]->isVisible());
    EXPECT_EQ(view().Label4[0]->text(), QStringLiteral("10:00"));
    Click(view().OtherHrs[2]);
    Click(view().Label23[kLeavePSL]);
    view().VScroll2[0]->setValue(8);
    EXPECT_EQ(view().SSpanel14[0]->text(), QStringLiteral("08"));
    Click(view().Label39[kCmdInsert]);
    EXPECT_EQ(view().OtherHrs[2]->text(), QStringLiteral("PSL 08:00"));
    EXPECT_EQ(view().Label4[0]->text(), QStringLiteral("2:00"));

    Click(view().Label39[kCmdSave]);
    EXPECT_FALSE(view().TC_Editor->isVisible());
    EXPECT_TRUE(form_.Manager().List3->isEnabled());

    CardSet stored{};
    ASSERT_TRUE(ReadCard(annCard_, stored));
    EXPECT_EQ(stored[1].PunchText[5].Trimmed(), QStringLiteral("*04:30 pm"));
    EXPECT_EQ(stored[1].PunchDate[5].Trimmed(), FormatDate(first_.addDays(1), DateFmtMedium));
    EXPECT_EQ(stored[1].PunchText[4].Trimmed(), QStringLiteral("08:00 am"));
    EXPECT_EQ(stored[1].PunchText[98].Trimmed(), QStringLiteral("PSL 08:00"));
    EXPECT_EQ(stored[1].EmployeeName.Trimmed(), TheOpenCard.CurCard[1].EmployeeName.Trimmed());

    const std::optional<EmployeeRecord> annStored = ReadEmployeeSlot(7);
    const std::optional<EmployeeRecord> bobStored = ReadEmployeeSlot(8);
    ASSERT_TRUE(annStored && bobStored);
    EXPECT_EQ(annStored->AccrualSum3, 120);
    EXPECT_EQ(annStored->AccrualSum2, 540);
    EXPECT_EQ(Emp[7].AccrualSum3, 120);
    EXPECT_EQ(bobStored->AccrualSum3, bob_.AccrualSum3);
    EXPECT_EQ(bobStored->AccrualSum2, bob_.AccrualSum2);

    // The manager's lock went with the editor: the card can be taken again.
    const LockHandle again = LockCard(LookUpFile(annCard_).path);
    EXPECT_NE(again, 0);
    ReleaseLock(again);
}

// A correction keeps the shift its punch belongs to. Monday's shift runs 6 pm to 11 pm and on
// past midnight: Tuesday's first pair is carried over to Monday. Correcting its clock-out
// leaves it carried over (the box shows it ticked), so Monday keeps its 5 + 2 hours; a
// punch of Monday's own stays plain; unticking the box by hand writes the time plain, and the
// pair, its clock-in still carried over, counts for Monday all the same, never for no day.
TEST_F(ManagerEditTest, ACorrectedPunchKeepsItsCarryOver) {
    struct Case {
        const char* name;
        int slot;
        std::vector<int> keys;
        bool untick;
        const char* written;
        int monday;  // minutes worked on Monday's shift
    };
    const Case cases[] = {
        {"carried out", 5, {0, 2, 3, 0, kKeyAM}, false, "*c02:30 am", 300 + 120},
        {"own out", 1, {1, 1, 3, 0, kKeyPM}, false, "*11:30 pm", 330 + 90},
        {"unticked", 5, {0, 2, 3, 0, kKeyAM}, true, "*02:30 am", 300 + 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteCard(annCard_, test::CardBuilder(ann_, first_, 3)
                                            .Punch(1, 0, "06:00 pm ", first_)
                                            .Punch(1, 1, "11:00 pm ", first_)
                                            .Punch(1, 4, "c12:30 am ", first_.addDays(1))
                                            .Punch(1, 5, "c02:00 am ", first_.addDays(1))
                                            .Build()));
        emit form_.Manager().List3->itemClicked(form_.Manager().List3->item(0));
        Click(form_.Manager().MgrCommandLbl[3]);
        ASSERT_TRUE(view().TC_Editor->isVisible());
        Click(view().TimeLabel[static_cast<std::size_t>(c.slot)]);
        const bool carried = c.slot == 5;
        EXPECT_EQ(view().Engine.CarryOver, carried);
        EXPECT_EQ(test::DrawnMarkLook(view().OpBox[10]),
                  carried ? test::MarkLook::BoxOn : test::MarkLook::BoxOff);
        if (c.untick) {
            Click(view().OpBox[10]);
        }
        for (int key : c.keys) {
            Click(view().Label34[static_cast<std::size_t>(key)]);
        }
        Click(view().Label34[kKeyInsert]);
        Click(view().Label39[kCmdSave]);

        CardSet stored{};
        ASSERT_TRUE(ReadCard(annCard_, stored));
        EXPECT_EQ(stored[1].PunchText[c.slot].Trimmed(), QString::fromLatin1(c.written));
        TotalsSettings settings;
        settings.page = 1;
        const TotalsResult totals = CalcCardTotals(stored, settings);
        const auto minutes = [&totals](std::size_t d) {
            return 60 * (totals.DayReg[1][d] + totals.DayOT[1][d]) + totals.DayReg[2][d] +
                   totals.DayOT[2][d];
        };
        EXPECT_EQ(minutes(0), c.monday);
        EXPECT_EQ(minutes(1), 0);
    }
}

// The editor's circles and its carry-over box choose as their captions do: pressed with the
// mouse, the box ticks carry-over, the break circle chooses break time, and a category's
// circle takes the hours inserted.
TEST_F(ManagerEditTest, TheEditorsCirclesChooseAsTheirCaptions) {
    Click(form_.Manager().MgrCommandLbl[3]);
    ASSERT_TRUE(view().TC_Editor->isVisible());
    Click(view().OpBox[10]);
    EXPECT_TRUE(view().Engine.CarryOver);
    EXPECT_EQ(test::DrawnMarkLook(view().OpBox[10]), test::MarkLook::BoxOn);
    Click(view().OpBox[9]);
    EXPECT_TRUE(view().Engine.BreakTime);

    Click(view().Label39[kCmdOtherComp]);
    Click(view().OtherHrs[2]);
    Click(view().Label23[1]);  // Un-Paid Sick by its caption
    Click(view().OpBox[kLeavePSL]);
    EXPECT_EQ(test::DrawnMarkLook(view().OpBox[kLeavePSL]), test::MarkLook::OptionOn);
    EXPECT_EQ(test::DrawnMarkLook(view().OpBox[1]), test::MarkLook::OptionOff);
    view().VScroll2[0]->setValue(8);
    Click(view().Label39[kCmdInsert]);
    EXPECT_EQ(view().OtherHrs[2]->text(), QStringLiteral("PSL 08:00"));
}

TEST_F(ManagerEditTest, CloseWithoutSaveLeavesCardAndBanks) {
    const QByteArray before = ReadBytes(annCard_);
    Click(form_.Manager().MgrCommandLbl[3]);
    Click(view().TimeLabel[5]);
    Click(view().Label39[kCmdErase]);
    EXPECT_TRUE(view().TimeLabel[5]->text().isEmpty());
    Click(view().Label39[kCmdOtherComp]);
    Click(view().Label23[kLeavePSL]);
    view().VScroll2[0]->setValue(2);
    Click(view().Label39[kCmdInsert]);
    ASSERT_EQ(TheOpenCard.CurEmp.AccrualSum3, 480);

    // The close button now offers its menu; "Close Editor - No Save" is chosen there.
    Hooks.Windows.EditorUndoMenu = [] {
        MenuAnswer chosen;
        chosen.msgCode = kCmdClose;
        return std::optional<MenuAnswer>(chosen);
    };
    Click(view().Label39[kCmdClose]);
    EXPECT_FALSE(view().TC_Editor->isVisible());
    EXPECT_EQ(ReadBytes(annCard_), before);
    EXPECT_EQ(TheOpenCard.CurEmp.AccrualSum3, 600);
    EXPECT_EQ(Emp[7].AccrualSum3, 600);
    EXPECT_EQ(view().TimeLabel[5]->text().trimmed(), QStringLiteral("04:00 pm"));
    const LockHandle again = LockCard(LookUpFile(annCard_).path);
    EXPECT_NE(again, 0);
    ReleaseLock(again);
}

TEST_F(ManagerEditTest, WhileEditingTheProjectStaysAndProjectChangesAskForASave) {
    QStringList titles;
    Hooks.ProgramMessage = [&titles](int16_t preset) {
        titles << MsgLines[2];
        return preset;
    };
    int16_t asked = 0;
    Hooks.Menus.ProjectListEditor = [&asked](int16_t request) {
        asked = request;
        return true;  // the card's projects changed
    };
    Click(form_.Manager().MgrCommandLbl[3]);
    form_.FaceHandlers().SSPanel23_Click();
    EXPECT_EQ(titles, QStringList{QStringLiteral("Save / Cancel Changes")});
    // The project button looks pressed while it is held; its release is the click.
    const QRect rest = view().ProjBut->geometry();
    QTest::mousePress(view().ProjBut, Qt::LeftButton);
    EXPECT_EQ(view().ProjBut->geometry(), rest.translated(1, 1));
    QTest::mouseRelease(view().ProjBut, Qt::LeftButton);
    EXPECT_EQ(view().ProjBut->geometry(), rest);
    EXPECT_EQ(asked, kProjectsOfCard);
    EXPECT_EQ(titles.last(), QStringLiteral("Save Changes"));
    EXPECT_EQ(DialogCode, 0);
    EXPECT_TRUE(view().TC_Editor->isVisible());
}

TEST_F(ManagerEditTest, TheRenameImageActsOnAProjectPageOfTheManagersCard) {
    struct Case {
        int index;
        const char* label;
        bool asks;
    };
    const Case cases[] = {
        {2, "General", true},
        {0, "General", false},
        {1, "General", false},
        {2, "Total All Projects", false},
        {2, "total all projects", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.label);
        int16_t asked = 0;
        Hooks.Menus.ProjectListEditor = [&asked](int16_t request) {
            asked = request;
            return false;
        };
        form_.Face().Label54->setText(QString::fromLatin1(c.label));
        form_.FaceHandlers().Image2_Click(c.index);
        EXPECT_EQ(asked, c.asks ? kProjectForPage : 0);
        EXPECT_EQ(DialogCode, 0);
    }
    // The employee's own card (the panel not at work) renames nothing.
    form_.Manager().MgrPanel->setEnabled(false);
    int16_t asked = 0;
    Hooks.Menus.ProjectListEditor = [&asked](int16_t request) {
        asked = request;
        return false;
    };
    form_.Face().Label54->setText(QStringLiteral("General"));
    form_.FaceHandlers().Image2_Click(2);
    EXPECT_EQ(asked, 0);
}

TEST_F(ManagerEditTest, ACardHeldElsewhereIsRefused) {
    const LockHandle other = LockCard(LookUpFile(annCard_).path);
    ASSERT_NE(other, 0);
    QStringList titles;
    Hooks.ProgramMessage = [&titles](int16_t preset) {
        titles << MsgLines[2];
        return preset;
    };
    Click(form_.Manager().MgrCommandLbl[3]);
    EXPECT_FALSE(view().TC_Editor->isVisible());
    EXPECT_EQ(titles, QStringList{QStringLiteral("Time Card Not Available")});
    EXPECT_TRUE(form_.Manager().List3->isEnabled());
    EXPECT_EQ(TheOpenCard.CurEmp.EmployeeNumber.Trimmed(), bob_.EmployeeNumber.Trimmed());
    ReleaseLock(other);
}

// A move of the card's times that stopped half way (here a close: the card under both its names)
// is finished when the manager opens the card to edit it, as at any opening of it: the card the
// close took away is not edited, and the message says where its times are now.
TEST_F(ManagerEditTest, AStoppedCardMoveIsFinishedBeforeTheCardIsEdited) {
    test::CardBuilder card(ann_, first_);
    card.Punch(1, 4, QStringLiteral("08:00 am "), first_.addDays(1));
    const test::StoppedClose stopped = test::WriteStoppedClose(Data("PwlCards/AnnLee7"), card);
    ASSERT_FALSE(stopped.record.isEmpty());
    const QString& open = stopped.open;
    const QString& closed = stopped.closed;
    const QString& record = stopped.record;
    form_.Manager().List4->item(0)->setText(QStringLiteral("AnnLee7\\") + card.FileName());
    QStringList shown;
    Hooks.ProgramMessage = [&shown](int16_t preset) {
        shown << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
        return preset;
    };

    Click(form_.Manager().MgrCommandLbl[3]);
    EXPECT_FALSE(view().TC_Editor->isVisible());
    EXPECT_TRUE(form_.Manager().List3->isEnabled());
    // Finished from its record: the card under its closed name alone, the record gone.
    EXPECT_FALSE(QFile::exists(open));
    EXPECT_TRUE(QFile::exists(closed));
    EXPECT_FALSE(QFile::exists(record));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(
        shown[0].startsWith(QStringLiteral("Time Card Not Available: The times of the "
                                           "time card ")))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QFileInfo(closed).fileName().chopped(4)))
        << shown[0].toStdString();
}

// An employee with the edit right corrects the own card from the rack: the ribbon's Edit opens the
// editor, its Save writes the card and keeps the card's lock for the ribbon, whose Save lets it go.
class RackEditTest : public test::RackWindowTest {
protected:
    void SetUp() override {
        RackWindowTest::SetUp();
        StartWindow([](EmployeeRecord& ada) { ada.SelfEdit = "Y"; });
    }
};

TEST_F(RackEditTest, TheRibbonsEditCorrectsTheOwnCardAndItsSaveReleasesTheLock) {
    Form1& w = *window_;
    TimeEditorView& editor = w.Editor();
    Click(w.Rack().Cards[0]);
    ASSERT_TRUE(w.Ribbon().SSPanel9->isVisible());
    ASSERT_NE(TheOpenCard.CardLockNo, 0);
    Click(w.Ribbon().SSRibbon3[kRibbonEdit]);
    ASSERT_TRUE(editor.TC_Editor->isVisible());
    EXPECT_EQ(TheOpenCard.SlotIndex, 0);
    EXPECT_FALSE(w.Ribbon().SSRibbon3[kPunchIn]->isEnabled());  // the ribbon waits

    for (int key : {0, 8, 1, 5, kKeyAM, kKeyInsert}) {
        Click(editor.Label34[static_cast<std::size_t>(key)]);
    }
    Click(editor.Label39[kCmdSave]);
    EXPECT_FALSE(editor.TC_Editor->isVisible());
    EXPECT_TRUE(w.Ribbon().SSRibbon3[kPunchIn]->isEnabled());
    CardSet stored{};
    ASSERT_TRUE(ReadCard(path_, stored));
    EXPECT_EQ(stored[1].PunchText[0].Trimmed(), QStringLiteral("**08:15 am"));
    EXPECT_NE(TheOpenCard.CardLockNo, 0);  // the rack card is still open

    Click(w.Ribbon().SSRibbon3[kRibbonSave]);
    EXPECT_EQ(TheOpenCard.CardLockNo, 0);
    ASSERT_TRUE(ReadCard(path_, stored));
    EXPECT_EQ(stored[1].PunchText[0].Trimmed(), QStringLiteral("**08:15 am"));
}

// Ada's Monday with a paid break of 15 minutes: in at 8:00, on break at 12:00, back at 12:15, out
// at 4:30. She corrects both break punches on her own card; the break stays a break, so the day
// keeps its 8:30 (8 hours and half an hour over).
class RackBreakEditTest : public test::RackWindowTest {
protected:
    void SetUp() override {
        RackWindowTest::SetUp();
        StartWindow([](EmployeeRecord& ada) { ada.SelfEdit = "Y"; }, {},
                    [](CardSet& card) {
                        const QString monday = FormatDate(QDate(2026, 12, 14), DateFmtMedium);
                        const char* punches[] = {"08:00 am", "b12:00 pm", "b12:15 pm", "04:30 pm"};
                        for (int s = 0; s < 4; ++s) {
                            card[1].PunchText[static_cast<std::size_t>(s)] = punches[s];
                            card[1].PunchDate[static_cast<std::size_t>(s)] = monday;
                        }
                        card[1].PaidBreakMinutes[0] = "3";  // units of 5 minutes
                    });
    }

    QString DayHours() const {
        return window_->Face().RegHours[0]->text().trimmed() + " + " +
               window_->Face().OTHours[0]->text().trimmed();
    }
};

TEST_F(RackBreakEditTest, CorrectedBreakPunchesStayBreaksAndTheDayKeepsItsHours) {
    Form1& w = *window_;
    TimeEditorView& editor = w.Editor();
    Click(w.Rack().Cards[0]);
    ASSERT_TRUE(w.Ribbon().SSPanel9->isVisible());
    EXPECT_EQ(DayHours(), QStringLiteral("8:00 + 0:30"));
    Click(w.Ribbon().SSRibbon3[kRibbonEdit]);
    ASSERT_TRUE(editor.TC_Editor->isVisible());

    // The break out 12:00 becomes 12:05, the break in 12:15 becomes 12:20: still 15 minutes.
    const struct {
        int slot;
        std::vector<int> keys;
    } edits[] = {{1, {1, 2, 0, 5, kKeyPM}}, {2, {1, 2, 2, 0, kKeyPM}}};
    for (const auto& edit : edits) {
        Click(editor.TimeLabel[static_cast<std::size_t>(edit.slot)]);
        // The kind shown is the punch's own: Break Time.
        EXPECT_TRUE(editor.Option1[1]->isChecked());
        EXPECT_TRUE(editor.OpBox[9]->property("On").toBool());
        EXPECT_FALSE(editor.OpBox[8]->property("On").toBool());
        for (int key : edit.keys) {
            Click(editor.Label34[static_cast<std::size_t>(key)]);
        }
        Click(editor.Label34[kKeyInsert]);
    }
    // A plain punch chosen after them is Normal Time again.
    Click(editor.TimeLabel[3]);
    EXPECT_TRUE(editor.Option1[0]->isChecked());
    EXPECT_TRUE(editor.OpBox[8]->property("On").toBool());

    Click(editor.Label39[kCmdSave]);
    EXPECT_FALSE(editor.TC_Editor->isVisible());
    EXPECT_EQ(DayHours(), QStringLiteral("8:00 + 0:30"));
    EXPECT_EQ(editor.TimeLabel[1]->text().trimmed(), QStringLiteral("**b12:05 pm"));
    EXPECT_EQ(editor.TimeLabel[2]->text().trimmed(), QStringLiteral("**b12:20 pm"));
    CardSet stored{};
    ASSERT_TRUE(ReadCard(path_, stored));
    EXPECT_EQ(stored[1].PunchText[1].Trimmed(), QStringLiteral("**b12:05 pm"));
    EXPECT_EQ(stored[1].PunchText[2].Trimmed(), QStringLiteral("**b12:20 pm"));
    EXPECT_EQ(stored[1].PunchText[3].Trimmed(), QStringLiteral("04:30 pm"));
    Click(w.Ribbon().SSRibbon3[kRibbonSave]);
}

// Ada, with forty hours of paid vacation preset and no accrual calculated yet, enters vacation on
// her own card with the ribbon's Comp.: the panel says when the preset will count, the hours
// spinner counts up with its upper arrow, and an Insert with no time chosen enters nothing.
class RackVacationTest : public test::RackWindowTest {
protected:
    void SetUp() override {
        RackWindowTest::SetUp();
        HrSep = ":";
        StartWindow([](EmployeeRecord& ada) {
            ada.SelfEdit = "Y";
            ada.VacationPreset = "40";
            ada.VacationPresetUnit = "hrs.";
            ada.VacationPaid = -1;
        });
        Hooks.ProgramMessage = [this](int16_t preset) {
            told_ << MsgLines[2];
            return preset;
        };
    }

    // A click on the upper (or lower) arrow of a spinner.
    static void Arrow(QScrollBar* spinner, bool up, int times = 1) {
        const QPoint at(spinner->width() / 2, up ? 2 : spinner->height() - 3);
        for (int i = 0; i < times; ++i) {
            QTest::mouseClick(spinner, Qt::LeftButton, {}, at);
        }
    }

    QStringList told_;
};

TEST_F(RackVacationTest, VacationHoursAreChosenUpwardsAndNothingIsEnteredWithoutThem) {
    Form1& w = *window_;
    TimeEditorView& editor = w.Editor();
    Click(w.Rack().Cards[0]);
    Click(w.Ribbon().SSRibbon3[kRibbonComp]);
    ASSERT_TRUE(editor.Panels[4]->isVisible());
    Click(editor.Label23[kLeavePVT]);
    EXPECT_EQ(editor.Label4[kLeavePVT]->text(), QStringLiteral("0:00"));
    EXPECT_EQ(editor.Label18[0]->text(), QStringLiteral("Accrued : No Data Calculated"));
    EXPECT_TRUE(editor.AccrualNote->isVisible());
    EXPECT_TRUE(editor.AccrualNote->text().contains(QStringLiteral("\"Calculate Accrued\"")));

    // Nothing chosen: refused with a word, the row stays empty and no bank moves.
    const EmployeeRecord before = TheOpenCard.CurEmp;
    Click(editor.Label39[kCmdInsert]);
    EXPECT_EQ(told_, QStringList{QStringLiteral("No Time Chosen")});
    EXPECT_TRUE(editor.OtherHrs[0]->text().isEmpty());
    EXPECT_TRUE(
        TheOpenCard.CurCard[1].PunchText[CardPage::kFirstOtherHoursSlot].Trimmed().isEmpty());
    EXPECT_EQ(TheOpenCard.CurEmp, before);
    EXPECT_FALSE(editor.Label39[kCmdUndo]->isEnabled());

    // The upper arrow counts up, the lower one down; neither goes past its end.
    QScrollBar* hours = editor.VScroll2[0];
    Arrow(hours, true, 8);
    EXPECT_EQ(editor.SSpanel14[0]->text(), QStringLiteral("08"));
    Arrow(hours, false);
    EXPECT_EQ(editor.SSpanel14[0]->text(), QStringLiteral("07"));
    Arrow(hours, true, 20);
    EXPECT_EQ(editor.SSpanel14[0]->text(), QStringLiteral("24"));
    Arrow(hours, false, 30);
    EXPECT_EQ(editor.SSpanel14[0]->text(), QStringLiteral("00"));
    // The wheel turned up counts up too.
    QWheelEvent wheel(QPointF(hours->width() / 2.0, hours->height() / 2.0),
                      hours->mapToGlobal(QPointF(hours->width() / 2.0, hours->height() / 2.0)),
                      QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(hours, &wheel);
    EXPECT_GT(hours->value(), 0);  // by the desktop's lines a notch
    EXPECT_EQ(editor.SSpanel14[0]->text(), SpinnerText(hours->value()));
    Arrow(editor.VScroll2[1], true, 30);
    EXPECT_EQ(editor.SSpanel14[1]->text(), QStringLiteral("30"));
    EXPECT_EQ(TheOpenCard.CurEmp, before);
}

}  // namespace
}  // namespace pw
