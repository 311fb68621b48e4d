// One bulletin or one notification queue line: posted at, hours shown, suspended flag, text.
#pragma once

#include "core/fixed_text.h"

#include <cstdint>

namespace pw {

// The bulletin uses all four fields; a queue line uses only Body, the others carry whatever
// the buffer last held.
struct NoticeRecord {
    static constexpr int kRecordSize = 286;
    static constexpr int32_t kUntilSuspended = 100000;  // ShowHours of "Until Suspended"
    // The amount the bulletin editor raises every character of the bulletin's text by (within
    // one byte), and its reader lowers it by.
    static constexpr int kBulletinShift = 11;

    FixedText<25> PostedAt{};  // 0
    int32_t ShowHours{};       // 25
    int16_t Suspended{};       // 29: 0 shown, -1 suspended
    FixedText<255> Body{};     // 31: the bulletin's text is stored shifted, a queue line plain

    template <class V>
    void Fields(V& v) {
        v("PostedAt", PostedAt);
        v("ShowHours", ShowHours);
        v("Suspended", Suspended);
        v("Body", Body);
    }

    friend bool operator==(const NoticeRecord&, const NoticeRecord&) = default;
};

}  // namespace pw
