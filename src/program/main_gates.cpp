#include "program/main_gates.h"

#include "core/codes.h"
#include "core/data_names.h"
#include "core/employee_slot.h"
#include "core/notice.h"
#include "core/program_message.h"
#include "core/settings_write.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "platform/settings_store.h"
#include "program/menu_switches.h"

namespace pw {

namespace {

// The button click, played by the sound layer the main window installs.
void Click() {
    if (Hooks.Menus.Click) {
        Hooks.Menus.Click();
    }
}

// Pops a menu of the seams; nothing when there is none or it was dismissed.
std::optional<MenuAnswer> PopWindowMenu(const MenuHook& menu) {
    if (!menu) {
        return std::nullopt;
    }
    // A chosen item leaves its answer in the word for a window that reads it; these callers take
    // the answer typed.
    const DialogCodeKept kept;
    return menu();
}

// The Form19 of the workplace tools in `mode`; true when it started or suspended a bulletin.
bool OpenWorkplacePanel(int16_t mode) {
    return Hooks.Windows.WorkplacePanel && Hooks.Windows.WorkplacePanel(mode);
}

void OpenMessageCenter(int16_t mailMode) {
    if (Hooks.Windows.MessageCenter) {
        Hooks.Windows.MessageCenter(mailMode);
    }
}

void CheckMgrMail(bool birthdaysOnly) {
    if (Hooks.Windows.CheckMgrMail) {
        Hooks.Windows.CheckMgrMail(birthdaysOnly);
    }
}

}  // namespace

KeypadAnswer AskNameKeypad(int16_t purpose) {
    return Hooks.Windows.NameKeypad ? Hooks.Windows.NameKeypad(purpose) : KeypadAnswer{};
}

void OpenWindow(const std::function<void()>& window) {
    if (window) {
        window();
    }
}

void ConfirmAlertSent(int16_t shrink) {
    MsgLines[1] = QStringLiteral("An alert has been sent to management.");
    MsgLines[2] = QStringLiteral("Alert Sent");
    MsgShrink = shrink;
    ShowProgramMessage(kMsgNoticeFitted);
}

bool PassGate(bool ask, int16_t requestCode) {
    return !ask || AskPassword(requestCode) != kPromptCancelled;
}

bool ManagementPasswordRequired() {
    return Config.MgmtPasswordRequired == -1;
}

bool ManagementAllowed() {
    return Config.MgmtAllowed == -1;
}

bool PassManagementGate(int16_t requestCode) {
    if (!ManagementAllowed()) {
        // The refusal leaves no request behind for whatever reads the word next.
        const DialogCodeKept ended(0);
        // Such a computer hides the management icons, but the rack's bulletin button, the alert
        // count and the birthday menu stay in sight: they open nothing here.
        MsgLines[1] = QStringLiteral("Management functions are not allowed on this computer.") +
                      NL2.Raw() +
                      QStringLiteral(
                          "They can be allowed for it in the Security & Data Settings "
                          "on the server.");
        MsgLines[2] = QStringLiteral("Access Denied");
        ShowProgramMessage(kMsgNoticeTall);
        return false;
    }
    return PassGate(ManagementPasswordRequired(), requestCode);
}

SettingsMenuChecks SettingsChecks() {
    SettingsMenuChecks checks;
    const QString print = CardPrintCode.RightTrimmed();
    if (print == QLatin1String("1000")) {
        checks.printingEnabled = false;
        checks.backOfCard = false;
    } else {
        checks.printingEnabled = true;
        if (print == QLatin1String("0005")) {
            checks.backOfCard = true;
        }
    }
    checks.pinChangeDisabled = PinChangeCode.RightTrimmed() == QLatin1String("1000");
    return checks;
}

void IconButtonClick(int index) {
    MainWindowOpeners& w = Hooks.Windows;
    if (index != kIconTimeOff) {
        DeptFilter = QString::fromLatin1(kNoDeptFilter);
    }
    const bool ask = ManagementPasswordRequired();
    switch (index) {
        case kIconHelp:
            PopWindowMenu(w.HelpMenu);
            break;
        case kIconSchedule:
            if (PassGate(ask, kAskSecurityFunctions)) {
                OpenWindow(w.Schedule);
            }
            break;
        case kIconEmployees:
            if (PassManagementGate(kAskEmployeeDatabase) && Hooks.OpenEmployeeWindow &&
                Hooks.OpenEmployeeWindow()) {
                OpenWindow(w.RefreshRack);
            }
            break;
        case kIconSettings: {
            // Asked by the configured requirement alone, wherever the icon sits on the screen.
            if (!PassGate(ask, kAskOptionsMenu)) {
                break;
            }
            // The chosen item's answer stays in the word while the windows it opens are shown:
            // the e-mail settings window reads it as its mode.
            const DialogCodeKept kept;
            // The word ends with 0 after the windows the menu opened.
            const MsgCodeKept msgEnded(0);
            const std::optional<MenuAnswer> chosen =
                w.SettingsMenu ? w.SettingsMenu(SettingsChecks()) : std::nullopt;
            const int16_t msg = chosen ? chosen->msgCode.value_or(0) : int16_t{0};
            const int16_t dialog = chosen ? chosen->dialogCode.value_or(0) : int16_t{0};
            if (msg == kSetupBackup) {
                OpenWindow(w.Backup);
            } else if (msg == kSetupRestore) {
                OpenWindow(w.Restore);
            }
            if (dialog == kSetupDefaults) {
                OpenWindow(w.ProgramDefaults);
            } else if (dialog == kSetupEmail) {
                Click();
                OpenWindow(w.EmailSettings);
            }
            break;
        }
        case kIconCreateCards:
            if (PassManagementGate(kAskCardCreation)) {
                if (w.CardCreation && w.CardCreation()) {
                    OpenWindow(w.RefreshRack);
                }
            }
            break;
        case kIconManageCards:
            if (PassManagementGate(kAskCardManagement)) {
                OpenWindow(w.ManagerPanel);
            }
            break;
        case kIconAlert:
            if (AskNameKeypad(kListMessageCenter).identified) {
                if (ShowProgramMessage(kMsgAlertEntry) == kAlertStored) {
                    ConfirmAlertSent(6000);
                }
            }
            break;
        case kIconTimeOff: {
            int16_t access = kTimeOffNone;
            if (Config.MgmtAllowed == -1) {
                const std::optional<MenuAnswer> chosen = PopWindowMenu(w.TimeOffMenu);
                access = chosen ? chosen->dialogCode.value_or(kTimeOffNone) : kTimeOffNone;
            }
            if (access == kTimeOffManagement) {
                PassGate(true, kAskTimeOff);
            } else if (access == kTimeOffEmployee) {
                AskNameKeypad(kListTimeOff);
            }
            break;
        }
        default:
            break;
    }
}

void SecuritySettingsClick() {
    if (Config.WorkstationFlag == -1) {
        MsgLines[1] =
            QStringLiteral("Access to Security Settings is not available on workstations.") +
            NL2.Raw() + QStringLiteral("Security Settings can only be accessed from the server.");
        MsgLines[2] = QStringLiteral("Access Denied");
        ShowProgramMessage(kMsgNoticeTall);
        return;
    }
    if (PassGate(true, kAskSecuritySettings)) {
        OpenWindow(Hooks.Windows.SecuritySettings);
    }
}

void ManagementMailClick() {
    if (!PassManagementGate(kAskMessageCenter)) {
        return;
    }
    OpenMessageCenter(kMailManagement);
    CheckMgrMail(false);
    OpenWindow(Hooks.Windows.CheckEmployeeMail);
}

void BirthdaysClick() {
    CheckMgrMail(true);
    PopWindowMenu(Hooks.Windows.BirthdayMenu);
}

void BirthdayBarClick(bool pictureUsable) {
    if (pictureUsable) {
        BirthdaysClick();
    }
}

bool LeaveProgramClick() {
    if (Config.ClosePasswordRequired == -1 && AskPassword(kAskCloseProgram) != kCloseGranted) {
        return false;
    }
    DialogCode = kLeavingProgram;  // word: the close handler reads it and skips its reminder
    return true;
}

void StatusBoardClick() {
    if (!PassManagementGate(kAskEmployeeStatus)) {
        return;
    }
    Click();
    OpenWorkplacePanel(kPanelStatusBoard);
}

void BulletinEditorClick() {
    if (!PassManagementGate(kAskBulletinEditor)) {
        return;
    }
    Click();
    if (OpenWorkplacePanel(kPanelBulletin)) {
        CheckMgrMail(true);
    }
}

void RackOrganizerClick() {
    Click();
    OpenWorkplacePanel(kPanelOrganizer);
}

void EmployeeMailClick() {
    if (AskNameKeypad(kListMessageCenter).identified) {
        OpenMessageCenter(kMailEmployee);
        CheckMgrMail(false);
        OpenWindow(Hooks.Windows.CheckEmployeeMail);
    }
}

bool SecurityLevelRefusal() {
    if (SecurityMode != 2) {
        return false;
    }
    ShowSystemMessage(QStringLiteral("You cannot re-position or minimize this window while in "
                                     "Security Level 2.      "),
                      QStringLiteral(" WARNING...."), MessageButtons::Ok, MessageIcon::Critical);
    return true;
}

void EmployeeAlertsClick() {
    // The alerts name employees and what they reported: management's to read.
    if (!PassManagementGate(kAskMessageCenter)) {
        return;
    }
    OpenWindow(Hooks.Windows.ProjectsAndAlerts);
}

void BulletinButtonClick() {
    if (!PassManagementGate(kAskBulletinEditor)) {
        return;
    }
    OpenWorkplacePanel(kPanelBulletin);
}

int MinimizeKind() {
    const QString stored =
        GetSetting(QLatin1String(kSetupSection), QStringLiteral("Minimize"), QStringLiteral("0"))
            .trimmed();
    if (stored == QLatin1String("0")) {
        return kMinimizeTaskBar;
    }
    return stored == QLatin1String("2") ? kMinimizeTray : kMinimizeNothing;
}

int ChooseMinimizeKind() {
    const std::optional<MenuAnswer> answer = PopWindowMenu(Hooks.Windows.MinimizeMenu);
    const int16_t chosen =
        answer ? answer->dialogCode.value_or(kMenuNothingChosen) : kMenuNothingChosen;
    if (chosen != kMinimizeTaskBar && chosen != kMinimizeTray) {
        return kMinimizeNothing;
    }
    SaveSetting(QLatin1String(kSetupSection), QStringLiteral("Minimize"), QString::number(chosen));
    return chosen;
}

void MailBoxPress(int slot, const QString& caption) {
    if (!ValidSlot(slot)) {
        return;
    }
    const EmployeeRecord& e = Emp[slot];
    if (e.Pin.Trimmed().isEmpty()) {
        // word: identified without a PIN, as the keypad would leave it for the heartbeat's close
        KeypadOk = -1;
    } else {
        NoticeText[0] = caption;
        EmpPin = e.Pin.Trimmed();
        KeypadEmpId = e.Ssn.Trimmed();
        EmpSlot = KeypadSlot = static_cast<int16_t>(slot);
        if (!AskNameKeypad(kPinOnly).identified) {
            return;
        }
    }
    MailOwner = EmployeeDisplayName(e).trimmed();
    MsgSender = MailOwner;
    OpenMessageCenter(kMailEmployee);
    CheckMgrMail(false);
    OpenWindow(Hooks.Windows.CheckEmployeeMail);
    MsgSender.clear();
}

void QuickViewClick() {
    // The items "Disable Quick View" (2) and "Enable Quick View" (0).
    mitem_quickview_Click(QuickView == -1 ? int16_t{2} : int16_t{0});
}

}  // namespace pw
