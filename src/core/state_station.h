// Shared state: the record buffers of the shared settings files. Add a member here only for
// state of those files.
#pragma once

#include "core/station_settings_record.h"

namespace pw {

struct StationState {
    // written to "NTSFile.rsc" and "NEPAFile.rsc"
    StationSettingsRecord StationRec{};
    // written to "DFile.rsc"
    StationSettingsRecord DateRec{};
};
inline StationState Station;
inline auto& StationRec = Station.StationRec;
inline auto& DateRec = Station.DateRec;

}  // namespace pw
