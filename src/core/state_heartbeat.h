// Shared state: what the heartbeat and the other timers of the main window keep between ticks,
// and the display settings the first tick reads.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/folder_names.h"

#include <cstdint>
#include <optional>

namespace pw {

// To add a variable: declare it as a member below, with its comment and a {} initialiser
// (its value after ResetSharedState), and add its alias at the end of this file.
struct HeartbeatState {
    // 1 = an open card is saved and closed after a minute without use (settings key AClose)
    int16_t AutoClose{};

    // -1 while the heartbeat reloads the employee table, 0 otherwise
    int16_t EmpReloading{};

    // company name shown on the window and the printouts (settings key CompanyName)
    QString CompanyText{};

    // currency sign of pay amounts (settings key Currency)
    QString CurrencySymbol{};

    // the time of the last heartbeat tick (its morning check looks at the tick before)
    QDateTime PreviousTick{};

    // when this workstation last asked the server for the time (invalid: never)
    QDateTime LastClockSync{};

    // work a tick had to leave because a window was open or a card was in use: the rack
    // refresh, the automatic clock-out; done by the first tick that finds the way clear
    bool RackRefreshDue{};
    bool AutoOutDue{};

    // the failures of background writers (station files, daily copies) told to the user, by
    // what failed: each is told once while it lasts, and forgotten when that writer succeeds
    QMap<QString, QString> WriteFailuresTold{};

    // the daily copies (by their name's ending) of which an earlier week's could not be
    // removed: later ticks try again
    QStringList DailyCopyCleanupDue{};

    // the content of this computer's notification sending file when its lines were mailed (or
    // put back in the queue) but the file could be neither removed nor renamed: no claim of
    // this program mails a sending file that holds just this again
    QByteArray NotifyLinesDone{};

    // the alert file as the alert count last read it, when it had been left alone long enough
    // before the read that a change cannot hide behind the same stamp: while the file keeps
    // this stamp the count shows what it holds, and the file is not read again
    std::optional<FileStamp> AlertFileRead{};

    friend bool operator==(const HeartbeatState&, const HeartbeatState&) = default;
};

inline HeartbeatState Beat;

inline auto& AutoClose = Beat.AutoClose;
inline auto& EmpReloading = Beat.EmpReloading;
inline auto& CompanyText = Beat.CompanyText;
inline auto& CurrencySymbol = Beat.CurrencySymbol;

}  // namespace pw
