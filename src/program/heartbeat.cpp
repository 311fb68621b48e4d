#include "program/heartbeat.h"

#include "cards/auto_out.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/main_face.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/switch_files.h"
#include "core/time_text.h"
#include "core/write_failures.h"
#include "dialogs/alert_store.h"
#include "platform/file_names.h"
#include "platform/folder_names.h"
#include "platform/modal_state.h"
#include "platform/settings_store.h"
#include "platform/time_service.h"
#include "program/menu_switches.h"
#include "program/station_files.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace pw {

namespace {

void Run(const std::function<void()>& job) {
    if (job) {
        job();
    }
}

bool Ask(const std::function<bool()>& question, bool whenEmpty) {
    return question ? question() : whenEmpty;
}

bool OneOf(int c, std::initializer_list<int> ticks) {
    return std::find(ticks.begin(), ticks.end(), c) != ticks.end();
}

// Whatever refills the rack or reloads the employee table must not run under an open window
// (it may be waiting on an answer word, or be the keypad of a press on a rack card) or under
// a card in use (its rack slot names the card and the employee the save writes to).
bool MustWait(const HeartbeatJobs& jobs) {
    return Ask(jobs.WindowBusy, false) || Ask(jobs.CardInUse, false);
}

// The rack filled again, with the refill's marker in DialogCode while it runs and DialogCode
// given back afterwards. When the way is not clear it is left for a later tick.
bool RefreshRack(const HeartbeatJobs& jobs) {
    if (MustWait(jobs)) {
        Beat.RackRefreshDue = true;
        return false;
    }
    Beat.RackRefreshDue = false;
    // What a waiting window left in the word comes back after the refill.
    const DialogCodeKept kept;
    DialogCode = kRackRefreshRunning;  // word: the rack refresh guard, read while the rack refills
    Run(jobs.RackRefresh);
    return true;
}

void RunAutoOut(const HeartbeatJobs& jobs) {
    if (Ask(jobs.WindowBusy, false)) {
        Beat.AutoOutDue = true;
        return;
    }
    Beat.AutoOutDue = false;
    Run(jobs.AutoOut);
}

// The birthday bulletin choice stored by the popup menu, in force from the start.
void ApplyBirthdayChoice(const HeartbeatJobs& jobs) {
    if (!jobs.BirthdayMenu) {
        return;
    }
    if (const std::optional<int16_t> k = ReadBirthdayChoice()) {
        jobs.BirthdayMenu(*k);
    }
}

void UseClockStyle(int16_t style) {
    ClockStyle = style;
    TimeFormatName = style == 0 ? QStringLiteral("Medium Time") : QStringLiteral("Short Time");
}

// Removes the copies of `suffix` made on the same weekday in an earlier week; one that cannot
// be removed is said, and tried again by the next tick. One removed whose removal may not
// survive a power failure is done, and said when nothing failed.
IoStatus RemoveSameWeekdayCopies(const QString& weekday, const QString& suffix,
                                 const QString& keep) {
    QDir folder(DataPath.isEmpty() ? QStringLiteral(".") : DataPath);
    const QString ending = weekday + suffix;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    IoStatus result;
    IoStatus unsynced;
    for (const QString& name : names) {
        if (name.endsWith(ending, Qt::CaseInsensitive) && name.compare(keep) != 0) {
            if (IoStatus s = RemoveFile(folder.filePath(name)); !s.Done()) {
                result = s;
            } else if (!s) {
                unsynced = s;
            }
        }
    }
    Beat.DailyCopyCleanupDue.removeAll(suffix);
    if (!result) {
        Beat.DailyCopyCleanupDue << suffix;
        return result;
    }
    return unsynced;
}

// Every tick looks for the day's copies and their sources in the data folder; a folder unchanged
// since the last tick answers from its kept listing.
IoStatus MakeDailyCopy(const QString& stamp, const QString& weekday, const QString& source,
                       const QString& suffix) {
    const QString target = DataPath + stamp + suffix;
    const FoundFile there = LookUpFile(target);
    if (there.Failed()) {
        return IoStatus::Fail(LookUpErrorText(target, there.error));
    }
    if (there.Found()) {
        return Beat.DailyCopyCleanupDue.contains(suffix)
                   ? RemoveSameWeekdayCopies(weekday, suffix, stamp + suffix)
                   : IoStatus::Ok();
    }
    const FoundFile found = LookUpFile(DataPath + source);
    if (found.Missing()) {
        return IoStatus::Ok();
    }
    if (found.Failed()) {
        return IoStatus::Fail(LookUpErrorText(DataPath + source, found.error));
    }
    const QString& existing = found.path;
    // The copy is made first and last week's removed after, so that a failed copy never
    // leaves the weekday without one.
    IoStatus s = CopyFileContent(existing, target);
    if (s) {
        s = RemoveSameWeekdayCopies(weekday, suffix, stamp + suffix);
    }
    return s;
}

// A day's date in a format, made again only when the day, the format or the date separator
// changes: the clock and the time note show the same day on thousands of ticks.
class DayText {
public:
    const QString& Of(const QDate& day, const QString& format) {
        const QString separator = DateSeparator();
        if (day != day_ || format != format_ || separator != separator_) {
            text_ = FormatDate(day, format);
            day_ = day;
            format_ = format;
            separator_ = separator;
        }
        return text_;
    }

private:
    QDate day_;
    QString format_;
    QString separator_;
    QString text_;
};

void ShowAlertCountFromFile() {
    // Not there, or not to be looked up now: the counters show what they showed.
    const QString path = LookUpFile(AlertFilePath()).path;
    if (path.isEmpty()) {
        return;
    }
    // A file unchanged since the count was read from it is not read again: the counters show
    // what it holds.
    struct stat st {};
    const bool looked = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    const std::optional<FileStamp> stamp =
        looked ? std::optional<FileStamp>(StampOf(st)) : std::nullopt;
    if (stamp && Beat.AlertFileRead == stamp) {
        return;
    }
    const int64_t readAt = NowNs();
    AlertTable table{};
    Beat.AlertFileRead.reset();
    if (!ReadAlertTable(table)) {
        return;  // the counters keep what they showed
    }
    if (stamp && SettledBefore(*stamp, readAt)) {
        Beat.AlertFileRead = stamp;
    }
    for (int i = 1; i <= kAlertEntries; ++i) {
        Alerts[i] = table[i];
    }
    if (MainFace* face = ActiveMainFace()) {
        face->SetAlertCounter(AlertCounterCaption(CountAlerts(table)));
    }
}

void ReloadEmployeesWhenChanged() {
    if (EmployeeFileStamp() != EmpFileStamp) {
        int16_t mode = kLoadIndexed;
        ReadEmployees(mode);
    }
}

}  // namespace

IoStatus MakeDailyCopies(const QDate& today) {
    // The day's stamp and weekday are made once a day, not on every tick.
    // A cache: both depend on the day alone; not program state.
    static QDate stampDay;
    static QString stamp;
    static QString weekday;
    if (today != stampDay) {
        stamp = DailyCopyStamp(today);
        weekday = WeekdayName(today.dayOfWeek(), false).toUpper();
        stampDay = today;
    }
    CopyStamp = stamp;
    const IoStatus employees = MakeDailyCopy(
        stamp, weekday, EmpFile.isEmpty() ? QString::fromLatin1(kEmployeeFile) : EmpFile,
        QLatin1String(kDailyCopyEnd));
    const IoStatus past = MakeDailyCopy(stamp, weekday, QString::fromLatin1(kInactiveFile),
                                        QLatin1String(kDailyInactiveCopyEnd));
    // A failure is said before a removal that may not survive a power failure.
    if (!employees.Done()) {
        return employees;
    }
    if (!past.Done()) {
        return past;
    }
    return employees ? past : employees;
}

bool AlarmsDue(const QDateTime& now) {
    if (now.time().second() >= 7) {
        return false;
    }
    // AlarmDays runs from 1 (Sunday) to 7 (Saturday); QDate counts Monday 1 to Sunday 7.
    const int today = now.date().dayOfWeek() % 7 + 1;
    if (!AlarmFlagSet(AlarmDays[today])) {
        return false;
    }
    for (int i = 1; i <= 10; ++i) {
        if (AlarmFlagSet(AlarmOn[i])) {
            return true;
        }
    }
    return false;
}

bool ClockSyncDue(const QDateTime& now) {
    if (!RunsAsWorkstation() || Config.TimeSyncOn != -1 ||
        TimeSyncCode.Raw() == QLatin1String("1000") ||
        LookUpSwitch(SwitchFile::NoStationClockSync).there) {
        return false;
    }
    const QDateTime& last = Beat.LastClockSync;
    // A clock set backwards makes the last try look in the future: that counts as due too.
    return !last.isValid() || now < last || last.secsTo(now) >= kClockSyncSeconds;
}

int16_t SettingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) {
        ++end;
    }
    while (end < t.size() && t[end].isDigit()) {
        ++end;
    }
    if (end < t.size() && t[end] == QLatin1Char('.')) {
        ++end;
        while (end < t.size() && t[end].isDigit()) {
            ++end;
        }
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    if (!ok) {
        return 0;
    }
    const double r = std::nearbyint(std::clamp(v, -32768.0, 32767.0));
    return static_cast<int16_t>(r);
}

void ReadDisplaySettings() {
    const auto setting = [](const char* key) {
        return GetSetting(QLatin1String(kSetupSection), QLatin1String(key)).trimmed();
    };
    CompanyText = setting("CompanyName");
    const QString id = setting("Emp ID");
    IdCaption = id.isEmpty() ? QStringLiteral("Soc. Sec. #") : id;
    const QString currency = setting("Currency");
    CurrencySymbol = currency.isEmpty() ? QStringLiteral("$") : currency;
    const QString close = setting("AClose");
    AutoClose = close.isEmpty() ? int16_t{1} : SettingNumber(close);
    const QString hours = setting("HrFormat");
    HoursStyle = hours.isEmpty() ? int16_t{0} : SettingNumber(hours);
    HrSep = HoursStyle == 0 ? QStringLiteral(":") : QStringLiteral(".");
    const QString clock = setting("TimeFormat");
    UseClockStyle(clock.isEmpty() ? int16_t{0} : SettingNumber(clock));
}

ClockTexts ClockTextsFor(const QDateTime& now) {
    static DayText date;  // a cache, keyed by all it depends on; not program state
    return {FormatNamedTime(now.time(), TimeFormatName), date.Of(now.date(), DateFmtFull),
            WeekdayName(now.date().dayOfWeek(), false)};
}

HeartbeatJobs ProgramHeartbeatJobs() {
    HeartbeatJobs jobs;
    jobs.WindowBusy = [] { return ModalOpen(); };
    jobs.CardInUse = [] {
        return TheOpenCard.CardLockNo != 0 || KeypadOk == -1 || EmpReadHold == 1;
    };
    jobs.RackShown = [] { return TheOpenCard.CardLockNo == 0; };
    jobs.RackRefresh = [] {
        if (Hooks.Windows.EmpSlider) {
            Hooks.Windows.EmpSlider(0);
        }
    };
    jobs.BirthdayMenu = [](int16_t choice) {
        for (int i = 0; i <= 3; ++i) {
            MenuItem(QStringLiteral("mitem_onBD"), i).Checked = i == choice;
        }
        Run(Hooks.GuardStateChanged);
    };
    jobs.NewDay = [] { Run(Hooks.GuardStateChanged); };
    jobs.AutoOut = [] { Auto_Out(TheOpenCard); };
    jobs.NetTime = [](const QString& server) { RunNetTime(server); };
    jobs.TimeToNotify = [] { Run(Hooks.TimeToNotify); };
    jobs.DailyCopies = [] {
        const IoStatus made = MakeDailyCopies(Today());
        if (made.Done()) {
            TellWriteFailureOnce(QStringLiteral("daily copies"), made,
                                 QStringLiteral("Daily Copy Made"),
                                 QStringLiteral("The day's copy is made and last week's copy of "
                                                "the same weekday removed."));
            return;
        }
        TellWriteFailureOnce(QStringLiteral("daily copies"), made,
                             QStringLiteral("Daily Copy Not Made"),
                             QStringLiteral("The copy is tried again with the next tick; please "
                                            "tell management if this message comes back."));
    };
    jobs.AlertCount = [] { ShowAlertCountFromFile(); };
    jobs.DateFile = [] {
        IoStatus written;
        DateFile(&written);
        TellWriteFailureOnce(
            QStringLiteral("station files"), written, QStringLiteral("Shared Settings Not Saved"),
            QStringLiteral("The other computers keep what this computer wrote there before. It is "
                           "written again shortly; please tell management if this message comes "
                           "back."));
    };
    jobs.CheckEmployeeMail = [] { Run(Hooks.Windows.CheckEmployeeMail); };
    jobs.CheckEmployeeMailSigns = [] {
        Run(Hooks.Windows.CheckEmployeeMailSigns ? Hooks.Windows.CheckEmployeeMailSigns
                                                 : Hooks.Windows.CheckEmployeeMail);
    };
    jobs.CheckMgrMail = [] {
        if (Hooks.Windows.CheckMgrMail) {
            Hooks.Windows.CheckMgrMail(false);
        }
    };
    jobs.CheckBulletins = [] {
        if (MainFace* face = ActiveMainFace()) {
            face->CheckBulletins();
        }
    };
    jobs.ReloadEmployees = [] { ReloadEmployeesWhenChanged(); };
    jobs.ReadDisplaySettings = [] { ReadDisplaySettings(); };
    return jobs;
}

void HeartbeatTick(const HeartbeatJobs& jobs) {
    const QDateTime now = Now();
    const int c = HeartbeatCount;
    const bool firstTick = DialogCode == kAskStartup;
    const bool workstation = RunsAsWorkstation();

    // 1. What the start-up leaves to its first tick.
    if (FirstTickMark == kFirstTickPending) {
        FirstTickMark = 0;
        Run(jobs.SetWindowIcon);
        RefreshRack(jobs);
        RunAutoOut(jobs);
        ApplyBirthdayChoice(jobs);
    }

    // 2. Alarms: armed once a minute, in its first seconds, while the alarm timer is idle.
    if (Ask(jobs.AlarmIdle, true) && AlarmsDue(now)) {
        Run(jobs.ArmAlarms);
    }

    // 3. The first tick of the morning fills the rack again (the day's cards); the first of a
    // new day shows the guard's state anew.
    const QDateTime previous = Beat.PreviousTick.isValid() ? Beat.PreviousTick : now;
    if (previous.date() != now.date()) {
        Run(jobs.NewDay);
    }
    const bool morning = previous.time().hour() < 12;
    if (morning && MorningFlag == 0) {
        MorningFlag = -1;
        RefreshRack(jobs);
    } else if (!morning && MorningFlag == -1) {
        MorningFlag = 0;
    }

    // 4. The workstation's clock, at most once an hour.
    if (ClockSyncDue(now)) {
        Beat.LastClockSync = now;
        if (jobs.NetTime) {
            jobs.NetTime(Config.ServerName.Trimmed());
        }
    }

    // 5. A workstation's clock style follows the host's marker.
    if (workstation) {
        // A marker that could not be looked up leaves the style as it is.
        if (const SwitchLook marker = LookUpSwitch(SwitchFile::Clock24); marker.Known()) {
            UseClockStyle(marker.there ? 1 : 0);
        }
    }

    // 6.
    // A cache, keyed by all it depends on; not program state.
    static DayText noteDay;
    NowText = noteDay.Of(now.date(), DateFmtLong) + QLatin1Char(' ') +
              FormatNamedTime(now.time(), QStringLiteral("Long Time"));
    Beat.PreviousTick = now;

    // 7. Notifications.
    if (SmtpSetup.NotifyOn == -1 && OneOf(c, {2, 7, 15, 20})) {
        Run(jobs.TimeToNotify);
    }

    // 8. The day's copies of the employee files.
    Run(jobs.DailyCopies);

    // 9. The clock.
    const ClockTexts clock = ClockTextsFor(now);
    if (jobs.ShowClock) {
        jobs.ShowClock(clock, true);
    }

    // 10. The employee alert count.
    if (c >= 9) {
        Run(jobs.AlertCount);
    }

    // 11. The shared settings files.
    if (OneOf(c, {0, 6, 9, 12})) {
        Run(jobs.DateFile);
    }

    // 12.
    HeartbeatCount = static_cast<int16_t>(c + 1);

    // 13. The first tick finishes the start-up. While the start password prompt is open the
    // marker stays for the prompt, which answers through DialogCode itself.
    if (firstTick) {
        Run(jobs.CheckEmployeeMail);
        if (!Ask(jobs.WindowBusy, false)) {
            DialogCode = 0;  // word: ends the first-tick marker the next tick reads
        }
        if (jobs.SetInterval) {
            jobs.SetInterval(kHeartbeatInterval);
        }
        Run(jobs.ReadDisplaySettings);
    }

    // 14. The clock again, in the time format a first tick has just read (the same texts on
    // every other tick).
    if (jobs.ShowClock) {
        jobs.ShowClock(firstTick ? ClockTextsFor(now) : clock, false);
    }

    // 15.
    if (c == 19) {
        Run(jobs.CheckMgrMail);
    }

    // 16. The rack refresh group, also when an earlier tick had to leave it. What the rack
    // shows (the employees read again when their file changed, their mail signs) is made
    // current first, so that one fill shows it all.
    if (OneOf(c, {0, 9, 19, 20}) || Beat.RackRefreshDue) {
        if (!MustWait(jobs) && Ask(jobs.RackShown, true)) {
            Run(jobs.CheckBulletins);
            EmpReloading = -1;
            Run(jobs.ReloadEmployees);
            Run(jobs.CheckEmployeeMailSigns ? jobs.CheckEmployeeMailSigns : jobs.CheckEmployeeMail);
            EmpReloading = 0;
        }
        RefreshRack(jobs);
    }
    if (HeartbeatCount > 20) {
        HeartbeatCount = 0;
    }

    // A clock-out pass that had to wait for a window runs as soon as it has closed.
    if (Beat.AutoOutDue) {
        RunAutoOut(jobs);
    }
}

}  // namespace pw
