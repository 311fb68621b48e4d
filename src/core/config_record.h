// One computer's security and data settings: host path, master password, password options.
#pragma once

#include "core/bounded_array.h"
#include "core/fixed_text.h"

#include <cstdint>

namespace pw {

// The flags hold -1 for yes and 0 for no; readers test for -1. The reserved fields are never
// set by the program but travel unchanged from the record last read.
struct ConfigRecord {
    static constexpr int kRecordSize = 1938;

    FixedText<400> HostPath{};        // 0
    FixedText<40> MasterPassword{};   // 400: scrambled on disk, plain in memory after start-up
    int16_t MgmtPasswordRequired{};   // 440
    int16_t TimeSyncOn{};             // 442
    int16_t MgmtAllowed{};            // 444
    FixedText<400> ServerName{};      // 446
    int16_t Reserved1{};              // 846
    int16_t ClosePasswordRequired{};  // 848
    int16_t StartPasswordRequired{};  // 850
    int16_t OtherProgramsBlocked{};   // 852
    FixedText<1000> Reserved2{};      // 854
    BoundedArray<int16_t, 0, 20> Reserved3{};  // 1854
    int16_t WorkstationFlag{};                 // 1896
    BoundedArray<int16_t, 0, 19> Reserved4{};  // 1898

    template <class V>
    void Fields(V& v) {
        v("HostPath", HostPath);
        v("MasterPassword", MasterPassword);
        v("MgmtPasswordRequired", MgmtPasswordRequired);
        v("TimeSyncOn", TimeSyncOn);
        v("MgmtAllowed", MgmtAllowed);
        v("ServerName", ServerName);
        v("Reserved1", Reserved1);
        v("ClosePasswordRequired", ClosePasswordRequired);
        v("StartPasswordRequired", StartPasswordRequired);
        v("OtherProgramsBlocked", OtherProgramsBlocked);
        v("Reserved2", Reserved2);
        v("Reserved3", Reserved3);
        v("WorkstationFlag", WorkstationFlag);
        v("Reserved4", Reserved4);
    }

    friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

}  // namespace pw
