// The seams: every hook through which the logic reaches a window that another folder (or a
// later window) builds. The window installs itself at start by assigning its member of Hooks;
// until then each hook is empty and the caller does what its comment says. Tests install
// fakes with test::InstallHook (tests/support/install_hook.h), which puts the previous hook
// back, and the fixture's tear-down calls ResetSeams, so no fake outlives its test.
//
// A hook takes its request as parameters and returns its answer. Where the window behind it
// reads its request from the shared words (DialogCode, MsgCode, KeypadPurpose, MailMode, ...)
// or leaves its answer there, its installer puts the request in before it shows the window
// and takes the answer out afterwards; callers neither pass nor read them around a hook.
//
// To add a hook: a member of Seams below, with a comment saying who installs it and what
// happens while it is empty, and a {} (or nullptr) initialiser. Types it needs live in core/.
// Nothing else: ResetSeams assigns a fresh Seams.
#pragma once

#include "core/list_entry.h"
#include "core/notice.h"
#include "core/popup_menus.h"
#include "platform/message_box.h"

#include <QDate>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QMenu;

namespace pw {

class MainFace;
struct CardBackText;
struct CardFaceModel;
struct CardScreen;
struct LinkRow;

// How the employee store tells the windows that own the employee lists to show new contents.
struct EmployeeListHooks {
    // Form1 List1 and List7, as FillEmpLists fills them
    std::function<void(const std::vector<ListEntry>& list1, const QStringList& list7)> mainLists;
    // Form1 List1 alone, as a save of the employee window refills it
    std::function<void(const std::vector<ListEntry>& list1)> mainEmployeeList;
    // Form3 Combo1, with the position to select (-1: none)
    std::function<void(const std::vector<ListEntry>& combo1, int selected)> windowList;
};

// The check marks of the settings menu, set from the switch codes before it pops up; a
// `backOfCard` without a value leaves that check as it is.
struct SettingsMenuChecks {
    bool printingEnabled = false;
    std::optional<bool> backOfCard;
    bool pinChangeDisabled = false;
};

// What the name list and PIN keypad (Form7) answers.
struct KeypadAnswer {
    // The employee was identified (the keypad leaves KeypadOk -1 for the heartbeat too).
    bool identified = false;
    // The list of "Find Your Time Card" was closed with its X: nothing is searched.
    bool closed = false;
    // The name and number chosen from that list (NoticeText(9) and (10)).
    QString name;
    QString number;
};

// A popup menu of the seams: the answer of the item chosen, nothing when it was dismissed.
using MenuHook = std::function<std::optional<MenuAnswer>()>;

// The windows and popup menus that the main window's icon bar and chrome open, which other
// folders build. Each is shown modally. Empty: nothing opens, and nothing is answered.
struct MainWindowOpeners {
    std::function<void()> Schedule{};  // icon 1's window
    // Form4; true when it created cards and the rack must be refreshed (its -988).
    std::function<bool()> CardCreation{};
    std::function<void()> ManagerPanel{};  // ShowManagerPanel: the manager's card panel
    std::function<void()> Backup{};        // Form14
    std::function<void()> Restore{};       // Form15
    // The export file name picker (Form14 in its export mode) for the time sheet's export:
    // the full path of the ".csv" file chosen, nothing when it was closed. Empty: nothing.
    std::function<std::optional<QString>()> ExportFileName{};
    std::function<void()> ProgramDefaults{};  // Form16
    // Form11 for the e-mail settings (its request -515, which the settings menu's item also
    // leaves in DialogCode).
    std::function<void()> EmailSettings{};
    // Form19 in `mode` (kPanelStatusBoard, kPanelBulletin, kPanelOrganizer,
    // kPanelStatusMessage); true when it started or suspended a bulletin (its answer 11).
    std::function<bool(int16_t mode)> WorkplacePanel{};
    std::function<void()> SecuritySettings{};  // Form20
    // Form10 for the mailbox `mailMode` names (MailMode: kMailEmployee for MailOwner's,
    // anything else management's).
    std::function<void(int16_t mailMode)> MessageCenter{};
    // Form7 for `purpose` (KeypadPurpose: a name list, or kPinOnly for the PIN of the employee
    // in EmpPin, KeypadEmpId and KeypadSlot, under the caption NoticeText(0)).
    std::function<KeypadAnswer(int16_t purpose)> NameKeypad{};
    // Form22 as "Time Card Missing" (its request -11); true when the employee sent an alert to
    // management from it (its answer -8004).
    std::function<bool()> MissingCard{};
    std::function<void()> ProjectsAndAlerts{};  // Form23 with the employee alerts (its -566)
    // Popup menus of the hidden menu window (the chosen item's answer also stays in the words
    // the menu table names, as PopMenu says).
    MenuHook HelpMenu{};
    std::function<std::optional<MenuAnswer>(const SettingsMenuChecks&)> SettingsMenu{};
    MenuHook BirthdayMenu{};
    MenuHook TimeOffMenu{};   // dialogCode 0 "Employee Access", 1 "Management Access"
    MenuHook MinimizeMenu{};  // dialogCode 0 "Minimize To Task Bar", 2 the tray
    // The card editor's undo menu: msgCode 15 "Undo Last Edit", 18 "Close Editor - No Save".
    MenuHook EditorUndoMenu{};
    // The manager panel's windows of other folders. TimeSheet: the time sheet window (Form8).
    // CardPrint: the card print and export window (Form17) for the panel's cards: `which` 1
    // the selected card or 2 every listed card, printed or, with `exportFile`, exported (in the
    // export layout); with `emailText` the e-mail text of the selected card. Empty: nothing
    // opens.
    std::function<void()> TimeSheet{};
    std::function<void(int16_t which, bool exportFile, bool emailText)> CardPrint{};
    // The card transport behind the transport layout of Form17 (the main window installs it
    // with the manager panel's listed cards): the storage places offered, the transport sets
    // of a place, and transport out into the set `setName` or in from the listed set
    // `setEntry`, each with its questions and messages; true when the transport ran and the
    // window closes. Empty: no place is offered and nothing is transported.
    std::function<QStringList()> TransportPlaces{};
    std::function<QStringList(const QString& device)> TransportSets{};
    std::function<bool(const QString& device, const QString& setName)> TransportOut{};
    std::function<bool(const QString& device, const QString& setEntry)> TransportIn{};
    // The card editor's "Update Info": the filing data of the card the manager panel has
    // selected (the panel installs it). Empty: nothing happens.
    std::function<void()> UpdateInfo{};
    // The rack refilled from the current slider position (RackButton_Click with index 0).
    std::function<void()> RefreshRack{};
    // The main window's personalized rack list (List9) replaced by `entries` ("name<TAB>rack";
    // none: every employee); the rack is not refilled. Empty: the list stays as it is.
    std::function<void(const QStringList& entries)> SetPersonalRack{};
    // The rack refilled from a start position in its employee list (EmpSlider).
    std::function<void(int16_t start)> EmpSlider{};
    // The mail checks of the main window: the management mailbox (with `birthdaysOnly` only the
    // birthday items and the bulletin line, the check's -111), then the employees' mailboxes.
    std::function<void(bool birthdaysOnly)> CheckMgrMail{};
    std::function<void()> CheckEmployeeMail{};
    // The employees' mail signs made current without the rack's redraw, for the heartbeat,
    // which fills the rack next. Empty: CheckEmployeeMail.
    std::function<void()> CheckEmployeeMailSigns{};
};

// What the areas of an open card (its day entries, its editor) reach of the main window's other
// areas. Empty members: no refresh of the card's figures, no inactivity timer.
struct OpenCardHooks {
    // Recomputes and shows the open card's figures (DisplayCardTimes) without blanking the slots.
    std::function<void()> RefreshFigures{};
    // Holds (true) or lets go (false) the card's inactivity close while a question is open; a
    // let-go restarts its count.
    std::function<void(bool hold)> HoldInactivity{};
    // Closes the card editor when it is open (HideEditor). Empty: nothing.
    std::function<void()> HideEditor{};
    // Opens the card editor on the open card, for time entries or other compensation; returns
    // true when it opened. Empty: nothing opens.
    std::function<bool(bool otherCompensation)> OpenEditor{};
    // Locks (true) the ribbon while the editor is open, or unlocks it (false).
    std::function<void(bool locked)> LockRibbon{};
    // The card print dialog (Form17) for the card on screen, CurCard (its request -655). Empty:
    // nothing is printed.
    std::function<void()> PrintCard{};
};

// What the popup menus call. The menu window (Form5) installs Pop, Act, Click, Beep and OpenGuide
// when it is created; the other windows install theirs. Empty: Pop gives "dismissed", the
// sounds and the guide do nothing, and the other items say their function is not available.
struct PopupMenuHooks {
    // Pops a top-level menu by name at a global position (none: at the mouse) and returns the
    // control name of the item chosen, or nothing when it was dismissed.
    std::function<std::optional<QString>(const QString& menu, std::optional<QPoint> at)> Pop{};
    // The work of an item that acts on its own (a settings switch, a dialog of the settings
    // menu, a project page): the program's item table. Empty: such an item only closes the menu.
    std::function<void(const QString& item, int16_t index)> Act{};
    // The card panel's CloseCards and DeleteCards with their mode.
    std::function<void(int16_t mode)> CloseCards{};
    std::function<void(int16_t mode)> DeleteCards{};
    // The management dialog (Form22) for `request` (kManageAlarms, kManagePrinter).
    std::function<void(int16_t request)> ManagementDialog{};
    // The project list editor (Form23) for `request`: kProjectList from the menu,
    // kProjectForPage or kProjectsOfCard for the card shown; true when it changed the card
    // (its answer kProjectsChanged).
    std::function<bool(int16_t request)> ProjectListEditor{};
    // The e-mail settings window's port box takes `port` (installed by that window while its
    // port presets menu is open). Empty: nothing.
    std::function<void(const QString& port)> SmtpPortChosen{};
    // The click sound, the system's warning beep and the program guide.
    std::function<void()> Click{};
    std::function<void()> Beep{};
    std::function<void()> OpenGuide{};
};

// The card archive behind the workplace panel's archive and retrieve modes (installed by
// InstallCardArchive). Empty members: nothing is archived, found or brought back.
struct CardArchiveHooks {
    // Finds the cards that start before `archiveDate` and, after the user's Yes to both
    // questions, moves them into the archive; the run asks and tells what it must itself.
    std::function<void(const QDate& archiveDate)> Archive{};
    // The first and last card date the archive holds; nothing when it holds none.
    std::function<std::optional<std::pair<QDate, QDate>>()> Review{};
    // Brings the archived cards whose first day lies from `first` to `last` back into the card
    // folders, after the user's Yes; true when any came back.
    std::function<bool(const QDate& first, const QDate& last)> Retrieve{};
};

using SystemMessageHandler = std::function<int(const QString& text, const QString& title,
                                               MessageButtons buttons, MessageIcon icon)>;

// What the main window does for the opening of a rack card. Empty members: nothing is shown,
// the opening's decisions stand in the shared state.
struct CardOpeningHooks {
    std::function<void(const CardScreen& screen)> ShowCard{};  // the card in place of the rack
    std::function<void(bool shown)> HideQuickViewButton{};     // "Hide Quick View" shown or not
    std::function<void()> Refused{};                           // "Show Cards" enabled again
    std::function<void()> StartInactivityClose{};              // Timer8 enabled
    std::function<void()> CloseCard{};         // the card leaves the screen, the rack comes back
    std::function<QString()> ChosenProject{};  // the manager panel's project
};

// What the main window does for the back of the shown card. Empty members: nothing is shown,
// the back counts as not showing and nothing turns.
struct CardBackHooks {
    std::function<void(const CardBackText& text)> Write{};  // header, rates and filing status
    std::function<void()> Clear{};                          // ClearCardBack
    std::function<bool()> Shown{};                          // CardBack visible
    // CardOverButton_Click; with `relayBack` a back that shows stays up and is laid out again
    // for a newly shown card.
    std::function<void(bool relayBack)> TurnOver{};
};

// The link row under the card face: the day of a neighbouring card. Empty members: nothing is
// shown.
struct LinkRowHooks {
    // Label25(0) and (1): the linked day's weekday in capitals and its date
    std::function<void(const QString& weekday, const QString& date)> Header{};
    // TimeLabel(84) to (95) with their tool tips, and Picture7(1) enabled
    std::function<void(const LinkRow& row)> Row{};
};

struct Seams {
    // The main window's face (see main_face.h); null while there is no main window, and then
    // nothing is shown.
    MainFace* Face = nullptr;

    // Copies a computed card face into the main window's controls. Empty: nothing is shown.
    std::function<void(const CardFaceModel& face)> ShowCardFace{};

    // The opening of a rack card.
    CardOpeningHooks CardOpening{};

    // The back of the shown card and the link row of its neighbours.
    CardBackHooks CardBack{};
    LinkRowHooks LinkRow{};

    // The system message box (InstallMessageBoxHandler). Empty: the text goes to standard
    // error and the answer is Ok (Yes for a question).
    SystemMessageHandler SystemMessage{};

    // The program's own message box (InstallProgramMessageBox), showing MsgLines for `preset`;
    // returns its answer as ShowProgramMessage says. The box takes the preset from MsgCode and
    // leaves its answer there while it is open; MsgCode is 0 afterwards. Empty: the message
    // goes to standard error (ShowProgramMessage).
    std::function<int16_t(int16_t preset)> ProgramMessage{};

    // The clock-in/clock-out options question for `punch` (0 a clock-in, 1 a clock-out);
    // returns kOptionCancel, kOptionExact or kOptionRounded. Empty: the punch is taken at its
    // exact time.
    std::function<int16_t(int16_t punch)> ClockOptionsQuestion{};

    // The notice window (Form22): the notice's text under its caption (trimmed), shown
    // modally; the refused PIN of the keypad and the refused entry of the password prompt use
    // it. Empty: the system message box shows it (ShowNotice).
    std::function<void(const NoticeRequest& notice)> Notice{};

    // The password and PIN prompt (Form12, InstallPasswordPrompt): shown modally for
    // `request` (a kAsk... code); returns the grant (kPromptCancelled when not granted, else the
    // request code, or kCloseGranted for closing). The prompt keeps the request in DialogCode
    // while it is open, where the heartbeat reads the start-up marker, and leaves the grant
    // there. Empty: nothing is granted, so no gate opens without a prompt.
    std::function<int16_t(int16_t request)> PasswordPrompt{};

    // Ends the program at once, without the shutdown reminder (the start-up prompt's Cancel,
    // the exit icon). Empty: the process ends at once.
    std::function<void()> EndProgram{};

    // What the icon bar and the chrome of the main window open.
    MainWindowOpeners Windows{};

    // What the punch buttons of an open card reach in the main window.
    OpenCardHooks OpenCard{};

    // What the popup menus call (above).
    PopupMenuHooks Menus{};

    // The card archive of the workplace panel's archive modes (above).
    CardArchiveHooks Archive{};

    // The popup menus of the menu window: returns the chosen action, or null when dismissed.
    // Empty: the menu pops up at the mouse.
    std::function<QAction*(QMenu& menu)> PopupMenu{};

    // The own menu (Cut, Copy, Paste, ...) of an entry whose text a file keeps
    // (GuardKeptText): returns the chosen action, or null when dismissed. Empty: the menu pops
    // up where it was asked for.
    std::function<QAction*(QMenu& menu)> EntryMenu{};

    // The Insert menu of the calendar: returns the chosen action, or null when dismissed.
    // Empty: the menu pops up at the mouse.
    std::function<QAction*(QMenu& menu)> CalendarMenu{};

    // The employee lists of the main window and the employee window. Empty members: the
    // lists are only kept in the store.
    EmployeeListHooks EmployeeLists{};

    // The employee window's past list (Combo2): its items and the position to select.
    std::function<void(const std::vector<ListEntry>& combo2, int selected)> PastList{};

    // What the main window does when the leave names change (it repaints what shows them).
    std::function<void()> TouchMainForm{};

    // The security and data settings window on a host's first run (installed by that window):
    // true when the settings were recorded. Empty: nothing is recorded, and the program ends
    // as when the settings are not recorded.
    std::function<bool()> FirstRunSettings{};

    // One heartbeat tick of the main window (installed with the heartbeat). Empty: nothing.
    std::function<void()> HeartbeatTick{};

    // The main window's guard (Timer4) after one of its inputs changed: the birthday sign and
    // the security state on the icon bar shown at once, the guard run or stopped for the
    // security level (installed with the timers). Empty: nothing is shown.
    std::function<void()> GuardStateChanged{};

    // The main window's layout with (-1) or without (0) the management functions (installed by
    // the main window). Empty: nothing is laid out.
    std::function<void(int16_t show)> ShowMgrFunctions{};

    // Starts (true) or stops (false) the main window's bulletin marquee (installed by the main
    // window). Empty: nothing is shown.
    std::function<void(bool start)> ScrollBulletin{};

    // Switches employee alert `index` off on this computer (installed by the mail checks).
    // Empty: the alert stays on.
    std::function<void(int16_t index)> AlertOff{};

    // The missing-card path's one-day card for today for the employee in `slot`, made by the
    // card generator without showing its window (InstallCardCreation); true when the card was
    // written. Empty: no card is made.
    std::function<bool(int16_t slot)> CreateOneDayCard{};

    // Opens the employee database window (InstallEmployeeWindow); the main window's icon bar
    // calls it after its gate. True when the rack must be refreshed (the window's -988 in
    // RackRefresh). Empty: nothing opens.
    std::function<bool()> OpenEmployeeWindow{};

    // The popup menus of the employee window (rights, update): returns the chosen action, or
    // null when dismissed. Empty: the menu pops up at the mouse.
    std::function<QAction*(QMenu& menu)> EmployeeMenu{};

    // The print dialog of employee information (DialogCode kPrintEmployeeInfo): returns its
    // answer (below 6 cancelled, kPrintAllEmployees, kPrintSelectedEmployee, ...). Empty: the
    // employee window asks with its own small choice.
    std::function<int()> EmployeePrintChoice{};

    // The restore of the employee database from a copy (DialogCode
    // kRestoreEmployeeDatabase), which the workplace tools' dialog does. Empty: nothing is
    // restored.
    std::function<void()> EmployeeDatabaseRestore{};

    // Sends the queued e-mail notifications when they are due (installed by the e-mail
    // notifications; the heartbeat calls it). Empty: nothing is sent.
    std::function<void()> TimeToNotify{};
};

inline Seams Hooks;

// Empties every hook.
void ResetSeams();

}  // namespace pw
