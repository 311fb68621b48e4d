/*
 * Builds the program's windows by name, each filled with prepared data, for a caller that draws
 * them or checks their layout. PrepareGallery puts the shared globals into a known state with six
 * employees; OpenGalleryWindow then hands the name to Open, which builds the window itself or
 * through one of the helpers for the main window, the rack, messaging, settings and the workplace.
 * The windows take their data from shared globals and from files under DataPath, so a branch sets
 * both before it constructs the window and plays clicks or timer ticks on it afterwards. Open does
 * not prepare the state itself, and what one window changes stays for the next until
 * PrepareGallery runs again.
 */
#include "support/window_gallery.h"

#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_open.h"
#include "clock/rack.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/kept_text.h"
#include "core/mailbox_name.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/shared_state.h"
#include "core/state_dialogs.h"
#include "core/state_heartbeat.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/switch_files.h"
#include "creation/conflicts_window.h"
#include "creation/create_cards_window.h"
#include "dialogs/alert_store.h"
#include "dialogs/calendar_window.h"
#include "dialogs/clock_options_window.h"
#include "dialogs/message_box_window.h"
#include "dialogs/pin_keypad_window.h"
#include "dialogs/print_destination_window.h"
#include "employees/employee_window.h"
#include "employees/field_editor.h"
#include "maintenance/archive.h"
#include "maintenance/backup_window.h"
#include "mainwin/card_face_writer.h"
#include "mainwin/main_window.h"
#include "mainwin/popup_menus_window.h"
#include "mainwin/station_splash_window.h"
#include "management/alarm_settings.h"
#include "management/list_window.h"
#include "management/manage_modes.h"
#include "management/management_dialog_window.h"
#include "management/project_list.h"
#include "messages/email_settings_window.h"
#include "messages/mail_checks.h"
#include "messages/message_center_window.h"
#include "platform/file_names.h"
#include "platform/printers.h"
#include "printing/print_dialog_window.h"
#include "program/menu_switches.h"
#include "security/config_files.h"
#include "security/folder_share_window.h"
#include "security/password_prompt_window.h"
#include "security/program_defaults_window.h"
#include "security/security_settings_window.h"
#include "sheets/sheet_window.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/personal_racks.h"
#include "store/status_notes.h"
#include "support/builders.h"
#include "support/card_run_marks.h"
#include "workplace/bulletin_editor.h"
#include "workplace/workplace_layout.h"
#include "workplace/workplace_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <memory>

namespace {

// Starts the shared state over: a fixed clock, the date formats and six employees in slots 1 to 6.
// The other functions count on those slots: Ada Lovelace is slot 1, Charles Babbage slot 2, Grace
// Hopper slot 3. The clock stands at Monday, Dec 14, 2026, 9:00, so that dates and times on the
// windows are the same on each run.
void Prepare() {
    // The program folder stays the test's own; drawn without one, the gallery has a folder of
    // its own, so that nothing a window writes lands in the current folder.
    QString folder = pw::DataPath;
    if (folder.isEmpty()) {
        // Static, so that the folder is still there after this function returns and goes when the
        // program ends. The slash is needed because paths are made by adding a name straight to
        // DataPath, as in DataPath + "Messages/".
        static QTemporaryDir own;
        folder = own.path() + QLatin1Char('/');
    }
    // DataPath was read before this reset and is put back after it, so the folder in use stays the
    // same whatever the reset does to the path. What is set below must stay below, or the reset
    // would undo it.
    pw::ResetSharedState();
    pw::DataPath = folder;
    pw::NL = "\n";
    pw::NL2 = "\n\n";
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateFormats();
    pw::SetClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    // Each name is last, first, middle, and the closing comma of a name without a middle one is
    // needed: split keeps the empty part, so p[2] exists for "Babbage,Charles," as well.
    const QStringList names = {"Lovelace,Ada,B", "Babbage,Charles,", "Hopper,Grace,M",
                               "Turing,Alan,M",  "Noether,Emmy,",    "Curie,Marie,S"};
    // Employee slots count from 1, the list from 0: i = 0 fills slot 1 with Ada, i = 5 fills slot
    // 6 with Marie.
    for (int i = 0; i < names.size(); ++i) {
        const QStringList p = names[i].split(QLatin1Char(','));
        pw::Emp[static_cast<std::size_t>(i + 1)] =
            pw::test::EmployeeBuilder().Name(p[1], p[2], p[0]).Build();
    }
    // Slot 3 is Grace Hopper, who has a mail sign without any message file being written.
    pw::EmpHasMail[3] = 1;
}

// The main window with one of its card screens shown, as the program's own steps will show
// them; the controls are only shown and moved here, nothing is computed.
std::unique_ptr<QWidget> OpenMain(const QString& which) {
    // A computer with the management functions, as the icons shown say.
    pw::Config.MgmtAllowed = -1;
    // The returned pointer owns the window on the heap; `f` refers to the window and not to the
    // pointer, so moving the pointer out at a return leaves it valid.
    auto form = std::make_unique<pw::Form1>();
    pw::Form1& f = *form;
    f.Chrome().DateLabel[1]->setText(QStringLiteral("Dec 14, 2026"));
    f.Chrome().DateLabel[2]->setText(QStringLiteral("Monday"));
    f.Chrome().Picture4->setText(QStringLiteral("9:00 am"));
    f.Chrome().Picture4->setAlignment(Qt::AlignCenter);
    f.Chrome().Label22[1]->setText(QStringLiteral("Version 6.1.0"));
    f.Chrome().Label30->setText(QString());
    const QStringList names = {"Lovelace , Ada B", "Babbage , Charles", "Hopper , Grace M"};
    // Rack positions count from 0. The last argument of ShowRackPunchState runs through 1, 2 and
    // 3, so that the three cards each show a different punch state.
    for (int i = 0; i < names.size(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        f.Rack().Cards[k]->show();
        f.Rack().CardsLbl[k]->setText(names[i]);
        f.Rack().Label8[k]->setText(QString::number(1001 + i));
        f.Rack().MailBox[k]->setEnabled(true);
        f.ShowRackPunchState(i, static_cast<int16_t>(i + 1));
    }
    // The plain main window ends here, with the rack still in view; what follows turns the same
    // window into one with a card open.
    if (which == QLatin1String("main")) {
        return form;
    }
    // A card opened from the rack.
    f.Rack().RackPanel->hide();
    f.Icons().Panel4->hide();
    f.Icons().iconbutton[0]->hide();
    f.Chrome().SSPanel19->hide();
    f.Face().Panel[7]->hide();
    f.Face().SSPanel7->show();
    f.Face().Panel1->show();
    f.Face().SSPanel23->show();
    f.Face().EditedTimes->show();
    f.Face().CardOverButton->show();
    f.Face().Picture7[2]->show();
    f.Face().EmpName[0]->setText(QStringLiteral("Lovelace , Ada B"));
    f.Face().EmpName[1]->setText(QStringLiteral("1001"));
    f.Face().Label5[0]->setText(QStringLiteral("Dec 13, 2026"));
    f.Face().Label5[1]->setText(QStringLiteral("Dec 19, 2026"));
    f.Face().Label54->setText(QStringLiteral("General"));
    // Punch slots run four to a day, so 4 to 7 are the four punches of the card's second day.
    // OpenPreparedCard shows the same count: its first day takes slots 0 to 3, its second starts
    // at 4 and its third at 8.
    f.ShowPunch(4, QStringLiteral("08:00 am"), QString());
    f.ShowPunch(5, QStringLiteral("12:00 pm"), QString());
    f.ShowPunch(6, QStringLiteral("12:30 pm"), QString());
    f.ShowPunch(7, QStringLiteral("b04:30 pm"), QString());
    // The manager's panel goes to the same place as in OpenPreparedCard, and the window is
    // returned before the ribbon parts at the end of this function are shown.
    if (which == QLatin1String("main-manager")) {
        f.Manager().MgrPanel->move(pw::Twips(-105), pw::Twips(540));
        return form;
    }
    // raise puts a widget above its siblings, so the last one raised wins: the button that turns
    // the card over comes after the back, which would otherwise be drawn over it.
    if (which == QLatin1String("main-back")) {
        f.Back().CardBack->show();
        f.Back().CardBack->raise();
        f.Face().CardOverButton->raise();
    } else if (which == QLatin1String("main-editor") || which == QLatin1String("main-comp")) {
        // "main-comp" is the editor of "main-editor" with one more panel shown on it.
        f.Editor().TC_Editor->show();
        if (which == QLatin1String("main-comp")) {
            f.Editor().Panels[4]->show();
        }
    } else if (which == QLatin1String("main-link")) {
        // The link row shows the day before the card's week. The week on the face starts on Dec
        // 13, so the day is Saturday 12/12, and its two punches go to labels 84 and 85, past those
        // of the week's own days. Panel 5 is raised after panel 6 and so lies above it.
        f.Face().Label25[0]->setText(QStringLiteral("SAT"));
        f.Face().Label25[1]->setText(QStringLiteral("12/12"));
        f.Face().TimeLabel[84]->setText(QStringLiteral(" 09:00 pm"));
        f.Face().TimeLabel[85]->setText(QStringLiteral(" 11:30 pm"));
        f.Face().Panel[6]->show();
        f.Face().Panel[6]->raise();
        f.Face().Panel[5]->show();
        f.Face().Panel[5]->raise();
    } else if (which != QLatin1String("main-card")) {
        // A name that begins with "main" but is none of those handled here gives null, and the
        // window built so far is destroyed with its pointer. "main-card" passes this test and
        // needs nothing more than the face set up above.
        return nullptr;
    }
    // Reached by the card, back, editor, comp and link names. The editor is raised once more after
    // the ribbon parts are shown, so that it stays on top of its siblings.
    f.Ribbon().SSPanel2->show();
    f.Ribbon().Picture5->show();
    f.Ribbon().SSPanel9->show();
    f.Ribbon().Picture11->show();
    f.Editor().TC_Editor->raise();
    return form;
}

// A week of punches, tips, miles and leave on Ada's card, opened through the rack as an
// employee opens it: the face shows what the card holds, computed and written by the program.
std::unique_ptr<QWidget> OpenPreparedCard(const QString& which) {
    // Static, so that the card files outlast this call while the window that opened them is in
    // use. Later calls write to the same folder, and it is removed when the program ends.
    static QTemporaryDir folder;
    pw::DataPath = folder.path() + QLatin1Char('/');
    pw::HoursStyle = 0;
    pw::HrSep = ":";
    auto form = std::make_unique<pw::Form1>();
    pw::Form1& f = *form;
    f.Chrome().DateLabel[1]->setText(QStringLiteral("Dec 16, 2026"));
    f.Chrome().DateLabel[2]->setText(QStringLiteral("Wednesday"));
    // Moves the clock from Prepare's Monday to Wednesday, the third day of the card's week, an
    // hour after the workday's start: the 08:02 punch of that day lies 58 minutes back and has no
    // punch out yet.
    pw::SetClock(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    pw::EmployeeRecord& ada = pw::Emp[1];
    ada.PayRate = QStringLiteral("12.50");
    ada.Pin = QString();
    const QDate first(2026, 12, 14);
    pw::test::CardBuilder b(ada, first);
    b.Projects({QStringLiteral("General")});
    pw::CardSet card = b.Build();
    // Pages of a card count from 1. `p` refers into `card`, so what is written through it, here
    // and in the lambda below, is part of what WriteCard saves.
    pw::CardPage& p = card[1];
    p.PayRate = QStringLiteral("12.50");
    p.OtRateA = QStringLiteral("18.75");
    p.OtAfterA = QStringLiteral("8/40");
    p.MileageRate = QStringLiteral(".55");
    // Writes a punch straight into the page, with its text as given, marks such as "b" or "*"
    // included, and its date `day` days after Monday. The date is text in DateFmtMedium, which is
    // why SetDateFormats must have run: day 1 is Tuesday, Dec 15.
    const auto punch = [&](int slot, const char* text, int day) {
        p.PunchText[static_cast<std::size_t>(slot)] = QString::fromLatin1(text);
        p.PunchDate[static_cast<std::size_t>(slot)] =
            pw::FormatDate(first.addDays(day), pw::DateFmtMedium);
    };
    // By the clock, Monday holds 4:00 hours before lunch and 5:15 after it, 9:15 together, and
    // Tuesday runs from 07:55 to 04:10 pm, 8:15. Wednesday has a punch in and no punch out, so the
    // card is one still being worked on.
    punch(0, "08:00 am", 0);
    punch(1, "12:00 pm", 0);
    punch(2, "12:30 pm", 0);
    punch(3, "b05:45 pm", 0);
    punch(4, "07:55 am", 1);
    punch(5, "*04:10 pm", 1);
    punch(8, "08:02 am", 2);
    // Slot 96 lies past the punches of the days and takes an entry of other hours, here four on
    // Tuesday; the "sheets" window puts a sick day in the same slot through OtherHours.
    punch(96, "PVT 04:00", 1);
    p.Tips[1] = QStringLiteral("12.50");
    p.Tips[2] = QStringLiteral("8.00*");
    p.Miles[1] = QStringLiteral("42");
    // Index 3 is Tuesday's note: the steps for "main-open-manager-emptied" press CardNote 3 to
    // open it.
    p.DayNote1[3] = QStringLiteral("Dentist at 3");
    // The folder path is asked for after DataPath was changed above, so that the card lands in
    // this function's own folder.
    const QString folderPath = pw::CardFolderPath(ada).value();
    QDir().mkpath(folderPath);
    const QString path = folderPath + QLatin1Char('/') + b.FileName();
    // Without its card file the window would show something other than its name promises, so a
    // failed write gives null instead of a window.
    if (!pw::WriteCard(path, card).ok) {
        return nullptr;
    }
    // The week before, whose last day shows in the link row.
    pw::test::CardBuilder before(ada, first.addDays(-7));
    before.Projects({QStringLiteral("General")});
    // The earlier card starts on Dec 7. Slot 24 is the first punch of its seventh day (6 days of 4
    // slots), and the date to go with it is Dec 13, one day before `first`. Slot and date must be
    // changed together.
    before.Punch(1, 24, QStringLiteral("09:00 pm"), first.addDays(-1));
    const QString beforeName = before.FileName();
    if (!pw::WriteCard(folderPath + QLatin1Char('/') + beforeName, before.Build()).ok) {
        return nullptr;
    }
    pw::LinkPage = 1;
    if (which == QLatin1String("main-open-manager-results") ||
        which == QLatin1String("main-open-manager-emptied") ||
        which == QLatin1String("main-open-manager-emptied-back")) {
        // A manager opens the card panel and shows Ada's cards of the month.
        pw::MgrStartDate = QStringLiteral("December 1, 2026");
        // The range covers both weeks written above, Dec 7 and Dec 14.
        pw::MgrEndDate = QStringLiteral("December 31, 2026");
        pw::Hooks.EmployeeLists.mainEmployeeList({{QStringLiteral("Lovelace , Ada B   1"), 1}});
        pw::Hooks.Windows.ManagerPanel();
        // Entry 0 of the combo is "All Current Employees", so entry 1 is Ada, the one employee put
        // in the list. She is chosen before command 7 lists the cards.
        f.Manager().Combo1->setCurrentIndex(1);
        f.ManagerHandlers().MgrCommand_Click(7);
        if (which == QLatin1String("main-open-manager-emptied")) {
            // ... picks the week with Tuesday's note and opens the note, then shows a month
            // with no card (its message answered) and presses Tuesday's "Notes" if it is there.
            f.ManagerHandlers().List3_Click(3);
            // The message about the empty month would wait for someone to answer it; the hook
            // answers with the button the message has as its preset. It is not taken back here, so
            // it stays in place after the window is returned.
            f.FaceHandlers().CardNote_Click(3);
            pw::Hooks.ProgramMessage = [](int16_t preset) { return preset; };
            pw::MgrStartDate = QStringLiteral("March 1, 2027");
            pw::MgrEndDate = QStringLiteral("March 31, 2027");
            f.ManagerHandlers().MgrCommand_Click(7);
            // isVisible would be false for each control here, since the window itself has not been
            // shown. isVisibleTo tells whether the button would be seen once the window is, which
            // is what decides whether a manager could press it.
            if (f.Face().CardNote[3]->isVisibleTo(&f)) {
                f.FaceHandlers().CardNote_Click(3);
            }
        }
        // The card is turned over first, so that the change of the combo's choice meets a card
        // showing its back.
        if (which == QLatin1String("main-open-manager-emptied-back")) {
            // ... turns the card shown over, then chooses "All Current Employees".
            f.Writer().CardOverButton_Click();
            f.Manager().Combo1->setCurrentIndex(0);
        }
        return form;
    }
    // The prefix also matches the results and emptied names, which have returned by now; this
    // block must stay below theirs.
    if (which.startsWith(QLatin1String("main-open-manager"))) {
        // A manager picks Ada's card in the card panel's results; the panel took the rack's place.
        f.Manager().MgrPanel->move(pw::Twips(-105), pw::Twips(540));
        f.Rack().RackPanel->hide();
        f.Face().Panel1->show();
        f.Face().Panel[7]->hide();
        // The two lists go together by row: List3 has the name shown, with employee slot 1 as its
        // data, and the same row of List4 has the card's folder and file name, joined by a
        // backslash.
        f.Manager().List3->addItem(QStringLiteral("Lovelace , Ada B"));
        f.Manager().List3->item(0)->setData(Qt::UserRole, 1);
        f.Manager().List4->addItem(pw::CardFolderName(ada) + QLatin1Char('\\') + b.FileName());
        f.Manager().List3->setCurrentRow(0);
        // setCurrentRow does not emit itemClicked, so the signal is sent by hand to run what a
        // click runs. Its handlers run at once, so both lists must be filled by then.
        emit f.Manager().List3->itemClicked(f.Manager().List3->item(0));
        if (which == QLatin1String("main-open-manager-editor")) {
            // ... and corrects its Tuesday on the editor's keypad.
            f.Manager().MgrCommandLbl[3]->show();
            // Label 5 is Tuesday's punch out, slot 5, which holds "*04:10 pm"; the two keys then
            // type 0 and 4 for it.
            f.Editor().OpenForManager();
            f.Editor().TimeLabel_Click(5);
            f.Editor().PressKey(0);
            f.Editor().PressKey(4);
            return form;
        }
        // "main-open-manager" without the editor ends on the back of the card the manager picked.
        f.Writer().CardOverButton_Click();
        return form;
    }
    f.Rack().Cards[0]->show();
    f.Rack().CardsLbl[0]->setText(QStringLiteral("  Lovelace , Ada B"));
    // Rack position 0, employee slot 1, and the path of the file written above, from which the
    // card is opened.
    const pw::RackCardRef ref{0, 1, path, f.Rack().CardsLbl[0]->text()};
    // The press comes before the click, in the order a mouse gives them; both get the same
    // reference and work on the shared TheOpenCard.
    pw::PressRackCard(pw::TheOpenCard, ref, pw::kLeftButton);
    pw::ClickRackCard(pw::TheOpenCard, ref);
    if (which == QLatin1String("main-open-back")) {
        f.Writer().CardOverButton_Click();
    }
    // The page can be changed once the card is open. Setting PageIndex draws nothing by itself, so
    // DisplayCardTimes follows to write the face anew for that page.
    if (which == QLatin1String("main-open-all")) {
        // The project menu's "Total All Projects".
        pw::TheOpenCard.PageIndex = pw::kAllProjectsPage;
        pw::DisplayCardTimes(pw::TheOpenCard);
    }
    // The same editor is opened in two ways: with false for a correction of Tuesday's punch out,
    // with true for an entry of other hours. Each then goes through the clicks of a user, in
    // order, so that the editor is drawn halfway through its work.
    if (which == QLatin1String("main-open-editor")) {
        f.Editor().OpenForCard(false);
        f.Editor().TimeLabel_Click(5);
        f.Editor().PressKey(0);
        f.Editor().PressKey(4);
    } else if (which == QLatin1String("main-open-comp")) {
        f.Editor().OpenForCard(true);
        f.Editor().Label23_Click(2);
        f.Editor().OtherHrs_Click(3);
        f.Editor().VScroll2[0]->setValue(4);
    }
    return form;
}

// Twelve employees on a prepared folder, the rack filled by the program itself: some clocked
// in, one on a break, one with new mail, one whose card is closed. On a computer with the
// management functions, or on a workstation without them (`station`).
std::unique_ptr<QWidget> OpenFilledRack(bool station = false) {
    // A folder apart from the one of OpenPreparedCard, so that the rack finds the cards of these
    // twelve and none of Ada Lovelace's.
    static QTemporaryDir folder;
    pw::DataPath = folder.path() + QLatin1Char('/');
    pw::SetClock(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    pw::Config.MgmtAllowed = station ? int16_t{0} : int16_t{-1};
    auto form = std::make_unique<pw::Form1>();
    if (station) {
        // The start-up lays a workstation out without the management panel; the gallery, which
        // runs no start-up, only takes the panel away.
        form->Icons().Panel4->hide();
    }
    // First name, then last, the other way round from the list in Prepare. These twelve take slots
    // 1 to 12 and so replace Prepare's six employees.
    const char* names[][2] = {{"Ada", "Adams"}, {"Bea", "Brown"}, {"Cy", "Clark"},
                              {"Dee", "Davis"}, {"Eve", "Evans"}, {"Flo", "Ford"},
                              {"Gus", "Grant"}, {"Hal", "Hayes"}, {"Ivy", "Irwin"},
                              {"Jo", "Jones"},  {"Kit", "King"},  {"Lou", "Lewis"}};
    std::vector<pw::ListEntry> list;
    const QDate first(2026, 12, 14);
    for (int i = 0; i < 12; ++i) {
        const int slot = i + 1;
        pw::EmployeeRecord& e = pw::Emp[static_cast<std::size_t>(slot)];
        e = pw::test::EmployeeBuilder()
                .Name(QString::fromLatin1(names[i][0]), QString(), QString::fromLatin1(names[i][1]))
                .Number(QString::number(1001 + i))
                .Build();
        pw::test::CardBuilder b(e, first);
        // Positions 0, 3, 6 and 9 (Ada, Dee, Gus, Jo) are clocked in since 08:00. Position 4, Eve,
        // came in at 08:00 and went on a break at 08:45, fifteen minutes before the clock's 9:00.
        // Neither 4 nor 10 divides by 3, so the special cases do not meet the clocked-in ones.
        // Slot 8 is the third day's first punch, which fits the date, Dec 16, in a week that
        // starts on Dec 14.
        if (i % 3 == 0) {
            b.Punch(1, 8, QStringLiteral("08:00 am"), QDate(2026, 12, 16));  // in
        } else if (i == 4) {
            b.Punch(1, 8, QStringLiteral("08:00 am"), QDate(2026, 12, 16));
            b.Punch(1, 9, QStringLiteral("b08:45 am"), QDate(2026, 12, 16));  // on a break
        }
        // Kit's card is the closed one and has no punch.
        if (i == 10) {
            b.Closed();
        }
        const QString folderPath = pw::CardFolderPath(e).value();
        QDir().mkpath(folderPath);
        if (!pw::WriteCard(folderPath + QLatin1Char('/') + b.FileName(), b.Build()).ok) {
            return nullptr;
        }
        // The text is what the rack's list shows, as in "Adams , Ada    1001", and the number
        // beside it is the employee's slot, counted from 1.
        list.push_back({e.LastName.Trimmed() + QStringLiteral(" , ") + e.FirstName.Trimmed() +
                            QStringLiteral("    ") + e.EmployeeNumber.Trimmed(),
                        slot});
    }
    // Slot 2 is Bea Brown; the one file in her mailbox is the new mail the rack shows for her.
    const QString mailbox =
        pw::DataPath + QStringLiteral("Messages/") + pw::EmployeeMailboxFolderName(pw::Emp[2]);
    QDir().mkpath(mailbox);
    QFile mail(mailbox + QStringLiteral("/1New.txt"));
    if (!mail.open(QIODevice::WriteOnly)) {
        return nullptr;
    }
    mail.write("hello");
    // Closed before the rack is filled, so that the file is written out by the time the program
    // looks at the mailbox.
    mail.close();
    // The last steps, in this order: the list names the employees, then EmpSlider fills the rack
    // from the first of them. Cards, mail and list must be in place before it, since nothing fills
    // the rack again afterwards.
    pw::Hooks.EmployeeLists.mainEmployeeList(list);
    pw::Hooks.Windows.EmpSlider(0);
    return form;
}

// The messaging windows on a folder with a few messages: the e-mail settings filled in, the
// composer of management, and Ada's message center with her first message opened.
std::unique_ptr<QWidget> OpenMessaging(const QString& which) {
    static QTemporaryDir folder;
    pw::DataPath = folder.path() + QLatin1Char('/');
    for (int slot = 1; slot <= 6; ++slot) {
        pw::Emp[static_cast<std::size_t>(slot)].Active = -1;
    }
    // The settings need no messages, so this window returns before any are written.
    if (which == QLatin1String("mail-settings")) {
        pw::SmtpSetup.NotifyOn = -1;
        pw::SmtpSetup.MailServer[1] = QStringLiteral("mail.example.test");
        pw::SmtpSetup.SenderAddress[1] = QStringLiteral("clock@example.test");
        pw::SmtpSetup.Recipients[1] = QStringLiteral("boss@example.test");
        pw::SmtpSetup.RecipientOn[1] = -1;
        pw::SmtpSetup.NotifyEmployees[3] = 9;
        return std::make_unique<pw::EmailSettingsWindow>();
    }
    // The three messages are spread around one moment so that their order is fixed: Grace's is a
    // day older (86400 seconds), the one from management is at that moment, and Ada's answer comes
    // a minute later.
    const QDateTime now = pw::Now();
    pw::SendMessageFiles(QStringLiteral("Management"), {{QStringLiteral("Lovelace , Ada B"), 0}},
                         QStringLiteral("Please see me about next week's schedule before you "
                                        "leave today. The Friday shift moves to Saturday."),
                         now);
    pw::SendMessageFiles(QStringLiteral("Hopper , Grace M"),
                         {{QStringLiteral("Lovelace , Ada B"), 1}}, QStringLiteral("Lunch?"),
                         now.addSecs(-86400));
    pw::SendMessageFiles(QStringLiteral("Lovelace , Ada B"), {{QStringLiteral("Management"), 0}},
                         QStringLiteral("Yes, I will come by."), now.addSecs(60));
    // These say for whom the mail windows open and are set before either of the two is built.
    pw::MailMode = 5;
    pw::MailOwner = pw::MsgSender = QStringLiteral("Lovelace , Ada B");
    pw::EmpMsgOn = 1;
    if (which == QLatin1String("mail-compose")) {
        auto w = std::make_unique<pw::Form13>();
        // The window's first timer tick is run by hand, as no event loop runs here. It must come
        // before item(2) is used: item gives null for a row that is not in the list, and the call
        // on it would crash.
        w->Timer1_Timer();
        w->List1[0]->item(2)->setSelected(true);
        w->Text1->setPlainText(QStringLiteral("The rack scanner at the back door is broken."));
        return w;
    }
    auto w = std::make_unique<pw::Form10>();
    w->Timer1_Timer();
    w->List1[0]->setCurrentRow(1);
    // The row is made current first, the way a real click leaves it when its handler runs.
    w->List1_Click(0);
    return w;
}

// The settings windows in a program folder of their own.
std::unique_ptr<QWidget> OpenSettingsWindow(const QString& which) {
    static QTemporaryDir folder;
    pw::DataPath = folder.path() + QLatin1Char('/');
    pw::NL2 = QStringLiteral("\r\n");
    pw::ComputerName = QStringLiteral("FRONTOFFICE");
    pw::Config.MgmtAllowed = -1;
    pw::Config.TimeSyncOn = -1;
    if (which == QLatin1String("defaults")) {
        pw::IdCaption = QStringLiteral("Soc. Sec. #");
        pw::CurrencySymbol = QStringLiteral("$");
        pw::CompanyText = QStringLiteral("Acme Bakery");
        pw::AutoClose = 1;
        return std::make_unique<pw::Form16>();
    }
    if (which == QLatin1String("share")) {
        return std::make_unique<pw::Form2>();
    }
    if (which == QLatin1String("security")) {
        return std::make_unique<pw::Form20>(false, 0);
    }
    // From here on the name is "security-list", "security-change" or another that begins with
    // "security". The two stations are saved before the window is built, so that its station list
    // has them to show.
    pw::ConfigRecord desk;
    desk.MgmtAllowed = 0;
    desk.TimeSyncOn = -1;
    desk.ServerName = QStringLiteral("frontoffice");
    (void)pw::SaveStationConfig(QStringLiteral("BACKROOM"), desk);
    (void)pw::SaveStationConfig(QStringLiteral("FRONTDESK"), desk);
    pw::HostFolder = QStringLiteral("\\\\FRONTOFFICE\\Pwl Folder\\");
    auto form = std::make_unique<pw::Form20>(false, 0);
    form->Text1->setText(QStringLiteral("Secret7"));
    // The password is in the box before the station step is pressed, and row 1, the second
    // station, is chosen after that step has brought up the list.
    form->IconLabel_Click(pw::kSettingsStationAccess);
    form->List1->setCurrentRow(1);
    // Goes on from the state of "security-list": with a station chosen, the change step is pressed
    // and a new text takes the place of the first one in the same box.
    if (which == QLatin1String("security-change")) {
        form->IconLabel_Click(pw::kSettingsChange);
        form->Text1->setText(QStringLiteral("Desk99"));
    }
    return form;
}

// The workplace panel in each of its modes over six employees with statuses of today and
// yesterday, a posted bulletin, a kept note and a personalized list.
std::unique_ptr<QWidget> OpenWorkplace(const QString& which) {
    static QTemporaryDir folder;
    pw::DataPath = folder.path() + QLatin1Char('/');
    pw::PersonalPath = pw::DataPath + QStringLiteral("8LWP/FRONTDESK");
    // The three arrays are read together at slot - 1. Slot 4 is empty in each, an employee without
    // a status; slot 3 has yesterday's date; slot 6 has today's date with the day written first,
    // so that both orders of a stamp are met.
    const char* words[] = {"IN", "OUT", "IN", "", "OUT", "IN"};
    const char* stamps[] = {"Dec 14 2026", "Dec 14 2026", "Dec 13 2026", "",
                            "Dec 14 2026", "14 Dec 2026"};
    const char* projects[] = {"General Purpose", "Paving", "Paving", "",
                              "General Purpose", "Paving"};
    for (int slot = 1; slot <= 6; ++slot) {
        // Works on a copy, then puts it both in the shared array and in the employee file, so that
        // the two agree. The time follows the slot: 7:05 am for slot 1, 8:05 am for slot 2.
        pw::EmployeeRecord e = pw::Emp[static_cast<std::size_t>(slot)];
        e.Active = -1;
        e.EmployeeNumber = QString::number(1000 + slot);
        e.StatusWord = words[slot - 1];
        e.StatusTime = QStringLiteral("%1:05 am").arg(6 + slot);
        e.StatusStamp = stamps[slot - 1];
        e.StatusText = projects[slot - 1];
        pw::Emp[static_cast<std::size_t>(slot)] = e;
        pw::WriteEmployeeSlot(slot, e);
    }
    // A blank record goes into slot 200 as well before the file is read back as a whole.
    pw::WriteEmployeeSlot(200, pw::EmployeeRecord{});
    int16_t mode = pw::kLoadAll;
    // The load comes before the personalized list is written: that list takes the first and last
    // entries of MainEmployeeList, and front and back may not be called on an empty list.
    pw::ReadEmployees(mode);
    pw::KeepStatusNote(2, pw::Emp[2], QStringLiteral("Dentist appointment, back by two"));
    (void)pw::WritePersonalRacks({true,
                                  {pw::MainEmployeeList().front().text + QStringLiteral("\t1"),
                                   pw::MainEmployeeList().back().text + QStringLiteral("\t2")}});
    (void)pw::WriteBulletin(pw::PostedBulletin(
        QStringLiteral("Safety meeting Friday at 3 in the break room"), 3, false, pw::Now()));
    pw::NoticeText[8] = QStringLiteral("At the Elm Street site until noon");
    // A name that matches none of these, "workplace-board" among them, opens the status board.
    const int16_t code = which == QLatin1String("workplace-bulletin")   ? pw::kPanelBulletin
                         : which == QLatin1String("workplace-status")   ? pw::kPanelStatusMessage
                         : which == QLatin1String("workplace-racks")    ? pw::kPanelOrganizer
                         : which == QLatin1String("workplace-archive")  ? pw::kPanelArchive
                         : which == QLatin1String("workplace-retrieve") ? pw::kPanelRetrieveArchive
                                                                        : pw::kPanelStatusBoard;
    // Two cards of one employee in the card archive, for the retrieve panel's review.
    const QString archived = pw::DataPath + QStringLiteral("Card Archive/Lovelace Ada 1001/");
    QDir().mkpath(archived);
    // The files are made empty; the weeks are in their names. They are in the folder before the
    // window is built and the review is pressed.
    for (const char* name : {"Mar 02 2026 - Mar 08 2026.Crd", "Aug 03 2026 - Aug 09 2026.Crd"}) {
        QFile card(archived + QLatin1String(name));
        (void)card.open(QIODevice::WriteOnly);
    }
    pw::InstallCardArchive();
    auto f = std::make_unique<pw::Form19>(code);
    f->Timer1_Timer();
    // Pressed after the timer tick above, which finishes the window's start; the same holds for
    // the rows chosen in the organizer.
    if (code == pw::kPanelRetrieveArchive) {
        f->But7_Click(pw::kReviewArchive);
    }
    if (code == pw::kPanelOrganizer) {
        f->List3->setCurrentRow(2);
        f->List2->setCurrentRow(1);
    }
    return f;
}

// Finds the branch for a name; the first match wins. Several tests take any name with a given
// beginning, so the narrower ones stand first: "main-rack" and "main-open" before "main". Gives
// null for a name no branch takes and where a branch cannot make the files it needs. The caller
// owns the window, which is returned without being shown.
std::unique_ptr<QWidget> Open(const QString& which) {
    if (which == QLatin1String("main-rack") || which == QLatin1String("main-rack-station")) {
        return OpenFilledRack(which == QLatin1String("main-rack-station"));
    }
    if (which == QLatin1String("mail-settings") || which == QLatin1String("mail-compose") ||
        which == QLatin1String("mail-center")) {
        return OpenMessaging(which);
    }
    if (which.startsWith(QLatin1String("security")) || which == QLatin1String("defaults") ||
        which == QLatin1String("share")) {
        return OpenSettingsWindow(which);
    }
    if (which == QLatin1String("clock-options")) {
        pw::TheOpenCard.CurCard[1].Rounding = 15;
        return std::make_unique<pw::Form11>(int16_t{0});
    }
    // Must stay above the test for "main", which would take these names too and give null for them
    // in OpenMain.
    if (which.startsWith(QLatin1String("main-open"))) {
        return OpenPreparedCard(which);
    }
    if (which.startsWith(QLatin1String("main"))) {
        return OpenMain(which);
    }
    if (which.startsWith(QLatin1String("menu-"))) {
        // The menu window lives for the whole run; the rendered menu shows its actions.
        static std::unique_ptr<pw::Form5> menus;
        pw::SoundOn = -1;
        // addActions does not hand over ownership: the actions still belong to this window, so it
        // has to outlive the menu returned below. Asking for another menu replaces it, and its
        // actions then vanish from a menu handed out earlier.
        menus = std::make_unique<pw::Form5>();
        pw::RecaptionLegend();
        if (which == QLatin1String("menu-menu_birthday")) {
            // As the bar opens it: the birthdays looked up first (the gallery's employees have
            // none).
            pw::CheckMgrMail(pw::MailSigns{}, true);
        }
        // Brings the menus up to date after the settings and birthdays above are in place, before
        // their actions are copied.
        menus->Sync();
        // The first five characters, "menu-", are cut off: "menu-menu_birthday" asks for
        // "menu_birthday". A name the menu window does not have gives null.
        QMenu* source = menus->Menu(which.mid(5));
        if (!source) {
            return nullptr;
        }
        auto menu = std::make_unique<QMenu>();
        menu->addActions(source->actions());
        // The menu is not popped up here, so it is given the size of its contents by hand.
        menu->adjustSize();
        return menu;
    }
    if (which == QLatin1String("backup") || which == QLatin1String("backup-export")) {
        auto f = std::make_unique<pw::Form14>(which == QLatin1String("backup-export"));
        if (which == QLatin1String("backup-export")) {
            f->Text1->setText(QStringLiteral("Week 50 hours"));
        }
        return f;
    }
    if (which == QLatin1String("restore")) {
        // A storage device with two backup sets, the first chosen.
        static QTemporaryDir device;
        // Each set is a folder named by its date and time. The first also gets a folder for one
        // employee and an employee file; the second is left empty.
        QDir().mkpath(device.path() +
                      QStringLiteral("/Pwl Backup/12-11-26  02.05.09 PM/AdaBLovelace1"));
        QDir().mkpath(device.path() + QStringLiteral("/Pwl Backup/12-12-26  09.00.00 AM"));
        QFile employees(device.path() +
                        QStringLiteral("/Pwl Backup/12-11-26  02.05.09 PM/PwlEmployeeV6.dat"));
        if (!employees.open(QIODevice::WriteOnly)) {
            return nullptr;
        }
        // The same 692 zero bytes stand in for an employee file in "manage-restore".
        employees.write(QByteArray(692, '\0'));
        employees.close();
        auto f = std::make_unique<pw::Form15>();
        // The device is named before a row is chosen: setCurrentRow(0) selects nothing while the
        // list of sets is still empty.
        f->Drive1->setEditText(device.path());
        f->List1->setCurrentRow(0);
        return f;
    }
    if (which == QLatin1String("station-splash")) {
        // As the workstation shows it before its clock step, on an empty program folder of its
        // own (what its start makes there is removed with it); the timers are stopped so that
        // the picture is taken while it is open.
        pw::SyncClock = -1;
        static QTemporaryDir station;
        pw::DataPath = station.path() + QLatin1Char('/');
        auto f = std::make_unique<pw::Form21>();
        f->Timer1->stop();
        f->Timer2->stop();
        return f;
    }
    // The message windows are one class, and its constructor takes no arguments: which message it
    // shows comes from MsgCode, with the text in MsgLines[1] and the title in MsgLines[2]. These
    // must be set before the window is made.
    if (which == QLatin1String("msgbox-yesno")) {
        pw::MsgCode = 100;
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-ok")) {
        pw::MsgCode = 9999;
        pw::MsgLines[1] = QStringLiteral("The time cards have been created.");
        pw::MsgLines[2] = QStringLiteral("Cards Created");
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-pdf")) {
        // The time sheet's notice of a sheet printed to a PDF file, as the sheet opens it.
        pw::MsgCode = pw::kMsgNoticeFitted;
        pw::MsgShrink = pw::kSheetNoticeShrink;
        pw::MsgLines[1] = pw::SheetPdfNotice(
            QStringLiteral("/home/office/Documents/Time Sheet 2026-12-14 09.00.00.pdf"));
        pw::MsgLines[2] = QStringLiteral("Print");
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-settings")) {
        // The start's one message about the switches it could not look up.
        pw::MsgCode = pw::kMsgNoticeTall;
        // The folder is just part of the text. The messages are built from error numbers, ELOOP
        // and EACCES, so no file has to be put into those states.
        const QString folder = QStringLiteral("/srv/punchwell/");
        pw::MsgLines[1] = pw::SwitchesNotLookedUpText(
            {pw::LookUpErrorText(folder + QStringLiteral("8LWP/DESK-7/Inf.txt"), ELOOP) +
                 QStringLiteral(" Card quick view stays off."),
             pw::LookUpErrorText(folder + QStringLiteral("EME.RSC"), EACCES) +
                 QStringLiteral(" Employee messaging stays off.")});
        pw::MsgLines[2] = QStringLiteral("Settings Not Looked Up");
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-export")) {
        // The export's result, under the print and export dialog's title.
        pw::MsgCode = pw::kMsgNotice;
        pw::MsgLines[1] =
            QStringLiteral("2 card(s) were exported to /media/stick/Pwl Export Data/payroll.csv.");
        pw::MsgLines[2] = QStringLiteral("Export All Cards Listed");
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-quickview")) {
        // The quick view switch whose marker could not be made: a link that loops stands in its
        // place, and the message is the one the switch shows, built by the program.
        pw::PersonalPath = pw::DataPath + QStringLiteral("8LWP/FRONTDESK");
        QDir().mkpath(pw::DataPath + QStringLiteral("8LWP"));
        // Asked for after PersonalPath is set above, which says whose switches are meant. Whatever
        // stands at that path is removed first, because a link cannot be made where a file or link
        // already is, as on a second opening in the same folder.
        const QString marker = pw::SwitchFilePath(pw::SwitchFile::QuickView);
        QFile::remove(marker);
        if (!QFile::link(marker, marker)) {
            return nullptr;
        }
        const pw::IoStatus made = pw::MakeSwitchFile(pw::SwitchFile::QuickView);
        // The failure is what is wanted here: if the marker could be made after all, there is no
        // message to show, and the result is null.
        if (made) {
            return nullptr;
        }
        pw::MsgCode = pw::kMsgNotice;
        pw::MsgLines[1] = pw::MarkerNotSaved(made);
        pw::MsgLines[2] = QStringLiteral("Quick View Not Enabled");
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-unkept")) {
        // A name pasted into the employee editor with a letter the record cannot keep.
        const auto refusal =
            pw::UnkeptCharacter(pw::kFieldFirstName, QStringLiteral("\u0141ucja"), true);
        // The text comes from the program's own check of the field. If the check accepts the name,
        // there is no refusal to draw.
        if (!refusal) {
            return nullptr;
        }
        pw::MsgCode = refusal->preset;
        pw::MsgLines[1] = refusal->text;
        pw::MsgLines[2] = refusal->title;
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-unkept-note")) {
        // A note pasted into a day of the card with a letter the card cannot keep.
        pw::MsgCode = pw::kMsgNotice;
        // 0x141 is the same letter as in the pasted name above, given as a number.
        pw::MsgLines[1] = pw::UnkeptCharRefusal(QStringLiteral("The time card"), 0x141, true);
        pw::MsgLines[2] = pw::UnkeptCharTitle();
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-warning")) {
        pw::MsgCode = 1600;
        pw::MsgLines[1] = QStringLiteral("Employees 2026-12-13");
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("search")) {
        pw::MsgCode = pw::kMsgSearchStrip;
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("alert")) {
        pw::MsgCode = pw::kMsgAlertEntry;
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("keypad")) {
        pw::NoticeText[0] = QStringLiteral("  Lovelace , Ada B");
        auto f = std::make_unique<pw::Form7>(int16_t{0});
        f->Text1->setText(QStringLiteral("4321"));
        return f;
    }
    if (which == QLatin1String("keypad-list")) {
        pw::KeypadPurpose = -65;
        return std::make_unique<pw::Form7>(int16_t{0});
    }
    if (which == QLatin1String("tips")) {
        auto f = std::make_unique<pw::Form7>(pw::kKeypadTips);
        f->Text1->setText(QStringLiteral("12.50"));
        return f;
    }
    if (which == QLatin1String("calendar")) {
        pw::MgrStartDate = QStringLiteral("December 14, 2026");
        return std::make_unique<pw::Form9>(pw::CalendarCaller{},
                                           pw::CalendarRequest{-99, std::nullopt});
    }
    if (which.startsWith(QLatin1String("employees"))) {
        static QTemporaryDir folder;
        pw::DataPath = folder.path() + QLatin1Char('/');
        // The changes go to a copy and from there to the file; the shared employees get them when
        // ReadEmployees loads the file below. A field set after that load would not be seen.
        for (int slot = 1; slot <= 6; ++slot) {
            pw::EmployeeRecord e = pw::Emp[static_cast<std::size_t>(slot)];
            e.Department = "Bakery";
            e.SickEarns = "1";
            e.SickEarnsUnit = "hr.";
            e.SickPer = "40";
            e.SickPerUnit = "hrs.";
            e.SickPaid = -1;
            e.AccrualSum1 = 600;
            e.AccrualSum2 = 90;
            e.SelfEdit = "C";
            e.OptionFlag = "9";
            e.ClockFrom = -800;
            e.ClockTo = -1730;
            pw::WriteEmployeeSlot(slot, e);
        }
        pw::WriteEmployeeSlot(200, pw::EmployeeRecord{});
        int16_t mode = pw::kLoadAll;
        pw::ReadEmployees(mode);
        auto f = std::make_unique<pw::Form3>();
        // The window finishes its start on this tick, so the clicks that choose a mode come after
        // it. A name with no case below, "employees" itself among them, keeps the view the window
        // opens with.
        f->Timer1_Timer();
        if (which == QLatin1String("employees-edit")) {
            f->Image1_Click(1);
            f->Label1_Click(7);
        } else if (which == QLatin1String("employees-accrued")) {
            f->Button1Lbl_Click(0);
        } else if (which == QLatin1String("employees-new")) {
            f->Image1_Click(5);  // drawn by name only
        } else if (which == QLatin1String("employees-limit")) {
            // Edit, with the panel that sets the allowed clock times open.
            f->Image1_Click(1);
            f->BrownArrow_Click(1);
        }
        return f;
    }
    if (which.startsWith(QLatin1String("cards-"))) {
        // A fixed list of printers, so that the picture does not depend on those of the computer
        // it is drawn on. The default must be one of the two names.
        pw::SetInstalledPrintersForTest(QStringList{"Office Laser", "Front Desk"});
        pw::DefaultPrinter = QStringLiteral("Front Desk");
        pw::PrintDialogContext c;
        // "cards-transport-in" does not match here and starts as PrintAll; its kind is set further
        // down, before the window is built from `c`.
        c.kind = which == QLatin1String("cards-export")      ? pw::PrintRequestKind::ExportAll
                 : which == QLatin1String("cards-transport") ? pw::PrintRequestKind::TransportOut
                                                             : pw::PrintRequestKind::PrintAll;
        if (which.startsWith(QLatin1String("cards-transport"))) {
            // Fixed answers in place of a search for storage devices and the sets on them. Both
            // hooks are set before the window is made, and they are not taken back here.
            pw::Hooks.Windows.TransportPlaces = [] { return QStringList{"/media/stick"}; };
            pw::Hooks.Windows.TransportSets = [](const QString&) {
                return QStringList{"Week 12 TSP", "December TSP"};
            };
            if (which == QLatin1String("cards-transport-in")) {
                c.kind = pw::PrintRequestKind::TransportIn;
            }
        }
        auto f = std::make_unique<pw::Form17>(c);
        if (c.kind == pw::PrintRequestKind::ExportAll) {
            f->Text1->setText(QStringLiteral("week 51"));
        }
        return f;
    }
    if (which.startsWith(QLatin1String("create-cards"))) {
        static QTemporaryDir folder;
        pw::DataPath = folder.path() + QLatin1Char('/');
        // The six are made active in the file, and ReadEmployees brings that into the shared state
        // before the window is built.
        for (int slot = 1; slot <= 6; ++slot) {
            pw::EmployeeRecord e = pw::Emp[static_cast<std::size_t>(slot)];
            e.Active = -1;
            pw::WriteEmployeeSlot(slot, e);
        }
        pw::WriteEmployeeSlot(200, pw::EmployeeRecord{});
        int16_t mode = pw::kLoadAll;
        pw::ReadEmployees(mode);
        auto f = std::make_unique<pw::Form4>();
        // Ada and Grace, slots 1 and 3, are marked, so that the window has employees to make cards
        // for in each of its views.
        pw::test::MarkEmployee(*f, 1);
        pw::test::MarkEmployee(*f, 3);
        if (which == QLatin1String("create-cards-holiday")) {
            f->OpenEditor(1);
        } else if (which == QLatin1String("create-cards-monthly")) {
            f->Option2_Click(9);
            f->RoundOption_Click(3);
            f->Check3_Click(true);
        } else if (which == QLatin1String("create-cards-working")) {
            // Shows the window as it looks while cards are being made, without starting that work.
            f->DisableForm(true);
            f->ShowWorkingPanel();
        }
        return f;
    }
    if (which.startsWith(QLatin1String("workplace-"))) {
        return OpenWorkplace(which);
    }
    if (which == QLatin1String("conflicts")) {
        return std::make_unique<pw::Form6>(
            pw::ConflictQuestion{"Jan 06 2014 - Jan 12 2014.Crd", "Ada B Lovelace 1001", 2});
    }
    if (which == QLatin1String("sheets") || which == QLatin1String("sheets-hours")) {
        // A finished sheet of a week: Ada worked 10/8/8/8/8 hours and was sick a day, Grace
        // worked two days on two projects. "sheets-hours" shows its hours-only view.
        static QTemporaryDir folder;
        pw::DataPath = folder.path() + QLatin1Char('/');
        const QDate first(2026, 12, 14);
        // Writes one employee's card for the week. Each pair is a day, counted from Monday as 0,
        // and the time of the punch out; the punch in is at 08:00 am. With two projects, odd days
        // go to page 2 and even days to page 1, so that each project has a day of its own.
        const auto write = [&first](int slot, const QStringList& projects,
                                    const std::vector<std::pair<int, QString>>& days, bool sick) {
            const pw::EmployeeRecord& e = pw::Emp[static_cast<std::size_t>(slot)];
            pw::test::CardBuilder b(e, first);
            b.Projects(projects);
            for (const auto& [day, out] : days) {
                const int page = projects.size() > 1 && day % 2 == 1 ? 2 : 1;
                b.Punch(page, pw::PunchSlot(0, day, 0), QStringLiteral("08:00 am"),
                        first.addDays(day));
                b.Punch(page, pw::PunchSlot(0, day, 1), out, first.addDays(day));
            }
            if (sick) {
                // Eight hours of sick leave on Saturday, Dec 19, five days after Monday and so
                // apart from the days worked.
                b.OtherHours(96, QStringLiteral("PSL 08:00"), first.addDays(5));
            }
            QDir().mkpath(pw::CardFolderPath(e).value());
            pw::WriteCard(pw::CardFolderPath(e).value() + QLatin1Char('/') + b.FileName(),
                          b.Build());
        };
        // 10 hours on Monday and 8 on each of the next four days make 42 hours worked, with the 8
        // sick hours beside them.
        write(1, {QStringLiteral("General")},
              {{0, QStringLiteral("06:00 pm")},
               {1, QStringLiteral("04:00 pm")},
               {2, QStringLiteral("04:00 pm")},
               {3, QStringLiteral("04:00 pm")},
               {4, QStringLiteral("04:00 pm")}},
              true);
        // Monday's 9:30 hours go to Roofing on page 1, Tuesday's 6:15 to Drywall on page 2.
        write(3, {QStringLiteral("Roofing"), QStringLiteral("Drywall")},
              {{0, QStringLiteral("05:30 pm")}, {1, QStringLiteral("02:15 pm")}}, false);
        // No employee file is written in this branch, so the lists are filled from the employees
        // already in the shared state.
        pw::FillEmpLists();
        pw::SheetFromDate = pw::FormatDate(first, pw::DateFmtFull);
        // Both ends are part of the week: Dec 14 to Dec 20.
        pw::SheetThruDate = pw::FormatDate(first.addDays(6), pw::DateFmtFull);
        auto f = std::make_unique<pw::Form8>();
        f->Timer1_Timer();
        // The choices are made before Create is pressed, so that the sheet is made with them:
        // itemized, and with its empty entries shown.
        f->Label44_Click(pw::kItemize);
        f->Label44_Click(pw::kShowEmpty);
        f->Image2_Click();
        if (which == QLatin1String("sheets-hours")) {
            f->BrownArrow_Click(7);
        }
        return f;
    }
    if (which == QLatin1String("print")) {
        pw::SetInstalledPrintersForTest(QStringList{"Office Laser", "Front Desk"});
        pw::DefaultPrinter = QStringLiteral("Office Laser");
        return std::make_unique<pw::Form18>();
    }
    if (which == QLatin1String("prompt-startup")) {
        pw::DialogCode = -1131;
        return std::make_unique<pw::Form12>();
    }
    if (which == QLatin1String("prompt-keyboard")) {
        pw::DialogCode = -5001;
        auto f = std::make_unique<pw::Form12>();
        f->Image1_Click();
        // Each key is pressed and let go before the next, as one finger would do it.
        for (int key : {10, 11, 12, 35, 36}) {
            f->Label1_MouseDown(key);
            f->Label1_MouseUp(key);
        }
        return f;
    }
    if (which.startsWith(QLatin1String("manage-"))) {
        // The management dialog in each of its modes, with the lists they show filled.
        pw::SetInstalledPrintersForTest(QStringList{"Office Laser", "Front Desk", "Back Office"});
        pw::DefaultPrinter = QStringLiteral("Front Desk");
        // "manage-" is seven characters long, so "manage-alarms" leaves "alarms".
        const QString mode = which.mid(7);
        // This first value serves just to give the variable one: "notice" is the mode that leaves
        // it as it is, and that mode's window is built from a NoticeRequest instead. A mode not in
        // the chain gives null.
        int16_t request = pw::kKeypadNotice;
        if (mode == QLatin1String("print-employees")) {
            request = pw::kPrintEmployeeInfo;
        } else if (mode == QLatin1String("print-alerts")) {
            request = pw::kPrintAlerts;
        } else if (mode == QLatin1String("printer")) {
            request = pw::kManagePrinter;
        } else if (mode == QLatin1String("restore")) {
            request = pw::kRestoreEmployeeDatabase;
            for (const char* day :
                 {"2026-12-11    FRIDAY  EDB.dat", "2026-12-12    SATURDAY  EDB.dat",
                  "2026-12-13    SUNDAY  EDB.dat"}) {
                // The copies go straight into the current program folder, each named by its day,
                // and have to be there before the window lists them.
                QFile copy(pw::DataPath + QLatin1String(day));
                if (copy.open(QIODevice::WriteOnly)) {
                    copy.write(QByteArray(692, '\0'));
                }
            }
        } else if (mode == QLatin1String("alarms")) {
            request = pw::kManageAlarms;
            // The table is cleared first, so that the one alarm set below is the whole of what the
            // window shows.
            pw::ResetAlarmTable();
            pw::AlarmOn[1] = 1;
            pw::AlarmTime[1] = QStringLiteral("08:15 am");
            pw::AlarmText[1] = QStringLiteral("Doors open");
            pw::AlarmSound[1] = QStringLiteral("bell");
            pw::AlarmDays[2] = 1;
            pw::AlarmRepeat = 3;
        } else if (mode == QLatin1String("missing-card")) {
            request = pw::kMissingCardDialog;
        } else if (mode != QLatin1String("notice")) {
            return nullptr;
        }
        auto f = mode == QLatin1String("notice")
                     ? std::make_unique<pw::Form22>(pw::NoticeRequest{
                           QStringLiteral(" Access Denied"),
                           QStringLiteral("You have entered an invalid password or PIN number.")})
                     : std::make_unique<pw::Form22>(request);
        if (mode == QLatin1String("alarms")) {
            f->Label33_MouseDown(2, false);  // the time picker open on the first alarm
        }
        if (mode == QLatin1String("restore")) {
            // The row is made current before the click's handler runs, as a click in the list
            // would do.
            f->List2->setCurrentRow(0);
            f->List2_Click();
        }
        return f;
    }
    if (which == QLatin1String("projects") || which == QLatin1String("projects-card") ||
        which == QLatin1String("alerts")) {
        // Static, so that the card is still there for the window after this function returns. Its
        // page numbers therefore stay set from one opening to the next.
        static pw::OpenCard card;
        if (which == QLatin1String("alerts")) {
            // Sent the way the program sends them, so that the viewer has three alerts to list;
            // the window is returned before any projects are added.
            for (const char* name : {"Hopper , Grace M", "Turing , Alan M", "Lovelace , Ada B"}) {
                (void)pw::SendAlert(QString::fromLatin1(name), QStringLiteral("Clock Me In"));
            }
            return std::make_unique<pw::Form23>(pw::kAlertsViewer, card, QString());
        }
        for (const char* name : {"Bakery", "Warehouse", "Front Counter", "Delivery"}) {
            (void)pw::AddProject(QString::fromLatin1(name));
        }
        // The projects of a card are edited on an open card, on its first page.
        card.CurCard[1].PageCount = 1;
        card.PageIndex = 1;
        // Both names show the same class; the request decides whether it edits the program's
        // project list or the projects of the open card.
        const int16_t request =
            which == QLatin1String("projects") ? pw::kProjectList : pw::kProjectsOfCard;
        auto f = std::make_unique<pw::Form23>(request, card, QStringLiteral("Sales"));
        f->List1->setCurrentRow(1);
        return f;
    }
    return nullptr;
}

}  // namespace

namespace pw::test {

// The names a caller can walk through, built once and kept for the whole run, so the reference
// stays valid. Each must have a branch in Open, and a new window needs both. Open also takes names
// that are not listed here, to be asked for directly: "main-rack-station", "employees-new", the
// "menu-" names and the two "main-open-manager-emptied" ones.
const QStringList& GalleryWindows() {
    // One line a window: the name render_window draws it by and the layout check walks.
    static const QStringList names = {
        QStringLiteral("station-splash"),
        QStringLiteral("msgbox-yesno"),
        QStringLiteral("msgbox-ok"),
        QStringLiteral("msgbox-warning"),
        QStringLiteral("msgbox-pdf"),
        QStringLiteral("msgbox-settings"),
        QStringLiteral("msgbox-export"),
        QStringLiteral("msgbox-quickview"),
        QStringLiteral("msgbox-unkept"),
        QStringLiteral("msgbox-unkept-note"),
        QStringLiteral("search"),
        QStringLiteral("alert"),
        QStringLiteral("keypad"),
        QStringLiteral("keypad-list"),
        QStringLiteral("tips"),
        QStringLiteral("calendar"),
        QStringLiteral("print"),
        QStringLiteral("main"),
        QStringLiteral("main-card"),
        QStringLiteral("main-back"),
        QStringLiteral("main-editor"),
        QStringLiteral("main-comp"),
        QStringLiteral("main-manager"),
        QStringLiteral("main-link"),
        QStringLiteral("main-rack"),
        QStringLiteral("main-open"),
        QStringLiteral("main-open-back"),
        QStringLiteral("main-open-all"),
        QStringLiteral("main-open-editor"),
        QStringLiteral("main-open-comp"),
        QStringLiteral("main-open-manager"),
        QStringLiteral("main-open-manager-editor"),
        QStringLiteral("main-open-manager-results"),
        QStringLiteral("employees"),
        QStringLiteral("employees-edit"),
        QStringLiteral("employees-accrued"),
        QStringLiteral("employees-limit"),
        QStringLiteral("cards-print"),
        QStringLiteral("cards-export"),
        QStringLiteral("cards-transport"),
        QStringLiteral("cards-transport-in"),
        QStringLiteral("prompt-startup"),
        QStringLiteral("prompt-keyboard"),
        QStringLiteral("clock-options"),
        QStringLiteral("mail-settings"),
        QStringLiteral("mail-compose"),
        QStringLiteral("mail-center"),
        QStringLiteral("backup"),
        QStringLiteral("backup-export"),
        QStringLiteral("restore"),
        QStringLiteral("security"),
        QStringLiteral("security-list"),
        QStringLiteral("security-change"),
        QStringLiteral("defaults"),
        QStringLiteral("share"),
        QStringLiteral("create-cards"),
        QStringLiteral("create-cards-holiday"),
        QStringLiteral("create-cards-monthly"),
        QStringLiteral("create-cards-working"),
        QStringLiteral("conflicts"),
        QStringLiteral("sheets"),
        QStringLiteral("sheets-hours"),
        QStringLiteral("workplace-bulletin"),
        QStringLiteral("workplace-status"),
        QStringLiteral("workplace-board"),
        QStringLiteral("workplace-racks"),
        QStringLiteral("workplace-archive"),
        QStringLiteral("workplace-retrieve"),
        QStringLiteral("manage-notice"),
        QStringLiteral("manage-print-employees"),
        QStringLiteral("manage-print-alerts"),
        QStringLiteral("manage-printer"),
        QStringLiteral("manage-restore"),
        QStringLiteral("manage-alarms"),
        QStringLiteral("manage-missing-card"),
        QStringLiteral("projects"),
        QStringLiteral("projects-card"),
        QStringLiteral("alerts"),
    };
    return names;
}

// Run before a window is opened, and again before the next one, since opening a window changes the
// clock, the employees, the program folder and other shared values.
void PrepareGallery() {
    Prepare();
}

// Gives the caller a window that is built and filled but not shown, or null where the name is
// unknown or its files could not be made. PrepareGallery must have run before, as the windows use
// the employees and date formats it sets.
std::unique_ptr<QWidget> OpenGalleryWindow(const QString& name) {
    return Open(name);
}

}  // namespace pw::test
