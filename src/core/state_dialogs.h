// Shared state: request and answer words of the dialogs, windows, sounds, mail, printing and
// settings records.
#pragma once

#include "core/alert_record.h"
#include "core/card_create_settings.h"
#include "core/fixed_text.h"
#include "core/notice_record.h"
#include "core/prog_settings.h"
#include "core/small_records.h"
#include "core/smtp_setup_record.h"
#include "core/tray_icon_data.h"

#include <QString>

#include <array>
#include <cstdint>

namespace pw {

// request code put in before a window or procedure runs and result read after; also popup menu
// answers and guard values
extern int16_t DialogCode;

// copy of DialogCode taken by a dialog when it loads, because DialogCode is reused while it is
// open
extern int16_t SavedDialogCode;

// message box texts: element 1 the body, element 2 the title
extern std::array<QString, 3> MsgLines;

// message box preset in, answer out (6 = Yes, 1 = Cancel); also the answer word of several popup
// menus
extern int16_t MsgCode;

// height reduction of the message box in twips for the presets that use it
extern int16_t MsgShrink;

// one line feed, used to join message lines
extern FixedText<1> NL;

// two line feeds
extern FixedText<2> NL2;

// lines of a notice: 1 body, 2 icon code, 3 title; 4 and 5 the conflict lines of the card date
// conflict dialog; 8 a status message; 9 and 10 name parts of an employee searched for
extern std::array<QString, 13> NoticeText;

// -1 after the PIN keypad accepted the identification, 0 otherwise
extern int16_t KeypadOk;

// second request word of the name list and PIN keypad: -65 identify from the name list for the
// message center or an employee alert, -70 find a time card from the name list, -165 identify from
// the name list for the time-off calendar; the message center reuses it for its delete menu answer
extern int16_t KeypadPurpose;

// "sendit" when the keypad allows the alert to be sent
extern QString SendIt;

// mode of the card print and export dialog: 0 print, -12 export; the PIN keypad leaves 9 for its
// callers
extern int16_t PrintMode;

// -988 = cards or employees changed, the rack must be refreshed
extern int16_t RackRefresh;

// start and end date of the manager panel's card list
extern QString MgrStartDate;
extern QString MgrEndDate;

// pay period start date of the card creation window
extern QString PayStartDate;

// "Accrue From" and "Accrue To" dates of the employee database
extern QString AccrueFromDate;
extern QString AccrueToDate;

// the time sheet's From and Thru dates, kept across openings of the time sheet
extern QString SheetFromDate;
extern QString SheetThruDate;

// -876 after a double click on a picture-and-label button: the next press effect is skipped
extern int16_t DblClickGuard;

// the same guard for the password prompt's images
extern int16_t DblClickGuard2;

// undo log of the card editor: rows 1 to 10 the entries, oldest first, each with the control's
// previous caption and its index as three digits in column 1 and the control array or entry kind
// ("TimeLabel", "EnterTip", "Label50", "Other Hours") in column 2; row 11 of column 1 the number
// of entries
extern std::array<std::array<QString, 4>, 12> UndoLog;

// window handle of the main window
extern int32_t MainHwnd;

// window handle of the modal dialog being shown; the callers set it before showing a dialog and
// put MainHwnd back after, and the foreground keeper keeps that window in front
extern int32_t ModalHwnd;

// handle of the active window, stored by every window when it becomes active
extern int32_t ActiveHwnd;

// active window handle taken by a window's first timer tick: 1 main window, 3 employee database, 4
// card creation
extern std::array<int32_t, 6> FormHwnd;

// the tray icon record
extern NotifyIconData TrayIconData;

// -1 = program sounds on (menu "Sound On", registry key Sound), 0 = off
extern int16_t SoundOn;

// full path of the click sound wave file in the data folder
extern QString ClickSound;

// full path of "notify.wav" in the data folder
extern QString NotifySound;

// alarms 1 to 10: sound file name in the folder "Alarm Sounds", or "None"
extern std::array<QString, 11> AlarmSound;

// alarms 1 to 10: time text such as "07:00 am"
extern std::array<QString, 11> AlarmTime;

// alarms 1 to 10: 1 = on, 0 = off
extern std::array<int16_t, 11> AlarmOn;

// alarms 1 to 10: message shown while the alarm sounds
extern std::array<QString, 11> AlarmText;

// weekdays 1 (Sunday) to 7 on which the alarms sound: 1 = yes
extern std::array<int16_t, 8> AlarmDays;

// number of times an alarm sounds; 1 at start
extern int16_t AlarmRepeat;

// 1 = users may silence a sounding alarm, 0 = not
extern int16_t AlarmSilenceAllowed;

// the e-mail notification settings
extern SmtpSetupRecord SmtpSetup;

// record buffer of the notification queue "NotifyList.txt"
extern NoticeRecord NotifyRec;

// pending notification lines of clock-in and clock-out events
extern std::array<FixedText<200>, 13> NotifyLines;

// time of the punch just recorded, as shown on the card
extern QString PunchTimeText;

// the bulletin: posted at, display hours, suspended flag, text
extern NoticeRecord BulletinRec;

// employee alerts 1 to 200, 1 = newest
extern std::array<AlertRecord, 201> Alerts;

// 1 = employee slot n has unread messages
extern std::array<int16_t, 201> EmpHasMail;

// sender name of new messages ("Management" in management mode)
extern QString MsgSender;

// message center mode: 5 = an employee's mailbox, 0 = management
extern int16_t MailMode;

// display name of the employee identified at the keypad: owner of the mailbox and sender of alerts
extern QString MailOwner;

// loop variable of every search through the installed printers; holds nothing after a search
extern QString CurPrinter;

// name of the printer to return to after a print (registry key Printer; default the system's
// current printer)
extern QString DefaultPrinter;

// field or list entry being edited in place in the employee database or the project list editor
extern int16_t EditIndex;

// -1 while a new employee or a new project is being added
extern int16_t AddingNew;

// position of the main panel saved at start-up; the card screen puts the panel back there
extern int32_t MainPanelPos;

// loop counter used by several procedures; no value passes between them
extern int32_t ScanIdx;

}  // namespace pw
