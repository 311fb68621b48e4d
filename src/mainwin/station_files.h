// The three small files that carry a running copy's codes and clock to the other computers:
// NTSFile.rsc (workstation clock synchronisation), NEPAFile.rsc (card printing and PIN change)
// and DFile.rsc (the writer's date, time and date order).
#pragma once

#include "core/io_status.h"
#include "core/station_settings_record.h"

#include <QDateTime>

namespace pw {

inline constexpr char kStationSyncFileName[] = "NTSFile.rsc";
inline constexpr char kStationPrintFileName[] = "NEPAFile.rsc";
inline constexpr char kStationDateFileName[] = "DFile.rsc";

// True when this copy runs as a workstation (executable "PwlPWS").
bool RunsAsWorkstation();

// What DFile.rsc holds for the time `now`: the time ("h:mm:ss", with the designator when
// ClockStyle is 0), the date in DateFmtMedium, DateOrder and the stored Security value.
StationSettingsRecord DateRecordFor(const QDateTime& now);

// Rewrites the shared settings files from this copy's values at `now`. Only the host writes
// NTSFile.rsc and NEPAFile.rsc (the workstations read them at start, and a workstation must
// not send its own start-time copy of the host's codes back); every copy writes DFile.rsc.
// The first of the host's two files that cannot be written ends the call, and the files not
// yet written keep what they held. Each file is one record of 160 bytes; bytes a longer file
// holds past it stay. Nothing is shown.
IoStatus DateFile(const QDateTime& now);

}  // namespace pw
