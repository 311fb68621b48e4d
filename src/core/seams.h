// The seams: every hook through which the logic reaches a window that another folder (or a
// later window) builds. The window installs itself at start by assigning its member of Hooks;
// until then each hook is empty and the caller does what its comment says. Tests install
// fakes with test::InstallHook (tests/support/install_hook.h), which puts the previous hook
// back, and the fixture's tear-down calls ResetSeams, so no fake outlives its test.
//
// To add a hook: a member of Seams below, with a comment saying who installs it and what
// happens while it is empty, and a {} (or nullptr) initialiser. Types it needs live in core/.
// Nothing else: ResetSeams assigns a fresh Seams.
#pragma once

#include "core/list_entry.h"
#include "platform/message_box.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace pw {

class MainFace;

// How the employee store tells the windows that own the employee lists to show new contents.
struct EmployeeListHooks {
    // Form1 List1 and List7, as FillEmpLists fills them
    std::function<void(const std::vector<ListEntry>& list1, const QStringList& list7)> mainLists;
    // Form1 List1 alone, as a save of the employee window refills it
    std::function<void(const std::vector<ListEntry>& list1)> mainEmployeeList;
    // Form3 Combo1, with the position to select (-1: none)
    std::function<void(const std::vector<ListEntry>& combo1, int selected)> windowList;
};

using SystemMessageHandler = std::function<int(const QString& text, const QString& title,
                                               MessageButtons buttons, MessageIcon icon)>;

struct Seams {
    // The main window's face (see main_face.h); null while there is no main window, and then
    // nothing is shown.
    MainFace* Face = nullptr;

    // The system message box (InstallMessageBoxHandler). Empty: the text goes to standard
    // error and the answer is Ok (Yes for a question).
    SystemMessageHandler SystemMessage{};

    // The program's own message box, showing MsgLines with preset MsgCode
    // (InstallProgramMessageBox). Empty: the message goes to standard error.
    std::function<void()> ProgramMessage{};

    // The clock-in/clock-out options question: DialogCode holds 0 for a clock-in and 1 for a
    // clock-out when it is called, and the answer when it returns. Empty: the punch is taken
    // at its exact time.
    std::function<void()> ClockOptionsQuestion{};

    // The notice of a refused PIN ("You have entered an invalid PIN number.", titled
    // " Access Denied", in NoticeText(1) and NoticeText(3)), which the management dialog
    // shows. Empty: the system message box shows it.
    std::function<void()> KeypadNotice{};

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
    // true when the settings were recorded. Empty: the system message box says the window is
    // not available, and the program ends as when the settings are not recorded.
    std::function<bool()> FirstRunSettings{};

    // The password prompt with a request code in DialogCode (installed by the prompt): true when
    // it granted the request. Empty: the system message box says the prompt is not available,
    // and the request is refused.
    std::function<bool(int16_t request)> PasswordPrompt{};

    // One heartbeat tick of the main window (installed with the heartbeat). Empty: nothing.
    std::function<void()> HeartbeatTick{};

    // The main window's layout with (-1) or without (0) the management functions (installed by
    // the main window). Empty: nothing is laid out.
    std::function<void(int16_t show)> ShowMgrFunctions{};

    // Starts (true) or stops (false) the main window's bulletin marquee (installed by the main
    // window). Empty: nothing is shown.
    std::function<void(bool start)> ScrollBulletin{};

    // Switches employee alert `index` off on this computer (installed by the mail checks).
    // Empty: the alert stays on.
    std::function<void(int16_t index)> AlertOff{};

    // Opens the employee database window (InstallEmployeeWindow); the main window's icon bar
    // calls it. Empty: nothing opens.
    std::function<void()> OpenEmployeeWindow{};

    // The popup menus of the employee window (rights, update): returns the chosen action, or
    // null when dismissed. Empty: the menu pops up at the mouse.
    std::function<QAction*(QMenu& menu)> EmployeeMenu{};

    // The print dialog of employee information (DialogCode kPrintEmployeeInfo): returns its
    // answer (below 6 cancelled, kPrintAllEmployees, kPrintSelectedEmployee, ...). Empty: the
    // employee window asks with its own small choice.
    std::function<int()> EmployeePrintChoice{};

    // The restore of the employee database from a copy (DialogCode
    // kRestoreEmployeeDatabase), which the workplace tools' dialog does. Empty: the user is
    // told that the restore is not available here.
    std::function<void()> EmployeeDatabaseRestore{};
};

inline Seams Hooks;

// Empties every hook.
void ResetSeams();

}  // namespace pw
