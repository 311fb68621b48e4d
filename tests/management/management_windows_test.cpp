// The management dialog and the list window driven through their controls, and the two roads
// through them end to end: a manager's alarm that rings, and an employee's missing card that
// the manager then reads among the alerts.
#include "core/card_create_settings.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/main_face.h"
#include "core/program_sounds.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/alert_store.h"
#include "dialogs/pin_keypad_window.h"
#include "dialogs/screen_scale.h"
#include "management/alarm_settings.h"
#include "management/list_window.h"
#include "management/management_dialog_window.h"
#include "platform/printer_page.h"
#include "platform/printers.h"
#include "platform/sounds.h"
#include "program/find_card.h"
#include "program/heartbeat.h"
#include "program/main_timers.h"
#include "program/menu_actions.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fifo_watch.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/modal_script.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace pw::test {
namespace {

// Sounds are recorded, not played: SetUp swaps the sound output for one that notes each file in
// played_, and TearDown puts the old one back. The alarm table is process-wide, so it is reset
// before each test.
class ManagementWindowsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        ResetAlarmTable();
        // The output captures this, so it must not outlive the fixture; SetSoundOutput hands back
        // the one it replaces, which TearDown needs.
        previous_ = SetSoundOutput([this](const QString& file) { played_ << file; });
    }
    void TearDown() override {
        SetSoundOutput(previous_);
        PunchwellTest::TearDown();
    }
    // Expected sizes are given in twips while Qt measures in whole pixels, so the comparisons
    // allow a tolerance for the rounding.
    static int TwipsWide(const QWidget& w) { return w.width() * kTwipsPerPixel; }
    static int TwipsHigh(const QWidget& w) { return w.height() * kTwipsPerPixel; }

    // Ada in slot 3 with PIN 4321, stored and loaded.
    void StoreAda() {
        // The employee file is a run of fixed-size records without a header, so slot n starts at
        // (n - 1) * kRecordSize. Slot 3 is therefore written at 2 * kRecordSize, and the zero
        // bytes elsewhere leave the other slots empty.
        QByteArray table(kMaxEmployees * EmployeeRecord::kRecordSize, '\0');
        const EmployeeRecord ada =
            EmployeeBuilder()
                .Name(QStringLiteral("Ada"), QStringLiteral("B"), QStringLiteral("Lovelace"))
                .Number(QStringLiteral("1001"))
                .Pin(QStringLiteral("4321"))
                .Build();
        table.replace(2 * EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize,
                      EncodeRecord(StoredEmployee(ada)));
        // The table goes through the file and ReadEmployees rather than straight into Emp, so that
        // the tests which restore or compare the file start with disk and memory in agreement.
        WriteBytes(Data(QLatin1String(kEmployeeFile)), table);
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
    }

    // The paths handed to the sound output, in playing order.
    QStringList played_;
    SoundOutput previous_;
};

// A dialog is built for each request and never shown. That is why visibility is asked with
// isVisibleTo(&dialog), which tells whether a panel would appear with its window; isVisible()
// would be false for all of them.
TEST_F(ManagementWindowsTest, EachModeShowsItsPanelCaptionAndSize) {
    struct Case {
        int16_t request;
        const char* caption;
        const char* panel;
        int width;
        int height;
    };
    const Case cases[] = {
        {kPrintEmployeeInfo, "Print Employee Info", "Panel1", 3910, 3630},
        {kPrintAlerts, "Print Employee Alerts", "Panel1", 3910, 3630},
        {kManagePrinter, "Select Default Printer", "Panel3", 5895, 3765},
        {kRestoreEmployeeDatabase, "Restore Employee Database", "RebuildPanel", 5895, 5160},
        {kManageAlarms, "Set Alarms", "AlarmPanel", 8400, 6450},
        {kMissingCardDialog, "Time Card Missing", "AlertMgr", 4650, 4450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Form22 dialog(c.request);
        EXPECT_EQ(dialog.CaptionLbl->text(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(dialog.findChild<QFrame*>(QLatin1String(c.panel))->isVisibleTo(&dialog));
        EXPECT_NEAR(TwipsWide(dialog), c.width, 15);
        EXPECT_NEAR(TwipsHigh(dialog), c.height, 15);
        // The constructor must also record the request it was given in SavedDialogCode.
        EXPECT_EQ(SavedDialogCode, c.request);
        // The title band runs to the right edge, or to the window's X where that sits on it.
        const QRect band = dialog.CaptionLbl->geometry();
        if (dialog.IconLabel[4]->isVisibleTo(&dialog)) {
            EXPECT_LE(band.right(), dialog.iconbutton[4]->x());
        } else {
            // QRect::right() is left + width - 1, so width() - 1 - right() is the free margin on
            // the right. In a window 100 wide, a band from 2 to 97 leaves 100 - 1 - 97 = 2, the
            // same as on the left.
            EXPECT_EQ(dialog.width() - 1 - band.right(), band.left());
        }
    }
}

TEST_F(ManagementWindowsTest, AnAccessDeniedNoticeClosesWithEnterAndLeavesTheCallersCode) {
    // A notice has no request code of its own, so whatever code the caller had set must still be
    // there after it closes.
    DialogCode = kKeypadNotice;
    // The leading space of the title is dropped in the caption, and the <b> in the text must be
    // shown as typed.
    Form22 notice(NoticeRequest{QStringLiteral(" Access Denied"),
                                QStringLiteral("You have entered an invalid <b>PIN</b> number.")});
    EXPECT_EQ(notice.CaptionLbl->text(), QStringLiteral("Access Denied"));
    EXPECT_EQ(notice.Label1->textFormat(), Qt::PlainText);  // never read as markup
    EXPECT_FALSE(notice.findChild<QFrame*>(QStringLiteral("AlarmPanel"))->isVisibleTo(&notice));
    // The notice grows with its text: it is as wide as the label plus 1320 twips, but not narrower
    // than 4650.
    EXPECT_NEAR(TwipsWide(notice), std::max(4650, TwipsWide(*notice.Label1) + 1320), 15);
    notice.show();
    // Another key must not close the notice; only then does the Return below prove anything.
    QTest::keyClick(&notice, Qt::Key_A);
    EXPECT_TRUE(notice.isVisible());
    QTest::keyClick(&notice, Qt::Key_Return);
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(DialogCode, kKeypadNotice);

    // The same text under another title: Return leaves this one open, so it is the title "Access
    // Denied" that makes Enter close a notice, not the message.
    Form22 other(NoticeRequest{QStringLiteral(" Saved"),
                               QStringLiteral("You have entered an invalid <b>PIN</b> number.")});
    other.show();
    QTest::keyClick(&other, Qt::Key_Return);
    EXPECT_TRUE(other.isVisible());
}

TEST_F(ManagementWindowsTest, ThePrintOptionsAnswerFromTheRequestTheyWereOpenedWith) {
    Form22 dialog(kPrintEmployeeInfo);
    DialogCode = kPrintAlerts;  // a timer changes the word meanwhile: the answer stays the mode's
    // Option 1 is the selected employee, the check box adds the tick, and icon 5 confirms. The
    // answer combines all three with the mode the dialog was opened in.
    dialog.Option1_Click(1);
    dialog.Check1_Click();
    dialog.IconLabel_Click(5);
    EXPECT_EQ(dialog.Answer(), kPrintSelectedEmployeeTicked);

    // The second argument says whether an alert is selected. With false the option is disabled,
    // and a direct call to its handler must be ignored as well, since it does not pass through the
    // disabled widget.
    Form22 alerts(kPrintAlerts, false);
    EXPECT_FALSE(alerts.Option1[1]->isEnabled());
    alerts.Option1_Click(1);  // cannot be chosen: all alerts
    alerts.IconLabel_Click(5);
    EXPECT_EQ(alerts.Answer(), kPrintAllAlerts);

    // Closing with X answers with the request itself, which lets the caller tell a closed dialog
    // from a choice.
    Form22 closed(kPrintAlerts);
    closed.IconLabel_Click(4);
    EXPECT_EQ(closed.Answer(), kPrintAlerts);
}

// The print options' circles choose as their captions do: the selected employee chosen by its
// circle, pressed with the mouse, is the answer; the selected alerts' circle, like its caption,
// cannot be chosen while no alert is selected.
TEST_F(ManagementWindowsTest, ThePrintOptionsCirclesChooseAsTheirCaptions) {
    Form22 dialog(kPrintEmployeeInfo);
    // Here the input is real mouse events on the widgets, so the window is shown first. This also
    // covers the wiring from circle to handler, which a direct call of Option1_Click skips.
    dialog.show();
    QTest::mouseClick(dialog.Picture2[1], Qt::LeftButton);
    QTest::mouseClick(dialog.IconLabel[5], Qt::LeftButton);
    EXPECT_EQ(dialog.Answer(), kPrintSelectedEmployee);

    Form22 alerts(kPrintAlerts, false);
    alerts.show();
    QTest::mouseClick(alerts.Picture2[1], Qt::LeftButton);
    QTest::mouseClick(alerts.IconLabel[5], Qt::LeftButton);
    EXPECT_EQ(alerts.Answer(), kPrintAllAlerts);
}

// Two editors run in turn: the first changes row 0 and is closed with X, the second is applied.
// The alarm table in memory and the alarms file are checked after each.
TEST_F(ManagementWindowsTest, TheAlarmEditorStoresOnlyOnApply) {
    QDir().mkpath(Data(QStringLiteral("Alarm Sounds")));
    WriteBytes(Data(QStringLiteral("Alarm Sounds/bell.wav")), "RIFF");
    // Rows on the dialog count from 0 and the alarm table from 1, so AlarmText[2] appears in
    // Text1[1], and row 0 edits entry 1.
    AlarmText[2] = QStringLiteral("Break");
    {
        Form22 editor(kManageAlarms);
        EXPECT_EQ(editor.Label33[1]->text(), QStringLiteral("Alarm Off"));
        EXPECT_EQ(editor.Text1[1]->text(), QStringLiteral("Break"));
        // For row 0, Label33[1] shows on or off, Label33[2] the time and Label33[4] the sound.
        editor.ABox_Click(0);
        EXPECT_EQ(editor.Label33[1]->text(), QStringLiteral("Alarm On"));
        editor.Label33_MouseDown(2, false);  // the time picker opens on row 0
        EXPECT_TRUE(editor.AlarmSet->isVisibleTo(&editor));
        // The scroll bar serves as a pair of step buttons: it rests at 1, a move to 2 counts as
        // one step up, and it springs back to 1 so that the next step can be told apart. The hour
        // goes from 07 to 08 here.
        editor.VScroll1[0]->setValue(2);  // the hour one up
        EXPECT_EQ(editor.VScroll1[0]->value(), 1);
        // Stepping the half day turns 08:00 am into 08:00 pm; the hour stays.
        editor.StepTime(AlarmTimePart::HalfDay, true);
        EXPECT_EQ(editor.Label33[2]->text(), QStringLiteral("08:00 pm"));
        editor.Label33_MouseDown(4, false);  // the sound list opens, the picker closes
        EXPECT_FALSE(editor.AlarmSet->isVisibleTo(&editor));
        editor.List4_Click(1);
        EXPECT_EQ(editor.Label33[4]->text(), QStringLiteral("bell"));
        // The second argument true asks for a preview instead of opening the list. The file must
        // be played with its full path in the sounds folder.
        editor.Label33_MouseDown(4, true);  // the preview
        EXPECT_EQ(played_, QStringList{Data(QStringLiteral("Alarm Sounds/bell.wav"))});
        editor.Days_Click(0);
        editor.IconLabel_Click(9);  // X: nothing stored
    }
    // After X the switched-on alarm is still off in the table and no file has been written.
    EXPECT_EQ(AlarmOn[1], 0);
    EXPECT_FALSE(QFile::exists(Data(QLatin1String(kAlarmsFile))));
    EXPECT_EQ(AlarmSound[10], QStringLiteral("bell.wav"));  // the preview, in memory only

    Form22 editor(kManageAlarms);
    editor.ABox_Click(0);
    // The stored text holds 20 characters: "Open the doors now, " is exactly 20 with its trailing
    // space, so "please" is cut off.
    editor.Text1[0]->setText(QStringLiteral("Open the doors now, please"));
    editor.Days_Click(0);
    // The repeat count is one value for the whole table, not one for each row: it lands in
    // AlarmRepeat, without an index.
    editor.VScroll2->setValue(3);
    EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("Label8"))->text(), QStringLiteral("3"));
    editor.IconLabel_Click(8);
    EXPECT_EQ(AlarmOn[1], 1);
    EXPECT_EQ(AlarmText[1], QStringLiteral("Open the doors now, "));
    EXPECT_EQ(AlarmDays[1], 1);
    EXPECT_EQ(AlarmRepeat, 3);
    // Emptying the table first makes sure that the values checked below come from the file Apply
    // wrote and not from memory.
    ResetAlarmTable();
    LoadAlarms();
    EXPECT_EQ(AlarmOn[1], 1);
    // The preview's sound sits in entry 10 of the same table, so Apply writes it to the file along
    // with the alarms.
    EXPECT_EQ(AlarmSound[10], QStringLiteral("bell.wav"));
}

// A sound of the list whose name the alarm file would keep as "?" ("Ωmega.wav", a file anyone
// may put in the folder) is refused by name when it is chosen: the row keeps its sound, and
// Apply stores what the row held. A sound of Latin-1 letters is taken as it is named.
TEST_F(ManagementWindowsTest, TheSoundListRefusesASoundTheAlarmFileCannotKeep) {
    QDir().mkpath(Data(QStringLiteral("Alarm Sounds")));
    for (const QString& name :
         {QStringLiteral("\u03a9mega.wav"), QStringLiteral("Gl\u00f6ckchen.wav")}) {
        WriteBytes(Data(QStringLiteral("Alarm Sounds/") + name), "RIFF");
    }
    QStringList told;
    // The hook stands in for the message window and notes title and text, which the program has
    // placed in MsgLines[2] and MsgLines[1] before the call. Returning the preset leaves the
    // message unanswered.
    InstallHook program(Hooks.ProgramMessage, [&told](int16_t preset) {
        told << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
        return preset;
    });
    Form22 editor(kManageAlarms);
    // The row is looked up by its exact text, so the test does not depend on how the list is
    // sorted. The list shows names without ".wav".
    const auto choose = [&editor](const QString& sound) {
        editor.Label33_MouseDown(4, false);  // the sound list of row 0
        const QList<QListWidgetItem*> rows = editor.List4->findItems(sound, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << sound.toStdString();
        editor.List4_Click(editor.List4->row(rows.first()));
    };
    choose(QStringLiteral("\u03a9mega"));
    EXPECT_EQ(told, QStringList{QStringLiteral(
                        "Invalid Entry: The alarm settings cannot store the character \"\u03a9\" "
                        "(U+03A9), so the text holding it was not entered.")});
    // The refused sound leaves the label as it was before the choice, which is "None" for a row
    // that never had a sound.
    EXPECT_EQ(editor.Label33[4]->text(), QStringLiteral("None"));
    told.clear();
    choose(QStringLiteral("Gl\u00f6ckchen"));
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(editor.Label33[4]->text(), QStringLiteral("Gl\u00f6ckchen"));
    editor.IconLabel_Click(8);  // Apply
    ResetAlarmTable();
    LoadAlarms();
    // An alarm's own entry keeps the sound without its extension, unlike the preview entry 10,
    // which holds "bell.wav".
    EXPECT_EQ(AlarmSound[1], QStringLiteral("Gl\u00f6ckchen"));
}

// A click on the alarm panel's own background puts the time picker and the sound list away.
TEST_F(ManagementWindowsTest, AClickOnTheAlarmPanelClosesItsPickers) {
    Form22 editor(kManageAlarms);
    editor.show();
    // The background point is searched for on a grid of 4 pixels, so the test does not rely on the
    // panel's layout. childAt() gives null where no visible child lies; the outer loop ends as
    // soon as x is no longer -1.
    QPoint background(-1, -1);
    for (int y = 2; y < editor.AlarmPanel->height() && background.x() < 0; y += 4) {
        for (int x = 2; x < editor.AlarmPanel->width(); x += 4) {
            if (editor.AlarmPanel->childAt(x, y) == nullptr) {
                background = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_GE(background.x(), 0);
    // Each picker is opened and checked as open first; without that, the check after the click
    // would also pass if the picker had never appeared.
    editor.Label33_MouseDown(2, false);
    ASSERT_TRUE(editor.AlarmSet->isVisibleTo(&editor));
    QTest::mouseClick(editor.AlarmPanel, Qt::LeftButton, {}, background);
    EXPECT_FALSE(editor.AlarmSet->isVisibleTo(&editor));
    editor.Label33_MouseDown(4, false);
    ASSERT_TRUE(editor.SoundBar->isVisibleTo(&editor));
    QTest::mouseClick(editor.AlarmPanel, Qt::LeftButton, {}, background);
    EXPECT_FALSE(editor.SoundBar->isVisibleTo(&editor));
}

// A copy chosen with the arrow keys and Enter is chosen as a click chooses it: Restore is
// offered and restores that copy; Enter does not close the dialog.
TEST_F(ManagementWindowsTest, ACopyChosenWithTheKeyboardIsTheOneRestored) {
    StoreAda();
    const QByteArray current = ReadBytes(Data(QLatin1String(kEmployeeFile)));
    QByteArray older = current;
    // The older copy differs from the current file only in Ada's record, which is blanked. That
    // makes the two copies distinguishable, so the last check can tell which one was restored.
    older.replace(2 * EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize,
                  QByteArray(EmployeeRecord::kRecordSize, '\0'));
    WriteBytes(Data(QStringLiteral("2026-12-12    SATURDAY  EDB.dat")), current);
    WriteBytes(Data(QStringLiteral("2026-12-11    FRIDAY  EDB.dat")), older);
    InstallHook program(Hooks.ProgramMessage, [](int16_t) { return kMsgYes; });
    Form22 dialog(kRestoreEmployeeDatabase);
    dialog.show();
    ASSERT_EQ(dialog.List2->count(), 2);
    // Nothing is chosen when the dialog opens, so Restore must start disabled.
    ASSERT_FALSE(dialog.IconLabel[3]->isEnabled());
    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {{"down", Qt::Key_Down}, {"down", Qt::Key_Down}, {"enter", Qt::Key_Return}};
    // With no current row, the first Down goes to row 0 and the second to row 1. The copies are
    // listed newest first, so row 1 is Friday's. The dialog must stay open after each key, Enter
    // included.
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        QTest::keyClick(dialog.List2, k.key);
        EXPECT_TRUE(dialog.isVisible());
    }
    ASSERT_EQ(dialog.List2->currentRow(), 1);
    ASSERT_TRUE(dialog.List2->currentItem()->text().contains(QStringLiteral("FRIDAY")));
    EXPECT_TRUE(dialog.IconLabel[3]->isEnabled());
    EXPECT_TRUE(dialog.iconbutton[3]->isEnabled());
    // The script has to be ready before the click, because the click does not return until both
    // message boxes, the question and the closing notice, have been answered.
    ModalScript script;
    script.AnswerMessage(QMessageBox::Yes).AnswerMessage(QMessageBox::Ok);
    QTest::mouseClick(dialog.IconLabel[3], Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeFile))), older);
}

TEST_F(ManagementWindowsTest, RestoreWaitsForAChoiceAndBothQuestions) {
    StoreAda();
    const QByteArray current = ReadBytes(Data(QLatin1String(kEmployeeFile)));
    QByteArray copy = current;
    copy.replace(2 * EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize,
                 QByteArray(EmployeeRecord::kRecordSize, '\0'));
    WriteBytes(Data(QStringLiteral("2026-12-12    SATURDAY  EDB.dat")), copy);
    // The hook reads this variable by reference, so one installed hook can first refuse and later
    // accept. Any answer other than kMsgYes, such as the preset itself, counts as No.
    int16_t warning = kMsgYes;
    InstallHook program(Hooks.ProgramMessage, [&warning](int16_t preset) {
        EXPECT_EQ(preset, kMsgRebuildDatabase);
        return warning;
    });
    Form22 dialog(kRestoreEmployeeDatabase);
    ASSERT_EQ(dialog.List2->count(), 1);
    EXPECT_FALSE(dialog.IconLabel[3]->isEnabled());
    dialog.List2->setCurrentRow(0);
    // Setting the current row from code is not a click, so the handler that enables Restore is
    // called by hand.
    dialog.List2_Click();
    EXPECT_TRUE(dialog.IconLabel[3]->isEnabled());

    warning = kMsgRebuildDatabase;  // No to the warning: nothing happens
    dialog.IconLabel_Click(3);
    EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeFile))), current);

    warning = kMsgYes;
    ModalScript script;
    // After the warning comes a second question in a message box, then the notice that the restore
    // is complete.
    script.AnswerMessage(QMessageBox::Yes).AnswerMessage(QMessageBox::Ok);
    dialog.IconLabel_Click(3);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeFile))), copy);
    EXPECT_NE(Emp[3].LastName.Trimmed(), QStringLiteral("Lovelace"));  // reloaded from the copy
    // The file that was replaced is kept byte for byte as the .bak, so a wrong restore can be
    // undone by hand.
    EXPECT_EQ(ReadBytes(Data(QStringLiteral("PwlEmployeeV6.bak"))), current);
    EXPECT_TRUE(script.Shown().last().contains(QStringLiteral("Rebuild Complete")));
}

TEST_F(ManagementWindowsTest, TheProjectEditorSavesNewEditedAndDeletedNames) {
    // The project list mode does not work on a card, yet the window takes one, so an empty card is
    // passed.
    OpenCard card;
    {
        Form23 window(kProjectList, card, QString());
        EXPECT_EQ(window.CaptionLbl->text(), QStringLiteral("Project List"));
        // The count is of free elements out of 100: two new names bring it to 98, and deleting one
        // brings it back to 99.
        EXPECT_EQ(window.Label3->text(), QStringLiteral("Available  100"));
        for (const char* name : {"Warehouse", "bakery"}) {
            // Icon 7 adds an empty line and opens the edit box, 10 saves the typed name, 11
            // cancels and 6 deletes.
            window.Iconlbl_Click(7);
            EXPECT_TRUE(window.Text1->isVisibleTo(&window));
            window.Text1->setText(QString::fromLatin1(name));
            window.Iconlbl_Click(10);
        }
        EXPECT_EQ(window.Label3->text(), QStringLiteral("Available  98"));
        // A new name stays on top until the list is filled again.
        EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("bakery"));
        window.Iconlbl_Click(7);
        window.Iconlbl_Click(11);  // Cancel removes the empty line
        EXPECT_EQ(window.List1->count(), 2);
    }
    // A second window fills its list from the stored table. "bakery" comes first although
    // "Warehouse" was saved before it and a capital W precedes a small b in byte order, so the
    // order is neither that of saving nor of bytes.
    Form23 window(kProjectList, card, QString());
    ASSERT_EQ(window.List1->count(), 2);
    EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("bakery"));
    window.List1->setCurrentRow(1);
    ModalScript script;
    script.AnswerMessage(QMessageBox::Yes);
    window.Iconlbl_Click(6);
    EXPECT_EQ(window.List1->count(), 1);
    EXPECT_EQ(window.Label3->text(), QStringLiteral("Available  99"));
    ASSERT_TRUE(LoadSaveTasks(1));
    // Deleting frees the element in place and moves no other: bakery stays in element 2 while
    // element 1 becomes free.
    EXPECT_EQ(Projects.ProjectUsed[1], 0);  // Warehouse's element is free again
    EXPECT_EQ(Projects.ProjectName[2].Trimmed(), QStringLiteral("bakery"));
}

TEST_F(ManagementWindowsTest, TheCardModesAddAndRenameThePagesOfTheOpenCard) {
    Projects.ProjectName[1] = QStringLiteral("Bakery");
    Projects.ProjectUsed[1] = 5;
    // The table is saved first, so the window finds the project whether it uses the table in
    // memory or reads the file again.
    ASSERT_TRUE(LoadSaveTasks(0));
    OpenCard card;
    card.CurCard = CardBuilder(EmployeeBuilder().Build(), QDate(2026, 12, 14))
                       .Projects({QStringLiteral("General")})
                       .Build();
    // The open page is page 1; pages count from 1, as the checks on CurCard[1] and CurCard[2]
    // show.
    card.PageIndex = 1;
    {
        Form23 add(kProjectsOfCard, card, QStringLiteral("Sales"));
        // The list holds "General Purpose", the extra name passed in, here "Sales", and the stored
        // "Bakery". All three count as taken, hence 100 - 3 = 97.
        ASSERT_EQ(add.List1->count(), 3);
        EXPECT_EQ(add.List1->item(0)->text(), QStringLiteral("General Purpose"));
        EXPECT_EQ(add.List1->item(1)->text(), QStringLiteral("Sales"));
        EXPECT_EQ(add.Label3->text(), QStringLiteral("Available  97"));
        add.List1->setCurrentRow(2);
        add.Iconlbl_Click(1);
        EXPECT_EQ(add.Answer(), kProjectsChanged);
    }
    // The number of pages is kept on page 1, and the added project becomes the next page, here
    // page 2.
    EXPECT_EQ(card.CurCard[1].PageCount, 2);
    EXPECT_EQ(card.CurCard[2].ProjectName.Trimmed(), QStringLiteral("Bakery"));

    Form23 change(kProjectForPage, card, QString());
    EXPECT_EQ(change.CaptionLbl->text(), QStringLiteral("Change Project Name"));
    change.List1->setCurrentRow(0);
    // As in the restore test, the answer is changed between two clicks: the first must leave the
    // page's name alone, the second renames it.
    int16_t answer = kMsgQuestionLarge;  // No
    InstallHook program(Hooks.ProgramMessage, [&answer](int16_t) { return answer; });
    change.Iconlbl_Click(14);
    EXPECT_EQ(card.CurCard[1].ProjectName.Trimmed(), QStringLiteral("General"));
    answer = kMsgYes;
    change.Iconlbl_Click(14);
    EXPECT_EQ(card.CurCard[1].ProjectName.Trimmed(), QStringLiteral("General Purpose"));
    // Unlike adding a page, a rename does not answer kProjectsChanged: the answer stays the mode's
    // own code.
    EXPECT_EQ(change.Answer(), kProjectForPage);
}

// The alert rows keep their fixed-pitch font and grow with the window, as its other text does.
TEST_F(ManagementWindowsTest, TheAlertRowsGrowWithTheWindow) {
    ASSERT_TRUE(SendAlert(QStringLiteral("Ada"), QStringLiteral("Clock Me In")));
    OpenCard card;
    // A new viewer is opened for each measurement, so the scale in force at opening decides the
    // font.
    const auto rowPoints = [&card] {
        Form23 viewer(kAlertsViewer, card, QString());
        EXPECT_TRUE(QFontInfo(viewer.List2->font()).fixedPitch());
        return viewer.List2->font().pointSizeF();
    };
    const double designed = rowPoints();
    SetScreenScale(1.6);
    const double grown = rowPoints();
    // The scale is shared by the whole process, so it is put back before the results are compared;
    // otherwise it would carry over into later tests.
    SetScreenScale(1.0);
    EXPECT_DOUBLE_EQ(designed, 9);
    EXPECT_DOUBLE_EQ(grown, ScalePoints(9, 1.6));
}

// A link or a FIFO that a share user put where the alerts' PDF file of a print without a
// printer goes: the print is refused and says why, at once, the file the link points at keeps
// every byte and the link or FIFO stays as it was.
TEST_F(ManagementWindowsTest, AlertsPrintedWithoutAPrinterNeverGoThroughALinkOrIntoAFifo) {
    ASSERT_TRUE(SendAlert(QStringLiteral("Ada"), QStringLiteral("Clock Me In")));
    // An empty printer list sends the print to a PDF file in PersonalPath, which the next line
    // points at the test's own data folder.
    SetInstalledPrintersForTest(QStringList{});
    PersonalPath = DataPath;
    QStringList told;
    InstallHook message(Hooks.SystemMessage, [&told](const QString& text, const QString& title,
                                                     MessageButtons, MessageIcon) {
        told << title.trimmed() + QStringLiteral(": ") + text;
        return kAnswerOk;
    });
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString secret = outside.filePath(QStringLiteral("private.key"));
    const QString pdf = Data(QStringLiteral("EmployeeAlerts.pdf"));
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a link");
        // Clears what the previous pass left. Removing a link removes the link itself and not the
        // file it points at.
        QFile::remove(pdf);
        WriteBytes(secret, "private bytes");
        if (fifo) {
            // Opening a FIFO for writing blocks until someone reads from it, so a print that
            // merely opened the path would hang here. The watch further down detects that.
            ASSERT_EQ(::mkfifo(QFile::encodeName(pdf).constData(), 0666), 0);
        } else {
            ASSERT_TRUE(QFile::link(secret, pdf));
        }
        told.clear();
        OpenCard card;
        Form23 viewer(kAlertsViewer, card, QString());
        ModalScript script;
        // The nested print options dialog is answered by this step: all alerts, then confirm.
        script.Then([](QDialog& d) {
            auto& options = dynamic_cast<Form22&>(d);
            options.Option1_Click(0);
            options.IconLabel_Click(5);
            return 1;
        });
        FifoWatch watch(pdf);
        viewer.Iconlbl_Click(5);
        EXPECT_FALSE(watch.Stop()) << "the print waited on the FIFO";
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(ReadBytes(secret), QByteArray("private bytes"));
        struct stat st {};
        // lstat looks at the entry itself. stat would follow the link and report the regular file
        // behind it, so the link check could not pass.
        ASSERT_EQ(::lstat(QFile::encodeName(pdf).constData(), &st), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("Print Employee Alerts: ")))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("not a regular file")))
            << told[0].toStdString();
    }
    // An empty optional takes the override away again, so later tests do not run with an empty
    // printer list.
    SetInstalledPrintersForTest(std::nullopt);
}

TEST_F(ManagementWindowsTest, TheAlertsViewerSearchesDeletesAndPrints) {
    // Alerts are listed newest first, so sending Grace, Alan, Ada gives the rows Ada, Alan, Grace.
    for (const char* name : {"Grace", "Alan", "Ada"}) {
        ASSERT_TRUE(SendAlert(QString::fromLatin1(name), QStringLiteral("Clock Me In")));
    }
    OpenCard card;
    Form23 viewer(kAlertsViewer, card, QString());
    EXPECT_EQ(viewer.CaptionLbl->text(), QStringLiteral("(3) Employee Alerts"));
    ASSERT_EQ(viewer.List2->count(), 3);
    EXPECT_TRUE(viewer.List2->item(0)->text().contains(QStringLiteral("Ada")));
    EXPECT_FALSE(viewer.Iconlbl[4]->isEnabled());
    // The search ignores case and selects matching rows: "ala" finds only Alan in row 1. A
    // selection is also what enables Delete, icon 4.
    viewer.Text2->setText(QStringLiteral("ala"));
    EXPECT_EQ(viewer.SelectedAlerts(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(viewer.Iconlbl[4]->isEnabled());

    // Print the selected one on the page layer.
    int printers = 0;
    // This replaces the choice of a printer with a page that writes to a PDF file. The counter
    // proves that one print asks for a printer once.
    viewer.AlertPrinter = [&] {
        ++printers;
        return MakePrinterPage(QString(), Data(QStringLiteral("alerts.pdf")));
    };
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& options = dynamic_cast<Form22&>(d);
        options.Option1_Click(1);
        options.IconLabel_Click(5);
        return 1;
    });
    viewer.Iconlbl_Click(5);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(printers, 1);
    EXPECT_GT(QFileInfo(Data(QStringLiteral("alerts.pdf"))).size(), 0);

    InstallHook program(Hooks.ProgramMessage, [](int16_t) { return kMsgYes; });
    viewer.Iconlbl_Click(4);
    EXPECT_EQ(viewer.List2->count(), 2);
    EXPECT_EQ(viewer.CaptionLbl->text(), QStringLiteral("(2) Employee Alerts"));
    AlertTable table{};
    ASSERT_TRUE(ReadAlertTable(table));
    // Deleting Alan closes the gap: Ada stays in entry 1 and Grace moves up from 3 to 2.
    EXPECT_EQ(table[1].Sender.Trimmed(), QStringLiteral("Ada"));
    EXPECT_EQ(table[2].Sender.Trimmed(), QStringLiteral("Grace"));
}

TEST_F(ManagementWindowsTest, TheOneDayCardIsMadeForTheIdentifiedEmployeeWhenAllowed) {
    StoreAda();
    // These two texts are how the keypad hands over who was identified: entry 9 the name, entry 10
    // the number. The report finds the employee's slot from both.
    NoticeText[9] = QStringLiteral("  Lovelace , Ada B");
    NoticeText[10] = QStringLiteral("1001");
    {
        Form22 report(kMissingCardDialog);
        EXPECT_FALSE(report.IconLabel[6]->isVisibleTo(&report));  // not allowed by default
    }
    CardCreateSettings settings{};
    settings.OneDayCard = CardCreateSettings::kOn;
    WriteBytes(Data(QStringLiteral("NCards.TXT")), EncodeRecord(settings));
    // The run tells what became of the card: the dialog adds no notice of its own, closes
    // when the card was made and stays open when it was not.
    for (const bool cardMade : {true, false}) {
        SCOPED_TRACE(cardMade);
        QList<int16_t> made;
        // The hook stands in for making the card and notes the slot it was asked for; its return
        // value tells the dialog whether a card was made.
        InstallHook oneDay(Hooks.CreateOneDayCard, [&made, cardMade](int16_t slot) {
            made << slot;
            return cardMade;
        });
        Form22 report(kMissingCardDialog);
        report.show();
        ASSERT_TRUE(report.IconLabel[6]->isVisibleTo(&report));
        // With no step scripted, the empty Shown() below proves that the dialog put up no message
        // box.
        ModalScript script;  // no message box may open
        report.IconLabel_Click(6);
        EXPECT_EQ(made, QList<int16_t>{3});
        EXPECT_TRUE(script.Shown().isEmpty());
        EXPECT_EQ(report.isVisible(), !cardMade);
    }
    // Nobody identified: nothing is made, and the dialog says so.
    NoticeText[10] = QStringLiteral("9999");
    InstallHook none(Hooks.CreateOneDayCard, [](int16_t) {
        ADD_FAILURE() << "a card for nobody";
        return false;
    });
    Form22 report(kMissingCardDialog);
    ModalScript script;
    script.AnswerMessage(QMessageBox::Ok);
    report.IconLabel_Click(6);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Shown(),
              QStringList{QStringLiteral(" 1 Day Card: No time card could be created for today.") +
                          NL2.Raw() +
                          QStringLiteral("No current employee is named Lovelace , Ada B with the "
                                         "number 9999.")});
    // An alert for nobody is not sent, and that is said too; no PIN is asked for.
    script.AnswerMessage(QMessageBox::Ok);
    report.WhatIDid_Click(0);
    report.IconLabel_Click(0);
    EXPECT_TRUE(script.Done());
    // The same script is used on, so its first message, from the card attempt, is skipped.
    EXPECT_EQ(script.Shown().mid(1),
              QStringList{QStringLiteral(" Alert Not Sent: The alert was not sent to management.") +
                          NL2.Raw() +
                          QStringLiteral("No current employee is named Lovelace , Ada B with the "
                                         "number 9999.")});
    EXPECT_FALSE(QFile::exists(AlertFilePath()));
}

// A manager opens "Set Alarms" from the settings menu, sets the first alarm for the next
// minute on today, applies, and the main window's alarm timing sounds it in that minute.
TEST_F(ManagementWindowsTest, AManagerSetsAnAlarmForTheNextMinuteAndItRings) {
    QDir().mkpath(Data(QStringLiteral("Alarm Sounds")));
    WriteBytes(Data(QStringLiteral("Alarm Sounds/bell.wav")), "RIFF");
    // Puts the management windows behind the program's hooks, so the menu click opens the real
    // dialog.
    InstallManagementWindows();
    SetClock(QDateTime(QDate(2026, 12, 14), QTime(6, 59, 20)));  // a Monday
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& editor = dynamic_cast<Form22&>(d);
        editor.ABox_Click(0);  // "07:00 am" is the next minute
        editor.Label33_MouseDown(4, false);
        editor.List4_Click(1);
        editor.Days_Click(1);  // Monday
        editor.IconLabel_Click(8);
        return 1;
    });
    mitem_setalarms_Click();
    ASSERT_TRUE(script.Done());

    // Drops anything played while the alarm was being set, so only the ringing is counted.
    played_.clear();
    QString tag;
    bool armed = false;
    // The loop runs 120 seconds, from 06:59:20 to 07:01:20. As modelled here, an idle program
    // looks for due alarms every 7 seconds and an armed one ticks every 5. 07:00:00 is t = 40, so
    // the first look inside that minute is t = 42 and the next tick t = 45.
    for (int t = 0; t <= 120; ++t) {
        SetClock(QDateTime(QDate(2026, 12, 14), QTime(6, 59, 20)).addSecs(t));
        if (t % 7 == 0 && !armed && AlarmsDue(Now())) {
            armed = true;
        } else if (armed && t % 5 == 0) {
            const AlarmTickResult r = AlarmTick(tag, Now());
            for (int i : r.sounding) {
                PlayAlarm(static_cast<int16_t>(i));
            }
            // The tag carries what a tick has to remember to the next one. On stop it is cleared
            // and the loop disarms, so a later look may arm it again.
            tag = r.stop ? QString() : r.tag;
            armed = !r.stop;
        }
    }
    // Exactly one entry: the alarm sounds in its minute and not again, though the loop goes on
    // past the end of it.
    EXPECT_EQ(played_, QStringList{Data(QStringLiteral("Alarm Sounds/bell.wav"))});
}

// An employee whose card is in no rack reports it with the own PIN; the manager then opens the
// alerts from the counter and reads the alert.
TEST_F(ManagementWindowsTest, AnEmployeeWithoutACardReportsItAndTheManagerSeesTheAlert) {
    StoreAda();
    InstallManagementWindows();
    // The name keypad is replaced by an answer that names Ada. It fills the notice texts too,
    // because the report reads the employee from there.
    InstallHook keypad(Hooks.Windows.NameKeypad, [](int16_t) {
        KeypadAnswer a;
        a.identified = true;
        a.name = NoticeText[9] = QStringLiteral("  Lovelace , Ada B");
        a.number = NoticeText[10] = QStringLiteral("1001");
        return a;
    });
    // Makes a script step that types a PIN and confirms it. The step keeps only the pointer, which
    // is fine for the string literals used here as they last for the whole program.
    auto pin = [](const char* typed) {
        return [typed](QDialog& d) {
            auto& keys = dynamic_cast<Form7&>(d);
            keys.Text1->setText(QString::fromLatin1(typed));
            keys.IconLabel_Click(2);
            return keys.result();
        };
    };
    ModalScript script;
    // The steps are used in the order in which dialogs open. The two PIN keypads open while the
    // first step is still running, one for each press of icon 0, so they take the second and third
    // step.
    script
        .Then([](QDialog& d) {
            auto& report = dynamic_cast<Form22&>(d);
            EXPECT_EQ(report.CaptionLbl->text(), QStringLiteral("Time Card Missing"));
            report.WhatIDid_Click(0);
            report.IconLabel_Click(0);  // another PIN: refused, the panel stays
            EXPECT_FALSE(QFile::exists(AlertFilePath()));
            report.IconLabel_Click(0);  // the employee's own PIN
            return 1;
        })
        .Then(pin("9999"))
        .Then(pin("4321"));
    QList<int16_t> messages;
    InstallHook program(Hooks.ProgramMessage, [&messages](int16_t preset) {
        messages << preset;
        return preset;
    });
    // The callback reports an empty rack each time, so the search fails and goes on to the missing
    // card report.
    const auto found = FindYourTimeCard(1, [](int) { return RackShown{}; });
    EXPECT_FALSE(found.has_value());
    EXPECT_TRUE(script.Done());
    // One message only: the refused PIN does not put up a program message of its own.
    EXPECT_EQ(messages, QList<int16_t>{kMsgNoticeFitted});  // "Alert Sent"
    EXPECT_EQ(MsgLines[2], QStringLiteral("Alert Sent"));

    ModalScript manager;
    manager.Then([](QDialog& d) {
        auto& viewer = dynamic_cast<Form23&>(d);
        EXPECT_EQ(viewer.CaptionLbl->text(), QStringLiteral("(1) Employee Alerts"));
        EXPECT_EQ(viewer.List2->count(), 1);
        EXPECT_TRUE(viewer.List2->item(0)->text().contains(QStringLiteral("Lovelace , Ada B")));
        EXPECT_TRUE(viewer.List2->item(0)->text().endsWith(QStringLiteral("Clock Me In")));
        return 1;
    });
    // Opened through the hook, as the counter does it; the viewer then reads the alert back from
    // the file.
    Hooks.Windows.ProjectsAndAlerts();
    EXPECT_TRUE(manager.Done());
}

}  // namespace
}  // namespace pw::test
