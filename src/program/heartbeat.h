// The heartbeat of the main window: one tick every 7 seconds, counted in a cycle of 21, that
// keeps the clock, the daily copies of the employee files, the alarms, the workstation's
// clock, the notifications, the shared settings files, the alert count, the mailboxes and the
// card rack current. The schedule and each job's decision live here, without a window; the
// window and the later subsystems hand in the jobs, and a test hands in recorders and runs a
// day of ticks on the settable clock.
#pragma once

#include "core/data_names.h"
#include "write/write_engine.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace pw {

inline constexpr int kHeartbeatCycle = 21;
inline constexpr int kHeartbeatFirstInterval = 1200;  // ms, as designed
inline constexpr int kHeartbeatInterval = 7000;       // ms, from the first tick on
inline constexpr int16_t kFirstTickPending = 5;       // FirstTickMark before the first tick
inline constexpr int16_t kRackRefreshRunning = -145;  // DialogCode while the rack refills
inline constexpr qint64 kClockSyncSeconds = 3600;     // a workstation asks at most hourly

// The three clock captions: time, date, weekday.
struct ClockTexts {
    QString time;
    QString date;
    QString weekday;
    friend bool operator==(const ClockTexts&, const ClockTexts&) = default;
};

// What a tick calls. An empty job is skipped; a question left empty answers as noted.
struct HeartbeatJobs {
    // The window and the screen.
    std::function<void()> SetWindowIcon;
    std::function<void()> RackRefresh;                 // EmpSlider(0)
    std::function<void(int16_t choice)> BirthdayMenu;  // ABD.TXT's choice, 0 to 3
    std::function<void()> NewDay;  // the first tick of a new day: the guard's state again
    std::function<void(const ClockTexts&, bool place)> ShowClock;
    std::function<void(const QString& caption)> ShowAlertCount;
    std::function<void(int msecs)> SetInterval;  // of Timer1
    // Questions (empty: the answer in brackets).
    std::function<bool()> WindowBusy;  // a modal window or popup menu is open [either open]
    std::function<bool()> CardInUse;   // a card is open or an employee identified [false]
    std::function<bool()> RackShown;   // the rack is shown, no card face [true]
    std::function<bool()> AlarmIdle;   // Timer15 idle (its Tag empty) [true]
    std::function<void()> ArmAlarms;   // starts Timer15
    // Work of this and other subsystems.
    std::function<void()> AutoOut;
    std::function<void(const QString& server)> NetTime;  // RunNetTime
    std::function<void()> TimeToNotify;
    std::function<void()> DailyCopies;
    std::function<void()> AlertCount;  // reads the alert file, shows the count
    std::function<void()> DateFile;
    std::function<void()> CheckEmployeeMail;
    // The employees' mail signs made current without redrawing the rack, for a caller that
    // fills it next [CheckEmployeeMail].
    std::function<void()> CheckEmployeeMailSigns;
    std::function<void()> CheckMgrMail;
    std::function<void()> CheckBulletins;
    std::function<void()> ReloadEmployees;  // when the employee file's stamp changed
    std::function<void()> ReadDisplaySettings;
};

// The jobs of the program itself, without a window: the daily copies, the alert count through
// the main face, the shared settings files, the automatic clock-out, the clock synchronisation,
// the employee reload and the display settings; the mail and bulletin checks through the seams.
HeartbeatJobs ProgramHeartbeatJobs();

// One tick of the heartbeat (Timer1) with `jobs`, at the program's clock.
void HeartbeatTick(const HeartbeatJobs& jobs);

// The clock captions for `now` in TimeFormatName, DateFmtFull and the full weekday name.
ClockTexts ClockTextsFor(const QDateTime& now);

// Makes today's copies of the employee file and the in-active employee file once a day: when
// the copy of today is missing, the copy of the same weekday a week earlier is removed and the
// file copied, through a temporary file and a rename, so that a failed copy never replaces a
// good one; a copy that failed is tried again on the next tick. A file that does not exist is
// not copied. Last week's copy removed but not made sure of on disk is done, the status saying
// so (IoStatus::Unsynced).
IoStatus MakeDailyCopies(const QDate& today);

// True when today is an alarm day (AlarmDays) and some alarm is on, and `now` is in the first
// 7 seconds of its minute.
bool AlarmsDue(const QDateTime& now);

// Whether the workstation sets its clock at `now`: a workstation with clock synchronisation on
// in its configuration, not switched off by the host ("1000") or by the NTS.RSC marker, whose
// last try is an hour or more ago (or was never made).
bool ClockSyncDue(const QDateTime& now);

// The display settings of section Setup: company name, ID caption, currency sign, auto-close,
// hours style and separator, clock style and time format.
void ReadDisplaySettings();

// "The numeric value" of a setting: the number at the start of its trimmed text, 0 when there
// is none, rounded to a 16-bit whole number.
int16_t SettingNumber(const QString& text);

}  // namespace pw
