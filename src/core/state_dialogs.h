// Shared state: request and answer words of the dialogs, windows, sounds, mail, printing and
// settings records.
#pragma once

#include "core/alert_record.h"
#include "core/employee_slot.h"
#include "core/fixed_text.h"
#include "core/notice_record.h"
#include "core/smtp_setup_record.h"
#include "core/tray_icon_data.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/bounded_array.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pw {

// A notification line kept for a later save, with the slot of the employee it is of.
struct KeptNotifyLine {
    int slot = 0;
    QString line;
    friend bool operator==(const KeptNotifyLine&, const KeptNotifyLine&) = default;
};

// To add a variable: declare it as a member below, with its comment and a {} initialiser
// (its value after ResetSharedState), and add its alias at the end of this file. Nothing
// else: the reset assigns a fresh DialogState.
struct DialogState {
    // request code put in before a window or procedure runs and result read after; also popup menu
    // answers and guard values
    int16_t DialogCode{};

    // copy of DialogCode taken by a dialog when it loads, because DialogCode is reused while it is
    // open
    int16_t SavedDialogCode{};

    // whose mailbox the message center opens: 5 an employee's (MailOwner), else management's
    int16_t MailMode{};

    // message box texts: element 1 the body, element 2 the title
    BoundedArray<QString, 0, 2> MsgLines{};

    // message box preset in, answer out (6 = Yes, 1 = Cancel); also the answer word of several
    // popup menus
    int16_t MsgCode{};

    // the number of the error that ended the employee database copy, shown by message preset
    // 600; the copy sets it before it shows the box
    int32_t MsgErrorNumber{};

    // height reduction of the message box in twips for the presets that use it
    int16_t MsgShrink{};

    // one line feed, used to join message lines
    FixedText<1> NL{};

    // two line feeds
    FixedText<2> NL2{};

    // lines of a notice: 1 body, 2 icon code, 3 title; 4 and 5 the conflict lines of the card date
    // conflict dialog; 8 a status message; 9 and 10 name parts of an employee searched for
    BoundedArray<QString, 0, 12> NoticeText{};

    // -1 after the PIN keypad accepted the identification, 0 otherwise
    int16_t KeypadOk{};

    // second request word of the name list and PIN keypad: -65 identify from the name list for the
    // message center or an employee alert, -70 find a time card from the name list, -165 identify
    // from the name list for the time-off calendar; the message center reuses it for its delete
    // menu answer
    int16_t KeypadPurpose{};

    // "sendit" when the keypad allows the alert to be sent
    QString SendIt{};

    // mode of the card print and export dialog: 0 print, -12 export; the PIN keypad leaves 9 for
    // its callers
    int16_t PrintMode{};

    // -988 = cards or employees changed, the rack must be refreshed
    int16_t RackRefresh{};

    // start and end date of the manager panel's card list
    QString MgrStartDate{};
    QString MgrEndDate{};

    // pay period start date of the card creation window
    QString PayStartDate{};

    // "Accrue From" and "Accrue To" dates of the employee database
    QString AccrueFromDate{};
    QString AccrueToDate{};

    // the time sheet's From and Thru dates, kept across openings of the time sheet
    QString SheetFromDate{};
    QString SheetThruDate{};

    // -876 after a double click on a picture-and-label button: the next press effect is skipped
    int16_t DblClickGuard{};

    // the same guard for the password prompt's images
    int16_t DblClickGuard2{};

    // undo log of the card editor: rows 1 to 10 the entries, oldest first, each with the control's
    // previous caption and its index as three digits in column 1 and the control array or entry
    // kind
    // ("TimeLabel", "EnterTip", "Label50", "Other Hours") in column 2; row 11 of column 1 the
    // number of entries
    BoundedArray<BoundedArray<QString, 0, 3>, 0, 11> UndoLog{};

    // the tray icon record
    NotifyIconData TrayIconData{};

    // -1 = program sounds on (menu "Sound On", settings key Sound), 0 = off
    int16_t SoundOn{};

    // full path of the click sound wave file in the data folder
    QString ClickSound{};

    // full path of "notify.wav" in the data folder
    QString NotifySound{};

    // alarms 1 to 10: sound file name in the folder "Alarm Sounds", or "None"
    BoundedArray<QString, 0, 10> AlarmSound{};

    // alarms 1 to 10: time text such as "07:00 am"
    BoundedArray<QString, 0, 10> AlarmTime{};

    // alarms 1 to 10: 0 = off, any other value on (the editor writes 1)
    BoundedArray<int16_t, 0, 10> AlarmOn{};

    // alarms 1 to 10: message shown while the alarm sounds
    BoundedArray<QString, 0, 10> AlarmText{};

    // weekdays 1 (Sunday) to 7 on which the alarms sound: any value but 0 (the editor writes 1)
    BoundedArray<int16_t, 0, 7> AlarmDays{};

    // number of times an alarm sounds; 1 at start
    int16_t AlarmRepeat{};

    // 1 = users may silence a sounding alarm, 0 = not
    int16_t AlarmSilenceAllowed{};

    // the e-mail notification settings
    SmtpSetupRecord SmtpSetup{};

    // the last call of the notification scheduler that found the interval due, to the minute;
    // invalid until the first one
    QDateTime LastNotifyTime{};

    // record buffer of the notification queue "NotifyList.txt"
    NoticeRecord NotifyRec{};

    // pending notification lines of clock-in and clock-out events
    BoundedArray<FixedText<200>, 0, 12> NotifyLines{};

    // queue lines not queued at their save, each with the slot of its employee: queued before
    // any other at the next save, when the mail setup then reports that employee
    QList<KeptNotifyLine> NotifyBacklog{};

    // activity lines of the open card beyond the twelve of NotifyLines, in punch order
    QStringList NotifyMoreLines{};

    // time of the punch just recorded, as shown on the card
    QString PunchTimeText{};

    // employee alerts 1 to 200, 1 = newest
    BoundedArray<AlertRecord, 0, 200> Alerts{};

    // 1 = employee slot n has unread messages
    BoundedArray<int16_t, 0, kMaxEmployees> EmpHasMail{};

    // sender name of new messages ("Management" in management mode)
    QString MsgSender{};

    // display name of the employee identified at the keypad: owner of the mailbox and sender of
    // alerts
    QString MailOwner{};

    // name of the printer to return to after a print (settings key Printer; default the system's
    // current printer)
    QString DefaultPrinter{};

    friend bool operator==(const DialogState&, const DialogState&) = default;
};

inline DialogState Dialogs;

// The documented names.
inline auto& DialogCode = Dialogs.DialogCode;
inline auto& SavedDialogCode = Dialogs.SavedDialogCode;
inline auto& MailMode = Dialogs.MailMode;
inline auto& MsgLines = Dialogs.MsgLines;
inline auto& MsgCode = Dialogs.MsgCode;
inline auto& MsgErrorNumber = Dialogs.MsgErrorNumber;
inline auto& MsgShrink = Dialogs.MsgShrink;
inline auto& NL = Dialogs.NL;
inline auto& NL2 = Dialogs.NL2;
inline auto& NoticeText = Dialogs.NoticeText;
inline auto& KeypadOk = Dialogs.KeypadOk;
inline auto& KeypadPurpose = Dialogs.KeypadPurpose;
inline auto& SendIt = Dialogs.SendIt;
inline auto& PrintMode = Dialogs.PrintMode;
inline auto& RackRefresh = Dialogs.RackRefresh;
inline auto& MgrStartDate = Dialogs.MgrStartDate;
inline auto& MgrEndDate = Dialogs.MgrEndDate;
inline auto& PayStartDate = Dialogs.PayStartDate;
inline auto& AccrueFromDate = Dialogs.AccrueFromDate;
inline auto& AccrueToDate = Dialogs.AccrueToDate;
inline auto& SheetFromDate = Dialogs.SheetFromDate;
inline auto& SheetThruDate = Dialogs.SheetThruDate;
inline auto& DblClickGuard = Dialogs.DblClickGuard;
inline auto& DblClickGuard2 = Dialogs.DblClickGuard2;
inline auto& UndoLog = Dialogs.UndoLog;
inline auto& TrayIconData = Dialogs.TrayIconData;
inline auto& SoundOn = Dialogs.SoundOn;
inline auto& ClickSound = Dialogs.ClickSound;
inline auto& NotifySound = Dialogs.NotifySound;
inline auto& AlarmSound = Dialogs.AlarmSound;
inline auto& AlarmTime = Dialogs.AlarmTime;
inline auto& AlarmOn = Dialogs.AlarmOn;
inline auto& AlarmText = Dialogs.AlarmText;
inline auto& AlarmDays = Dialogs.AlarmDays;
inline auto& AlarmRepeat = Dialogs.AlarmRepeat;
inline auto& AlarmSilenceAllowed = Dialogs.AlarmSilenceAllowed;
inline auto& SmtpSetup = Dialogs.SmtpSetup;
inline auto& LastNotifyTime = Dialogs.LastNotifyTime;
inline auto& NotifyRec = Dialogs.NotifyRec;
inline auto& NotifyBacklog = Dialogs.NotifyBacklog;
inline auto& NotifyMoreLines = Dialogs.NotifyMoreLines;
inline auto& NotifyLines = Dialogs.NotifyLines;
inline auto& PunchTimeText = Dialogs.PunchTimeText;
inline auto& Alerts = Dialogs.Alerts;
inline auto& EmpHasMail = Dialogs.EmpHasMail;
inline auto& MsgSender = Dialogs.MsgSender;
inline auto& MailOwner = Dialogs.MailOwner;
inline auto& DefaultPrinter = Dialogs.DefaultPrinter;

// Keeps the caller's value of an answer word across a window or a guard that uses the word:
// what this found there goes back when it goes out of scope, or `end` when given. Installers
// that wrap a window reading its request from the word, or leaving its answer there, take the
// answer out before this ends.
template <typename Word>
class WordKept {
public:
    WordKept(Word& word, std::optional<Word> end) : word_(word), end_(end.value_or(word)) {}
    // word: the caller's value back, or the value the word ends with, for its next reader
    ~WordKept() { word_ = end_; }
    WordKept(const WordKept&) = delete;
    WordKept& operator=(const WordKept&) = delete;

private:
    Word& word_;
    Word end_;
};

// The keeper of DialogCode; given a value, the word ends with it (0 clears what the windows
// and menus in scope left there, and any marker found there).
class DialogCodeKept : public WordKept<int16_t> {
public:
    // word: see WordKept
    explicit DialogCodeKept(std::optional<int16_t> end = {}) : WordKept(DialogCode, end) {}
};

// The keeper of MsgCode, as DialogCodeKept.
class MsgCodeKept : public WordKept<int16_t> {
public:
    // word: see WordKept
    explicit MsgCodeKept(std::optional<int16_t> end = {}) : WordKept(MsgCode, end) {}
};

}  // namespace pw
