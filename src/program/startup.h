// The start-up of the program on this computer, from the first statement of the main window's
// load to the start password, and what it decides: host or workstation, which configuration
// record, whether this computer may run the program at all, settings and security level.
// The window shows what this code decides through StartupView; everything here runs without
// one, with a fake view in the tests.
#pragma once

#include "core/codes.h"
#include "core/config_record.h"
#include "core/data_names.h"
#include "core/program_font.h"
#include "write/write_engine.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace pw {

class SingleInstance;

// DialogCode values of the start-up.
inline constexpr int16_t kFirstStationStart = -5010;  // until the splash has run
inline constexpr int16_t kStartupTick = -1131;        // first heartbeat tick, start password
inline constexpr int16_t kSettingsNotRecorded = -1;   // the first-run settings were closed
inline constexpr int16_t kSplashFailed = -9;

// Security levels.
inline constexpr int16_t kSecurityNone = 0;
inline constexpr int16_t kSecurityLow = 1;
inline constexpr int16_t kSecurityHigh = 2;

// Station codes: "1000" switched off, "0000" on.
inline constexpr char kCodeOff[] = "1000";
inline constexpr char kCodeOn[] = "0000";

// Keeps every file and folder the program makes from users outside the share's group: the
// process's mask for new files gains the bits of others (files at most 0660, folders 0770), and
// keeps whatever its user's mask takes away beyond them (a mask of 077 stays 077). Returns the
// mask now in force. Called before anything is made, by any thread.
uint32_t KeepNewFilesFromOthers();

// Role by the running executable's name without extension.
bool IsWorkstationName(const QString& exeName);
// The few steps that only the host build itself takes compare its name exactly.
bool IsHostBuildName(const QString& exeName);

// What reading the configuration record at start decided.
enum class ConfigStart {
    Host,               // a host with its record read
    FirstRunHost,       // a host without any configuration yet
    Station,            // a workstation with its own record read
    FirstStationStart,  // a workstation's own record just made from the host's
    Refused,            // a workstation that may not start: the host is not configured
    Unreadable,         // a configuration that could not be looked up or read: the start stops
};

// The configuration record at start: defaults, the host's copies, and on a workstation its own
// record (made on its first start). Sets Config, SyncClock, HostFolder, HrSep, DialogCode. A
// configuration that could not be looked up, or is there but cannot be read whole, is
// Unreadable, with `why` (when given) saying which and why: the start never goes on without
// it, on the defaults or as a first start.
ConfigStart LoadStartupConfig(bool workstation, QString* why = nullptr);

// The record read once more after the first-run settings; true when one was read whole.
bool ReloadConfig(bool workstation);

// The per-user "Start" value, the one source of the security level the program runs at (the
// shared folder, which every workstation's user may write, has no say in it): scrambled by
// position and length; the plain text loses its first three characters and a trailing "cl" or
// "st" before it is compared with "lowsecurity" and "highsecurity". ScrambleSecurityText makes
// such a value from a plain one (tests plant it).
QString ScrambleSecurityText(const QString& plain);
QString UnscrambleSecurityText(const QString& stored);
int16_t SecurityLevelFromText(const QString& stored);

// The names of the per-computer personalized rack list when it is in use; the count read from
// the file is checked against the records there are.
QStringList ReadPersonalizedList();

// "Version 6.1.0" and the other version texts of the running program.
QString ProgramVersion();  // "6.1.0"

// The workstation's codes taken over from the shared settings files at start, and whether it
// may write into the shared folder.
struct StationStart {
    QString cardPrintCode = QString::fromLatin1(kCodeOn);
    QString pinChangeCode = QString::fromLatin1(kCodeOn);
    QString timeSyncCode = QString::fromLatin1(kCodeOn);
    bool writable = true;
};
StationStart ReadStationStart();

// Writes and removes a small file in the data folder: true when this computer may change files
// there.
bool DataFolderWritable();

// The message of a workstation that cannot write into the shared program folder.
void ShowNoWriteAccess();

// The workstation splash's load: date order, the codes taken over, the write test. False when
// the clock step is not to run: the first start of a workstation (nothing is done then) or a
// folder it cannot write (NoWriteAccess set, the user told).
bool StationSplashLoad();
// The splash's clock step: synchronises with the server unless switched off.
void StationClockStep();

// The moves of times between cards (a transfer into a new card, a close, a re-open) that
// stopped half way, finished from their records, or what stays of them told: the first step
// the start-up leaves for after the main window's first frame (StartupAfterFirstFrame).
void FinishStoppedCardMoves();

// The workstation program this computer has installed, to start instead of a host build
// started on a network folder: "PwlPWS" beside the running executable `ownExecutable`,
// started on the program folder as its argument. Empty, with `why` saying so, when there is
// none or it may have been written by another user (CodeFileRefusal).
QString InstalledWorkstationProgram(const QString& ownExecutable, QString* why = nullptr);

// What the start-up asks of the main window. Every member does nothing by default.
class StartupView {
public:
    virtual ~StartupView() = default;
    // step 9: the font the window's labels use, in upper case (kProgramFontFamilyUpper when it
    // or a font of its metrics is there)
    virtual QString LabelFontName() const { return QString::fromLatin1(kProgramFontFamilyUpper); }
    // step 5: the display's logical dots per inch along its width (96: drawn as designed)
    virtual int LogicalDotsPerInch() const { return 96; }
    virtual void SetQuickViewItems(bool /*quickViewOn*/) {}
    // the two lists of the numbers "000" to "999"
    virtual void FillNumberLists() {}
    virtual void SetVersionTexts(const QString& /*version*/) {}
    virtual void SetCaption(const QString& /*caption*/) {}
    virtual void RecordRackGeometry() {}
    virtual void SetSoundChecked(bool /*checked*/) {}
    virtual void LayOut() {}
    // the workstation splash; returns when it has closed itself
    virtual void ShowStationSplash() {}
    virtual void SetEmployeeMessagingChecked(bool /*checked*/) {}
    virtual void SetConsoleBlockChecked(bool /*checked*/) {}
    // makes the printer of that name current (no change when none has the name)
    virtual void SelectPrinter(const QString& /*name*/) {}
    // kiosk behaviour and window state of the level
    virtual void ApplySecurityLevel(int16_t /*level*/) {}
    virtual void EnableMailCheck() {}
    virtual void SetPersonalizedList(const QStringList& /*names*/) {}
    virtual void ShowDateLabels(const QString& /*time*/, const QString& /*date*/,
                                const QString& /*weekday*/) {}
    // the heartbeat timer enabled (its first tick runs through Hooks.HeartbeatTick)
    virtual void StartHeartbeat() {}
    virtual void ShowMgrFunctions(int16_t /*show*/) {}
    // hides the window before a refusal ends the program
    virtual void HideForRefusal() {}
    virtual void Beep() {}
    // starts the program at `program` on the program folder (DataPath, given as its argument)
    // and reports whether it could
    virtual bool StartProgram(const QString& program);
};

// Records the system's own folder (the root folder) and its library folder in WinDir and SysDir
// (each as the system gives it, at most 256 characters); beeps and leaves both empty when the
// system cannot say.
void GetWindowsLocation(StartupView& view);

// How the start-up ended.
struct StartupResult {
    bool run = false;  // false: the program ends
    QString reason;    // why it ends (the message already shown), for the log
};

// What the start-up does between the first reading of the configuration record and the
// first-run check; returns how the start-up ended, or nothing to go on.
using ConfigStretch = std::function<std::optional<StartupResult>(ConfigStart)>;

// This computer's configuration record at start-up, in its order: the defaults and the record
// read (LoadStartupConfig: Config, SyncClock, HostFolder; a configuration that could not be
// looked up or read ends the start-up here with the reason told; a workstation without host
// configuration is refused in `between`), the start-up's own steps in `between`, a host's first
// run asking for the settings, the record read once more (ReloadConfig) and the window laid out
// with or without management functions. The master password stays in its stored form.
StartupResult LoadConfig(StartupView& view, bool workstation, const ConfigStretch& between);

// What the start-up leaves for after the main window's first frame, each a walk the first
// frame need not wait for. First the moves of times between cards that stopped half way are
// finished or told (FinishStoppedCardMoves, a look into every card folder): the window runs
// this before it fills its rack, so that no rack card is read or pressed before then, and a
// card opened for punching by any other way finishes the moves of its own days first. Then
// the legend menu's captions are made (no menu pops before the window is drawn), and the
// temporary files of saves that a crash interrupted, old enough that nobody still writes them,
// are removed (a walk of the whole program folder, every card folder in it).
void StartupAfterFirstFrame();

// The start-up, steps 3 to 22 of the main window's load, for the executable `exeName` at
// `exePath` (the data folder is DataPath). The single-running-copy lock is kept in `instance`
// for the whole run.
StartupResult RunStartup(StartupView& view, const QString& exeName, const QString& exePath,
                         std::unique_ptr<SingleInstance>& instance);

}  // namespace pw
