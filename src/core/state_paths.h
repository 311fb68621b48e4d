// Shared state: paths, settings and security of this computer.
#pragma once

#include "core/config_record.h"
#include "core/fixed_text.h"

#include <QString>

#include <array>
#include <cstdint>

namespace pw {

// the data folder: the current folder at start-up with a trailing backslash; every data file is
// DataPath followed by its name
extern QString DataPath;

// per-computer prefix "8LWP\" & computer name, relative to the program folder, no trailing
// backslash; per-computer files are PersonalPath followed directly by their name
extern QString PersonalPath;

// the host's data folder: ConfigRecord.HostPath trimmed, with a trailing backslash
extern QString HostFolder;

// this computer's name as the system reports it
extern QString ComputerName;

// file name of the employee file ("PwlEMPLOYEEV6.dat"), opened as DataPath & EmpFile
extern QString EmpFile;

// the Windows folder
extern QString WinDir;

// the Windows system folder
extern QString SysDir;

// full path of the time card file that is open
extern QString CardPath;

// full path of the export file chosen for the next export; the writer of the file clears it
extern QString ExportPath;

// record buffer of the per-computer file "PwlPersonalized" (80-character records)
extern FixedText<80> PersonalRec;

// company name printed on cards (registry key CompanyName)
extern FixedText<80> CompanyText;

// caption of the employee identification field (registry key Emp ID)
extern FixedText<15> IdCaption;

// currency sign (registry key Currency, default "$")
extern FixedText<5> CurrencySymbol;

// "1" month first, "2" day first, "3" year first
extern QString DateOrder;

// the eight date formats of its writer
extern QString DateFmtLong;
extern QString DateFmtShort;
extern QString DateFmtMedium;
extern QString DateFmtMedium2;
extern QString DateFmtCompact;
extern QString DateFmtFull;
extern QString DateFmtDash;
extern QString DateFmtMonthDay;

// hours display (registry key HrFormat): 1 = decimal hundredths, 0 = hours:minutes
extern int16_t HoursStyle;

// separator in hour texts: "." when HoursStyle is 1, ":" otherwise
extern FixedText<1> HrSep;

// time format (registry key TimeFormat): 0 = AM/PM, 1 = 24-hour
extern int16_t ClockStyle;

// named time format of punch times: "Medium Time" for ClockStyle 0, "Short Time" for 1
extern QString TimeFormatName;

// the current date and time as text, refreshed by the clock
extern QString NowText;

// 1 = close an open card after a minute without use (registry key AClose), 0 = not
extern int16_t AutoClose;

// 1 = employee-to-employee messaging on (marker file "EME.RSC"), 0 = off
extern int16_t EmpMsgOn;

// -1 = quick view of a card by right click on (per-computer marker "Inf.txt"), 0 = off
extern int16_t QuickView;

// -1 = this workstation sets its clock from the host (copy of the configuration setting)
extern int16_t SyncClock;

// workstation clock synchronisation: "1000" = off, "0000" = on
extern FixedText<4> TimeSyncCode;

// employee card printing: "1000" off, "0000" on without the back of the card, "0005" on with the
// back
extern FixedText<4> CardPrintCode;

// "1000" = employees may not change their PIN, "0000" = they may
extern FixedText<4> PinChangeCode;

// -1 = carry-over to the previous day switched off for the employee whose card is open
extern int16_t NoCarryOver;

// -1 on Windows 98
extern int16_t Win98;

// this computer's configuration record
extern ConfigRecord Config;

// time-clock security level: 0 none, 1 low, 2 high (window kept in front)
extern int16_t SecurityMode;

// second screen-security flag; the kiosk procedures and the main window test it for 1; start-up
// sets it to 0 and nothing else sets it
extern int16_t SecurityFlag2;

// station flag that several windows test for -1; start-up sets it to 0 and nothing else sets it
extern int16_t StationMode;

// the master password in memory
extern QString MgrPassword;

// department whose cards the current manager may manage or create; "***none***" = all departments
extern QString DeptFilter;

// workstation names, elements 1 to 200
extern std::array<QString, 201> LanComputers;

// the project list of "Tasks.rsc"
extern ProjectList Projects;

// names of the leave categories of "labels.dat"
extern AccrualLabels LeaveLabels;

// settings of the card creation window ("NCards.TXT")
extern CardCreateSettings CardSetup;

// program defaults ("ProgSet.rsc")
extern ProgSettings ProgSet;

}  // namespace pw
