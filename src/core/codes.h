// The answer and request codes the windows and procedures hand each other through DialogCode,
// MsgCode and the keypad's request words, by name. Logic compares and assigns these names,
// never bare numbers.
//
// To add a code: a constant in the section of the word that carries it (or a new section), with
// a comment saying who sets it and who reads it. Keep the value the documents give it; one value
// may have two names when different windows read it.
#pragma once

#include <cstdint>

namespace pw {

// DialogCode: requests and answers of windows and procedures -----------------------------------

// Answers of the clock-in/clock-out options question.
inline constexpr int16_t kOptionCancel = 0;
inline constexpr int16_t kOptionExact = 1;
inline constexpr int16_t kOptionRounded = 2;

// Results of LoadEditCard.
inline constexpr int16_t kCardClosed = -133;
inline constexpr int16_t kCardNotAvailable = -134;

// While the refusal of a card opening is shown; the rack refresh puts 0 back.
inline constexpr int16_t kOpeningRefused = -9111;

// The "Calculate Accrued" run: its saves of the employee window leave the lists alone.
inline constexpr int16_t kCalculatingAccrued = -6767;

// Requests of the PIN keypad window: the numeric entry of tips and of mileage, the
// identification for a management alert, and the refused-PIN notice shown meanwhile.
inline constexpr int16_t kKeypadTips = -9123;
inline constexpr int16_t kKeypadMileage = -9124;
// The project list window (Form23) for the card shown: a project for the shown page, the
// card's projects; it answers kProjectsChanged when it changed the card in memory.
inline constexpr int16_t kProjectList = 0;  // the project list itself, from the menu
inline constexpr int16_t kProjectForPage = -121;
inline constexpr int16_t kProjectsOfCard = -8768;
inline constexpr int16_t kProjectsChanged = 90;
inline constexpr int16_t kKeypadAlert = -719;
inline constexpr int16_t kKeypadNotice = -9100;

// Requests of the calendar: the two ends of the manager panel's range, of the accrual period,
// of the time sheet's range, the pay period start, and the card archive date.
inline constexpr int16_t kCalendarMgrStart = -99;
inline constexpr int16_t kCalendarMgrEnd = -98;
inline constexpr int16_t kCalendarAccrueFrom = -199;
inline constexpr int16_t kCalendarAccrueTo = -198;
inline constexpr int16_t kCalendarPayStart = -299;
inline constexpr int16_t kCalendarSheetFrom = -499;
inline constexpr int16_t kCalendarSheetThru = -498;
inline constexpr int16_t kCalendarArchive = -1900;
// The two ends of the range of archived cards to bring back (Form19's Label19(2) and (3)).
inline constexpr int16_t kCalendarArchiveFirst = -444;
inline constexpr int16_t kCalendarArchiveLast = -445;

// Answers of the calendar's Insert menu: the date goes to the start or the end of the range.
inline constexpr int16_t kInsertStart = 1;
inline constexpr int16_t kInsertEnd = 2;

// The message box stored an employee alert.
inline constexpr int16_t kAlertStored = 44;

// The print destination window was closed without printing.
inline constexpr int16_t kPrintCancelled = -1;

// DialogCode, password prompt: the request codes callers put into DialogCode before they show it,
// each naming the prompt's title and the employee right that lets an employee in.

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

// DialogCode, main window: what its icon bar and chrome put in before they open a window.
inline constexpr int16_t kSetupDefaults = -334;         // settings menu item: program defaults
inline constexpr int16_t kSetupEmail = -515;            // settings menu item: e-mail settings
inline constexpr int16_t kBirthdaysOnly = -111;         // CheckMgrMail: birthday items and bulletin
inline constexpr int16_t kPanelStatusBoard = 4010;      // Form19: employee status board
inline constexpr int16_t kPanelBulletin = 950;          // Form19: bulletin editor
inline constexpr int16_t kPanelOrganizer = 750;         // Form19: rack organizer
inline constexpr int16_t kPanelStatusMessage = 5100;    // Form19: an employee's status message
inline constexpr int16_t kPanelArchive = -989;          // Form19: archive old time cards
inline constexpr int16_t kPanelRetrieveArchive = -988;  // Form19: archived cards brought back
inline constexpr int16_t kPrintCardOnScreen = -655;     // Form17: print the card on screen
inline constexpr int16_t kBulletinChanged = 11;         // Form19 started or suspended a bulletin
inline constexpr int16_t kLeavingProgram = -9123;       // the close skips its shutdown reminder
inline constexpr int16_t kMissingCardDialog = -11;      // Form22: "Time Card Missing"
inline constexpr int16_t kMissingCardAlerted = -8004;   // Form22 sent an alert to management
inline constexpr int16_t kAlertsViewer = -566;          // Form23: the employee alerts
// DialogCode, manager's card panel.
inline constexpr int16_t kDateRightClicked = -8791;  // the next date command only clears it
inline constexpr int16_t kMinimizing = -22;  // the window was minimised (the restore reads it)
inline constexpr int16_t kMenuNothingChosen = -1;  // sentinel of the minimise menu
// The time-off access menu: nothing chosen, "Employee Access", "Management Access".
inline constexpr int16_t kTimeOffNone = 99;
inline constexpr int16_t kTimeOffEmployee = 0;
inline constexpr int16_t kTimeOffManagement = 1;

// Answers of the popup menus' items, read from DialogCode, MsgCode and PrintMode (the menus
// return them too) by the window that popped the menu.
inline constexpr int16_t kMenuCardsChanged = -3333;   // DialogCode: card list to refresh
inline constexpr int16_t kMenuStartBreak = 1;         // DialogCode: "Start Your Break"
inline constexpr int16_t kMenuEndBreak = 0;           // DialogCode: "End Your Break"
inline constexpr int16_t kMenuTaskBar = 0;            // DialogCode: minimise to the task bar
inline constexpr int16_t kMenuSystemTray = 2;         // DialogCode: minimise to the tray
inline constexpr int16_t kMenuLoadDefaults = 0;       // DialogCode: load pay rate defaults
inline constexpr int16_t kMenuSaveDefaults = 2;       // DialogCode: save pay rate defaults
inline constexpr int16_t kMenuTransportOut = 0;       // DialogCode: cards to a storage device
inline constexpr int16_t kMenuTransportIn = 2;        // DialogCode: cards from a device
inline constexpr int16_t kMenuFirstCardToPrint = 5;   // DialogCode: the open card; 6 and up
                                                      // its earlier linked cards
inline constexpr int16_t kMenuEmailCard = 1;          // DialogCode with PrintMode export
inline constexpr int16_t kMenuPrintSelected = 1;      // MsgCode: the selected card
inline constexpr int16_t kMenuPrintAllListed = 2;     // MsgCode: every listed card
inline constexpr int16_t kMenuUndoLastEdit = 15;      // MsgCode: "Undo Last Edit"
inline constexpr int16_t kMenuCloseEditor = 18;       // MsgCode: "Close Editor - No Save"
inline constexpr int16_t kMenuActiveEmployees = 1;    // MsgCode: "Show Active Employees"
inline constexpr int16_t kMenuInactiveEmployees = 2;  // MsgCode: "Show In-Active Employees"
inline constexpr int16_t kPrintModeExport = -12;      // PrintMode: export instead of print

// DialogCode, management dialog (Form22): the alarms and the default printer.
inline constexpr int16_t kManageAlarms = -818;
inline constexpr int16_t kManagePrinter = -913;

// MailMode: an employee's mailbox (MailOwner); anything else is management's.
inline constexpr int16_t kMailEmployee = 5;
inline constexpr int16_t kMailManagement = 0;

// MsgCode, settings menu: backup and restore chosen.
inline constexpr int16_t kSetupBackup = 14;
inline constexpr int16_t kSetupRestore = 15;

// KeypadPurpose: what the name list identifies an employee for ----------------------------------

inline constexpr int16_t kPinOnly = 0;  // no list: the PIN of the employee already chosen
inline constexpr int16_t kListMessageCenter = -65;
inline constexpr int16_t kListFindCard = -70;
inline constexpr int16_t kListTimeOff = -165;

// PrintMode -------------------------------------------------------------------------------------

// Left by the name list closed with X while it was finding a card.
inline constexpr int16_t kPrintModeFindClosed = 9;

// RackRefresh -----------------------------------------------------------------------------------

// Cards or employees changed: the rack must be refreshed.
inline constexpr int16_t kRackRefreshNeeded = -988;

// MsgCode: the program's message box -----------------------------------------------------------

// Answers, read from MsgCode after the box closes; No and Ok leave the preset in it.
inline constexpr int16_t kMsgYes = 6;
inline constexpr int16_t kMsgCancel = 1;

// The box's other modes.
inline constexpr int16_t kMsgSearchStrip = 9900;
inline constexpr int16_t kMsgAlertEntry = -999;

// Presets with their own texts.
inline constexpr int16_t kMsgMoveToPast = 100;
inline constexpr int16_t kMsgMoveBack = 200;
inline constexpr int16_t kMsgDeleteEmployee = 300;
inline constexpr int16_t kMsgCopyOverBackup = 400;
inline constexpr int16_t kMsgReplaceDatabase = 500;
inline constexpr int16_t kMsgCopyFailed = 600;
inline constexpr int16_t kMsgNoCardsFound = 700;
inline constexpr int16_t kMsgPasswordCreated = 800;
inline constexpr int16_t kMsgRestoreData = 900;
inline constexpr int16_t kMsgDeleteBackup = 1000;
inline constexpr int16_t kMsgBackupRestored = 1100;
inline constexpr int16_t kMsgOvertimeHelp = 1123;
inline constexpr int16_t kMsgBackupDone = 1200;
inline constexpr int16_t kMsgBackupFailed = 1300;
inline constexpr int16_t kMsgInvalidFileName = 1400;
inline constexpr int16_t kMsgFileExists = 1500;
inline constexpr int16_t kMsgRebuildDatabase = 1600;
inline constexpr int16_t kMsgCreateCards = 1700;
inline constexpr int16_t kMsgHostOnly = 2000;
inline constexpr int16_t kMsgWorkstationSetup = 2100;
inline constexpr int16_t kMsgServerNotFound = 2200;
inline constexpr int16_t kMsgServerFound = 2300;

// Presets with the caller's title and body, by buttons, font and height.
inline constexpr int16_t kMsgQuestion = 2400;         // Yes / No
inline constexpr int16_t kMsgQuestionFitted = 2401;   // Yes / No, height from MsgShrink
inline constexpr int16_t kMsgQuestionShort = 2405;    // Yes / No
inline constexpr int16_t kMsgQuestionLarge = 4405;    // Yes / No, 12 points
inline constexpr int16_t kMsgNoticeTall = 2410;       // Ok
inline constexpr int16_t kMsgNotice = 2420;           // Ok
inline constexpr int16_t kMsgNoticeLarge = 2422;      // Ok, 12 points
inline constexpr int16_t kMsgNoticeFitted = 2425;     // Ok, height from MsgShrink
inline constexpr int16_t kMsgQuestionCancel = 2430;   // Cancel / Yes / No, height from MsgShrink
inline constexpr int16_t kMsgExportFormat = 2431;     // Cancel / "CSV File" / "Text File"
inline constexpr int16_t kMsgLongNotice = 7777;       // Ok, full height
inline constexpr int16_t kMsgQuestionClick = 8881;    // Yes / No, with the click sound
inline constexpr int16_t kMsgQuestionCompact = 8888;  // Yes / No
inline constexpr int16_t kMsgNoticeAlt = 9999;        // Ok

// The employee window's in-place editor: requests and answers it leaves in DialogCode.
inline constexpr int16_t kEditorBegin = -20;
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

}  // namespace pw
