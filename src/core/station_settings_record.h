// Four texts that carry a running copy's codes, clock and date order to the other computers.
#pragma once

#include "core/fixed_text.h"

namespace pw {

// What each field holds depends on the file it is written to (sync code, printing and PIN
// codes, or the writer's time, date and date order); Setting4 is always the stored Security
// value.
struct StationSettingsRecord {
    static constexpr int kRecordSize = 160;

    FixedText<40> Setting1{};  // 0
    FixedText<40> Setting2{};  // 40
    FixedText<40> Setting3{};  // 80
    FixedText<40> Setting4{};  // 120

    template <class V>
    void Fields(V& v) {
        v("Setting1", Setting1);
        v("Setting2", Setting2);
        v("Setting3", Setting3);
        v("Setting4", Setting4);
    }

    friend bool operator==(const StationSettingsRecord&, const StationSettingsRecord&) = default;
};

}  // namespace pw
