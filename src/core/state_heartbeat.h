// Shared state: what the heartbeat and the other timers of the main window keep between ticks,
// and the display settings the first tick reads.
#pragma once

#include "core/station_settings_record.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace pw {

// To add a variable: declare it as a member below, with its comment and a {} initialiser
// (its value after ResetSharedState), and add its alias at the end of this file.
struct HeartbeatState {
    // time format of the clock: 0 = 12-hour ("Medium Time"), 1 = 24-hour ("Short Time")
    int16_t ClockStyle{};

    // 1 = an open card is saved and closed after a minute without use (registry key AClose)
    int16_t AutoClose{};

    // company name shown on the window and the printouts (registry key CompanyName)
    QString CompanyText{};

    // currency sign of pay amounts (registry key Currency)
    QString CurrencySymbol{};

    // the buffers of the shared settings files: StationRec for NTSFile.rsc and NEPAFile.rsc,
    // DateRec for DFile.rsc
    StationSettingsRecord StationRec{};
    StationSettingsRecord DateRec{};

    // -1 while the heartbeat reloads the employee table, 0 otherwise
    int16_t EmpReloading{};

    // the time of the last heartbeat tick (its morning check looks at the tick before)
    QDateTime PreviousTick{};

    // when this workstation last asked the server for the time (invalid: never)
    QDateTime LastClockSync{};

    // work a tick had to leave because a window was open or a card was in use: the rack
    // refresh, the automatic clock-out; done by the first tick that finds the way clear
    bool RackRefreshDue{};
    bool AutoOutDue{};

    friend bool operator==(const HeartbeatState&, const HeartbeatState&) = default;
};

inline HeartbeatState Beat;

inline auto& ClockStyle = Beat.ClockStyle;
inline auto& AutoClose = Beat.AutoClose;
inline auto& CompanyText = Beat.CompanyText;
inline auto& CurrencySymbol = Beat.CurrencySymbol;
inline auto& StationRec = Beat.StationRec;
inline auto& DateRec = Beat.DateRec;
inline auto& EmpReloading = Beat.EmpReloading;

}  // namespace pw
