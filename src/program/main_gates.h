// What the main window's icon bar and chrome do when clicked: which password each function asks
// for and when, and which window or menu opens after a grant. The window's controls only call
// these; the windows they open are reached through the seams (Hooks.Windows).
#pragma once

#include "core/seams.h"

#include <cstdint>

namespace pw {

// The icon bar's icons, `iconbutton` 0 to 8.
inline constexpr int kIconHelp = 0;
inline constexpr int kIconSchedule = 1;
inline constexpr int kIconEmployees = 2;
inline constexpr int kIconSettings = 3;
inline constexpr int kIconCreateCards = 4;
inline constexpr int kIconAlarm = 5;
inline constexpr int kIconManageCards = 6;
inline constexpr int kIconAlert = 7;
inline constexpr int kIconTimeOff = 8;

// The gate: asks the prompt for `requestCode` when `ask` is true. True when the function may go
// on (not asked, or granted).
bool PassGate(bool ask, int16_t requestCode);

// The name list and PIN keypad for `purpose`; an empty hook identifies nobody.
KeypadAnswer AskNameKeypad(int16_t purpose);

// Opens a window or menu of the seams; an empty hook opens nothing.
void OpenWindow(const std::function<void()>& window);

// The confirmation after an alert reached management ("Alert Sent"), `shrink` twips shorter.
void ConfirmAlertSent(int16_t shrink);

// True when management functions need a password on this computer.
bool ManagementPasswordRequired();

// True when this computer is set to allow management functions.
bool ManagementAllowed();

// The gate of every management window: on a computer that does not allow management functions
// it is refused with a notice that says so (the window stays shut, nothing is asked); elsewhere
// it is PassGate with the configured password requirement. True when the window may open.
bool PassManagementGate(int16_t requestCode);

// The settings menu's check marks from CardPrintCode and PinChangeCode.
SettingsMenuChecks SettingsChecks();

// A click on icon `index` (also a click on its caption Label58). Icon 5, the alarm stop,
// belongs to the alarm timer and does nothing here.
void IconButtonClick(int index);

// The chrome (the single picture buttons of the main window).
void SecuritySettingsClick();  // Image10
void ManagementMailClick();    // Image13
void BirthdaysClick();         // Image7
// A bar at the top of a panel (Image7 2 to 5) pops the birthday menu as the birthday picture
// does, only while that picture is shown and usable: where it is not (a computer without the
// management functions), the bar is only a bar.
void BirthdayBarClick(bool pictureUsable);
// Image27: true when the program is to end (no close password, or granted); the caller ends
// it then through EndProgram after DialogCode holds kLeavingProgram.
bool LeaveProgramClick();
void StatusBoardClick();     // Image29
void BulletinEditorClick();  // Image3, element 2
void RackOrganizerClick();   // Image30
void EmployeeMailClick();    // Image31
// Image9 pressed: the refusal of security level 2; true when it was shown.
bool SecurityLevelRefusal();
void EmployeeAlertsClick();  // MsgLabel
void BulletinButtonClick();  // Command1, the rack's "Bulletin" button
// Image5(0): the card quick view switched, as the settings menu's items switch it: on behind
// its password, off at once.
void QuickViewClick();

// The minimise button: the kind stored under Setup/Minimize ("0" the task bar, "2" the tray;
// missing counts as the task bar); any other stored value: the button does nothing.
inline constexpr int kMinimizeTaskBar = 0;
inline constexpr int kMinimizeTray = 2;
inline constexpr int kMinimizeNothing = -1;
int MinimizeKind();
// The right-click choice: pops up the minimise menu; returns the kind chosen and stored, or
// kMinimizeNothing when the menu was dismissed (nothing stored).
int ChooseMinimizeKind();

// The mailbox beside rack card `caption` of employee `slot` pressed: the PIN keypad when the
// employee has a PIN, then the employee's own mailbox once identified.
void MailBoxPress(int slot, const QString& caption);

}  // namespace pw
