/*
 * Drives the card creation window Form4 and its clash window Form6 through their handlers and
 * through simulated clicks and keys, with nobody at the screen. The fixture stores three employees
 * and loads them into the global Emp. Each Form4 test then builds a window, makes its choices and
 * checks the settings, the labels, the card files or the messages that come out.
 * Hooks.ProgramMessage, whoChooser, conflictAsker and ModalScript give the answers a user would
 * give, so each has to be in place before the click that leads to its question. MsgLines and
 * DialogCode are globals too, read right after the step that sets them.
 */
#include "creation/create_cards_window.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/codes.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "creation/conflicts_window.h"
#include "platform/documents.h"
#include "platform/sounds.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/card_run_marks.h"
#include "support/control_table_check.h"
#include "support/default_locale.h"
#include "support/fixture.h"
#include "support/modal_script.h"
#include "support/press_walk.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace pw::test {
namespace {

// The check hands back its findings as text, so comparing with "" prints what is wrong with a
// table when it fails, instead of a bare false.
TEST(CreationWindowTablesTest, TablesAreSound) {
    EXPECT_EQ(CheckControlTable(Form4Controls(), kForm4Name).toStdString(), "");
    EXPECT_EQ(CheckControlTable(Form6Controls(), kForm6Name).toStdString(), "");
}

class ConflictsWindowTest : public PunchwellTest {};

// Form6 is built from the question alone, so no employees or cards are stored here: the name, the
// card and the count on its labels all come from q.
TEST_F(ConflictsWindowTest, AnswersAndTheCountSentence) {
    const ConflictQuestion q{"Jan 06 2014 - Jan 12 2014.Crd", "Ada B Lovelace 1001", 3};
    struct Case {
        const char* name;
        int option;  // -1: untouched
        int button;
        ConflictAnswer answer;
    };
    // The first row shows that Continue with nothing chosen means transfer. The last row chooses
    // delete and then presses button 0: the answer is still Stop, so closing the window never
    // carries out a choice that was only marked.
    const Case cases[] = {
        {"Continue untouched", -1, 1, ConflictAnswer::Transfer},
        {"delete", 1, 1, ConflictAnswer::Delete},
        {"skip", 2, 1, ConflictAnswer::Skip},
        {"X whatever is chosen", 1, 0, ConflictAnswer::Stop},
    };
    for (const Case& c : cases) {
        // A new window for each row, as an option chosen in one row would otherwise still be
        // chosen in the next, and the untouched case would prove nothing.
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

// Starts every test with Ada, Alan and Grace in slots 1 to 3, numbered 1001 to 1003, read back
// through the employee store as the program reads them. Messages are answered by a hook that keeps
// their titles; a test that needs more than the title puts its own hook in place.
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
        // Yes to the create question lets a run go on; any other message gets its own preset back
        // as the answer. The title is copied at once because MsgLines is shared and the next
        // message overwrites it.
        Hooks.ProgramMessage = [this](int16_t preset) -> int16_t {
            shown_ << MsgLines[2];
            return preset == kMsgCreateCards ? kMsgYes : preset;
        };
    }

    // Titles in the order shown. Comparing the whole list also proves that no further message came
    // up.
    QStringList shown_;
};

// No settings file exists yet, so the window must fall back on the defaults. Three choices are
// then changed and stored, and the file is compared with a record built from the same defaults.
TEST_F(CreateCardsWindowTest, FirstRunShowsTheDefaultsAndFinishedStoresThemByteExact) {
    Form4 f;
    EXPECT_EQ(f.Settings(), DefaultCardSettings(CardCreateSettings{}));
    EXPECT_EQ(f.Tree().Get<QLabel>("Holidays", 1)->text(), "Christmas");
    EXPECT_EQ(f.Tree().Get<QLabel>("Holidays", 5)->text(), "Edit");
    // Slot 200 holds a blank record, so a count of 3 also shows that blank slots are not listed.
    EXPECT_EQ(f.Tree().Get<QListWidget>("List1")->count(), 3);
    EXPECT_EQ(f.Tree().Get<QListWidget>("List2")->item(0)->checkState(), Qt::Checked);

    f.Option2_Click(kBiMonthly);
    auto* period2 = f.Tree().Get<QComboBox>("Combo1", 1);
    EXPECT_EQ(period2->itemText(0), "14th") << "period 1 on the 1st";
    EXPECT_EQ(period2->itemText(period2->count() - 1), "24th");
    f.Option1_Click(1);
    // The position is what is stored, not the minutes: 3 shows as 15 minutes and is expected as
    // BreakSteps 3 below.
    f.Tree().Get<QScrollBar>("HScroll2")->setValue(3);
    EXPECT_EQ(f.Tree().Get<QLabel>("Label2")->text(), "15 Minutes");
    f.iconbutton_Click(0);

    CardCreateSettings expected = DefaultCardSettings(CardCreateSettings{});
    expected.PayPeriodType = kBiMonthly;
    expected.PaidBreaks = 1;
    expected.BreakSteps = 3;
    // 0 is no day of the month: the begins are kept as positions in their lists, and entry 0 of
    // the second list reads 14th.
    expected.PeriodBegins[1] = 0;
    expected.PeriodBegins[2] = 0;
    // The whole encoded record is compared, so a field changed by accident or a shift in the
    // layout fails here as well as a wrong choice.
    EXPECT_EQ(ReadBytes(CardSettingsPath()), EncodeRecord(expected));
}

TEST_F(CreateCardsWindowTest, ShiftAdjustmentNeedsASingleProject) {
    Form4 f;
    // The first project is marked from the start, as the first-run test shows, so this makes two
    // and the adjustment must be refused.
    MarkProject(f, 1);
    f.Check3_Click(true);
    EXPECT_EQ(f.Settings().ShiftAdjust, 0);
    EXPECT_TRUE(shown_.contains("Shift Adjustment"));
    EXPECT_FALSE(f.Tree().Get<QScrollBar>("HScroll5")->isEnabled());
}

TEST_F(CreateCardsWindowTest, CreateCardsForTheMarkedEmployees) {
    Form4 f;
    f.SetStartDate(QDate(2014, 1, 6));
    ASSERT_TRUE(MarkEmployee(f, 1));
    ASSERT_TRUE(MarkEmployee(f, 3));
    f.Tree().Get<QScrollBar>("HScroll4")->setValue(2);
    // Takes the place of the popup menu that asks whom the cards are for. The second entry means
    // the check marked employees; value(1) gives null rather than failing if the menu has no such
    // entry.
    f.whoChooser = [](QMenu& menu) { return menu.actions().value(1); };
    QString question;
    Hooks.ProgramMessage = [&](int16_t preset) -> int16_t {
        shown_ << MsgLines[2];
        if (preset == kMsgCreateCards) {
            // The question has to be kept now, as the closing message fills MsgLines again before
            // the click returns.
            question = MsgLines[1];
        }
        return preset == kMsgCreateCards ? kMsgYes : preset;
    };
    f.iconbutton_Click(1);
    EXPECT_EQ(shown_, (QStringList{"Create Cards", "Time Cards Created"}));
    EXPECT_EQ(question.toStdString(), CreateCardsQuestion(2, true).toStdString());
    EXPECT_TRUE(question.startsWith("2 sets of time cards for each check marked employee"));
    // Two sets for each marked employee: slots 1 and 3 get two cards each, while the unmarked slot
    // 2 does not even get a folder.
    for (int slot : {1, 3}) {
        EXPECT_EQ(QDir(CardFolderPath(Emp[slot]).value()).entryList({"*.Crd"}, QDir::Files).size(),
                  2)
            << slot;
    }
    EXPECT_FALSE(QDir(CardFolderPath(Emp[2]).value()).exists());
    // The run leaves word for the window's caller that the rack has to be drawn again.
    EXPECT_EQ(DialogCode, kRackRefreshNeeded);
}

// No conflictAsker is set here, so the run has to open the real Form6. The existing card begins on
// 8 January and the new one covers 6 to 12 January, so they overlap without having the same file
// name.
TEST_F(CreateCardsWindowTest, TheConflictsWindowIsShownByTheModalRuleAndAnsweredThere) {
    Form4 f;
    f.SetStartDate(QDate(2014, 1, 6));
    ASSERT_TRUE(MarkEmployee(f, 2));
    // An existing card that shares days with the new one.
    const CardBuilder existing(Emp[2], QDate(2014, 1, 8));
    const QString folder = CardFolderPath(Emp[2]).value();
    QDir().mkpath(folder);
    ASSERT_TRUE(WriteCard(folder + "/" + existing.FileName(), existing.Build()));
    ModalScript script;
    script.Then([](QDialog& d) {
        auto* conflicts = qobject_cast<Form6*>(&d);
        EXPECT_NE(conflicts, nullptr) << d.objectName().toStdString();
        // An EXPECT does not stop the step, and an ASSERT cannot be used in a lambda that returns
        // a value, so a wrong window has to be left by hand before the pointer is used.
        if (conflicts == nullptr) {
            return 0;
        }
        // The window names the card about to be made, not the existing one, which begins on 8
        // January.
        EXPECT_EQ(conflicts->Tree().Get<QLabel>("Label4", 1)->text(),
                  "Jan 06 2014 - Jan 12 2014.Crd");
        conflicts->Option1_Click(1);  // delete the existing card
        conflicts->IconLabel_Click(1);
        return conflicts->result();
    });
    // Shown any other way, the window would wait for a user: it is closed unanswered instead.
    QTimer::singleShot(5000, &f, [] {
        // The timer has f as its context, so it cannot fire after the window is gone.
        if (QWidget* open = QApplication::activeModalWidget()) {
            open->close();
        }
    });
    f.whoChooser = [](QMenu& menu) { return menu.actions().value(1); };
    f.iconbutton_Click(1);
    EXPECT_TRUE(script.Done()) << "the conflicts window was not shown through ShowModal";
    EXPECT_EQ(shown_, (QStringList{"Create Cards", "Time Cards Created"}));
    // One file is left. With the old card kept there would be two names in the joined text.
    EXPECT_EQ(QDir(folder).entryList({"*.Crd"}, QDir::Files).join(", ").toStdString(),
              "Jan 06 2014 - Jan 12 2014.Crd")
        << "the existing card is deleted for the new one";
}

TEST_F(CreateCardsWindowTest, RightClickOnTheCalendarButtonPutsTodayAndOpensNothing) {
    Form4 f;
    f.SetStartDate(QDate(2014, 1, 6));
    auto* calendar = f.Tree().Get<QLabel>("CalBut", 0);
    {
        // The inner block ends this script before the next one, which does expect a window, is set
        // up.
        ModalScript none;  // any window shown fails the test
        QTest::mouseClick(calendar, Qt::RightButton);
    }
    // Today is DefaultNow, not the machine's clock; the day name checked next relies on that date
    // being a Monday.
    EXPECT_EQ(f.StartDate(), DefaultNow().date());
    EXPECT_EQ(f.Tree().Get<QLabel>("DayWeek", 0)->text(), "Monday");
    ModalScript script;
    script.Then([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Form9");
        return 0;
    });
    QTest::mouseClick(calendar, Qt::LeftButton);
    EXPECT_TRUE(script.Done()) << "the following left click opens the calendar";
}

TEST_F(CreateCardsWindowTest, ShowHelpOpensTheGuide) {
    const QString installed = dir_.filePath(QStringLiteral("installed"));
    ASSERT_TRUE(QDir().mkpath(installed));
    // A few bytes are enough, as the file is only found and handed to the opener, never read as a
    // document.
    WriteBytes(QDir(installed).filePath(QStringLiteral("PunchwellGuide.pdf")), "%PDF-1.4");
    SetProgramDocumentFolderForTest(installed);
    QStringList opened;
    // Catches the address instead of starting a viewer. Returning true reports success, so the
    // window has no failure to tell.
    SetDocumentOpener([&opened](const QUrl& url) {
        opened << QFileInfo(url.toLocalFile()).fileName();
        return true;
    });
    Form4 f;
    auto* help = f.Tree().Get<ClickLabel>("Image2", 0);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->toolTip(), QStringLiteral(" Show Help "));
    ModalScript none;  // nothing is said when the guide opens
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QStringLiteral("PunchwellGuide.pdf")});
}

// A circle or box and its caption choose the same: pressed with the mouse, each in a window of
// its own, they leave the same settings and the same marks, the circle chosen.
TEST_F(CreateCardsWindowTest, EachCircleChoosesAsItsCaption) {
    // mark is the index of the circle or box in Picture2, and caption with index is the label
    // beside it. before readies the window for marks that depend on something else: 17 on the
    // shift adjustment, 19 on a marked employee, 38 on the open holiday editor.
    struct Case {
        int mark;
        const char* caption;
        int index;
        std::function<void(Form4&)> before;
    };
    const auto nothing = [](Form4&) {};
    const auto shiftAdjust = [](Form4& f) { f.Check3_Click(true); };
    // The ASSERT leaves just this lambda, not the test; the comparisons further down still run.
    const auto employeeMarked = [](Form4& f) { ASSERT_TRUE(MarkEmployee(f, 1)); };
    const auto editor = [](Form4& f) { f.OpenEditor(1); };
    const Case cases[] = {
        {1, "Option2", 1, nothing},         {9, "Option2", 9, nothing},
        {11, "RoundOption", 1, nothing},    {13, "RoundOption", 3, nothing},
        {15, "Option1", 1, nothing},        {17, "Option3", 1, shiftAdjust},
        {19, "Option4", 1, employeeMarked}, {36, "Label4", -1, nothing},
        {38, "Label13", 1, editor},
    };
    // Reads the look of all 39 pictures, 0 to 38. The look is optional because not every picture
    // need be a circle or a box.
    const auto marks = [](const Form4& f) {
        QList<std::optional<MarkLook>> looks;
        for (QLabel* mark : f.Tree().Array<QLabel, 39>(QStringLiteral("Picture2"))) {
            looks << DrawnMarkLook(mark);
        }
        return looks;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::to_string(c.index));
        Form4 byCaption;
        Form4 byMark;
        for (Form4* f : {&byCaption, &byMark}) {
            f->show();
            c.before(*f);
        }
        auto* mark = byMark.Tree().Get<QLabel>(QStringLiteral("Picture2"), c.mark);
        // A circle that is on beforehand would pass without the click having done anything.
        ASSERT_NE(DrawnMarkLook(mark), MarkLook::OptionOn) << "already chosen";
        QTest::mouseClick(byCaption.Tree().Get<QLabel>(QString::fromLatin1(c.caption), c.index),
                          Qt::LeftButton);
        QTest::mouseClick(mark, Qt::LeftButton);
        // Mark 36 is the one box in the table; the others are circles.
        EXPECT_EQ(DrawnMarkLook(mark), c.mark == 36 ? MarkLook::BoxOn : MarkLook::OptionOn);
        EXPECT_EQ(byMark.Settings(), byCaption.Settings());
        // Equal settings would not show a neighbouring circle left on beside the new one, so the
        // drawn marks are compared as well.
        EXPECT_EQ(marks(byMark), marks(byCaption));
    }
}

TEST_F(CreateCardsWindowTest, ARightClickOnTheCarryOverBoxExplainsAClearBoxOnly) {
    Form4 f;
    auto* box = f.Tree().Get<QLabel>("Label7");
    f.Check2_Click(true);
    QTest::mouseClick(box, Qt::RightButton);
    EXPECT_TRUE(shown_.isEmpty()) << "a ticked box says nothing";
    EXPECT_EQ(f.Settings().CarryOver, 1);
    f.Check2_Click(false);
    QTest::mouseClick(box, Qt::RightButton);
    // The list is not emptied after the ticked case, so it covers the clearing by Check2_Click as
    // well as the right click: two messages in all.
    EXPECT_EQ(shown_, (QStringList{"Allow Carry Over Times", "Allow Carry Over Times"}));
    EXPECT_EQ(f.Settings().CarryOver, 0) << "the box stays clear";
}

TEST_F(CreateCardsWindowTest, HolidayEditorEnterMovesOnAndDatesGetTwoDigits) {
    Form4 f;
    f.show();
    // Without an active window no field gets the focus, and the focus checks below would fail for
    // that reason alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.OpenEditor(6);
    auto* name = f.Tree().Get<QLineEdit>("Text1", 0);
    auto* month = f.Tree().Get<QLineEdit>("Text1", 1);
    auto* day = f.Tree().Get<QLineEdit>("Text1", 2);
    name->setFocus();
    QTest::keyClicks(name, "Flag Day");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), month);
    month->clear();
    QTest::keyClicks(month, "6x");
    EXPECT_EQ(month->text(), "6") << "a letter in a number field is refused";
    // The keypad's Enter here and the main Return above are different key codes; both must move
    // on. Leaving the field is what turns "6" into "06".
    QTest::keyClick(month, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), day);
    EXPECT_EQ(month->text(), "06");
    day->clear();
    QTest::keyClicks(day, "14");
    QTest::keyClick(day, Qt::Key_Tab);
    EXPECT_EQ(day->text(), "14");
    // Button 4 saves the editor into the settings, where button 5 closes it unsaved.
    f.IconLabel_Click(4);
    EXPECT_EQ(f.Settings().HolidayName[6].Trimmed(), "Flag Day");
    EXPECT_TRUE(f.Settings().HolidayText[6].Trimmed().startsWith("06/14  -  "));
    EXPECT_TRUE(f.isVisible()) << "Enter in the editor never closes the window";
}

// The holiday's credit is whole hours and minutes of two digits: a separator beeps, and so do
// the digits after it until a character is deleted ("1,5" hours would credit 15), and a full
// field beeps at a digit it has no room for. "<" is Backspace.
TEST_F(CreateCardsWindowTest, TheHolidayCreditTakesWholeHoursAndMinutes) {
    // field is the index in Text1: 3 for the hours, 4 for the minutes. shown is the text left at
    // the end and beeps the number of keys refused.
    struct Case {
        const char* locale;
        int field;
        const char* keys;
        const char* shown;
        int beeps;
    };
    // In "1.5<8" the 1 is taken, the point and the 5 beep, Backspace removes the 1 and lifts the
    // block, and the 8 is taken: "8" with two beeps. In "3.0<<15" the second Backspace meets an
    // empty field and is silent. In "123" there is no separator; the third digit beeps for lack of
    // room.
    const Case cases[] = {
        {"de_DE", 3, "1,5", "1", 2},   {"en_US", 3, "1.5", "1", 2},
        {"en_US", 3, "1.5<8", "8", 2}, {"en_US", 3, "123", "12", 1},
        {"de_DE", 4, "30,5", "30", 2}, {"en_US", 4, "3.0<<15", "15", 2},
    };
    Form4 f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.field) + " " + c.keys);
        // Set before the editor opens and in force to the end of this pass, so each row is typed
        // under its own decimal separator.
        const DefaultLocale language{QString::fromLatin1(c.locale)};
        f.OpenEditor(6);
        auto* edit = f.Tree().Get<QLineEdit>("Text1", c.field);
        edit->setFocus();
        edit->clear();
        int beeps = 0;
        SetBeepOutput([&beeps] { ++beeps; });
        for (const char key : std::string(c.keys)) {
            if (key == '<') {
                QTest::keyClick(edit, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(edit, QString(QChar(key)));
            }
        }
        // The output refers to the local beeps of this pass and must be taken out before that
        // variable goes.
        SetBeepOutput({});
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(beeps, c.beeps);
        f.IconLabel_Click(5);  // the editor closes unsaved
    }
    // What the field shows is what the holiday credits.
    const DefaultLocale language{QStringLiteral("de_DE")};
    f.OpenEditor(6);
    f.Tree().Get<QLineEdit>("Text1", 0)->setText(QStringLiteral("Flag Day"));
    f.Tree().Get<QLineEdit>("Text1", 1)->setText(QStringLiteral("06"));
    f.Tree().Get<QLineEdit>("Text1", 2)->setText(QStringLiteral("14"));
    auto* hours = f.Tree().Get<QLineEdit>("Text1", 3);
    hours->clear();
    // Typed key by key, as the refusal is what is tested; the other fields are simply filled. The
    // comma and the 5 are refused, so the credit saved is 1 hour, neither 15 nor one and a half.
    QTest::keyClicks(hours, "1,5");
    f.IconLabel_Click(4);
    EXPECT_EQ(f.Settings().HolidayText[6].Trimmed(), QStringLiteral("06/14  -  1 Hrs."));
}

// While the holiday editor is open the rest of the window is locked: a click on the window, or
// on a locked control, beeps; with the editor closed such a click says nothing.
TEST_F(CreateCardsWindowTest, AClickBesideTheOpenHolidayEditorBeeps) {
    int beeps = 0;
    SetBeepOutput([&beeps] { ++beeps; });
    Form4 f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QPoint background(f.width() - 2, f.height() - 2);
    // The point must lie on the bare window, or the click would go to a control instead.
    ASSERT_EQ(f.childAt(background), nullptr);
    QTest::mouseClick(&f, Qt::LeftButton, {}, background);
    EXPECT_EQ(beeps, 0);
    f.OpenEditor(6);
    QTest::mouseClick(&f, Qt::LeftButton, {}, background);
    EXPECT_EQ(beeps, 1);
    QWidget* locked = f.Tree().Find(QStringLiteral("Label7"));
    ASSERT_NE(locked, nullptr);
    // If it were enabled, the click would reach a working control and say nothing about the lock.
    // The count runs on from the click before, hence 2.
    ASSERT_FALSE(locked->isEnabled());
    QTest::mouseClick(locked, Qt::LeftButton);
    EXPECT_EQ(beeps, 2);
}

TEST_F(CreateCardsWindowTest, TheWorkingPanelShowsWhileTheRunGoes) {
    Form4 f;
    f.SetStartDate(QDate(2014, 1, 6));
    ASSERT_TRUE(MarkEmployee(f, 2));
    // An existing card of the employee clashes: the run asks while it works.
    const CardBuilder existing(Emp[2], QDate(2014, 1, 6));
    QDir().mkpath(CardFolderPath(Emp[2]).value());
    ASSERT_TRUE(
        WriteCard(CardFolderPath(Emp[2]).value() + "/" + existing.FileName(), existing.Build()));
    auto* panel = f.Tree().Find("Picture6");
    // The checks inside conflictAsker count for nothing if it is never called, so the call itself
    // is checked after the run.
    bool asked = false;
    f.conflictAsker = [&](const ConflictQuestion&) {
        asked = true;
        // isVisibleTo asks whether the panel would show if f did; f is never shown in this test,
        // so isVisible would be false throughout.
        EXPECT_TRUE(panel->isVisibleTo(&f));
        EXPECT_EQ(f.Tree().Get<QLabel>("Label20")->text(), "Creating Time Cards..............");
        EXPECT_FALSE(f.Tree().Find("IconLabel", 7)->isVisibleTo(&f)) << "no Hide while working";
        EXPECT_FALSE(f.Tree().Find("Picture10", 4)->isEnabled()) << "the window is locked";
        return ConflictAnswer::Delete;
    };
    Hooks.ProgramMessage = [&](int16_t preset) -> int16_t {
        // The panel has to be gone and the controls unlocked before the closing message appears,
        // not merely once the click returns.
        if (preset != kMsgCreateCards) {
            // The closing message: the window is itself again.
            EXPECT_FALSE(panel->isVisibleTo(&f)) << MsgLines[2].toStdString();
            EXPECT_TRUE(f.Tree().Find("Picture10", 4)->isEnabled());
        }
        shown_ << MsgLines[2];
        return preset == kMsgCreateCards ? kMsgYes : preset;
    };
    f.whoChooser = [](QMenu& menu) { return menu.actions().value(1); };
    f.iconbutton_Click(1);
    EXPECT_TRUE(asked);
    EXPECT_EQ(shown_, (QStringList{"Create Cards", "Time Cards Created"}));

    // The card scan afterwards shows its list and Hide again.
    f.List1_Click();
    f.Tree().Get<QListWidget>("List1")->setCurrentRow(0);
    // The scan uses the same panel as the run, so what the run hid, such as the Hide button, must
    // have been put back.
    f.iconbutton_Click(3);
    EXPECT_TRUE(panel->isVisibleTo(&f));
    EXPECT_TRUE(f.Tree().Find("IconLabel", 7)->isVisibleTo(&f));
    EXPECT_TRUE(f.Tree().Find("List4")->isVisibleTo(&f));
}

}  // namespace
}  // namespace pw::test
