// Form19 through its real controls, shown offscreen: the status board's filters, indicators,
// find and project choice over employees read from the employee file; the options whose
// pictures are their faces; the caption lines that drag the window; the organizer's lock
// behind the prompt and an Apply the disk refuses.
#include "core/codes.h"
#include "core/seams.h"
#include "core/small_records.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/widget_kit_ui.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/personal_racks.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "workplace/rack_organizer.h"
#include "workplace/status_board.h"
#include "workplace/workplace_layout.h"
#include "workplace/workplace_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QTest>

namespace pw::test {
namespace {

// Drives a real Form19 with mouse, key and handler calls, and compares what its widgets then show
// with a small set of employees. The fixture writes those employees to the file, reads them back,
// and fills the lists and project names before a window is built, since the windows draw on that
// shared state. Most checks pair a radio button with the picture label that stands for it, so both
// the choice and its drawing are tested. The lock and Apply tests swap program hooks for lambdas
// over local variables, which lets a test change the answer, or see what was told, while the
// window is open.
const QColor kGreen(0, 192, 0);
// Both colours are compared for exact equality with an indicator's palette, so a slightly
// different shade on the board fails the test.
const QColor kRed(255, 0, 0);

// Compares the two pictures as images, pixel by pixel, because QPixmap offers no comparison of
// content. In these tests element 1 is the chosen round and element 0 the empty one.
bool ShowsPicture(const QLabel* label, int element) {
    return label->pixmap().toImage() == RoundsPicture(element).toImage();
}

// Copies the texts out of the list, top to bottom, so that a test can check the size once and then
// index plain strings.
QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        rows << list->item(i)->text();
    }
    return rows;
}

// Gives each test five employees, one per case the board tells apart: in today, out today, in
// yesterday, never punched, and in today with the day written first. Sorted by last name they keep
// the order of their slots, so the expected rows and colours can be read straight from the calls
// to Put.
class WorkplaceControlsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // The clock reads Monday 14 December 2026.
        Put(1, "Ada", "Adams", "11", "IN", "Dec 14 2026", "General Purpose");
        Put(2, "Bea", "Brown", "12", "OUT", "Dec 14 2026", "Paving");
        Put(3, "Cy", "Cole", "13", "IN", "Dec 13 2026", "Paving");
        Put(4, "Di", "Dunn", "14", "", "", "");
        Put(5, "Ed", "Eve", "15", "IN", "14 Dec 2026", "General Purpose");  // day first
        // The last slot gets a blank record, which must not count as an employee: the list below
        // still has five entries.
        ASSERT_TRUE(WriteEmployeeSlot(kMaxEmployees, EmployeeRecord{}).ok);
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        FillEmpLists();
        ASSERT_EQ(MainEmployeeList().size(), 5u);
        // Starts from an empty project list, then leaves a gap at index 2. The choice must pass
        // over the gap, so "<i>Drainage</i>" directly follows "Paving" among the names offered.
        Projects = ProjectList{};
        Projects.ProjectName[1] = "Paving";
        Projects.ProjectName[3] = "<i>Drainage</i>";
        ASSERT_TRUE(LoadSaveTasks(0).ok);
    }
    // Writes one employee to the file and clears the copy in memory, so a row on the board can
    // only come from reading the file. It has to return void, because ASSERT_TRUE leaves the
    // function with a bare return; a failure here ends Put, not SetUp.
    static void Put(int slot, const char* first, const char* last, const char* number,
                    const char* word, const char* stamp, const char* project) {
        EmployeeRecord e =
            EmployeeBuilder()
                .Name(QString::fromLatin1(first), QString(), QString::fromLatin1(last))
                .Number(QString::fromLatin1(number))
                .Build();
        e.StatusWord = word;
        // No status word means never punched, so the time is left empty too; every other employee
        // gets the same 8:00 am, and the tests differ by word and stamp alone.
        e.StatusTime = *word == '\0' ? "" : "8:00 am";
        e.StatusStamp = stamp;
        e.StatusText = project;
        ASSERT_TRUE(WriteEmployeeSlot(slot, e).ok);
        Emp[slot] = EmployeeRecord{};  // the board reads the file when it opens
    }
    // The colour of each indicator shown, top to bottom; the hidden ones are left out.
    static QList<QColor> Indicators(const Form19& w) {
        QList<QColor> colours;
        for (int k = 0; k < kBoardIndicators; ++k) {
            // isVisibleTo asks whether the indicator would show along with the window, so the
            // answer depends on the indicator and its parents inside the window, not on the window
            // being on screen.
            if (w.Ind[k]->isVisibleTo(&w)) {
                colours << w.Ind[k]->palette().color(QPalette::Window);
            }
        }
        return colours;
    }
    // Plays a whole drag: press, one move with the button held, release. sendEvent delivers each
    // event before it returns, so the window's position can be checked straight after the call.
    static void Press(QWidget* target, const QPoint& local, const QPoint& moveBy) {
        // The screen position is taken once, before the press. A window that follows the drag
        // shifts its own coordinates, so mapping the point again after the move would add the
        // distance twice.
        const QPoint global = target->mapToGlobal(local);
        QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        // A move event names no button as its cause but lists the left one as held down; that held
        // state is what tells a drag from a pointer passing over.
        QMouseEvent move(QEvent::MouseMove, local + moveBy, global + moveBy, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QMouseEvent up(QEvent::MouseButtonRelease, local + moveBy, global + moveBy, Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    }
};

TEST_F(WorkplaceControlsTest, TheBoardFiltersFindsAndColoursThroughItsControls) {
    Form19 w(kPanelStatusBoard);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Runs the timer's handler by hand, so the test does not depend on how long the timer takes to
    // fire.
    w.Timer1_Timer();
    // Each employee takes three rows, so five make 15. Employee k, counted from 0, starts at row
    // 3k, and the project is on the row after that.
    ASSERT_EQ(w.List1->count(), 15);
    // The arrows have their pictures.
    for (int i = 0; i <= 2; ++i) {
        EXPECT_FALSE(w.Image1[i]->pixmap().isNull()) << i;
    }
    EXPECT_EQ(w.Label2[4]->text(), QStringLiteral("Today's Status"));
    // In today green; out, yesterday's, never punched red; a day-first stamp is today too.
    EXPECT_EQ(Indicators(w), (QList<QColor>{kGreen, kRed, kRed, kRed, kGreen}));
    // The row is split by tabs: section 0 is empty, section 1 holds the name and section 2 the
    // status, so the status is checked without the name.
    EXPECT_EQ(w.List1->item(0)->text().section(QLatin1Char('\t'), 2, 2),
              QStringLiteral("IN  8:00 am  Dec 14 2026"));

    // Typing finds the first line; Down and Up walk on and back, never round.
    QTest::keyClicks(w.Text1, QStringLiteral("general"));
    EXPECT_EQ(w.List1->currentRow(), 1);
    QTest::keyClick(w.Text1, Qt::Key_Down);
    EXPECT_EQ(w.List1->currentRow(), 13);
    QTest::keyClick(w.Text1, Qt::Key_Down);
    EXPECT_EQ(w.List1->currentRow(), 13);
    QTest::keyClick(w.Text1, Qt::Key_Up);
    EXPECT_EQ(w.List1->currentRow(), 1);
    QTest::keyClick(w.Text1, Qt::Key_Up);
    EXPECT_EQ(w.List1->currentRow(), 1);
    // The arrows do the same.
    QTest::mouseClick(w.Image1[0], Qt::LeftButton);
    EXPECT_EQ(w.List1->currentRow(), 13);
    QTest::mouseClick(w.Image1[1], Qt::LeftButton);
    EXPECT_EQ(w.List1->currentRow(), 1);

    // The project choice: its list, then a project narrows the board before the today test.
    QTest::mouseClick(w.Image1[2], Qt::LeftButton);
    EXPECT_TRUE(w.Combo1->isVisible());
    QStringList offered;
    for (int i = 0; i < w.Combo1->count(); ++i) {
        offered << w.Combo1->itemText(i);
    }
    EXPECT_EQ(offered,
              (QStringList{"All Projects", "General Purpose", "Paving", "<i>Drainage</i>"}));
    // A name with tags shows them as text.
    w.Combo1->setCurrentIndex(3);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the test emits it to run the board's handler.
    emit w.Combo1->activated(3);
    EXPECT_EQ(w.Label6[1]->text(), QStringLiteral("  <i>Drainage</i>"));
    EXPECT_EQ(w.Label6[1]->textFormat(), Qt::PlainText);
    // No employee is under this project, so the board must come out empty rather than fall back to
    // everybody.
    EXPECT_EQ(w.List1->count(), 0);
    w.Combo1->setCurrentIndex(2);
    emit w.Combo1->activated(2);
    EXPECT_FALSE(w.Combo1->isVisible());
    EXPECT_EQ(w.Label6[1]->text(), QStringLiteral("  Paving"));
    const QStringList paving = Rows(w.List1);
    // Brown and Cole are left, at three rows each. Brown starts at row 0 and Cole at row 3, and
    // Cole's punch of yesterday reads as no activity while the board shows today.
    ASSERT_EQ(paving.size(), 6);
    EXPECT_TRUE(paving[0].startsWith(QStringLiteral("\tBrown, Bea \tOUT")));
    EXPECT_EQ(paving[3], QStringLiteral("\tCole, Cy \tNo Activity Today"));
    EXPECT_EQ(Indicators(w), (QList<QColor>{kRed, kRed}));

    // The status and time options through their pictures: "In" today under Paving is nobody,
    // "Recent" brings back Cole, clocked in yesterday.
    QTest::mouseClick(w.PBox[1], Qt::LeftButton);
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_TRUE(ShowsPicture(w.PBox[1], 1));
    EXPECT_TRUE(ShowsPicture(w.PBox[0], 0));
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_TRUE(Indicators(w).isEmpty());
    QTest::mouseClick(w.PBox[4], Qt::LeftButton);
    EXPECT_TRUE(w.Option2[1]->isChecked());
    EXPECT_EQ(w.Label2[4]->text(), QStringLiteral("Most Recent Status"));
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_TRUE(w.List1->item(0)->text().startsWith(QStringLiteral("\tCole, Cy \tIN")));
    // The same punch of Cole's was red under today's status and is green here, so the colour
    // follows the time option as well as the word IN.
    EXPECT_EQ(Indicators(w), (QList<QColor>{kGreen}));
}

TEST_F(WorkplaceControlsTest, EveryOptionShowsItsPictureAsItsFace) {
    struct Face {
        int16_t mode;
        // The pairs come from a function because they point into a window, and each window is
        // built later, inside the loop.
        std::function<std::vector<std::pair<QRadioButton*, ClickLabel*>>(Form19&)> pairs;
    };
    const Face faces[] = {
        {kPanelBulletin,
         [](Form19& w) {
             std::vector<std::pair<QRadioButton*, ClickLabel*>> p;
             for (int i = 0; i <= 4; ++i) {
                 p.emplace_back(w.Option3[i], w.PBut[i]);
             }
             return p;
         }},
        {kPanelStatusBoard,
         [](Form19& w) {
             return std::vector<std::pair<QRadioButton*, ClickLabel*>>{{w.Option1[0], w.PBox[0]},
                                                                       {w.Option1[1], w.PBox[1]},
                                                                       {w.Option1[2], w.PBox[2]},
                                                                       {w.Option2[0], w.PBox[3]},
                                                                       {w.Option2[1], w.PBox[4]}};
         }},
        {kPanelOrganizer,
         [](Form19& w) {
             // The lock's own pair, Option5 with PBox[7] and PBox[8], is not listed here: choosing
             // it brings up the password prompt, which the lock test answers.
             return std::vector<std::pair<QRadioButton*, ClickLabel*>>{{w.Option4[0], w.PBox[5]},
                                                                       {w.Option4[1], w.PBox[6]}};
         }},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.mode);
        Form19 w(face.mode);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.Timer1_Timer();
        // No option of the window draws its own mark.
        for (QRadioButton* option : w.findChildren<QRadioButton*>()) {
            QStyleOptionButton opt;
            opt.initFrom(option);
            // A style that reserves no width for the indicator leaves no room for a second round
            // mark beside the picture.
            EXPECT_LE(option->style()
                          ->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, option)
                          .width(),
                      0)
                << option->objectName().toStdString();
        }
        const auto pairs = face.pairs(w);
        for (const auto& [option, picture] : pairs) {
            // ShowsPicture reads through the pointer, so a missing label has to end the test here.
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(ShowsPicture(picture, 1), option->isChecked())
                << option->objectName().toStdString();
        }
        // A click on a picture chooses its option; the pictures follow.
        for (const auto& [option, picture] : pairs) {
            QTest::mouseClick(picture, Qt::LeftButton);
            // A disabled option is not expected to take the click, so it is passed over.
            if (!option->isEnabled()) {
                continue;
            }
            EXPECT_TRUE(option->isChecked()) << option->objectName().toStdString();
            for (const auto& [other, otherPicture] : pairs) {
                // Only options of the same group exclude each other. On the board, choosing
                // Option2[1] must not be held against the picture of whichever Option1 is chosen.
                if (other->group() == option->group()) {
                    EXPECT_EQ(ShowsPicture(otherPicture, 1), other == option)
                        << other->objectName().toStdString();
                }
            }
        }
    }
}

TEST_F(WorkplaceControlsTest, TheCaptionLinesDragTheWindow) {
    struct Case {
        int16_t mode;
        const char* handle;
    };
    for (const Case c : {Case{kPanelStatusBoard, "CaptionLbl"}, Case{kPanelOrganizer, "CaptionLbl"},
                         Case{kPanelStatusMessage, "CaptionLbl"}, Case{kPanelBulletin, "Label3"}}) {
        SCOPED_TRACE(c.handle);
        Form19 w(c.mode);
        w.move(100, 80);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto* handle = w.findChild<QLabel*>(QLatin1String(c.handle));
        ASSERT_NE(handle, nullptr);
        ASSERT_TRUE(handle->isVisible());
        // The start is read back instead of taken as (100, 80), since the window system may place
        // the window elsewhere. From (100, 80) the drag would end at (140, 105).
        const QPoint before = w.pos();
        Press(handle, handle->rect().center(), QPoint(40, 25));
        EXPECT_EQ(w.pos(), before + QPoint(40, 25));
        // A press on the panel below moves nothing.
        Press(w.findChild<QWidget*>(FindWorkplaceMode(c.mode)->panel), QPoint(5, 200),
              QPoint(30, 30));
        EXPECT_EQ(w.pos(), before + QPoint(40, 25));
    }
}

TEST_F(WorkplaceControlsTest, TheLockFollowsThePromptAndShowsOnItsPictures) {
    PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
    QDir().mkpath(DataPath + QStringLiteral("8LWP"));
    // The prompt's lambda holds this variable by reference, so each new value below is what the
    // next prompt answers. It is declared before the hook and the window, and so outlives both.
    int16_t answer = kPromptCancelled;
    InstallHook prompt(Hooks.PasswordPrompt, [&answer](int16_t) { return answer; });
    Form19 w(kPanelOrganizer);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.Option5[1]->isChecked());
    EXPECT_TRUE(ShowsPicture(w.PBox[8], 1));
    EXPECT_TRUE(ShowsPicture(w.PBox[7], 0));

    // Cancelled: "No" again, no marker, everything open.
    QTest::mouseClick(w.PBox[7], Qt::LeftButton);
    EXPECT_TRUE(w.Option5[1]->isChecked());
    EXPECT_FALSE(w.Option5[0]->isChecked());
    EXPECT_TRUE(ShowsPicture(w.PBox[8], 1));
    EXPECT_TRUE(ShowsPicture(w.PBox[7], 0));
    EXPECT_FALSE(RacksLocked());
    EXPECT_TRUE(w.List3->isEnabled());

    // Granted: locked, the lists, Apply and the employee list's default closed with their
    // pictures; Close and the lock stay open.
    answer = kAskLockRacks;
    QTest::mouseClick(w.PBox[7], Qt::LeftButton);
    EXPECT_TRUE(w.Option5[0]->isChecked());
    EXPECT_TRUE(ShowsPicture(w.PBox[7], 1));
    EXPECT_TRUE(ShowsPicture(w.PBox[8], 0));
    EXPECT_TRUE(RacksLocked());
    // The casts give the elements one common type, which a loop over a braced list needs.
    for (QWidget* closed :
         {static_cast<QWidget*>(w.List2), static_cast<QWidget*>(w.List3),
          static_cast<QWidget*>(w.IconLabel[kOrganizerApply]), static_cast<QWidget*>(w.Option4[1]),
          static_cast<QWidget*>(w.PBox[6])}) {
        EXPECT_FALSE(closed->isEnabled()) << closed->objectName().toStdString();
    }
    EXPECT_TRUE(w.IconLabel[kOrganizerClose]->isEnabled());
    // "No" has to stay enabled while locked, because choosing it is how the lock is lifted further
    // down.
    EXPECT_TRUE(w.Option5[1]->isEnabled());

    // Opened again later: still locked.
    {
        // The second window is built while the first still exists and is never shown, so the lock
        // must already be in place when the constructor ends.
        Form19 again(kPanelOrganizer);
        EXPECT_TRUE(again.Option5[0]->isChecked());
        EXPECT_FALSE(again.List3->isEnabled());
    }

    // Unlocking cancelled: "Yes" again and still locked; granted: open again, both defaults
    // offered.
    answer = kPromptCancelled;
    QTest::mouseClick(w.PBox[8], Qt::LeftButton);
    EXPECT_TRUE(w.Option5[0]->isChecked());
    EXPECT_TRUE(ShowsPicture(w.PBox[7], 1));
    EXPECT_TRUE(ShowsPicture(w.PBox[8], 0));
    EXPECT_TRUE(RacksLocked());
    answer = kAskUnlockRacks;
    QTest::mouseClick(w.PBox[8], Qt::LeftButton);
    EXPECT_TRUE(w.Option5[1]->isChecked());
    EXPECT_TRUE(ShowsPicture(w.PBox[8], 1));
    EXPECT_FALSE(RacksLocked());
    // Option4[0] and its picture were not among the closed controls checked above; they are
    // included here because both defaults must be on offer after unlocking.
    for (QWidget* open : {static_cast<QWidget*>(w.List2), static_cast<QWidget*>(w.List3),
                          static_cast<QWidget*>(w.Option4[0]), static_cast<QWidget*>(w.Option4[1]),
                          static_cast<QWidget*>(w.PBox[5])}) {
        EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();
    }
}

TEST_F(WorkplaceControlsTest, AnApplyTheDiskRefusesKeepsTheOldRacksAndTheOrganizerOpen) {
    PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
    QDir().mkpath(DataPath + QStringLiteral("8LWP"));
    // A stored entry is the employee's list text, a tab and the rack number; this one puts the
    // first employee in rack 1.
    const PersonalRacks old{true, {MainEmployeeList().front().text + QStringLiteral("\t1")}};
    ASSERT_TRUE(WritePersonalRacks(old).ok);
    QStringList told;
    InstallHook message(Hooks.SystemMessage,
                        [&told](const QString& text, const QString&, MessageButtons, MessageIcon) {
                            told << text;
                            return 1;
                        });
    // Starts with a text no rack would hold, so any call to SetPersonalRack, even with the old
    // entries, would show.
    QStringList rack = {QStringLiteral("as it was")};
    InstallHook set(Hooks.Windows.SetPersonalRack, [&rack](const QStringList& e) { rack = e; });

    Form19 w(kPanelOrganizer);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.List2->count(), 1);
    // Row 1 is the second employee, not the one already in the rack, so the copy brings List2 to
    // two rows.
    w.List3->setCurrentRow(1);
    w.Label22_Click(2);
    ASSERT_EQ(w.List2->count(), 2);
    // The computer's file can no longer be replaced: its name is taken by a folder.
    ASSERT_TRUE(QFile::remove(PersonalRacksPath()));
    // The folder inside keeps the blocking folder from being empty, so it cannot be cleared away
    // as an empty one.
    ASSERT_TRUE(QDir().mkpath(PersonalRacksPath() + QStringLiteral("/taken")));
    w.IconLabel_Click(kOrganizerApply);
    // A result of 0 is also what a rejected dialog returns, so visibility is what shows that the
    // organizer stayed open.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.result(), 0);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("The card racks were not changed.")));
    EXPECT_EQ(rack, QStringList{QStringLiteral("as it was")});

    // Room again: the same Apply goes through and the rack follows.
    ASSERT_TRUE(QDir(PersonalRacksPath()).removeRecursively());
    // Nothing is chosen again before this second Apply, so both entries must have survived the
    // refusal in List2.
    w.IconLabel_Click(kOrganizerApply);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ReadPersonalRacks()->entries.size(), 2);
    EXPECT_EQ(rack.size(), 2);
}

}  // namespace
}  // namespace pw::test
