#include "program/startup.h"

#include "cards/card_move_record.h"
#include "core/clock.h"
#include "core/computer_setup.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/employee_slot.h"
#include "core/main_face.h"
#include "core/notice.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/program_sounds.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "core/station_settings_record.h"
#include "core/switch_files.h"
#include "core/system_message.h"
#include "core/time_text.h"
#include "dialogs/alert_store.h"
#include "dialogs/dialog_dates.h"
#include "management/alarm_settings.h"
#include "messages/mail_settings.h"
#include "platform/computer.h"
#include "platform/file_steps.h"
#include "platform/module_loader.h"
#include "platform/program_files.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "platform/time_service.h"
#include "program/main_timers.h"
#include "program/menu_switches.h"
#include "program/old_program_copies.h"
#include "security/config_files.h"
#include "store/employee_store.h"
#include "store/personal_racks.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace pw {

namespace {

constexpr char kLowSecurity[] = "lowsecurity";
constexpr char kHighSecurity[] = "highsecurity";

// The switch files the start reads: each that could not be looked up takes the side its table
// entry gives, and its reason is kept for the start's one message about them where the table
// tells it there (the look-up itself tells those of the log).
struct StartSwitches {
    QStringList reasons;
    bool There(SwitchFile which) {
        const SwitchLook look = LookUpSwitch(which);
        if (!look.Known() && SwitchFileOf(which).told == SwitchTold::StartMessage) {
            reasons << look.why;
        }
        return look.there;
    }
};

void ShowPreset(int16_t preset, const QString& title, const QString& body) {
    MsgLines[1] = body;
    MsgLines[2] = title;
    ShowProgramMessage(preset);
}

// The settings of a first run, through the settings window; without it nothing is recorded
// and the program ends.
bool FirstRunSettings() {
    return Hooks.FirstRunSettings && Hooks.FirstRunSettings();
}

void HeartbeatTick() {
    if (Hooks.HeartbeatTick) {
        Hooks.HeartbeatTick();
    }
}

QString PersonalFile(const char* name) {
    return PersonalPath + QLatin1String(name);
}

QString Text(const char* s) {
    return QString::fromLatin1(s);
}

// The refusal of a workstation whose host has never been configured.
StartupResult RefuseStation() {
    ShowPreset(2410, QStringLiteral("Cannot Start on a Workstation"),
               QStringLiteral("You must run Pwl on the host/server BEFORE attempting to run Pwl on "
                              "a workstation."));
    return {false, QStringLiteral("workstation without host configuration")};
}

// The end of a start whose configuration could not be looked up or read: running on the
// defaults would skip its start password and hide its management, and a first start would
// make a new configuration over the one that is there.
StartupResult RefuseUnreadableConfig(StartupView& view, const QString& why) {
    view.HideForRefusal();
    ShowSystemMessage(why + QStringLiteral("\n\n") +
                          QStringLiteral("Punchwell does not start without its configuration. "
                                         "Check that this computer can read the program folder, "
                                         "then start the program again."),
                      QStringLiteral(" Configuration Cannot Be Read"), MessageButtons::Ok,
                      MessageIcon::Critical);
    return {false, QStringLiteral("configuration cannot be read: ") + why};
}

}  // namespace

bool IsWorkstationName(const QString& exeName) {
    return exeName == QLatin1String(kWorkstationExecutable);
}

bool IsHostBuildName(const QString& exeName) {
    return exeName == QLatin1String(kHostExecutable);
}

ConfigStart LoadStartupConfig(bool workstation, QString* why) {
    Config.StartPasswordRequired = 0;
    Config.ClosePasswordRequired = 0;
    Config.OtherProgramsBlocked = 0;
    Config.HostPath = QString();
    Config.MgmtAllowed = 0;
    Config.TimeSyncOn = -1;
    SyncClock = -1;
    HrSep = ":";
    CopyStamp = QStringLiteral("none");

    const auto unreadable = [why](const QString& reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return ConfigStart::Unreadable;
    };
    const HostConfigLook host = LookUpHostConfig();
    if (!host.Known()) {
        return unreadable(host.why);
    }
    if (host.there) {
        const std::optional<ConfigRecord> read = ReadHostConfig();
        if (!read) {
            return unreadable(
                QStringLiteral("None of the host's configuration files (%1) can be read whole.")
                    .arg(QStringList{QLatin1String(kHostConfigFiles[0]),
                                     QLatin1String(kHostConfigFiles[1]),
                                     QLatin1String(kHostConfigFiles[2])}
                             .join(QStringLiteral(", "))));
        }
        Config = *read;
        SyncClock = read->TimeSyncOn;
    }
    if (!workstation) {
        return host.there ? ConfigStart::Host : ConfigStart::FirstRunHost;
    }
    if (!host.there) {
        return ConfigStart::Refused;
    }
    DialogCode = 0;  // word: the workstation splash reads it: not this computer's first start
    const QString ownPath = StationConfigPath(ThisComputerName());
    const FoundFile ownFound = LookUpFile(ownPath);
    if (ownFound.Failed()) {
        return unreadable(LookUpErrorText(ownPath, ownFound.error));
    }
    ConfigRecord own;
    if (ownFound.Found()) {
        // A record of this workstation that cannot be read is never made again from the host's:
        // its own settings (a start password among them) would be lost.
        if (!LoadStationConfig(ThisComputerName(), own)) {
            return unreadable(QStringLiteral("This workstation's configuration %1 cannot be read "
                                             "whole.")
                                  .arg(QDir::toNativeSeparators(ownFound.path)));
        }
        Config = own;
        if (!HostFolder.isEmpty() && !HostFolder.endsWith(QLatin1Char('\\'))) {
            HostFolder += QLatin1Char('\\');
        }
        return ConfigStart::Station;
    }
    // The first start of this workstation: its own record comes from the host's BFS.DAT, and
    // never from a copy that was not read whole.
    if (!ReadConfigFile(LookUpFile(DataPath + QLatin1String(kHostConfigFiles[0])).path)) {
        return ConfigStart::Refused;
    }
    DialogCode = kFirstStationStart;  // word: the workstation splash reads it and skips its work
    const IoStatus made = MakeStationConfig();
    if (!made) {
        // Runs on the record in memory; the next start counts as the first one again.
        ShowSystemMessage(made.message, QStringLiteral("Workstation Settings Not Saved"),
                          MessageButtons::Ok, MessageIcon::Warning);
    }
    return ConfigStart::FirstStationStart;
}

bool ReloadConfig(bool workstation) {
    Config.MgmtAllowed = 0;
    std::optional<ConfigRecord> rec;
    if (workstation) {
        ConfigRecord own;
        if (LoadStationConfig(ThisComputerName(), own)) {
            rec = own;
        }
    } else {
        rec = ReadHostConfig();
    }
    if (rec) {
        Config = *rec;
    }
    HostFolder = HostFolderFrom(Config);
    return rec.has_value();
}

namespace {

// The shift of character `i` (0-based) of a value of `length` characters.
int SecurityShift(int i, int length) {
    return (i + length) % 7 + 1;
}

}  // namespace

QString ScrambleSecurityText(const QString& plain) {
    QString out = plain;
    for (int i = 0; i < out.size(); ++i) {
        const int code = out[i].unicode() + SecurityShift(i, static_cast<int>(out.size()));
        if (code <= 0xFF) {
            out[i] = QChar(code);
        }
    }
    return out;
}

QString UnscrambleSecurityText(const QString& stored) {
    QString out = stored;
    for (int i = 0; i < out.size(); ++i) {
        const int code = out[i].unicode() - SecurityShift(i, static_cast<int>(out.size()));
        if (code > 0 && out[i].unicode() <= 0xFF) {
            out[i] = QChar(code);
        }
    }
    return out;
}

int16_t SecurityLevelFromText(const QString& stored) {
    QString text = UnscrambleSecurityText(stored);
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    if (text.size() >= 3) {
        const bool suffix =
            text.endsWith(QLatin1String("cl")) || text.endsWith(QLatin1String("st"));
        text = text.mid(3);
        if (suffix) {
            text.chop(std::min<qsizetype>(2, text.size()));
        }
    }
    if (text == QLatin1String(kLowSecurity)) {
        return kSecurityLow;
    }
    if (text == QLatin1String(kHighSecurity)) {
        return kSecurityHigh;
    }
    return kSecurityNone;
}

void GetWindowsLocation(StartupView& view) {
    constexpr int kBuffer = 256;
    WinDir.clear();
    SysDir.clear();
    const std::optional<SystemFolders> folders = QuerySystemFolders();
    if (!folders || folders->root.isEmpty() || folders->libraries.isEmpty()) {
        view.Beep();
        return;
    }
    WinDir = folders->root.left(kBuffer);
    SysDir = folders->libraries.left(kBuffer);
}

QStringList ReadPersonalizedList() {
    return RackEntriesOf(ReadPersonalRacks(PersonalFile(kPersonalRacksFile)));
}

QString ProgramVersion() {
    return QStringLiteral(PW_VERSION_TEXT);
}

uint32_t KeepNewFilesFromOthers() {
    // The mask is read only by setting one: the user's own comes back at once, with the bits
    // of others added.
    const mode_t own = ::umask(S_IRWXO);
    const mode_t mask = own | S_IRWXO;
    ::umask(mask);
    return mask;
}

bool DataFolderWritable() {
    // A new name of its own, opened as a regular file only: nothing another user put in the
    // folder is followed or waited on.
    const QByteArray probe = QFile::encodeName(
        DataPath + QStringLiteral(".pw-write-test-") +
        QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 36));
    const int fd = OpenRegular(probe, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAllAt(fd, QByteArray("punchwell"), 0) == 0;
    ::close(fd);
    ::unlink(probe.constData());
    return written;
}

StationStart ReadStationStart() {
    StationStart s;
    auto readSettings = [](const char* name) -> std::optional<StationSettingsRecord> {
        const QString path = LookUpFile(DataPath + QLatin1String(name)).path;
        if (path.isEmpty()) {
            return std::nullopt;
        }
        return RecordFile(path, StationSettingsRecord::kRecordSize)
            .ReadRecord<StationSettingsRecord>(1);
    };
    // Only whether the host switched a code off is taken over.
    if (auto print = readSettings(kPrintCodesFile)) {
        if (print->Setting2.Raw().contains(Text(kCodeOff))) {
            s.cardPrintCode = Text(kCodeOff);
        }
        if (print->Setting3.Raw().contains(Text(kCodeOff))) {
            s.pinChangeCode = Text(kCodeOff);
        }
    }
    if (LookUpSwitch(SwitchFile::NoStationClockSync).there) {
        s.timeSyncCode = Text(kCodeOff);
    }
    if (auto sync = readSettings(kSyncCodeFile)) {
        if (sync->Setting2.Raw().contains(Text(kCodeOff))) {
            s.timeSyncCode = Text(kCodeOff);
        }
    }
    s.writable = DataFolderWritable();
    return s;
}

void ShowNoWriteAccess() {
    ShowSystemMessage(
        QStringLiteral("You cannot run Punchwell from this workstation because it does not have "
                       "permission to") +
            NL.Raw() + QStringLiteral("write data to the host/server computer.") + NL2.Raw() +
            QStringLiteral("Workstation must have permission to READ / WRITE / CHANGE files to "
                           "the directory on") +
            NL.Raw() +
            QStringLiteral("on the host/server computer where Punchwell is "
                           "installed"),
        QStringLiteral("Workstation Does Not Have Permission to Change Files On Server"),
        MessageButtons::Ok, MessageIcon::Warning);
}

bool StationSplashLoad() {
    if (DialogCode < -1000) {
        return false;
    }
    ProbeDateOrder();
    PrintMode = 0;
    const StationStart start = ReadStationStart();
    CardPrintCode = start.cardPrintCode;
    PinChangeCode = start.pinChangeCode;
    TimeSyncCode = start.timeSyncCode;
    if (!start.writable) {
        NoWriteAccess = -1;
        ShowNoWriteAccess();
        // word: the splash's documented failure mark; the start-up clears it after the splash
        DialogCode = kSplashFailed;
        return false;
    }
    return true;
}

void StationClockStep() {
    if (TimeSyncCode.Raw() != QLatin1String(kCodeOff) && Config.TimeSyncOn != 0) {
        if (!RunNetTime(Config.ServerName.Trimmed())) {
            ShowSystemMessage(
                QStringLiteral(
                    "The time cannot be synchronized with the host /server computer.   ") +
                    NL2.Raw() + QStringLiteral("The host/server computer may be offline.") +
                    NL2.Raw() +
                    QStringLiteral("Please try again or contact management to report this "
                                   "problem."),
                QStringLiteral(" Unable To Synchronize Time"), MessageButtons::Ok,
                MessageIcon::Critical);
        }
    }
}

bool StartupView::StartProgram(const QString& program) {
    return pw::StartProgram(program, DataPath, {DataPath});
}

QString InstalledWorkstationProgram(const QString& ownExecutable, QString* why) {
    const QString program = QFileInfo(QFileInfo(ownExecutable).absolutePath() + QLatin1Char('/') +
                                      ExecutableFileName(Text(kWorkstationProgramFile)))
                                .absoluteFilePath();
    QString refused;
    if (!QFileInfo::exists(program)) {
        refused = QStringLiteral("%1 is not installed on this computer").arg(program);
    } else {
        refused = CodeFileRefusal(program);
    }
    if (!refused.isEmpty()) {
        if (why != nullptr) {
            *why = refused;
        }
        return {};
    }
    return program;
}

namespace {

// The start-up steps that run between the first reading of the configuration record and the
// first-run check: the alert counter, the workstation gate, one running copy, the window's
// defaults and layout, the security level, the employee table and the first heartbeat tick.
// Nothing when the start-up goes on.
std::optional<StartupResult> StartUpToFirstTick(StartupView& view, ConfigStart config,
                                                bool workstation, bool hostBuild,
                                                const QString& exeName,
                                                std::unique_ptr<SingleInstance>& instance,
                                                StartSwitches& notLookedUp) {
    // Alerts, workstation gate.
    AlertTable alerts{};
    ReadAlertTable(alerts);
    Alerts = alerts;
    if (auto* face = ActiveMainFace()) {
        face->SetAlertCounter(AlertCounterCaption(CountAlerts(alerts)));
    }
    if (config == ConfigStart::Refused) {
        view.HideForRefusal();
        return RefuseStation();
    }

    // One running copy per program folder on this computer.
    // The lock is one lock call on an open file, taken here: a refused station never takes it.
    instance = std::make_unique<SingleInstance>(DataPath, exeName);
    if (!instance->Held()) {
        instance.reset();
        view.HideForRefusal();
        ShowPreset(2410, QStringLiteral("Program Already Running"),
                   QStringLiteral("Punchwell is already running on this computer."));
        return StartupResult{false, QStringLiteral("already running")};
    }

    // Caption, labels, defaults.
    view.SetCaption(QStringLiteral("Punchwell"));
    DeptFilter = QStringLiteral("***none***");
    PinChangeMode = 0;
    view.SetVersionTexts(ProgramVersion());
    const QString today = LongDateText(Today());
    for (QString* date : {&MgrStartDate, &MgrEndDate, &PayStartDate, &AccrueFromDate, &AccrueToDate,
                          &SheetFromDate, &SheetThruDate}) {
        *date = today;
    }
    SoundOn = -1;
    view.RecordRackGeometry();
    SoundOn = GetSetting(Text(kSetupSection), QStringLiteral("Sound"), QStringLiteral("True"))
                          .compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
                  ? 0
                  : -1;
    view.SetSoundChecked(SoundOn == -1);

    SecurityFlag2 = 0;
    TimeFormatName = QStringLiteral("Medium Time");
    EmpReadHold = 0;
    EmpMsgOn = 0;
    TimeSyncCode = kCodeOn;
    TheOpenCard.PageIndex = 1;
    HeartbeatCount = 0;
    IdCaption = QStringLiteral("Soc. Sec #");
    HoursStyle = 0;
    for (int p = 1; p <= 10; ++p) {
        auto& page = TheOpenCard.CurCard[p];
        page.PunchDate.fill(FixedText<12>(QString()));
        page.PunchText.fill(FixedText<12>(QString()));
    }
    view.LayOut();
    SecurityMode = 0;
    EmpFile = QLatin1String(kEmployeeFile);

    if (workstation) {
        // The splash's marks end, so no later reader takes a first start.
        const DialogCodeKept ended(0);
        view.ShowStationSplash();
    }
    EmpMsgOn = notLookedUp.There(SwitchFile::EmployeeMessaging) ? 1 : 0;
    view.SetEmployeeMessagingChecked(EmpMsgOn == 1);
    for (const auto& [index, alertOff] : {std::pair{int16_t{0}, SwitchFile::AlertOff0},
                                          std::pair{int16_t{1}, SwitchFile::AlertOff1},
                                          std::pair{int16_t{4}, SwitchFile::AlertOff4}}) {
        if (notLookedUp.There(alertOff) && Hooks.AlertOff) {
            Hooks.AlertOff(index);
        }
    }
    GetWindowsLocation(view);
    if (hostBuild) {
        TimeSyncCode = GetSetting(Text(kSetupSection), QStringLiteral("NTS"), Text(kCodeOn));
        CardPrintCode = GetSetting(Text(kSetupSection), QStringLiteral("NEPA"), Text(kCodeOn));
        PinChangeCode = GetSetting(Text(kSetupSection), QStringLiteral("PinChange"), Text(kCodeOn));
    }

    // Security level, printer, window. The level is this user's own setting alone: nothing in
    // the shared folder, which every workstation's user may write, raises or lowers it.
    const int16_t level =
        SecurityLevelFromText(GetSetting(Text(kSetupSection), QStringLiteral("Start")));
    DefaultPrinter = GetSetting(Text(kSetupSection), QStringLiteral("Printer"));
    view.SelectPrinter(DefaultPrinter);
    SecurityMode = 0;
    view.SetConsoleBlockChecked(!notLookedUp.There(SwitchFile::ConsoleAccess));
    view.ApplySecurityLevel(level);
    SecurityMode = level;
    view.EnableMailCheck();

    // Personalized list, date labels, employees, first heartbeat tick.
    view.SetPersonalizedList(ReadPersonalizedList());
    const QDateTime now = Now();
    NowText = now.toString(Qt::ISODate);
    view.ShowDateLabels(FormatNamedTime(now.time(), TimeFormatName),
                        FormatDate(now.date(), QStringLiteral("mmm dd, yyyy")),
                        now.date().toString(QStringLiteral("dddd")));
    MorningFlag = now.time().hour() < 12 ? -1 : 0;
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    DialogCode = kAskStartup;  // word: the heartbeat reads it: its next tick is the first one
    view.StartHeartbeat();
    HeartbeatTick();
    return std::nullopt;
}

// A host's first run asks for the settings it needs: false when they were not recorded and the
// program ends.
bool AskFirstRunSettings() {
    Config.MgmtAllowed = -1;
    const QString nl2 = NL2.Raw();
    ShowPreset(
        7777, QStringLiteral("Required Information"),
        QStringLiteral("To run Punchwell you must initialize the following settings....") + nl2 +
            QStringLiteral("Share the program folder on the host/server if workstations will "
                           "access the software.       ") +
            nl2 +
            QStringLiteral("Install Punchwell on each workstation and start its workstation "
                           "program PwlPWS there with the shared folder as its argument: no "
                           "program is put in or started from the shared folder.") +
            nl2 +
            QStringLiteral("Select whether or not a computer will have access to Management "
                           "Functions.") +
            nl2 +
            QStringLiteral("Enter a Master Password. Management will use this password to "
                           "access sensitive information.") +
            nl2 +
            QStringLiteral("Select whether the Master Password is required to access "
                           "Management Functions.") +
            nl2 + QStringLiteral("Enter the name of the server on the network.") + nl2 +
            QStringLiteral("Select whether the computer will synchronize its date and time to "
                           "match the servers date and time.") +
            nl2 +
            QStringLiteral("These settings can be applied to this computer or to any computer "
                           "running Punchwell on the network.") +
            nl2);
    DialogCode = 0;  // word: ends the first-tick marker the heartbeat reads
    if (!FirstRunSettings()) {
        // word: the documented mark of settings not recorded; the program ends on it
        DialogCode = kSettingsNotRecorded;
        return false;
    }
    return true;
}

}  // namespace

StartupResult LoadConfig(StartupView& view, bool workstation, const ConfigStretch& between) {
    // Defaults, the host's record, a workstation's own record (made on its first start).
    QString why;
    const ConfigStart config = LoadStartupConfig(workstation, &why);
    if (config == ConfigStart::Unreadable) {
        return RefuseUnreadableConfig(view, why);
    }
    if (std::optional<StartupResult> ended = between(config)) {
        return *ended;
    }
    if (config == ConfigStart::FirstRunHost) {
        // The settings are asked for only while no copy is there: one that appeared meanwhile
        // is read below, and one that cannot be looked up ends the start as at its beginning.
        const HostConfigLook host = LookUpHostConfig();
        if (!host.Known()) {
            return RefuseUnreadableConfig(view, host.why);
        }
        if (!host.there && !AskFirstRunSettings()) {
            return {false, QStringLiteral("settings not recorded")};
        }
    }
    // The record read again, management layout.
    if (!ReloadConfig(workstation) && config == ConfigStart::FirstRunHost) {
        // A host still without settings keeps the management functions it needs to make them.
        Config.MgmtAllowed = -1;
    }
    view.ShowMgrFunctions(Config.MgmtAllowed == -1 ? -1 : 0);
    return {true, {}};
}

void StartupAfterFirstFrame() {
    FinishStoppedCardMoves();
    // The legend menu's captions (each with its code) are shown only when the menu pops, which
    // takes a click on a window already drawn; making them walks the whole menu table.
    RecaptionLegend();
    RemoveStaleSaveFilesAhead(DataPath, Now());
}

namespace {

// The sounds that come with the program, into a program folder that lacks them. Without
// them the program is silent, nothing more: the reason goes to the log.
void InstallSounds(const QString& exePath) {
    if (const IoStatus sounds = InstallProgramSounds(
            QFileInfo(exePath).absolutePath() + QStringLiteral("/sounds"), DataPath);
        !sounds) {
        qWarning("Program sounds: %s", qUtf8Printable(sounds.message));
    }
}

// The program's font: without it, the user is told once (and may ask never to be told again).
void CheckProgramFont(StartupView& view, StartSwitches& notLookedUp) {
    if (!notLookedUp.There(SwitchFile::FontQuestionOff) &&
        view.LabelFontName() != QLatin1String(kProgramFontFamilyUpper)) {
        ShowSystemMessage(
            QStringLiteral("The standard Liberation Sans font is missing.") + NL2.Raw() +
                QStringLiteral(
                    "Another font will be substituted by the desktop but the program may "
                    "not display       ") +
                NL.Raw() + QStringLiteral("some button names or program captions properly.     ") +
                NL2.Raw() +
                QStringLiteral("The fonts are installed with the system's fonts-liberation "
                               "package.     ") +
                NL2.Raw(),
            QStringLiteral(" Font Missing"), MessageButtons::Ok, MessageIcon::Information);
        if (ShowSystemMessage(QStringLiteral("Do you want to prevent the Fonts Missing message box "
                                             "from displaying in the future ?          "),
                              QStringLiteral(" Do Not Show Again"), MessageButtons::YesNo,
                              MessageIcon::Information) == kAnswerYes) {
            (void)MakeStationFolder(PersonalFile(kFontCheckMarker));
        }
    }
}

// Early set-up: per-computer folder, names, alarms, labels. The program runs on the
// systems it is built for: there is no system to refuse.
void EarlySetUp(StartupView& view, const QString& exePath, StartSwitches& notLookedUp) {
    SetPersonalFolder();
    Win98 = 0;
    ComputerName = ThisComputerName();
    DisplayScaleCheck(view.LogicalDotsPerInch(), &notLookedUp.reasons);
    ResetAlarmTable();
    LoadAlarms();
    // Never through a link in its place (SetPersonalFolder has named one in the log).
    (void)MakeStationFolder(DataPath + QLatin1String(kPersonalFolder));
    view.FillNumberLists();
    NL = "\n";
    NL2 = "\n\n";
    ClickSound = DataPath + QLatin1String(kClickSoundFile);
    NotifySound = DataPath + QLatin1String(kNotifySoundFile);
    InstallSounds(exePath);
    LoadLabels();
    CheckProgramFont(view, notLookedUp);
    QuickView = notLookedUp.There(SwitchFile::QuickView) ? -1 : 0;
    view.SetQuickViewItems(QuickView == -1);
    ProbeDateOrder();
    FirstTickMark = 5;
}

// A host build started on a shared network folder: the workstation program installed on this
// computer is started on the folder instead. No program goes into the shared folder: each
// workstation runs the program installed on it (the first start's message and the README say
// how).
void StartWorkstationInstead(StartupView& view, const QString& exePath) {
    ShowPreset(2410, QStringLiteral("Illegal Access"),
               QStringLiteral("An illegal attempt to run the server version of this program "
                              "has been detected.") +
                   NL2.Raw() +
                   QStringLiteral("The workstation version is now being started instead."));
    // The workstation program installed on this computer, on this folder: never the copy in
    // the folder itself, which every workstation may have written.
    QString why;
    const QString program = InstalledWorkstationProgram(exePath, &why);
    if (program.isEmpty() || !view.StartProgram(program)) {
        if (why.isEmpty()) {
            why = QStringLiteral("%1 could not be started").arg(program);
        }
        ShowSystemMessage(QStringLiteral("The workstation version was not started: ") + why,
                          QStringLiteral(" Workstation Version Not Started"), MessageButtons::Ok,
                          MessageIcon::Warning);
    }
}

// The start password, when one is required: false when it was not given.
bool StartPasswordGiven() {
    if (Config.StartPasswordRequired == -1) {
        HeartbeatTick();
        // The first-tick marker the heartbeat reads ends once the prompt is answered.
        const DialogCodeKept ended(0);
        // word: the heartbeat reads it: while the prompt is open a tick repeats the first-tick work
        DialogCode = kAskStartup;
        if (AskPassword(kAskStartup) == kPromptCancelled) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FinishStoppedCardMoves() {
    // A computer that may not write the program folder leaves them for one that may.
    if (NoWriteAccess == -1) {
        return;
    }
    const CardMovesOutcome moves = FinishAllCardMoves();
    if (!moves.told.isEmpty()) {
        ShowProgramMessage(moves.told.join(QStringLiteral("\n\n")), CardMovesTitle(),
                           kMsgNoticeTall);
    }
}

StartupResult RunStartup(StartupView& view, const QString& exeName, const QString& exePath,
                         std::unique_ptr<SingleInstance>& instance) {
    ExeName = exeName;
    const bool workstation = IsWorkstationName(exeName);
    const bool hostBuild = IsHostBuildName(exeName);
    StartSwitches notLookedUp;
    EarlySetUp(view, exePath, notLookedUp);

    // The configuration record, with the steps that run between its first and second reading.
    const StartupResult configured = LoadConfig(view, workstation, [&](ConfigStart config) {
        return StartUpToFirstTick(view, config, workstation, hostBuild, exeName, instance,
                                  notLookedUp);
    });
    if (!configured.run) {
        return configured;
    }
    // Each switch that could not be looked up took its safe side; the start says so once.
    if (!notLookedUp.reasons.isEmpty()) {
        ShowProgramMessage(SwitchesNotLookedUpText(notLookedUp.reasons),
                           QStringLiteral("Settings Not Looked Up"), kMsgNoticeTall);
    }

    // A network start.
    if (hostBuild && IsNetworkFolder(DataPath)) {
        StartWorkstationInstead(view, exePath);
        return {false, QStringLiteral("host build started from a network folder")};
    }
    // Copies of the workstation program that earlier versions put into the program folder: any
    // user of the share may have replaced them, and no computer runs them any more.
    if (!workstation) {
        RemoveAndTellOldProgramCopies(exePath);
    }
    // The settings, and a mail password an older file still holds moved to this computer.
    LoadMailSettings();

    // The master password stays in its stored form: the password prompt compares against it.
    ProbeDateOrder();
    if (!StartPasswordGiven()) {
        return {false, QStringLiteral("start password not given")};
    }
    return {true, {}};
}

}  // namespace pw
