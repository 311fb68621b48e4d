// Form19 driven offscreen through its named controls in each mode, and the two paths a manager
// takes from the main window: a bulletin posted and scrolling, an employee moved to rack 2.
#include "workplace/workplace_window.h"
#include "clock/rack_window_fixture.h"
#include "core/bulletin.h"
#include "core/codes.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "dialogs/calendar_window.h"
#include "store/employee_lists.h"
#include "store/personal_racks.h"
#include "store/status_notes.h"
#include "support/builders.h"
#include "support/calendar_day.h"
#include "support/install_hook.h"
#include "support/modal_script.h"
#include "support/text_routes.h"
#include "workplace/archive_panels.h"
#include "workplace/bulletin_editor.h"
#include "workplace/workplace_layout.h"

#include <QFile>
#include <QMenu>
#include <QTest>

namespace pw::test {
namespace {

// Takes Form19 through its modes and checks what each leaves behind: a result code, a stored file,
// a notice text or a call to a hook. The first tests build the form themselves and call its
// handlers or click its labels. The end-to-end tests start the main window and let the program
// open the form. A dialog opened by the program runs to its end before the opening call returns,
// so a ModalScript step that plays the user is queued first, and what it stored or changed is
// checked afterwards.
class WorkplaceWindowTest : public PunchwellTest {};

// Builds the window once per mode and compares it with the layout table. The window is not shown,
// so the checks use properties that are set by the time the constructor ends.
TEST_F(WorkplaceWindowTest, EachModeShowsOnlyItsPanel) {
    const QString panels[] = {"BulletinPanel", "Panel6",       "Panel2",
                              "Panel1",        "Archivepanel", "RestoreArchivePanel"};
    // The codes stand in the same order as the panel names above, since index m picks both; a new
    // mode needs an entry at the same place in each.
    const int16_t codes[] = {kPanelBulletin,    kPanelOrganizer, kPanelStatusMessage,
                             kPanelStatusBoard, kPanelArchive,   kPanelRetrieveArchive};
    for (int m = 0; m < 6; ++m) {
        SCOPED_TRACE(codes[m]);
        Form19 w(codes[m]);
        const WorkplaceMode mode = *FindWorkplaceMode(codes[m]);
        // The layout's measures go through Twips before they are compared with the widget's size,
        // which Qt gives in pixels.
        EXPECT_EQ(w.size(), QSize(Twips(mode.width), Twips(mode.height)));
        EXPECT_EQ(w.CaptionLbl->text(), mode.caption);
        EXPECT_EQ(w.Timer1->isActive(), mode.startTimer);
        for (int p = 0; p < 6; ++p) {
            EXPECT_EQ(w.findChild<QWidget*>(panels[p])->isVisibleTo(&w), p == m) << p;
        }
    }
    // A code the window does not know opens nothing.
    int shown = 0;
    // Counts the dialogs instead of running them; the comma operator adds one and then returns 0
    // as the dialog's result. The earlier handler is kept and put back at the end of the test.
    const ModalHandler before = SetModalHandler([&shown](QDialog&) { return ++shown, 0; });
    EXPECT_FALSE(ShowWorkplacePanel(-990));
    EXPECT_EQ(shown, 0);
    SetModalHandler(before);
}

// Three windows follow one another, and each is destroyed before the next is built, so a later one
// can show just what was stored. Storing through Start is exercised by the end-to-end bulletin
// test.
TEST_F(WorkplaceWindowTest, BulletinEditorStoresOnStartAndSuspendOnly) {
    {
        Form19 w(kPanelBulletin);
        w.Timer1_Timer();
        EXPECT_TRUE(w.Option3[kBulletinDesignChoice]->isChecked());
        EXPECT_TRUE(w.Text3->text().isEmpty());
        w.Text3->setText(QStringLiteral("Typed, never stored"));
        w.IconLabel_Click(kBulletinClose);
        EXPECT_EQ(w.Result(), kPanelBulletin);
        // With no earlier bulletin in the test's data, the file's absence proves that Close wrote
        // nothing at all.
        EXPECT_FALSE(QFile::exists(Data(QString::fromLatin1(kBulletinFile))));
    }
    {
        Form19 w(kPanelBulletin);
        w.Timer1_Timer();
        w.Text3->setText(QStringLiteral("Inventory on Friday"));
        // click() acts as a user's click and emits the signals that go with it. The third window
        // must find the same option chosen, so Suspend stores the choice along with the text.
        w.Option3[3]->click();
        w.IconLabel_Click(kBulletinSuspend);
        EXPECT_EQ(w.Result(), kBulletinChanged);
    }
    Form19 w(kPanelBulletin);
    w.Timer1_Timer();
    EXPECT_EQ(w.Text3->text(), QStringLiteral("Inventory on Friday"));
    EXPECT_TRUE(w.Option3[3]->isChecked());
    EXPECT_TRUE(w.Label13->isVisibleTo(&w));
    EXPECT_EQ(w.Text3->maxLength(), kBulletinMaxText);
}

// Close must leave the notice alone even after an edit, while OK writes it.
TEST_F(WorkplaceWindowTest, StatusMessageKeepsWhatOkLeaves) {
    NoticeText[8] = QStringLiteral("Lunch at the deli");
    {
        Form19 w(kPanelStatusMessage);
        EXPECT_EQ(w.Text2->text(), QStringLiteral("Lunch at the deli"));
        EXPECT_EQ(w.Text2->maxLength(), 60);
        w.Text2->setText(QStringLiteral("changed"));
        w.IconLabel_Click(kMessageClose);
    }
    EXPECT_EQ(NoticeText[8], QStringLiteral("Lunch at the deli"));
    Form19 w(kPanelStatusMessage);
    w.Text2->setText(QStringLiteral("   "));
    w.IconLabel_Click(kMessageOk);
    // A note of nothing but spaces is not kept as typed; the fixed text "##%" takes its place.
    EXPECT_EQ(NoticeText[8], QStringLiteral("##%"));
}

// "Back at 9, see Łucja": the status note refuses the "Ł" however it comes, by name; OK refuses
// a note holding one rather than keep a "?" in its place, and the note file refuses it too.
TEST_F(WorkplaceWindowTest, TheStatusNoteRefusesALetterItsFileCannotKeep) {
    QStringList shown;
    Hooks.ProgramMessage = [&shown](int16_t preset) {
        // The title is in MsgLines[2] and the message in MsgLines[1]; joining them lets one
        // comparison check both. Returning the preset answers with the default choice.
        shown << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
        return preset;
    };
    const QString refusal = QStringLiteral(
        "Invalid Entry: The status note cannot store the character \"\u0141\" (U+0141), so ");
    NoticeText[8] = QStringLiteral("Lunch at the deli");
    Form19 w(kPanelStatusMessage);
    for (const TextRoute route : kTextRoutes) {
        SCOPED_TRACE(RouteName(route));
        shown.clear();
        w.Text2->setText(QStringLiteral("Back at 9, see "));
        BringText(w.Text2, w.Text2, route, QStringLiteral("\u0141ucja"));
        // Typed letters arrive one at a time, so the refusal costs just the "Ł", and "ucja" still
        // goes in. The other routes bring the word in one piece and lose all of it, which is why
        // the message and the remaining text differ.
        const bool typed = route == TextRoute::Keys;
        EXPECT_EQ(shown,
                  QStringList({refusal + (typed ? QStringLiteral("it was not entered.")
                                                : QStringLiteral("the text holding it was not "
                                                                 "entered."))}));
        EXPECT_EQ(w.Text2->text(), typed ? QStringLiteral("Back at 9, see ucja")
                                         : QStringLiteral("Back at 9, see "));
    }
    shown.clear();
    // The text set from code is still there when OK is clicked, so OK has to check the note itself
    // and cannot rely on the checks made while text comes in.
    w.Text2->setText(QStringLiteral("Back at 9, see \u0141ucja"));
    w.IconLabel_Click(kMessageOk);
    EXPECT_EQ(shown,
              QStringList({refusal + QStringLiteral("the text holding it was not entered.")}));
    EXPECT_EQ(NoticeText[8], QStringLiteral("Lunch at the deli"));
    EXPECT_NE(w.result(), QDialog::Accepted);  // the box stays open

    shown.clear();
    // The same window is used again after the refusal, so it must still work. The "é" is U+00E9,
    // below 256, and is kept, while "Ł" is U+0141, which is 321 and beyond any single byte's
    // value.
    w.Text2->setText(QStringLiteral("Back at 9, see Jos\u00e9"));
    w.IconLabel_Click(kMessageOk);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(NoticeText[8], QStringLiteral("Back at 9, see Jos\u00e9"));

    // The note file's own writer refuses it as well, and keeps what it held.
    Emp[3] = EmployeeBuilder().Name("Ann", "", "Lee").Build();
    Emp[3].StatusWord = "Out";
    ASSERT_TRUE(KeepStatusNote(3, Emp[3], QStringLiteral("Nu\u00f1ez")).ok);
    // The store gives the same wording without the "Invalid Entry" title, which belongs to the
    // message box. The note accepted just before must survive the refused write.
    const IoStatus refused = KeepStatusNote(3, Emp[3], QStringLiteral("see \u0141ucja"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("The status note cannot store the character "
                                              "\"\u0141\" (U+0141), so the text holding it was "
                                              "not entered."));
    EXPECT_EQ(CurrentStatusNotes()[3], QStringLiteral("Nu\u00f1ez"));
}

class WorkplaceEndToEndTest : public RackWindowTest {
protected:
    // The base set-up has to come first, because PersonalPath is built from DataPath. The panel is
    // installed before any test opens the form through the main window or its hook.
    void SetUp() override {
        RackWindowTest::SetUp();
        PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
        InstallWorkplacePanel();
    }
};

TEST_F(WorkplaceEndToEndTest, APostedBulletinScrollsOnTheMainWindow) {
    Config.MgmtAllowed = -1;  // the bulletin editor is a management function
    StartWindow();
    ModalScript script;
    script.Then([](QDialog& d) {
        // The cast is to a reference, so if another kind of dialog opens it throws, instead of
        // letting the step go on with the wrong window.
        auto& w = dynamic_cast<Form19&>(d);
        w.Timer1_Timer();
        w.Text3->setText(QStringLiteral("<b>Safety</b> meeting at 3"));
        w.Option3[0]->click();
        w.IconLabel_Click(kBulletinStart);
        // The value returned by the step becomes the result of the dialog, so the caller sees what
        // the form itself decided.
        return w.result();
    });
    QTest::mouseClick(window_->Chrome().Command1, Qt::LeftButton);
    // The checks inside the step run only if a dialog opened; without this line a click that
    // opened nothing would skip them unnoticed.
    EXPECT_TRUE(script.Done());
    // Shown as typed: the tags are text on the strip.
    EXPECT_EQ(window_->Chrome().Bulletin->text(),
              QStringLiteral("<b>Safety</b> meeting at 3 ........."));
    EXPECT_EQ(window_->Chrome().Bulletin->textFormat(), Qt::PlainText);
    // The running timer stands for the scrolling here; the test does not wait to see the text
    // move.
    EXPECT_TRUE(window_->Timers[9]->isActive());
}

TEST_F(WorkplaceEndToEndTest, AnEmployeeMovedToRackTwoShowsThereAfterApply) {
    StartWindow();
    FillEmpLists();  // the store's employee list, as the main window's start-up leaves it
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& w = dynamic_cast<Form19&>(d);
        EXPECT_EQ(w.List3->count(), 1);
        w.List3->setCurrentRow(0);
        w.Label22_Click(2);
        EXPECT_EQ(w.List2->count(), 1);
        // ASSERT_EQ cannot be used in this lambda, because it leaves with a bare return and the
        // step has to return a value. The plain test keeps item(0), which is null for an empty
        // list, from being read.
        if (w.List2->count() == 1) {
            // A fresh copy starts in rack 1, shown by the number after the tab, so the move to
            // rack 2 below is a real change.
            EXPECT_EQ(w.List2->item(0)->text(), QStringLiteral("Lovelace , Ada B   1001\t1"));
        }
        w.List2->setCurrentRow(0);
        // Takes the place of the user at the pop-up menu and must be set before the right press.
        // The actions count from 0, so at(1) is the entry for rack 2.
        w.rackMenuChooser = [](QMenu& menu) {
            return menu.actions().at(1);  // "2"
        };
        w.List2_RightPress();
        w.Option4[0]->click();
        w.IconLabel_Click(kOrganizerApply);
        return w.result();
    });
    Hooks.Windows.WorkplacePanel(kPanelOrganizer);
    EXPECT_TRUE(script.Done());
    // The true is expected after the choice of Option4[0] in the step, and the entry must now end
    // in 2 instead of 1.
    EXPECT_EQ(ReadPersonalRacks(),
              (PersonalRacks{true, {QStringLiteral("Lovelace , Ada B   1001\t2")}}));
    auto& rack = window_->Rack();
    ASSERT_EQ(rack.List9->count(), 1);
    // The buttons count from 0, so rack n is at n - 1. Rack 1 is looked at as well, because the
    // employee must have moved and not appear in both.
    Click(rack.RackButton[0]);  // rack 1: nobody
    EXPECT_TRUE(rack.CardsLbl[0]->text().trimmed().isEmpty());
    Click(rack.RackButton[1]);  // rack 2: Ada
    EXPECT_EQ(rack.CardsLbl[0]->text().trimmed(), QStringLiteral("Lovelace , Ada B"));
}

// An employee chosen in the organizer with the arrow keys and Enter is chosen as a click
// chooses one: the copy button is offered and copies that employee.
TEST_F(WorkplaceEndToEndTest, AnEmployeeChosenWithTheKeyboardIsCopied) {
    StartWindow();
    FillEmpLists();
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& w = dynamic_cast<Form19&>(d);
        w.show();
        EXPECT_EQ(w.List3->count(), 1);
        EXPECT_FALSE(w.Label22[2]->isEnabled());
        // The window is checked after each key because Enter can close a dialog through its
        // default button; here it must do no more than choose the row.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
            QTest::keyClick(w.List3, key);
            EXPECT_TRUE(w.isVisible());
        }
        EXPECT_EQ(w.List3->currentRow(), 0);
        EXPECT_TRUE(w.Label22[2]->isEnabled());
        // The button is clicked only once it is enabled, so a failed choice is reported by the
        // checks above and below and the step still reaches Apply.
        if (w.Label22[2]->isEnabled()) {
            QTest::mouseClick(w.Label22[2], Qt::LeftButton);
        }
        EXPECT_EQ(w.List2->count(), 1);
        w.IconLabel_Click(kOrganizerApply);
        return w.result();
    });
    Hooks.Windows.WorkplacePanel(kPanelOrganizer);
    EXPECT_TRUE(script.Done());
    const std::optional<PersonalRacks> stored = ReadPersonalRacks();
    // The entries are read through the optional on the next line, which is undefined when it is
    // empty, so the test has to stop here.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->entries, QStringList{QStringLiteral("Lovelace , Ada B   1001\t1")});
}

// The archive panel opens on the date 60 days back; its calendar refuses a later date and
// writes an earlier one; Find hands the date to the archive; Close closes.
TEST_F(WorkplaceWindowTest, TheArchivePanelTakesItsDateFromTheCalendar) {
    std::vector<QDate> archived;
    Hooks.Archive.Archive = [&archived](const QDate& date) { archived.push_back(date); };
    Form19 w(kPanelArchive);
    w.show();
    EXPECT_EQ(w.CaptionLbl->text(), QStringLiteral("Archive Time Cards"));
    EXPECT_EQ(w.CaptionLbl->width(), w.width());
    // The 60 days run 14 back to November 30, 30 more to October 31 and the last 16 to October 15.
    EXPECT_EQ(w.ArchiveDateLbl->text(), QStringLiteral("October 15, 2026"));  // Dec 14 - 60
    ASSERT_TRUE(w.But5[kArchiveFind]->isEnabled());
    QStringList refused;
    // Keeps the titles alone, since the title is enough to tell which refusal came up.
    Hooks.SystemMessage = [&refused](const QString&, const QString& title, MessageButtons,
                                     MessageIcon) {
        refused << title;
        return kAnswerOk;
    };
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& calendar = dynamic_cast<Form9&>(d);
        calendar.show();
        // Opened on October 2026 with the 15th marked: the 16th is too late, the 1st will do.
        EXPECT_EQ(calendar.Label7->text(), QStringLiteral("October  2026"));
        QTest::mouseClick(CalendarDayCell(calendar, 16), Qt::LeftButton);
        QTest::mouseClick(calendar.Buttons[0].caption, Qt::LeftButton);
        // The refused day must leave the calendar open and not accepted, so that the next click
        // can still choose another day.
        EXPECT_FALSE(calendar.result() == QDialog::Accepted);
        QTest::mouseClick(CalendarDayCell(calendar, 1), Qt::LeftButton);
        QTest::mouseClick(calendar.Buttons[0].caption, Qt::LeftButton);
        return calendar.result();
    });
    QTest::mouseClick(w.But5[kArchiveCalendar], Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(refused, QStringList{" Invalid Archival Date"});
    EXPECT_EQ(w.ArchiveDateLbl->text(), QStringLiteral("October 1, 2026"));
    QTest::mouseClick(w.But5[kArchiveFind], Qt::LeftButton);
    // One date in the list also proves that the refused 16th never reached the archive.
    EXPECT_EQ(archived, std::vector<QDate>{QDate(2026, 10, 1)});
    QTest::mouseClick(w.But5[kArchiveClose], Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
}

// The retrieve panel: the range's calendars and Transfer wait for a review that found dates;
// the review fills both lines; Transfer hands the range over and reviews again.
TEST_F(WorkplaceWindowTest, TheRetrievePanelTransfersTheReviewedRange) {
    // Plays the archive: Review returns whatever this holds at that moment, so the test changes
    // what the archive contains by assigning to it. It starts empty, as an archive without dates.
    std::optional<std::pair<QDate, QDate>> archive;
    std::vector<std::pair<QDate, QDate>> asked;
    Hooks.Archive.Review = [&archive] { return archive; };
    Hooks.Archive.Retrieve = [&](const QDate& first, const QDate& last) {
        asked.emplace_back(first, last);
        // Emptied by the transfer, so that the review which follows must find nothing. That is how
        // the captions further down show that a second review took place.
        archive.reset();
        return true;
    };
    Form19 w(kPanelRetrieveArchive);
    w.show();
    EXPECT_EQ(w.CaptionLbl->text(), QStringLiteral("Retrieve Archived Time Cards"));
    const auto live = [&w](ClickLabel* b) { return b->isEnabled(); };
    // Joined with "or" under EXPECT_FALSE, so one button enabled too early is enough to fail.
    EXPECT_FALSE(live(w.But5[kRangeFirstCalendar]) || live(w.But5[kRangeLastCalendar]) ||
                 live(w.But7[kTransferRange]));
    QTest::mouseClick(w.But7[kReviewArchive], Qt::LeftButton);
    EXPECT_EQ(w.Label19[0]->text(), QStringLiteral("No Dates Available"));
    EXPECT_EQ(w.Label19[1]->text(), QStringLiteral("No Dates Available"));
    EXPECT_FALSE(live(w.But5[kRangeFirstCalendar]) || live(w.But7[kTransferRange]));

    archive = std::pair{QDate(2026, 3, 2), QDate(2026, 8, 9)};
    QTest::mouseClick(w.But7[kReviewArchive], Qt::LeftButton);
    EXPECT_EQ(w.Label19[0]->text(), QStringLiteral("March 02, 2026"));
    EXPECT_EQ(w.Label19[3]->text(), QStringLiteral("August 09, 2026"));
    EXPECT_TRUE(live(w.But5[kRangeFirstCalendar]) && live(w.But5[kRangeLastCalendar]) &&
                live(w.But7[kTransferRange]));
    ModalScript script;
    script.Then([](QDialog& d) {
        auto& calendar = dynamic_cast<Form9&>(d);
        calendar.show();
        // The calendar opens on the month of the date it is to change, here August 9.
        EXPECT_EQ(calendar.Label7->text(), QStringLiteral("August  2026"));
        QTest::mouseClick(CalendarDayCell(calendar, 3), Qt::LeftButton);
        QTest::mouseClick(calendar.Buttons[0].caption, Qt::LeftButton);
        return calendar.result();
    });
    QTest::mouseClick(w.But5[kRangeLastCalendar], Qt::LeftButton);
    EXPECT_EQ(w.Label19[3]->text(), QStringLiteral("August 3, 2026"));
    // Label19[1] still shows the archive's last date, while Label19[3] holds the end of the range
    // to transfer. The transfer below must use the latter, August 3, with March 2 untouched.
    EXPECT_EQ(w.Label19[1]->text(), QStringLiteral("August 09, 2026"));
    QTest::mouseClick(w.But7[kTransferRange], Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::pair(QDate(2026, 3, 2), QDate(2026, 8, 3)));
    EXPECT_EQ(w.Label19[0]->text(), QStringLiteral("No Dates Available"));
    QTest::mouseClick(w.But7[kRetrieveCancel], Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// What the panels decide: the opening date, the captions of a review, the range of a transfer.
TEST_F(WorkplaceWindowTest, ArchivePanelRules) {
    // The count crosses the year: one day back to February 28, 28 to January 31 and 31 to December
    // 31, which makes 60.
    EXPECT_EQ(OpeningArchiveDate(QDate(2026, 3, 1)), QStringLiteral("December 31, 2025"));
    EXPECT_FALSE(ArchivePanelDate(QStringLiteral("No Date Selected")).isValid());
    // A review writes the day with a leading zero and the calendar writes it without, so both
    // forms have to give the same date.
    EXPECT_EQ(ArchivePanelDate(QStringLiteral("March 02, 2026")), QDate(2026, 3, 2));
    EXPECT_EQ(ArchivePanelDate(QStringLiteral("March 2, 2026")), QDate(2026, 3, 2));
    const ReviewCaptions none = CaptionsOfReview(std::nullopt);
    EXPECT_FALSE(none.calendars);
    // Without dates this caption is an empty optional, which a caller can tell apart from an empty
    // text.
    EXPECT_FALSE(none.label19[2].has_value());
    // A range of one day is accepted even though its ends are written differently, so the ends are
    // compared as dates and not as text. March 3 to March 2 runs backwards and is refused, as is a
    // first line that holds no date.
    const struct {
        const char* first;
        const char* last;
        bool range;
    } cases[] = {
        {"March 02, 2026", "March 2, 2026", true},
        {"March 03, 2026", "March 2, 2026", false},
        {"", "March 2, 2026", false},
        {"No Dates Available", "March 2, 2026", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            TransferRange(QString::fromLatin1(c.first), QString::fromLatin1(c.last)).has_value(),
            c.range)
            << c.first << " " << c.last;
    }
}

}  // namespace
}  // namespace pw::test
