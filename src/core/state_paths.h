// Shared state: paths, settings and security of this computer.
#pragma once

#include "core/config_record.h"
#include "core/fixed_text.h"
#include "core/small_records.h"
#include "platform/file_steps.h"

#include <QDate>
#include <QString>

#include "core/bounded_array.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace pw {

// A trimmed Latin-1 date text of at most 16 bytes as the date cache keeps it: its bytes, NUL
// after its end, and its length. No card field holds a longer date.
struct DateTextKey {
    static constexpr std::size_t kMaxBytes = 16;
    std::array<char, kMaxBytes> bytes{};
    std::uint8_t size = 0;
    friend bool operator==(const DateTextKey&, const DateTextKey&) = default;
};

struct DateTextKeyHash {
    std::size_t operator()(const DateTextKey& key) const noexcept {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, key.bytes.data(), sizeof head);
        std::memcpy(&tail, key.bytes.data() + sizeof head, sizeof tail);
        const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15ULL) ^ (tail + key.size);
        return static_cast<std::size_t>((mixed ^ (mixed >> 29)) * 0xBF58476D1CE4E5B9ULL);
    }
};

// A card's twelve-byte date field as read, untrimmed: the cache's answer for the busiest
// readers, found by the field's bytes without making a key of them.
struct DateFieldEntry {
    std::array<char, 12> bytes{};
    bool used = false;
    bool recent = false;  // found last of the two places a field may take
    QDate date;
    friend bool operator==(const DateFieldEntry&, const DateFieldEntry&) = default;
};

// The date texts read with the date formats, and their answers, while the formats and the
// date separator stay those kept here.
struct DateTextCache {
    static constexpr std::size_t kFieldEntries = 2048;  // a year of dates, with room to spare
    BoundedArray<QString, 0, 5> formats;
    QString separator;
    std::unordered_map<DateTextKey, QDate, DateTextKeyHash> dates;  // by the trimmed text
    std::array<DateFieldEntry, kFieldEntries> fields{};             // by a field's own bytes
    friend bool operator==(const DateTextCache&, const DateTextCache&) = default;
};

// To add a variable: declare it as a member below, with its comment and a {} initialiser
// (its value after ResetSharedState), and add its alias at the end of this file. Nothing
// else: the reset assigns a fresh PathState.
struct PathState {
    // the data folder: the current folder at start-up with a trailing backslash; every data file is
    // DataPath followed by its name
    QString DataPath{};

    // per-computer prefix "8LWP\" & computer name, relative to the program folder, no trailing
    // backslash; per-computer files are PersonalPath followed directly by their name
    QString PersonalPath{};

    // file name of the employee file ("PwlEMPLOYEEV6.dat"), opened as DataPath & EmpFile
    QString EmpFile{};

    // caption of the employee identification field (settings key Emp ID)
    FixedText<15> IdCaption{};

    // "1" month first, "2" day first, "3" year first
    QString DateOrder{};

    // the eight date formats of its writer
    QString DateFmtLong{};
    QString DateFmtShort{};
    QString DateFmtMedium{};
    QString DateFmtMedium2{};
    QString DateFmtCompact{};
    QString DateFmtFull{};
    QString DateFmtDash{};
    QString DateFmtMonthDay{};

    // hours display (settings key HrFormat): 1 = decimal hundredths, 0 = hours:minutes
    int16_t HoursStyle{};

    // separator in hour texts: "." when HoursStyle is 1, ":" otherwise
    FixedText<1> HrSep{};

    // named time format of punch times: "Medium Time" for ClockStyle 0, "Short Time" for 1
    QString TimeFormatName{};

    // the current date and time as text, refreshed by the clock
    QString NowText{};

    // "1000" = employees may not change their PIN, "0000" = they may
    FixedText<4> PinChangeCode{};

    // employee card printing: "1000" off, "0000" on without the back of the card, "0005" on
    // with the back
    FixedText<4> CardPrintCode{};

    // workstation clock synchronisation: "1000" = off, "0000" = on
    FixedText<4> TimeSyncCode{};

    // time format (settings key TimeFormat): 0 = AM/PM, 1 = 24-hour
    int16_t ClockStyle{};

    // 1 = employee-to-employee messaging on (marker file "EME.RSC"), 0 = off
    int16_t EmpMsgOn{};

    // -1 = quick view of a card by right click on (per-computer marker "Inf.txt"), 0 = off
    int16_t QuickView{};

    // Chooses the library of the folder share function where a system has two; this program
    // shares through Samba alone, so it stays 0.
    int16_t Win98{};

    // time-clock security level: 0 none, 1 low, 2 high (window kept in front)
    int16_t SecurityMode{};

    // second screen-security flag; the kiosk procedures and the main window test it for 1; start-up
    // sets it to 0 and nothing else sets it
    int16_t SecurityFlag2{};

    // the project list of "Tasks.rsc"
    ProjectList Projects{};

    // names of the leave categories of "labels.dat"
    AccrualLabels LeaveLabels{};

    // the separator of the short date format, as the system's short date shows it
    QString DateSep{QStringLiteral("/")};

    // the date texts that punch reading parsed with the date formats, and their answers
    DateTextCache DateReadCache{};

    // this computer's configuration record; its master password field keeps the stored
    // (hashed) form in memory too
    ConfigRecord Config{};

    // department whose cards the current manager may manage or create; "***none***" = all
    // departments (set by the password prompt for a manager let in by PIN)
    QString DeptFilter{};

    // -1 = this workstation sets its clock from the host (copy of the host's setting at start)
    int16_t SyncClock{};

    // the host's data folder: ConfigRecord.HostPath trimmed, with a trailing backslash
    QString HostFolder{};

    // this computer's name as the system reports it
    QString ComputerName{};

    // the system's own folder and its system folder, recorded at start-up (nothing reads them;
    // kept for the record, as the system reported them)
    QString WinDir{};
    QString SysDir{};

    friend bool operator==(const PathState&, const PathState&) = default;
};

inline PathState Paths;

// The file layer reads the program folder from DataPath, to open nothing below it through a
// link in the place of a folder (SetProgramFolderSource).
inline const bool kProgramFolderKnown = (SetProgramFolderSource(&Paths.DataPath), true);

// The documented names.
inline auto& DataPath = Paths.DataPath;
inline auto& PersonalPath = Paths.PersonalPath;
inline auto& EmpFile = Paths.EmpFile;
inline auto& IdCaption = Paths.IdCaption;
inline auto& DateOrder = Paths.DateOrder;
inline auto& DateFmtLong = Paths.DateFmtLong;
inline auto& DateFmtShort = Paths.DateFmtShort;
inline auto& DateFmtMedium = Paths.DateFmtMedium;
inline auto& DateFmtMedium2 = Paths.DateFmtMedium2;
inline auto& DateFmtCompact = Paths.DateFmtCompact;
inline auto& DateFmtFull = Paths.DateFmtFull;
inline auto& DateFmtDash = Paths.DateFmtDash;
inline auto& DateFmtMonthDay = Paths.DateFmtMonthDay;
inline auto& HoursStyle = Paths.HoursStyle;
inline auto& HrSep = Paths.HrSep;
inline auto& TimeFormatName = Paths.TimeFormatName;
inline auto& NowText = Paths.NowText;
inline auto& PinChangeCode = Paths.PinChangeCode;
inline auto& CardPrintCode = Paths.CardPrintCode;
inline auto& TimeSyncCode = Paths.TimeSyncCode;
inline auto& ClockStyle = Paths.ClockStyle;
inline auto& EmpMsgOn = Paths.EmpMsgOn;
inline auto& QuickView = Paths.QuickView;
inline auto& Win98 = Paths.Win98;
inline auto& SecurityMode = Paths.SecurityMode;
inline auto& SecurityFlag2 = Paths.SecurityFlag2;
inline auto& Projects = Paths.Projects;
inline auto& LeaveLabels = Paths.LeaveLabels;
inline auto& DateSep = Paths.DateSep;
inline auto& DateReadCache = Paths.DateReadCache;
inline auto& Config = Paths.Config;
inline auto& SyncClock = Paths.SyncClock;
inline auto& HostFolder = Paths.HostFolder;
inline auto& ComputerName = Paths.ComputerName;
inline auto& WinDir = Paths.WinDir;
inline auto& SysDir = Paths.SysDir;
inline auto& DeptFilter = Paths.DeptFilter;

}  // namespace pw
