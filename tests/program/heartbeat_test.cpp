#include "program/heartbeat.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/main_face.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/state_dialogs.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "dialogs/alert_store.h"
#include "platform/file_steps.h"
#include "platform/settings_store.h"
#include "program/station_files.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/install_hook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <set>
#include <vector>

namespace pw::test {
namespace {

// What ran on one tick.
struct TickLog {
    QDateTime at;
    int c = 0;  // HeartbeatCount at the start of the tick
    std::set<std::string> jobs;
};

class HeartbeatTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        DateOrder = "1";
        SetDateFormats();
        TimeFormatName = "Medium Time";
    }

    // Jobs that note their names in the current tick's log.
    HeartbeatJobs Recorders() {
        HeartbeatJobs jobs;
        auto note = [this](const char* name) {
            return [this, name] { log_.back().jobs.insert(name); };
        };
        jobs.SetWindowIcon = note("icon");
        jobs.RackRefresh = [this] {
            log_.back().jobs.insert("rack");
            dialogCodeDuringRefresh_ = DialogCode;
        };
        jobs.AutoOut = note("autoout");
        jobs.ArmAlarms = note("alarm");
        jobs.TimeToNotify = note("notify");
        jobs.DailyCopies = note("copies");
        jobs.AlertCount = note("alerts");
        jobs.DateFile = note("datefile");
        jobs.CheckEmployeeMail = note("empmail");
        jobs.CheckMgrMail = note("mgrmail");
        jobs.CheckBulletins = note("bulletins");
        jobs.ReloadEmployees = note("reload");
        jobs.ReadDisplaySettings = note("settings");
        jobs.NetTime = [this](const QString& server) {
            log_.back().jobs.insert("nettime");
            servers_.push_back(server);
        };
        jobs.SetInterval = [this](int ms) { intervals_.push_back(ms); };
        jobs.ShowClock = [this](const ClockTexts& t, bool) { clock_ = t; };
        jobs.WindowBusy = [this] { return busy_; };
        jobs.CardInUse = [this] { return cardInUse_; };
        return jobs;
    }

    // The start-up's part: the state it leaves for the first tick.
    void StartUp(const QDateTime& at) {
        SetClock(at);
        HeartbeatCount = 0;
        FirstTickMark = kFirstTickPending;
        MorningFlag = at.time().hour() < 12 ? -1 : 0;
        CopyStamp = "none";
        DialogCode = kAskStartup;
    }

    void Tick(const HeartbeatJobs& jobs) {
        log_.push_back({Now(), HeartbeatCount, {}});
        HeartbeatTick(jobs);
    }

    // Ticks every 7 seconds until `until`.
    void RunUntil(const HeartbeatJobs& jobs, const QDateTime& until) {
        while (Now() < until) {
            Tick(jobs);
            AdvanceClock(7);
        }
    }

    std::vector<TickLog> log_;
    std::vector<int> intervals_;
    std::vector<QString> servers_;
    ClockTexts clock_;
    bool busy_ = false;
    bool cardInUse_ = false;
    int16_t dialogCodeDuringRefresh_ = 0;
};

const QDate kSunday(2026, 12, 13);
const QDate kMonday(2026, 12, 14);

TEST_F(HeartbeatTest, ADayOfTicksRunsEveryJobAtItsTicksAndTimes) {
    SmtpSetup.NotifyOn = -1;
    AlarmDays[2] = 1;  // Monday only
    AlarmOn[4] = 1;
    StartUp(QDateTime(kSunday, QTime(22, 0, 3)));
    RunUntil(Recorders(), QDateTime(kMonday.addDays(1), QTime(0, 0, 0)));

    // The first tick finishes the start-up once.
    const TickLog& first = log_.front();
    for (const char* job : {"icon", "autoout", "settings", "empmail", "rack", "datefile"}) {
        EXPECT_TRUE(first.jobs.count(job)) << job;
    }
    EXPECT_EQ(intervals_, std::vector<int>{kHeartbeatInterval});
    EXPECT_EQ(DialogCode, 0);
    EXPECT_EQ(FirstTickMark, 0);

    const std::map<std::string, std::set<int>> cycleTicks = {
        {"notify", {2, 7, 15, 20}}, {"datefile", {0, 6, 9, 12}},
        {"mgrmail", {19}},          {"bulletins", {0, 9, 19, 20}},
        {"reload", {0, 9, 19, 20}}, {"alerts", {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    std::map<QDate, int> morningRefills;
    std::map<QDate, int> alarmArmings;
    int expectedC = 0;
    for (const TickLog& t : log_) {
        ASSERT_EQ(t.c, expectedC) << t.at.toString().toStdString();
        expectedC = (expectedC + 1) % kHeartbeatCycle;
        for (const auto& [job, ticks] : cycleTicks) {
            EXPECT_EQ(t.jobs.count(job) == 1, ticks.count(t.c) == 1)
                << job << " at c " << t.c << " " << t.at.toString().toStdString();
        }
        EXPECT_TRUE(t.jobs.count("copies"));  // every tick looks for the day's copies
        const bool cycleRefresh = t.c == 0 || t.c == 9 || t.c == 19 || t.c == 20;
        if (t.jobs.count("rack") && !cycleRefresh && &t != &first) {
            ++morningRefills[t.at.date()];
            // The tick after the first one past midnight: the one before it still read PM.
            EXPECT_LT(t.at.time(), QTime(0, 0, 14));
        }
        if (t.jobs.count("alarm")) {
            ++alarmArmings[t.at.date()];
            EXPECT_LT(t.at.time().second(), 7);
        }
        EXPECT_FALSE(t.jobs.count("nettime"));  // a host never sets its clock
    }
    EXPECT_EQ(morningRefills, (std::map<QDate, int>{{kMonday, 1}}));
    // Once in every minute of Monday, never on Sunday.
    EXPECT_EQ(alarmArmings, (std::map<QDate, int>{{kMonday, 24 * 60}}));
    EXPECT_EQ(clock_.weekday, "Monday");
}

TEST_F(HeartbeatTest, NotificationsWaitForTheSwitch) {
    StartUp(QDateTime(kMonday, QTime(9, 0, 0)));
    RunUntil(Recorders(), QDateTime(kMonday, QTime(9, 10, 0)));
    for (const TickLog& t : log_) {
        EXPECT_FALSE(t.jobs.count("notify"));
    }
}

TEST_F(HeartbeatTest, AnOpenWindowOrCardKeepsTheRackAndTheAnswerWordUntilItCloses) {
    const HeartbeatJobs jobs = Recorders();
    StartUp(QDateTime(kMonday, QTime(10, 0, 0)));
    Tick(jobs);  // the first tick, with nothing open
    ASSERT_TRUE(log_.back().jobs.count("rack"));
    EXPECT_EQ(DialogCode, 0);

    struct Case {
        const char* name;
        bool busy;
        bool card;
    };
    for (const Case& k : {Case{"modal window or menu", true, false}, Case{"open card", false, true},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(k.name);
        HeartbeatCount = 9;  // a rack refresh tick
        busy_ = k.busy;
        cardInUse_ = k.card;
        DialogCode = -1;  // a popup menu's sentinel, waiting for the choice
        for (int i = 0; i < 3; ++i) {
            AdvanceClock(7);
            Tick(jobs);
            EXPECT_FALSE(log_.back().jobs.count("rack"));
            EXPECT_FALSE(log_.back().jobs.count("reload"));
            EXPECT_EQ(DialogCode, -1);
        }
        busy_ = false;
        cardInUse_ = false;
        DialogCode = 6;  // the window's answer, read after it closes
        AdvanceClock(7);
        Tick(jobs);  // the next tick does the refresh that had to wait
        EXPECT_TRUE(log_.back().jobs.count("rack"));
        EXPECT_TRUE(log_.back().jobs.count("reload"));
        EXPECT_EQ(dialogCodeDuringRefresh_, kRackRefreshRunning);
        EXPECT_EQ(DialogCode, 6);
        AdvanceClock(7);
        Tick(jobs);
        EXPECT_FALSE(log_.back().jobs.count("rack"));  // done once, not again
    }
}

TEST_F(HeartbeatTest, AFirstTickUnderThePasswordPromptLeavesItsMarkerAndTheClockOutWaits) {
    const HeartbeatJobs jobs = Recorders();
    StartUp(QDateTime(kMonday, QTime(10, 0, 0)));
    busy_ = true;
    Tick(jobs);
    EXPECT_EQ(DialogCode, kAskStartup);
    EXPECT_FALSE(log_.back().jobs.count("autoout"));
    EXPECT_TRUE(log_.back().jobs.count("settings"));
    busy_ = false;
    DialogCode = 0;  // the prompt granted start-up
    AdvanceClock(7);
    Tick(jobs);
    EXPECT_TRUE(log_.back().jobs.count("autoout"));
    EXPECT_TRUE(log_.back().jobs.count("rack"));
    EXPECT_FALSE(log_.back().jobs.count("settings"));
}

TEST_F(HeartbeatTest, AWorkstationSetsItsClockAtMostHourlyAndOnlyWhenSwitchedOn) {
    struct Case {
        const char* name;
        const char* exe;
        int16_t syncOn;
        const char* code;
        bool marker;
        bool syncs;
    };
    const Case cases[] = {
        {"workstation, switched on", "PwlPWS", -1, "0000", false, true},
        {"host", "Punchwell", -1, "0000", false, false},
        {"configuration off", "PwlPWS", 0, "0000", false, false},
        {"host's code 1000", "PwlPWS", -1, "1000", false, false},
        {"marker NTS.RSC", "PwlPWS", -1, "0000", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StartProgramFolder(QStringLiteral("sync"));
        log_.clear();
        servers_.clear();
        ExeName = k.exe;
        Config.TimeSyncOn = k.syncOn;
        Config.ServerName = "  timehost  ";
        TimeSyncCode = k.code;
        if (k.marker) {
            WriteBytes(Data(kNoStationSyncMarker), "");
        }
        StartUp(QDateTime(kMonday, QTime(8, 0, 0)));
        RunUntil(Recorders(), QDateTime(kMonday, QTime(10, 30, 0)));
        if (k.syncs) {
            // The first tick, then the first tick an hour or more later, to the trimmed name.
            ASSERT_EQ(servers_.size(), 3U);
            EXPECT_EQ(servers_[0], "timehost");
            std::vector<QTime> at;
            for (const TickLog& t : log_) {
                if (t.jobs.count("nettime")) {
                    at.push_back(t.at.time());
                }
            }
            EXPECT_EQ(at, (std::vector<QTime>{QTime(8, 0), QTime(9, 0, 5), QTime(10, 0, 10)}));
        } else {
            EXPECT_TRUE(servers_.empty());
        }
    }
}

TEST_F(HeartbeatTest, AWorkstationTakesItsClockStyleFromTheMarkerFromItsSecondTickOn) {
    ExeName = "PwlPWS";
    SaveSetting("Setup", "TimeFormat", "0");
    WriteBytes(Data(kClock24File), "");
    HeartbeatJobs jobs = Recorders();
    jobs.ReadDisplaySettings = [] { ReadDisplaySettings(); };
    StartUp(QDateTime(kMonday, QTime(14, 5, 0)));
    Tick(jobs);
    EXPECT_EQ(clock_.time, "02:05 PM");  // the first tick reads the setting last
    AdvanceClock(7);
    Tick(jobs);
    EXPECT_EQ(ClockStyle, 1);
    EXPECT_EQ(clock_.time, "14:05");
}

TEST_F(HeartbeatTest, TheCounterWrapsAfterTwenty) {
    const HeartbeatJobs jobs = Recorders();
    StartUp(QDateTime(kMonday, QTime(10, 0, 0)));
    Tick(jobs);
    HeartbeatCount = 19;
    Tick(jobs);
    EXPECT_TRUE(log_.back().jobs.count("rack"));
    Tick(jobs);
    EXPECT_TRUE(log_.back().jobs.count("rack"));
    EXPECT_EQ(HeartbeatCount, 0);
}

// The time note of the same day follows the date separator it is written with, whichever was
// used on the ticks before.
TEST_F(HeartbeatTest, TheTimeNoteTakesTheDateSeparatorOfItsTick) {
    const HeartbeatJobs jobs = Recorders();
    StartUp(QDateTime(kMonday, QTime(10, 0, 0)));
    for (const char* separator : {"/", ".", "-", "/"}) {
        SetDateSeparator(QString::fromLatin1(separator));
        Tick(jobs);
        const QString sep = QString::fromLatin1(separator);
        const QString date = "12" + sep + "14" + sep + "2026 ";
        EXPECT_TRUE(NowText.startsWith(date)) << NowText.toStdString() << " for " << separator;
        AdvanceClock(7);
    }
}

TEST_F(HeartbeatTest, DisplaySettingsAndTheirDefaults) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        const char* company;
        const char* idCaption;
        const char* currency;
        int16_t autoClose;
        int16_t hoursStyle;
        const char* hrSep;
        int16_t clockStyle;
        const char* timeFormat;
    };
    const Case cases[] = {
        {"nothing stored", {}, "", "Soc. Sec. #", "$", 1, 0, ":", 0, "Medium Time"},
        {"all stored",
         {{"CompanyName", "  Acme Bakery "},
          {"Emp ID", "Badge"},
          {"Currency", " EUR "},
          {"AClose", "0"},
          {"HrFormat", "1"},
          {"TimeFormat", "1 (24 hours)"}},
         "Acme Bakery",
         "Badge",
         "EUR",
         0,
         1,
         ".",
         1,
         "Short Time"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const auto& [key, value] : k.stored) {
            SaveSetting("Setup", key, value);
        }
        ReadDisplaySettings();
        EXPECT_EQ(CompanyText, k.company);
        EXPECT_EQ(IdCaption.Trimmed(), k.idCaption);
        EXPECT_EQ(CurrencySymbol, k.currency);
        EXPECT_EQ(AutoClose, k.autoClose);
        EXPECT_EQ(HoursStyle, k.hoursStyle);
        EXPECT_EQ(HrSep.Raw(), k.hrSep);
        EXPECT_EQ(ClockStyle, k.clockStyle);
        EXPECT_EQ(TimeFormatName, k.timeFormat);
    }
}

TEST_F(HeartbeatTest, NumericValueOfASetting) {
    const std::pair<const char*, int16_t> cases[] = {
        {"1", 1}, {" 2 ", 2},       {"1.6", 2},         {"-3x", -3}, {"x1", 0},
        {"", 0},  {"99999", 32767}, {"-99999", -32768}, {"0.4", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(SettingNumber(QString::fromLatin1(text)), value) << text;
    }
}

class DailyCopiesTest : public HeartbeatTest {};

TEST_F(DailyCopiesTest, OnePerWeekdayMadeOnceADayReplacingLastWeeksOnly) {
    WriteBytes(Data("PwlEmployeeV6.dat"), "employees of friday");
    WriteBytes(Data("IAEmployee.Dat"), "past employees");
    WriteBytes(Data("2026-12-11    FRIDAY  EDB.dat"), "last friday");
    WriteBytes(Data("2026-12-11    FRIDAY  IADB.dat"), "last friday, past");
    WriteBytes(Data("2026-12-17    THURSDAY  EDB.dat"), "yesterday");
    const QDate friday(2026, 12, 18);
    EXPECT_EQ(DailyCopyStamp(friday), "2026-12-18    FRIDAY");

    ASSERT_TRUE(MakeDailyCopies(friday));
    EXPECT_EQ(CopyStamp, "2026-12-18    FRIDAY");
    EXPECT_EQ(ReadBytes(Data("2026-12-18    FRIDAY  EDB.dat")), "employees of friday");
    EXPECT_EQ(ReadBytes(Data("2026-12-18    FRIDAY  IADB.dat")), "past employees");
    EXPECT_FALSE(QFile::exists(Data("2026-12-11    FRIDAY  EDB.dat")));
    EXPECT_FALSE(QFile::exists(Data("2026-12-11    FRIDAY  IADB.dat")));
    EXPECT_EQ(ReadBytes(Data("2026-12-17    THURSDAY  EDB.dat")), "yesterday");

    // Later that day: the copies are found, not made again.
    WriteBytes(Data("PwlEmployeeV6.dat"), "changed at noon");
    ASSERT_TRUE(MakeDailyCopies(friday));
    EXPECT_EQ(ReadBytes(Data("2026-12-18    FRIDAY  EDB.dat")), "employees of friday");
    EXPECT_EQ(QDir(DataPath).entryList(QDir::Files).filter("  EDB.dat").size(), 2);
}

// The copies are looked for every tick from a kept listing of the data folder: a source that
// comes later in the day, or a copy removed, is seen at the next look, and names are matched
// ignoring case as the folder spells them.
TEST_F(DailyCopiesTest, ASourceThatComesLaterIsCopiedAtTheNextLook) {
    WriteBytes(Data("PwlEmployeeV6.dat"), "employees");
    const QDate friday(2026, 12, 18);
    ASSERT_TRUE(MakeDailyCopies(friday));
    EXPECT_FALSE(QFile::exists(Data("2026-12-18    FRIDAY  IADB.dat")));

    WriteBytes(Data("iaemployee.DAT"), "past employees, later");
    ASSERT_TRUE(MakeDailyCopies(friday));
    EXPECT_EQ(ReadBytes(Data("2026-12-18    FRIDAY  IADB.dat")), "past employees, later");

    ASSERT_TRUE(QFile::remove(Data("2026-12-18    FRIDAY  EDB.dat")));
    WriteBytes(Data("PwlEmployeeV6.dat"), "employees at noon");
    ASSERT_TRUE(MakeDailyCopies(friday));
    EXPECT_EQ(ReadBytes(Data("2026-12-18    FRIDAY  EDB.dat")), "employees at noon");
}

TEST_F(DailyCopiesTest, AFailedCopyKeepsLastWeeksAndIsTriedAgain) {
    WriteBytes(Data("PwlEmployeeV6.dat"), "employees");
    WriteBytes(Data("2026-12-11    FRIDAY  EDB.dat"), "last friday");
    const QDate friday(2026, 12, 18);
    InjectFileFault({FileStep::Rename, 1, FileFaultKind::IoError, false});
    const IoStatus failed = MakeDailyCopies(friday);
    ClearFileFault();
    EXPECT_FALSE(failed);
    EXPECT_EQ(ReadBytes(Data("2026-12-11    FRIDAY  EDB.dat")), "last friday");
    EXPECT_FALSE(QFile::exists(Data("2026-12-18    FRIDAY  EDB.dat")));
    ASSERT_TRUE(MakeDailyCopies(friday));
    EXPECT_EQ(ReadBytes(Data("2026-12-18    FRIDAY  EDB.dat")), "employees");
    EXPECT_FALSE(QFile::exists(Data("2026-12-11    FRIDAY  EDB.dat")));
}

// The heartbeat's writers run with nobody waiting on them: a failure is told in the system
// message box with the system's reason, once while it lasts, and again once it comes back after
// a success.
TEST_F(DailyCopiesTest, TheProgramsJobsTellAFailingWriterOnceWithTheSystemsReason) {
    QStringList shown;
    InstallHook message(Hooks.SystemMessage, [&](const QString& text, const QString& title,
                                                 MessageButtons, MessageIcon) {
        shown << title + QStringLiteral(": ") + text;
        return kAnswerOk;
    });
    const HeartbeatJobs jobs = ProgramHeartbeatJobs();
    const auto run = [&](const std::function<void()>& job, int times) {
        for (int k = 0; k < times; ++k) {
            job();
        }
        return std::exchange(shown, {});
    };

    // The station files: a disk that fails every rename.
    ExeName = "Punchwell";
    InjectFileFault({FileStep::Rename, 1, FileFaultKind::IoError, true});
    QStringList told = run(jobs.DateFile, 3);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Shared Settings Not Saved: ")));
    EXPECT_TRUE(told[0].contains(QStringLiteral("NTSFile.rsc (Input/output error)")));
    ClearFileFault();
    EXPECT_TRUE(run(jobs.DateFile, 1).isEmpty());
    // The code files hold their records by now: only the date file is written, in place.
    InjectFileFault({FileStep::Write, 1, FileFaultKind::IoError, true});
    told = run(jobs.DateFile, 2);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("DFile.rsc (Input/output error)")));
    ClearFileFault();

    // Today's copy made, last week's copy of the same weekday not removable.
    SetClock(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    WriteBytes(Data("PwlEmployeeV6.dat"), "employees");
    WriteBytes(Data("2026-12-11    FRIDAY  EDB.dat"), "last friday");
    InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, true});
    told = run(jobs.DailyCopies, 3);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Daily Copy Not Made: ")));
    EXPECT_TRUE(
        told[0].contains(QStringLiteral("2026-12-11    FRIDAY  EDB.dat (Input/output error)")))
        << told[0].toStdString();
    EXPECT_EQ(ReadBytes(Data("2026-12-18    FRIDAY  EDB.dat")), "employees");
    EXPECT_TRUE(QFile::exists(Data("2026-12-11    FRIDAY  EDB.dat")));
    // The disk well again, the next tick removes it.
    ClearFileFault();
    EXPECT_TRUE(run(jobs.DailyCopies, 1).isEmpty());
    EXPECT_FALSE(QFile::exists(Data("2026-12-11    FRIDAY  EDB.dat")));
}

// Last week's copy of the same weekday removed, but the sync of the folder after it fails: the
// day's copy is made and last week's is gone, told once as done; the next ticks have nothing to
// do again and say nothing.
TEST_F(DailyCopiesTest, ARemovalThatMayNotSurviveAPowerFailureIsToldAsDone) {
    QStringList shown;
    InstallHook message(Hooks.SystemMessage, [&](const QString& text, const QString& title,
                                                 MessageButtons, MessageIcon) {
        shown << title + QStringLiteral(": ") + text;
        return kAnswerOk;
    });
    const HeartbeatJobs jobs = ProgramHeartbeatJobs();
    SetClock(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    const QString today = Data("2026-12-18    FRIDAY  EDB.dat");
    const QString lastWeek = Data("2026-12-11    FRIDAY  EDB.dat");
    const auto start = [&] {
        QFile::remove(today);
        WriteBytes(Data("PwlEmployeeV6.dat"), "employees");
        WriteBytes(lastWeek, "last friday");
    };
    start();
    const FileFault sync = SyncAfterRemoval(StepsInOrder(jobs.DailyCopies));
    start();
    InjectFileFault(sync);
    jobs.DailyCopies();
    ClearFileFault();
    jobs.DailyCopies();
    jobs.DailyCopies();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_EQ(shown[0].toStdString(),
              ("Daily Copy Made: " + QDir::toNativeSeparators(lastWeek) +
               " was removed, but the removal may not survive a power failure (Input/output "
               "error).\n\nThe day's copy is made and last week's copy of the same weekday "
               "removed.")
                  .toStdString());
    EXPECT_EQ(ReadBytes(today), "employees");
    EXPECT_FALSE(QFile::exists(lastWeek));
}

class StationFilesTest : public HeartbeatTest {
protected:
    QByteArray Field(const char* text) {
        QByteArray f(text);
        f.append(QByteArray(40 - f.size(), ' '));
        return f;
    }
};

TEST_F(StationFilesTest, TheHostWritesTheThreeRecordsByteForByte) {
    ExeName = "Punchwell";
    TimeSyncCode = "0000";
    CardPrintCode = "0005";
    PinChangeCode = "1000";
    ClockStyle = 1;
    SetClock(QDateTime(kMonday, QTime(14, 5, 9)));
    ASSERT_TRUE(DateFile());

    // Fields the writer does not set keep what the buffer held: NULs before the first write,
    // but for the sync code file's third field, which carries the PIN change code from the
    // first write on.
    const QByteArray nul(40, '\0');
    EXPECT_EQ(ReadBytes(Data("NTSFile.rsc")), nul + Field("0000") + Field("1000") + Field(""));
    EXPECT_EQ(ReadBytes(Data("NEPAFile.rsc")), nul + Field("0005") + Field("1000") + Field(""));
    EXPECT_EQ(ReadBytes(Data("DFile.rsc")),
              Field("14:05:09") + Field(FormatDate(kMonday, DateFmtMedium).toLatin1()) +
                  Field("1") + Field(""));
}

// A write goes through a new file renamed over the old one: a file left alone keeps its inode.
TEST_F(StationFilesTest, ACodeFileThatHoldsItsRecordIsNotWrittenAgain) {
    ExeName = "Punchwell";
    TimeSyncCode = "0000";
    CardPrintCode = "0005";
    PinChangeCode = "1000";
    ClockStyle = 1;
    SetClock(QDateTime(kMonday, QTime(14, 5, 9)));
    ASSERT_TRUE(DateFile());
    const auto inode = [this](const char* name) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(Data(QLatin1String(name))).constData(), &st), 0);
        return st.st_ino;
    };
    const auto sync = inode("NTSFile.rsc");
    const auto codes = inode("NEPAFile.rsc");
    const QByteArray syncBytes = ReadBytes(Data("NTSFile.rsc"));

    SetClock(QDateTime(kMonday, QTime(14, 5, 16)));
    ASSERT_TRUE(DateFile());
    EXPECT_EQ(inode("NTSFile.rsc"), sync);
    EXPECT_EQ(inode("NEPAFile.rsc"), codes);
    EXPECT_TRUE(ReadBytes(Data("DFile.rsc")).startsWith(Field("14:05:16")));

    // A changed code, and a file changed by somebody else, are written.
    CardPrintCode = "1000";
    WriteBytes(Data("NTSFile.rsc"), QByteArray(160, 'h'));
    ASSERT_TRUE(DateFile());
    EXPECT_EQ(ReadBytes(Data("NTSFile.rsc")), syncBytes);
    EXPECT_EQ(ReadBytes(Data("NEPAFile.rsc")).mid(40, 40), Field("1000"));
}

// The date file is a note that nobody reads back: it is written where it is (the same file,
// made writable when it was read-only, with its tail kept), and a failed write is said, without
// a file of its own making left behind.
TEST_F(StationFilesTest, TheDateFileIsWrittenInPlaceAndAFailedWriteIsSaid) {
    ExeName = "PwlPWS";
    ClockStyle = 1;
    WriteBytes(Data("DFile.rsc"), QByteArray(200, 'x'));
    const QByteArray native = QFile::encodeName(Data("DFile.rsc"));
    ASSERT_EQ(::chmod(native.constData(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);
    for (const QTime& time : {QTime(14, 5, 9), QTime(14, 5, 16)}) {
        SetClock(QDateTime(kMonday, time));
        ASSERT_TRUE(DateFile());
        const QByteArray bytes = ReadBytes(Data("DFile.rsc"));
        EXPECT_EQ(bytes.left(40), Field(time.toString(QStringLiteral("H:mm:ss")).toLatin1()));
        EXPECT_EQ(bytes.mid(160), QByteArray(40, 'x'));
    }
    struct stat after {};
    ASSERT_EQ(::stat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_NE(after.st_mode & S_IWUSR, 0u);

    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "an existing file" : "a new file");
        if (!existed) {
            ASSERT_TRUE(QFile::remove(Data("DFile.rsc")));
        }
        const QByteArray old = existed ? ReadBytes(Data("DFile.rsc")) : QByteArray();
        SetClock(QDateTime(kMonday, QTime(14, 6, 0)));
        InjectFileFault({FileStep::Write, 1, FileFaultKind::IoError});
        IoStatus status;
        EXPECT_FALSE(DateFile(&status));
        ClearFileFault();
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(status.message.contains(QStringLiteral("DFile.rsc")))
            << status.message.toStdString();
        EXPECT_EQ(QFile::exists(Data("DFile.rsc")), existed);
        if (existed) {
            EXPECT_EQ(ReadBytes(Data("DFile.rsc")), old);
        }
    }
}

TEST_F(StationFilesTest, AWorkstationWritesOnlyItsDateFile) {
    ExeName = "PwlPWS";
    TimeSyncCode = "0000";
    WriteBytes(Data("NTSFile.rsc"), QByteArray(160, 'h'));
    ASSERT_TRUE(DateFile());
    EXPECT_EQ(ReadBytes(Data("NTSFile.rsc")), QByteArray(160, 'h'));
    EXPECT_FALSE(QFile::exists(Data("NEPAFile.rsc")));
    EXPECT_EQ(ReadBytes(Data("DFile.rsc")).size(), 160);
}

TEST_F(StationFilesTest, ALongerFileKeepsItsTailAndAFailedFirstFileStopsTheRest) {
    ExeName = "Punchwell";
    WriteBytes(Data("NEPAFile.rsc"), QByteArray(200, 'x'));
    ASSERT_TRUE(DateFile());
    EXPECT_EQ(ReadBytes(Data("NEPAFile.rsc")).mid(160), QByteArray(40, 'x'));

    StartProgramFolder(QStringLiteral("blocked"));
    ExeName = "Punchwell";
    QDir().mkpath(Data("NTSFile.rsc"));  // cannot be written as a file
    EXPECT_FALSE(DateFile());
    EXPECT_FALSE(QFile::exists(Data("NEPAFile.rsc")));
    EXPECT_FALSE(QFile::exists(Data("DFile.rsc")));
}

// The heartbeat's alert count reads the alert file when it changed, and only then: a file left
// as it was keeps the count it showed without a read on every tick.
TEST_F(HeartbeatTest, TheAlertCountReadsTheAlertFileOnlyWhenItChanged) {
    struct Counter : MainFace {
        void SetAlertCounter(const QString& caption) override { shown << caption; }
        QStringList shown;
    } counter;
    InstallHook<MainFace*> face(Hooks.Face, &counter);
    const auto settle = [this] {
        // Long enough ago that a later change cannot hide behind the same times.
        QFile file(AlertFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
    };
    const HeartbeatJobs jobs = ProgramHeartbeatJobs();
    ASSERT_TRUE(SendAlert(QStringLiteral("Ada"), QStringLiteral("Out of paper")));
    settle();
    jobs.AlertCount();
    jobs.AlertCount();
    jobs.AlertCount();
    EXPECT_EQ(counter.shown, QStringList{AlertCounterCaption(1)});

    ASSERT_TRUE(SendAlert(QStringLiteral("Alan"), QStringLiteral("Door left open")));
    jobs.AlertCount();
    EXPECT_EQ(counter.shown, (QStringList{AlertCounterCaption(1), AlertCounterCaption(2)}));
    // Just written: read on every tick until it has been left alone for a while.
    jobs.AlertCount();
    EXPECT_EQ(counter.shown.size(), 3);
    settle();
    jobs.AlertCount();
    jobs.AlertCount();
    EXPECT_EQ(counter.shown.size(), 4);
    EXPECT_EQ(counter.shown.back(), AlertCounterCaption(2));
}

}  // namespace
}  // namespace pw::test
