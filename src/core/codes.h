// The answer and request codes that windows exchange through DialogCode, MsgCode and the other
// request words, as named constants: no bare code numbers in the logic.
#pragma once

#include <cstdint>

namespace pw {

// Password prompt: the request codes callers put into DialogCode before they show it, each
// naming the prompt's title and the employee right that lets an employee in.

inline constexpr int16_t kAskEmployeeDatabase = -5000;
inline constexpr int16_t kAskCardManagement = -5001;
inline constexpr int16_t kAskOptionsMenu = -5002;
inline constexpr int16_t kAskCardCreation = -5003;
inline constexpr int16_t kAskCommandAccess = -5005;
inline constexpr int16_t kAskEmployeeStatus = -6005;
inline constexpr int16_t kAskTimeOff = -6050;
inline constexpr int16_t kAskMessageCenter = -4000;
inline constexpr int16_t kAskSecurityFunctions = -3000;
inline constexpr int16_t kAskLockRacks = -2501;
inline constexpr int16_t kAskUnlockRacks = -2502;
inline constexpr int16_t kAskBulletinEditor = -1100;
inline constexpr int16_t kAskStartup = -1131;
inline constexpr int16_t kAskCloseProgram = -9000;
inline constexpr int16_t kAskSecuritySettings = -9100;
inline constexpr int16_t kAskQuickView = -9190;

// What a granted close request leaves in DialogCode; every other grant leaves the request code.
inline constexpr int16_t kCloseGranted = 5;
// What a cancelled or refused prompt leaves in DialogCode.
inline constexpr int16_t kPromptCancelled = 0;

// DeptFilter when the manager is not limited to a department.
inline constexpr char kNoDeptFilter[] = "***none***";

// The employee window's in-place editor: requests and answers it leaves in DialogCode.
inline constexpr int16_t kEditorBegin = -20;
inline constexpr int16_t kEditorAcceptOnly = -10;
inline constexpr int16_t kEditorBackwards = -6606;
inline constexpr int16_t kEditorRefused = -2335;

// The employee window's requests to other windows: the accrual period calendar, the print
// dialog of employee information, the restore of the employee database.
inline constexpr int16_t kAccrualCalendar = -199;
inline constexpr int16_t kPrintEmployeeInfo = -877;
inline constexpr int16_t kRestoreEmployeeDatabase = -444;
// Answers of the employee information print dialog (below 6: cancelled); with the
// "Sick,Vacation,Personal etc..." box ticked they are 8 higher.
inline constexpr int16_t kPrintAllEmployees = 8;
inline constexpr int16_t kPrintSelectedEmployee = 10;
inline constexpr int16_t kPrintAllEmployeesTicked = 16;
inline constexpr int16_t kPrintSelectedEmployeeTicked = 18;
// The "Update" menu of the accrual: the current employee or all of them.
inline constexpr int16_t kUpdateCurrentEmployee = 1;
inline constexpr int16_t kUpdateAllEmployees = 3;
// What the main window finds in RackRefresh when its card rack must be refilled.
inline constexpr int16_t kRefreshRack = -988;

// Presets of the program's message box that the employee window uses.
inline constexpr int16_t kPresetDeleteEmployee = 300;
inline constexpr int16_t kPresetCopyDatabase = 400;
inline constexpr int16_t kPresetCopyReplace = 500;
inline constexpr int16_t kPresetCopyFailed = 600;
inline constexpr int16_t kPresetYesNo = 2400;
inline constexpr int16_t kPresetOkNotice = 2410;
inline constexpr int16_t kPresetOkWarning = 2420;
inline constexpr int16_t kPresetHelp = 2425;
inline constexpr int16_t kPresetNoYesCancel = 2430;
inline constexpr int16_t kPresetYesNoCaller = 8888;
// The message box's answers.
inline constexpr int16_t kMsgYes = 6;
inline constexpr int16_t kMsgCancel = 1;

}  // namespace pw
