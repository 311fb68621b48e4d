// Shared state: the record buffers of the shared settings files. To add a variable: a member
// with a {} initialiser and its alias below; the reset assigns a fresh StationState.
#pragma once

#include "core/station_settings_record.h"

namespace pw {

struct StationState {
    // written to "NTSFile.rsc" and "NEPAFile.rsc"
    StationSettingsRecord StationRec{};
    // written to "DFile.rsc"
    StationSettingsRecord DateRec{};

    friend bool operator==(const StationState&, const StationState&) = default;
};
inline StationState Station;
inline auto& StationRec = Station.StationRec;
inline auto& DateRec = Station.DateRec;

}  // namespace pw
