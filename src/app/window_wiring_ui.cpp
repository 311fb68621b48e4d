/*
 * Connects the program's windows to the hooks through which other code opens them. WireWindows
 * installs the message boxes first, then the start windows, and finally hands WireMainWindow to
 * Form1, which supplies the form it needs. The start windows share one guarded pointer to the main
 * window, while several main window hooks capture the form itself.
 */
#include "app/window_wiring_ui.h"

#include "core/seams.h"
#include "core/system_message.h"
#include "creation/create_cards_window.h"
#include "dialogs/message_box_window.h"
#include "dialogs/pin_keypad_window.h"
#include "employees/employee_window.h"
#include "maintenance/archive.h"
#include "maintenance/backup_window.h"
#include "maintenance/transport.h"
#include "maintenance/transport_run_ui.h"
#include "mainwin/main_window.h"
#include "management/management_dialog_window.h"
#include "messages/email_settings_window.h"
#include "messages/message_center_window.h"
#include "printing/print_dialog_window.h"
#include "security/password_prompt_window.h"
#include "security/security_settings_window.h"
#include "sheets/sheet_window.h"
#include "workplace/workplace_window.h"

#include <QPointer>

namespace pw {

namespace {

// The main window the wiring was last given, while it lives: the windows installed at start
// open over it.
QPointer<QWidget>& WiredMainWindow() {
    // The QPointer becomes null when the widget is destroyed, so a closed and deleted main window
    // leaves no dangling pointer here.
    static QPointer<QWidget> form;
    return form;
}

// Null until a main window is wired and again once it is destroyed. The installers take this
// function, not its result, because they run before that window exists.
QWidget* MainWindowNow() {
    return WiredMainWindow().data();
}

// The hooks that capture the form by reference must not be called after it is destroyed; wiring
// another main window replaces them.
void WireMainWindow(Form1& form) {
    WiredMainWindow() = &form;
    Hooks.Windows.CardPrint = [&form](int16_t which, bool exporting, bool emailText) {
        OpenManagerCardPrint(which, exporting, emailText, form.CardsToPrint());
    };
    Hooks.Windows.TransportPlaces = [] { return StoragePlaces(); };
    Hooks.Windows.TransportSets = [](const QString& device) { return ListTransportSets(device); };
    Hooks.Windows.TransportOut = [&form](const QString& device, const QString& setName) {
        return RunTransportOut(device, setName, form.ManagerHandlers().TransportCards());
    };
    Hooks.Windows.TransportIn = [&form](const QString& device, const QString& setEntry) {
        int added = 0;
        const bool ran = RunTransportIn(device, setEntry, &added);
        // Tested on the count, not on the result: a run that returns false after adding employees
        // still reports them.
        if (added > 0) {
            form.ManagerHandlers().EmployeesAdded();
        }
        return ran;
    };
    Hooks.Windows.TimeSheet = [] { ShowTimeSheet(); };
    InstallCardViewPrinting();
    InstallPasswordPrompt();
    InstallSettingsWindows();
    // A keypad put in before the window was built (a test's) is kept.
    if (!Hooks.Windows.NameKeypad) {
        InstallNameKeypad();
    }
}

}  // namespace

void WireStartWindows() {
    InstallEmployeeWindow();
    InstallEmailSettingsWindow(&MainWindowNow);
    InstallMessageWindows(&MainWindowNow);
    InstallBackupWindows();
    InstallCardCreation();
    InstallWorkplacePanel();
    InstallCardArchive();
    InstallManagementWindows();
}

void WireMainWindowSeams() {
    Form1::SetWiring(&WireMainWindow);
}

void WireWindows() {
    InstallMessageBoxHandler();
    InstallProgramMessageBox();
    WireStartWindows();
    WireMainWindowSeams();
}

}  // namespace pw
