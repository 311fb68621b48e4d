// The manager's card panel through the real main window: a manager shows an employee's cards
// for a range, closes one, re-opens it and corrects a punch from the panel; the panel's own
// refusals and its date range.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "clock/time_editor.h"
#include "clock/time_editor_ui.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/calendar_window.h"
#include "dialogs/dialog_dates.h"
#include "dialogs/pin_keypad_window.h"
#include "mainwin/main_window.h"
#include "platform/modal.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/status_notes.h"
#include "support/builders.h"
#include "support/calendar_day.h"
#include "support/default_locale.h"
#include "support/fixture.h"
#include "support/list_press.h"
#include "support/modal_script.h"
#include "workplace/workplace_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

namespace pw::test {
namespace {

class ManagerPanelWindowTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        HrSep = ":";
        ClockStyle = 0;
        ann_ = EmployeeBuilder().Name("Ann", "", "Lee").Number("7").Build();
        ASSERT_TRUE(WriteEmployeeSlot(7, ann_));
        Emp[7] = ann_;
        for (const QDate& first : {QDate(2026, 11, 23), QDate(2026, 12, 7), QDate(2026, 12, 14)}) {
            CardBuilder b(ann_, first);
            b.Punch(1, 4, QStringLiteral("08:00 am "), first.addDays(1));
            b.Punch(1, 5, QStringLiteral("04:00 pm "), first.addDays(1));
            QDir().mkpath(CardFolderPath(ann_).value());
            ASSERT_TRUE(WriteCard(CardFolderPath(ann_).value() + QLatin1Char('/') + b.FileName(),
                                  b.Build()));
        }
        card_ = CardFolderPath(ann_).value() + QStringLiteral("/Dec 07 2026 - Dec 13 2026.Crd");
        MgrStartDate = LongDateText(QDate(2026, 12, 1));
        MgrEndDate = LongDateText(QDate(2026, 12, 31));
        // The window after the fixture's reset, so that the hooks it installs stay; the
        // messages, menus and rack refresh then answer for the manager.
        form_ = std::make_unique<Form1>();
        form_->show();
        Hooks.ProgramMessage = [this](int16_t preset) -> int16_t {
            shown_ << MsgLines[2];
            return preset == kMsgQuestion || preset == kMsgQuestionShort ? kMsgYes : preset;
        };
        Hooks.Menus.Pop = [this](const QString& menu, std::optional<QPoint>) {
            popped_ << menu;
            return menuAnswer_;
        };
        Hooks.Windows.RefreshRack = [this] { ++rackRefreshes_; };
        Hooks.EmployeeLists.mainEmployeeList({{QStringLiteral("Lee , Ann   7"), 7}});
    }

    ManagerPanelView& panel() { return form_->Manager(); }

    void Click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }

    // The Status menu with `item` chosen.
    void Status(const char* item) {
        menuAnswer_ = QString::fromLatin1(item);
        Click(panel().MgrCommandLbl[4]);
        menuAnswer_.reset();
    }

    EmployeeRecord ann_;
    QString card_;
    QStringList shown_;
    QStringList popped_;
    std::optional<QString> menuAnswer_;
    int rackRefreshes_ = 0;
    std::unique_ptr<Form1> form_;
};

TEST_F(ManagerPanelWindowTest, ShowsClosesReopensAndEditsACard) {
    ASSERT_TRUE(Hooks.Windows.ManagerPanel);
    QWidget* bulletinStrip = form_->Control(QStringLiteral("Panel"), 7);
    ASSERT_TRUE(bulletinStrip->isVisible());
    Hooks.Windows.ManagerPanel();
    EXPECT_FALSE(bulletinStrip->isVisible());  // the card face covers its place
    EXPECT_EQ(panel().MgrPanel->x(), Twips(-105));
    EXPECT_TRUE(panel().MgrPanel->isEnabled());
    EXPECT_EQ(panel().Mgr_DateLabel[0]->text(), QStringLiteral("Dec 01 2026"));
    EXPECT_EQ(panel().Mgr_DateLabel[1]->text(), QStringLiteral("Dec 31 2026"));
    ASSERT_EQ(panel().Combo1->count(), 2);
    EXPECT_EQ(panel().Combo2->itemText(0), QStringLiteral(" All Projects"));
    EXPECT_EQ(panel().MgrCommandLbl[11]->text(), QStringLiteral("Results 0"));

    panel().Combo1->setCurrentIndex(1);
    Click(panel().MgrCommandLbl[7]);
    ASSERT_EQ(panel().List3->count(), 6);
    EXPECT_EQ(panel().MgrCommandLbl[11]->text(), QStringLiteral("Results 2"));
    EXPECT_EQ(panel().List3->currentRow(), 0);
    EXPECT_EQ(panel().List3->item(0)->text(), QStringLiteral(" Lee, Ann   7"));
    EXPECT_EQ(panel().Label12->text(), QStringLiteral(" Dec 07 2026 - Dec 13 2026"));
    EXPECT_TRUE(panel().MgrCommandLbl[4]->isVisible());
    EXPECT_EQ(TheOpenCard.CardPath, card_);

    // Close the selected card: renamed, flagged, its row marked, the rack refreshed.
    Status("mitem_closeselected");
    EXPECT_EQ(popped_.last(), QStringLiteral("menu_closecards"));
    EXPECT_FALSE(QFile::exists(card_));
    EXPECT_TRUE(panel().List3->item(1)->text().endsWith(QStringLiteral("          Closed")));
    EXPECT_TRUE(panel().List4->item(0)->text().contains(QStringLiteral("Closed")));
    CardSet stored{};
    ASSERT_TRUE(ReadCardStored(
        DataPath + QStringLiteral("PwlCards/") + panel().List4->item(0)->text(), stored));
    EXPECT_EQ(stored[1].Closed, -1);
    EXPECT_EQ(rackRefreshes_, 1);
    EXPECT_EQ(DialogCode, 0);

    // Re-open it: the name and flag come back.
    Status("mitem_open");
    ASSERT_TRUE(QFile::exists(card_));
    EXPECT_EQ(panel().List3->item(1)->text(), QStringLiteral(" Dec 07 2026 - Dec 13 2026"));
    ASSERT_TRUE(ReadCardStored(card_, stored));
    EXPECT_EQ(stored[1].Closed, 0);

    // Edit a punch from the panel: 4:00 PM of the second day becomes 4:30 PM.
    TimeEditorView& editor = form_->Editor();
    Click(panel().MgrCommandLbl[3]);
    ASSERT_TRUE(editor.TC_Editor->isVisible());
    // Finished is refused while the editor is open.
    Click(panel().MgrCommandLbl[0]);
    EXPECT_EQ(shown_.last(), QStringLiteral("Editing a Time Card"));
    Click(editor.TimeLabel[5]);
    for (int key : {0, 4, 3, 0, kKeyPM, kKeyInsert}) {
        Click(editor.Label34[static_cast<std::size_t>(key)]);
    }
    Click(editor.Label39[kCmdSave]);
    EXPECT_FALSE(editor.TC_Editor->isVisible());
    ASSERT_TRUE(ReadCard(card_, stored));
    EXPECT_EQ(stored[1].PunchText[5].Trimmed(), QStringLiteral("*04:30 pm"));

    // Finished: the panel leaves and the rack and the bulletin strip come back.
    Click(panel().MgrCommandLbl[0]);
    EXPECT_FALSE(panel().MgrPanel->isEnabled());
    EXPECT_EQ(panel().List3->count(), 0);
    EXPECT_EQ(panel().MgrPanel->x(), Twips(13000));
    EXPECT_TRUE(bulletinStrip->isVisible());
}

// A manager corrects the punch that is an employee's status: the status board shows it as
// corrected. A correction on an earlier card leaves the status as the last punch left it.
TEST_F(ManagerPanelWindowTest, TheStatusBoardShowsThePunchAsCorrected) {
    SetClock(QDateTime(QDate(2026, 12, 15), QTime(18, 0)));
    TimeFormatName = QStringLiteral("Medium Time");
    const QString stamp = FormatDate(QDate(2026, 12, 15), DateFmtMedium);
    // Out at 4:02 pm, as pressed; the card shows it rounded to 4:00 pm.
    Emp[7].StatusWord = QStringLiteral("OUT");
    Emp[7].StatusTime = QStringLiteral("04:02 pm");
    Emp[7].StatusStamp = stamp;
    ASSERT_TRUE(WriteEmployeeSlot(7, Emp[7]));
    // The board lists the employees as loaded from a whole employee file.
    ASSERT_TRUE(WriteEmployeeSlot(kMaxEmployees, EmployeeRecord{}));
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    ASSERT_EQ(MainEmployeeList().size(), 1u);
    ASSERT_TRUE(KeepStatusNote(7, Emp[7], QStringLiteral("Dentist, back by two")));
    const auto boardLine = [] {
        Form19 board(kPanelStatusBoard);
        board.Timer1_Timer();
        return board.List1->count() > 0 ? board.List1->item(0)->text() : QString();
    };
    ASSERT_TRUE(boardLine().contains(QStringLiteral("OUT  04:02 pm  ") + stamp))
        << boardLine().toStdString();
    ASSERT_TRUE(boardLine().contains(QStringLiteral("Dentist, back by two")));

    // 4:00 PM of the second day becomes 4:30 PM, first on the card before, then on the
    // card of the status.
    TimeEditorView& editor = form_->Editor();
    const auto correct = [&](int row) {
        PressListRow(panel().List3, row);
        Click(panel().MgrCommandLbl[3]);
        ASSERT_TRUE(editor.TC_Editor->isVisible());
        Click(editor.TimeLabel[5]);
        for (int key : {0, 4, 3, 0, kKeyPM, kKeyInsert}) {
            Click(editor.Label34[static_cast<std::size_t>(key)]);
        }
        Click(editor.Label39[kCmdSave]);
        EXPECT_FALSE(editor.TC_Editor->isVisible());
    };
    Hooks.Windows.ManagerPanel();
    panel().Combo1->setCurrentIndex(1);
    Click(panel().MgrCommandLbl[7]);
    ASSERT_EQ(panel().List3->count(), 6);
    correct(0);
    EXPECT_TRUE(boardLine().contains(QStringLiteral("OUT  04:02 pm  ") + stamp));
    correct(3);
    EXPECT_EQ(TheOpenCard.CardPath,
              CardFolderPath(ann_).value() + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd"));
    EXPECT_TRUE(boardLine().contains(QStringLiteral("OUT  04:30 pm  ") + stamp))
        << boardLine().toStdString();
    EXPECT_EQ(Emp[7].StatusTime.Trimmed(), QStringLiteral("04:30 pm"));
    // The note went with its punch.
    EXPECT_TRUE(boardLine().contains(QStringLiteral("Dentist, back by two")));
}

// A press on any row of a listed card, its date or separator row as well, shows that card with
// its first row selected, as a user sees it.
TEST_F(ManagerPanelWindowTest, APressOnACardsRowsChoosesThatCard) {
    Hooks.Windows.ManagerPanel();
    panel().Combo1->setCurrentIndex(1);
    Click(panel().MgrCommandLbl[7]);
    ASSERT_EQ(panel().List3->count(), 6);
    const QString second =
        CardFolderPath(ann_).value() + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
    for (int row : {4, 5, 3}) {
        SCOPED_TRACE(row);
        PressListRow(panel().List3, 0);
        PressListRow(panel().List3, row);
        EXPECT_EQ(panel().List3->currentRow(), 3);
        EXPECT_EQ(panel().List3->selectedItems(), QList<QListWidgetItem*>{panel().List3->item(3)});
        EXPECT_EQ(panel().Label12->text(), panel().List3->item(4)->text());
        EXPECT_EQ(TheOpenCard.CardPath, second);
    }
}

// Keys typed while a listed card is selected, whether the list was pressed or Show Cards chose
// the first card, reach neither the employee choice nor the project choice, and the card
// stays: each key goes where the keyboard focus is, and then to the list itself.
TEST_F(ManagerPanelWindowTest, KeysTypedOnTheResultsChangeNothing) {
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    Hooks.Windows.ManagerPanel();
    panel().Combo1->setCurrentIndex(1);
    Click(panel().MgrCommandLbl[7]);
    ASSERT_EQ(panel().List3->count(), 6);
    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {
        {"down", Qt::Key_Down},          {"up", Qt::Key_Up},
        {"right", Qt::Key_Right},        {"left", Qt::Key_Left},
        {"page down", Qt::Key_PageDown}, {"end", Qt::Key_End},
        {"home", Qt::Key_Home},          {"letter", Qt::Key_L},
        {"space", Qt::Key_Space},        {"enter", Qt::Key_Return},
    };
    const struct {
        const char* name;
        int row;  // -1: as Show Cards left it
    } starts[] = {{"after Show Cards", -1}, {"after a press on the second card", 4}};
    for (const auto& start : starts) {
        if (start.row >= 0) {
            PressListRow(panel().List3, start.row);
        }
        const int row = panel().List3->currentRow();
        const QString card = TheOpenCard.CardPath;
        ASSERT_FALSE(card.isEmpty());
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(start.name) + ", " + k.name);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            for (QWidget* target : {focus, static_cast<QWidget*>(panel().List3)}) {
                QTest::keyClick(target, k.key);
                EXPECT_EQ(panel().Combo1->currentIndex(), 1);
                EXPECT_EQ(panel().Combo2->currentIndex(), 0);
                EXPECT_FALSE(panel().Combo1->hasFocus());
                EXPECT_FALSE(panel().Combo2->hasFocus());
                EXPECT_EQ(panel().List3->count(), 6);
                EXPECT_EQ(panel().MgrCommandLbl[11]->text(), QStringLiteral("Results 2"));
                EXPECT_EQ(panel().List3->currentRow(), row);
                EXPECT_EQ(TheOpenCard.CardPath, card);
            }
        }
    }
}

// A card whose last day's shift runs on into the card after it, which cannot be read: a press on
// the card shows it and says that the hours shown leave that shift out, naming the card after.
TEST_F(ManagerPanelWindowTest, ACardWhoseLastShiftRunsIntoAnUnreadableCardIsShownAndTold) {
    CardSet card{};
    ASSERT_TRUE(ReadCard(card_, card));
    card[1].PunchText[PunchSlot(0, 6, 0)] = "10:00 pm ";  // Sunday, Dec 13: in, and no out
    card[1].PunchDate[PunchSlot(0, 6, 0)] = "Dec 13 2026";
    ASSERT_TRUE(WriteCard(card_, card));
    const QString after =
        CardFolderPath(ann_).value() + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
    QFile broken(after);  // not a whole number of pages
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(broken.write(QByteArray(6000, 'x')), 6000);
    broken.close();
    QStringList told;
    Hooks.SystemMessage = [&told](const QString& text, const QString& title, MessageButtons,
                                  MessageIcon) {
        told << title + QStringLiteral(": ") + text;
        return kAnswerOk;
    };
    Hooks.Windows.ManagerPanel();
    panel().Combo1->setCurrentIndex(1);
    Click(panel().MgrCommandLbl[7]);
    ASSERT_GE(panel().List3->count(), 3);
    int row = -1;
    for (int r = 0; r + 1 < panel().List3->count(); r += 3) {
        if (panel().List3->item(r + 1)->text().contains(QStringLiteral("Dec 07"))) {
            row = r;
        }
    }
    ASSERT_GE(row, 0);
    told.clear();
    PressListRow(panel().List3, row);
    EXPECT_EQ(TheOpenCard.CardPath, card_);
    ASSERT_EQ(told.size(), 1) << qPrintable(told.join(QLatin1Char('|')));
    EXPECT_TRUE(
        told[0].startsWith(QStringLiteral("Time Card: The time card Dec 14 2026 - Dec 20 "
                                          "2026.Crd cannot be read")))
        << qPrintable(told[0]);
    EXPECT_TRUE(told[0].contains(QStringLiteral("Dec 13 2026 with a shift still running")))
        << qPrintable(told[0]);
}

// The blank face of an emptied result list keeps nothing of the card shown before it: no
// employee, no period, no tips or miles of its days, no mileage total, no dates behind its day
// rows.
TEST_F(ManagerPanelWindowTest, TheEmptiedFaceShowsNoPeriodTipsOrMilesOfTheCardBefore) {
    CardSet card{};
    ASSERT_TRUE(ReadCard(card_, card));
    card[1].Tips[2] = "**12.50";
    card[1].Miles[1] = "40";
    card[1].MileageRate = "0.50";
    ASSERT_TRUE(WriteCard(card_, card));
    Hooks.Windows.ManagerPanel();
    CardFaceView& f = form_->Face();
    const struct {
        const char* name;
        std::function<void()> empty;
    } resets[] = {
        {"another employee chosen", [this] { panel().Combo1->setCurrentIndex(0); }},
        {"another project chosen", [this] { panel().Combo2->setCurrentIndex(1); }},
        {"the panel opened again", [] { Hooks.Windows.ManagerPanel(); }},
    };
    for (const auto& reset : resets) {
        SCOPED_TRACE(reset.name);
        panel().Combo1->setCurrentIndex(1);
        panel().Combo2->setCurrentIndex(0);
        Click(panel().MgrCommandLbl[7]);
        ASSERT_EQ(panel().List3->count(), 6);
        const int first = panel().List3->item(1)->text().contains(QStringLiteral("Dec 07")) ? 0 : 3;
        PressListRow(panel().List3, first);
        ASSERT_EQ(TheOpenCard.CardPath, card_);
        ASSERT_TRUE(f.EnterTip[1]->text().contains(QStringLiteral("12.50")));
        ASSERT_EQ(f.Label50[8]->text().toInt(), 40);
        ASSERT_FALSE(f.Label5[0]->text().isEmpty());
        reset.empty();
        EXPECT_EQ(f.EmpName[0]->text(), QString());
        EXPECT_EQ(f.Label5[0]->text(), QString());
        EXPECT_EQ(f.Label5[1]->text(), QString());
        EXPECT_EQ(panel().MgrCommandLbl[11]->text(), QStringLiteral("Results 0"));
        for (std::size_t d = 0; d < 7; ++d) {
            EXPECT_EQ(f.EnterTip[d]->text(), QStringLiteral("0.00")) << "row " << d;
            EXPECT_EQ(f.Label50[d + 7]->text(), QStringLiteral("000")) << "row " << d;
            EXPECT_TRUE(f.EnterTip[d]->property(kTagProperty).toString().isEmpty());
            EXPECT_TRUE(f.Label50[d + 7]->property(kTagProperty).toString().isEmpty());
            EXPECT_TRUE(f.Label14[d]->property(kTagProperty).toString().isEmpty());
        }
        EXPECT_EQ(f.Label20[7]->text(), QStringLiteral("0000"));
        EXPECT_EQ(f.Label29[1]->text(), QStringLiteral("0.00"));
        EXPECT_EQ(f.Label29[3]->text(), QStringLiteral("0"));
    }
}

// The face emptied after a card, by dates with no card as by the other ways it empties, shows no
// note of that card, no "Notes" and no button to its adjacent days. The next card shown brings
// them back.
TEST_F(ManagerPanelWindowTest, TheEmptiedFaceShowsNoNoteOrDayButtonOfTheCardBefore) {
    CardSet card{};
    ASSERT_TRUE(ReadCard(card_, card));
    card[1].DayNote1[2] = "Doctor at 3";  // Monday, Dec 7
    card[1].DayNote2[2] = "Approved";
    ASSERT_TRUE(WriteCard(card_, card));
    Hooks.Windows.ManagerPanel();
    CardFaceView& f = form_->Face();
    const auto showAnnsCard = [&] {
        MgrStartDate = LongDateText(QDate(2026, 12, 1));
        MgrEndDate = LongDateText(QDate(2026, 12, 10));
        panel().Combo1->setCurrentIndex(1);
        panel().Combo2->setCurrentIndex(0);
        Click(panel().MgrCommandLbl[7]);
        ASSERT_EQ(panel().List3->count(), 3);
        ASSERT_EQ(TheOpenCard.CardPath, card_);
        ASSERT_EQ(f.EmpName[0]->text().trimmed(), QStringLiteral("Lee , Ann"));
    };
    const struct {
        const char* name;
        std::function<void()> empty;
    } resets[] = {
        {"dates with no card",
         [this] {
             MgrStartDate = LongDateText(QDate(2027, 3, 1));
             MgrEndDate = LongDateText(QDate(2027, 3, 31));
             Click(panel().MgrCommandLbl[7]);
             EXPECT_EQ(shown_.last(), QStringLiteral("No Cards Found"));
         }},
        {"another employee chosen", [this] { panel().Combo1->setCurrentIndex(0); }},
        {"the panel opened again", [] { Hooks.Windows.ManagerPanel(); }},
    };
    for (const auto& reset : resets) {
        SCOPED_TRACE(reset.name);
        showAnnsCard();
        ASSERT_TRUE(f.Picture7[0]->isVisible());
        Click(f.CardNote[2]);
        ASSERT_TRUE(f.Picture2[3]->isVisible());
        ASSERT_EQ(f.Text2[0]->text(), QStringLiteral("Doctor at 3"));
        reset.empty();
        ASSERT_EQ(f.EmpName[0]->text(), QString());
        EXPECT_FALSE(f.Picture2[3]->isVisible());
        EXPECT_FALSE(f.Picture7[0]->isVisible());
        EXPECT_FALSE(f.Picture7[2]->isVisible());
        for (int day = 1; day <= 7; ++day) {
            EXPECT_FALSE(f.CardNote[day]->isVisible()) << "Notes of weekday " << day;
        }
        showAnnsCard();
        EXPECT_TRUE(f.Picture7[0]->isVisible());
        EXPECT_TRUE(f.CardNote[2]->isVisible());
    }
    // Nothing was written into the card by the emptied face.
    ASSERT_TRUE(ReadCard(card_, card));
    EXPECT_EQ(card[1].DayNote1[2].Trimmed(), QStringLiteral("Doctor at 3"));
    EXPECT_EQ(card[1].DayNote2[2].Trimmed(), QStringLiteral("Approved"));
}

// The face with no card, as the panel opens and once emptied after a card (with its back up or
// not, or when the only card listed is deleted), offers nothing of a card: no "Show Card
// Backside", no legend, no project selector, no back, and its tips and miles open no keypad,
// say nothing and show nothing of the card before. The next card shown brings the controls back.
TEST_F(ManagerPanelWindowTest, TheEmptiedFaceOffersNothingOfACard) {
    Hooks.Windows.ManagerPanel();
    CardFaceView& f = form_->Face();
    CardBackView& back = form_->Back();
    const auto offersNothing = [&] {
        ASSERT_EQ(f.EmpName[0]->text(), QString());
        EXPECT_FALSE(f.CardOverButton->isVisible());
        EXPECT_FALSE(f.Over->isVisible());
        EXPECT_FALSE(f.EditedTimes->isVisible());
        EXPECT_FALSE(f.SSPanel23->isVisible());
        EXPECT_FALSE(back.CardBack->isVisible());
        int keypads = 0;
        const ModalHandler before = SetModalHandler([&keypads](QDialog& d) {
            ++keypads;
            auto& pad = dynamic_cast<Form7&>(d);
            pad.show();
            for (int key : {1, 2, 5}) {
                QTest::mouseClick(pad.Label4[static_cast<std::size_t>(key)], Qt::LeftButton);
            }
            QTest::mouseClick(pad.Enter.caption, Qt::LeftButton);
            return pad.result();
        });
        const QStringList said = shown_;
        QTest::mouseClick(f.EnterTip[1], Qt::LeftButton);
        QTest::mouseClick(f.Label50[8], Qt::LeftButton);
        SetModalHandler(before);
        EXPECT_EQ(keypads, 0);
        EXPECT_EQ(shown_, said);
        EXPECT_EQ(f.EnterTip[1]->text(), QStringLiteral("0.00"));
        EXPECT_EQ(f.Label50[8]->text(), QStringLiteral("000"));
        EXPECT_EQ(f.Label29[1]->text(), QStringLiteral("0.00"));
        EXPECT_EQ(f.Label29[3]->text(), QStringLiteral("0"));
        EXPECT_EQ(f.Label5[0]->text(), QString());
        EXPECT_EQ(f.TimeLabel[7]->text(), QString());
    };
    {
        SCOPED_TRACE("the panel opened");
        offersNothing();
    }
    const auto showCard = [&](const QDate& from, const QDate& to) {
        MgrStartDate = LongDateText(from);
        MgrEndDate = LongDateText(to);
        panel().Combo1->setCurrentIndex(1);
        panel().Combo2->setCurrentIndex(0);
        Click(panel().MgrCommandLbl[7]);
        ASSERT_EQ(panel().List3->count(), 3);
        ASSERT_FALSE(f.EmpName[0]->text().isEmpty());
        EXPECT_TRUE(f.CardOverButton->isVisible());
        EXPECT_TRUE(f.EditedTimes->isVisible());
        EXPECT_TRUE(f.SSPanel23->isVisible());
    };
    const struct {
        const char* name;
        QDate from, to;  // the one card shown before
        bool backUp;
        std::function<void()> empty;
    } resets[] = {
        {"dates with no card", QDate(2026, 12, 1), QDate(2026, 12, 10), false,
         [this] {
             MgrStartDate = LongDateText(QDate(2027, 3, 1));
             MgrEndDate = LongDateText(QDate(2027, 3, 31));
             Click(panel().MgrCommandLbl[7]);
             EXPECT_EQ(shown_.last(), QStringLiteral("No Cards Found"));
         }},
        {"another employee chosen with the back up", QDate(2026, 12, 1), QDate(2026, 12, 10), true,
         [this] { panel().Combo1->setCurrentIndex(0); }},
        {"the only card listed deleted", QDate(2026, 11, 20), QDate(2026, 11, 30), false,
         [this] { Status("mitem_deleteselected"); }},
    };
    for (const auto& reset : resets) {
        SCOPED_TRACE(reset.name);
        showCard(reset.from, reset.to);
        if (reset.backUp) {
            Click(f.Over);
            ASSERT_TRUE(back.CardBack->isVisible());
            EXPECT_FALSE(f.EditedTimes->isVisible());
        }
        reset.empty();
        ASSERT_EQ(panel().List3->count(), 0);
        offersNothing();
        showCard(QDate(2026, 12, 1), QDate(2026, 12, 10));
        EXPECT_EQ(TheOpenCard.CardPath, card_);
    }
    EXPECT_FALSE(QFile::exists(CardFolderPath(ann_).value() +
                               QStringLiteral("/Nov 23 2026 - Nov 29 2026.Crd")));
}

// A card the panel only shows shows its notes, and neither note box takes typing: nothing would
// store it. Opened for editing, the manager's note takes typing and the save stores it.
TEST_F(ManagerPanelWindowTest, TheManagersNoteTakesTypingOnlyOnACardOpenedForEditing) {
    CardSet card{};
    ASSERT_TRUE(ReadCard(card_, card));
    card[1].DayNote1[2] = "Doctor at 3";
    ASSERT_TRUE(WriteCard(card_, card));
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    Hooks.Windows.ManagerPanel();
    CardFaceView& f = form_->Face();
    MgrEndDate = LongDateText(QDate(2026, 12, 10));
    panel().Combo1->setCurrentIndex(1);
    Click(panel().MgrCommandLbl[7]);
    ASSERT_EQ(TheOpenCard.CardPath, card_);
    ASSERT_EQ(TheOpenCard.PageIndex, 1);

    Click(f.CardNote[2]);
    ASSERT_TRUE(f.Picture2[3]->isVisible());
    EXPECT_EQ(f.Text2[0]->text(), QStringLiteral("Doctor at 3"));
    for (QLineEdit* box : {f.Text2[0], f.Text2[1]}) {
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        QTest::keyClicks(box, QStringLiteral("Seen"));
    }
    EXPECT_EQ(f.Text2[0]->text(), QStringLiteral("Doctor at 3"));
    EXPECT_EQ(f.Text2[1]->text(), QString());
    EXPECT_EQ(TheOpenCard.CurCard[1].DayNote2[2].Raw().remove(QChar(0)).trimmed(), QString());

    // Edit: the panel opened on the card as shown goes; opened again, the manager types.
    TimeEditorView& editor = form_->Editor();
    Click(panel().MgrCommandLbl[3]);
    ASSERT_TRUE(editor.TC_Editor->isVisible());
    EXPECT_FALSE(f.Picture2[3]->isVisible());
    Click(f.CardNote[2]);
    ASSERT_TRUE(f.Picture2[3]->isVisible());
    EXPECT_FALSE(f.Text2[0]->isEnabled());
    ASSERT_TRUE(f.Text2[1]->isEnabled());
    EXPECT_TRUE(f.Text2[1]->hasFocus());
    QTest::keyClicks(f.Text2[1], QStringLiteral("Seen"));
    EXPECT_EQ(f.Text2[1]->text(), QStringLiteral("Seen"));
    Click(editor.Label39[kCmdSave]);
    EXPECT_FALSE(editor.TC_Editor->isVisible());
    ASSERT_TRUE(ReadCard(card_, card));
    EXPECT_EQ(card[1].DayNote2[2].Trimmed(), QStringLiteral("Seen"));
    EXPECT_EQ(card[1].DayNote1[2].Trimmed(), QStringLiteral("Doctor at 3"));
}

TEST_F(ManagerPanelWindowTest, RefusalsAndTheDateRange) {
    Hooks.Windows.ManagerPanel();
    // No employee chosen.
    panel().Combo1->setCurrentIndex(-1);
    Click(panel().MgrCommandLbl[7]);
    EXPECT_EQ(shown_.last(), QStringLiteral("No Employee Selected"));
    EXPECT_EQ(panel().List3->count(), 0);

    // Transport to a device with nothing listed; the menu dismissed opens nothing.
    menuAnswer_ = QStringLiteral("mitem_editmode_0");
    Click(panel().MgrCommandLbl[6]);
    EXPECT_EQ(shown_.last(), QStringLiteral("Function Unavailable"));
    menuAnswer_.reset();
    const qsizetype shownBefore = shown_.size();
    Click(panel().MgrCommandLbl[6]);
    EXPECT_EQ(DialogCode, 0);
    EXPECT_EQ(shown_.size(), shownBefore);

    // The spinners move their own date; the end stays on or after the start.
    panel().Combo1->setCurrentIndex(1);
    MgrStartDate = MgrEndDate = LongDateText(QDate(2026, 12, 14));
    panel().HScroll2[0]->setValue(2);
    EXPECT_EQ(panel().HScroll2[0]->value(), 1);
    EXPECT_EQ(MgrStartDate, LongDateText(QDate(2026, 12, 15)));
    EXPECT_EQ(MgrEndDate, LongDateText(QDate(2026, 12, 15)));
    EXPECT_EQ(panel().Mgr_DateLabel[1]->text(), QStringLiteral("Dec 15 2026"));
    panel().HScroll2[1]->setValue(0);
    EXPECT_EQ(MgrStartDate, LongDateText(QDate(2026, 12, 14)));
    EXPECT_EQ(MgrEndDate, LongDateText(QDate(2026, 12, 14)));

    // Only the card that shares a day with Dec 14 is found; another employee choice empties
    // the results without searching.
    Click(panel().MgrCommandLbl[7]);
    EXPECT_EQ(panel().MgrCommandLbl[11]->text(), QStringLiteral("Results 1"));
    panel().Combo1->setCurrentIndex(0);
    EXPECT_EQ(panel().List3->count(), 0);
    EXPECT_EQ(panel().MgrCommandLbl[11]->text(), QStringLiteral("Results 0"));
    EXPECT_FALSE(panel().MgrCommandLbl[4]->isVisible());
}

// The start and end date commands each open the calendar for their own end: every Insert
// writes that end, with no menu to ask which, and the range shows it when the calendar closes.
TEST_F(ManagerPanelWindowTest, EachDateCommandSetsItsOwnEndInTheCalendar) {
    Hooks.Windows.ManagerPanel();
    Hooks.CalendarMenu = [](QMenu&) -> QAction* {
        ADD_FAILURE() << "the command names its end";
        return nullptr;
    };
    const auto pick = [](int day, const QString& month) {
        return [day, month](QDialog& d) {
            auto& calendar = dynamic_cast<Form9&>(d);
            calendar.show();
            EXPECT_EQ(calendar.Label7->text(), month);
            QTest::mouseClick(CalendarDayCell(calendar, day), Qt::LeftButton);
            QTest::mouseClick(calendar.Buttons[0].caption, Qt::LeftButton);
            EXPECT_TRUE(calendar.isVisible());  // Insert keeps it open
            QTest::mouseClick(calendar.Buttons[1].caption, Qt::LeftButton);
            return calendar.result();
        };
    };
    ModalScript script;
    script.Then(pick(10, QStringLiteral("December  2026")));
    script.Then(pick(20, QStringLiteral("December  2026")));
    Click(panel().MgrCommandLbl[9]);  // Start Date
    EXPECT_EQ(MgrStartDate, LongDateText(QDate(2026, 12, 10)));
    EXPECT_EQ(MgrEndDate, LongDateText(QDate(2026, 12, 31)));
    EXPECT_EQ(panel().Mgr_DateLabel[0]->text(), QStringLiteral("Dec 10 2026"));
    Click(panel().MgrCommandLbl[8]);  // End Date
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(MgrStartDate, LongDateText(QDate(2026, 12, 10)));
    EXPECT_EQ(MgrEndDate, LongDateText(QDate(2026, 12, 20)));
    EXPECT_EQ(panel().Mgr_DateLabel[1]->text(), QStringLiteral("Dec 20 2026"));
    EXPECT_EQ(DialogCode, 0);
}

// The range is shown to the manager in the user's own date order, as the card beside it shows
// its dates: at the panel's opening, after a spinner and after the calendar's Insert. What the
// range holds is the same under every language.
TEST_F(ManagerPanelWindowTest, TheRangeIsShownInTheUsersDateOrderBesideTheCard) {
    struct Case {
        const char* language;
        const char* start;        // Dec 1 2026 at the opening
        const char* end;          // Dec 31 2026 at the opening
        const char* movedEnd;     // Dec 15 2026 after the end's spinner
        const char* insertedEnd;  // Dec 20 2026 from the calendar
        const char* cardFirst;    // the shown card's first day on its face
    };
    const Case cases[] = {
        {"en_US", "Dec 01 2026", "Dec 31 2026", "Dec 15 2026", "Dec 20 2026", "Dec 14, 2026"},
        {"de_DE", "01 Dec 2026", "31 Dec 2026", "15 Dec 2026", "20 Dec 2026", "14 Dec 2026"},
    };
    Hooks.CalendarMenu = [](QMenu&) -> QAction* { return nullptr; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const DefaultLocale language{QString::fromLatin1(c.language)};
        MgrStartDate = LongDateText(QDate(2026, 12, 1));
        MgrEndDate = LongDateText(QDate(2026, 12, 31));
        Hooks.Windows.ManagerPanel();
        EXPECT_EQ(panel().Mgr_DateLabel[0]->text(), QString::fromLatin1(c.start));
        EXPECT_EQ(panel().Mgr_DateLabel[1]->text(), QString::fromLatin1(c.end));
        panel().Combo1->setCurrentIndex(1);
        MgrStartDate = MgrEndDate = LongDateText(QDate(2026, 12, 14));
        panel().HScroll2[0]->setValue(2);
        EXPECT_EQ(MgrEndDate, LongDateText(QDate(2026, 12, 15)));
        EXPECT_EQ(panel().Mgr_DateLabel[1]->text(), QString::fromLatin1(c.movedEnd));

        ModalScript script;
        script.Then([](QDialog& d) {
            auto& calendar = dynamic_cast<Form9&>(d);
            calendar.show();
            QTest::mouseClick(CalendarDayCell(calendar, 20), Qt::LeftButton);
            QTest::mouseClick(calendar.Buttons[0].caption, Qt::LeftButton);  // Insert
            QTest::mouseClick(calendar.Buttons[1].caption, Qt::LeftButton);
            return calendar.result();
        });
        Click(panel().MgrCommandLbl[8]);  // End Date
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(MgrEndDate, LongDateText(QDate(2026, 12, 20)));
        EXPECT_EQ(panel().Mgr_DateLabel[1]->text(), QString::fromLatin1(c.insertedEnd));

        // The card of the range beside it, its dates in the same order.
        Click(panel().MgrCommandLbl[7]);
        ASSERT_EQ(panel().MgrCommandLbl[11]->text(), QStringLiteral("Results 1"));
        EXPECT_EQ(form_->Face().Label51[0]->text(), QString::fromLatin1(c.cardFirst));
        panel().Combo1->setCurrentIndex(0);
    }
}

// Each date command opens the calendar beside its own spinner of the range, on the window's
// screen, not in the corner of the first screen.
TEST_F(ManagerPanelWindowTest, TheCalendarOpensBesideItsDateSpinner) {
    Hooks.Windows.ManagerPanel();
    for (int i = 0; i < 2; ++i) {
        ModalScript script;
        script.Then([this, i](QDialog& d) {
            d.show();
            const QWidget* spinner = panel().BrownScroll[i];
            const QPoint corner = spinner->mapToGlobal(QPoint(spinner->width(), 0));
            EXPECT_NEAR(d.x(), corner.x() + Twips(210), 2) << i;
            EXPECT_NEAR(d.y(), corner.y() - Twips(945), 2) << i;
            return static_cast<int>(QDialog::Rejected);
        });
        Click(panel().MgrCommandLbl[9 - i]);  // Start Date, End Date
        EXPECT_TRUE(script.Done()) << i;
    }
}

TEST_F(PunchwellTest, ALimitedManagersInactiveListHoldsTheDepartmentsPastEmployees) {
    Form1 form;
    EmployeeRecord cook = EmployeeBuilder().Name("Cy", "", "Cook").Number("21").Build();
    cook.Department = "Kitchen";
    EmployeeRecord barman = EmployeeBuilder().Name("Bo", "", "Bar").Number("22").Build();
    barman.Department = "Bar";
    WriteBytes(InactiveFilePath(), EncodeRecord(cook) + EncodeRecord(barman));
    DeptFilter = QStringLiteral("Kitchen");
    Hooks.Menus.Pop = [](const QString&, std::optional<QPoint>) {
        return std::optional<QString>(QStringLiteral("mitem_noactiveemps"));
    };
    MsgCode = 0;
    form.ManagerHandlers().EmpSel_Click();
    const ManagerPanelView& panel = form.Manager();
    ASSERT_EQ(panel.Combo1->count(), 2);
    EXPECT_EQ(panel.Combo1->itemText(0), QStringLiteral(" All In-Active Employees"));
    EXPECT_TRUE(panel.Combo1->itemText(1).endsWith(QStringLiteral("^CyCook21")));
    EXPECT_EQ(panel.Combo1->itemData(1).toInt(), 21);
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// The menu of the two employee lists opens right under the selector that pops it, not where the
// pointer happens to be (a press by key, or a pointer moved on meanwhile).
TEST_F(PunchwellTest, TheEmployeeListMenuOpensUnderItsSelector) {
    Form1 form;
    form.show();
    const ManagerPanelView& panel = form.Manager();
    panel.MgrPanel->show();
    panel.EmpSel->show();
    std::optional<QPoint> at;
    QString popped;
    Hooks.Menus.Pop = [&](const QString& menu, std::optional<QPoint> point) {
        popped = menu;
        at = point;
        return std::optional<QString>();
    };
    MsgCode = 0;
    form.ManagerHandlers().EmpSel_Click();
    EXPECT_EQ(popped, QStringLiteral("menu_active"));
    ASSERT_TRUE(at.has_value());
    const QRect selector(panel.EmpSel->mapToGlobal(QPoint(0, 0)), panel.EmpSel->size());
    EXPECT_EQ(*at, selector.bottomLeft() + QPoint(0, 1));
}

}  // namespace
}  // namespace pw::test
