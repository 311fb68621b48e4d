// One employee alert to management, as kept in the newest-first alert table.
#pragma once

#include "core/bounded_array.h"
#include "core/fixed_text.h"

#include <cstdint>

namespace pw {

struct AlertRecord {
    static constexpr int kRecordSize = 147;

    FixedText<35> Sender{};     // 0: display name of the sender; blank (or NUL) = free entry
    FixedText<80> AlertText{};  // 35: date, three blanks, time, three blanks, message
    FixedText<10> Reserved1{};  // 115
    BoundedArray<int16_t, 0, 10> Reserved2{};  // 125: carried along unchanged when entries move

    template <class V>
    void Fields(V& v) {
        v("Sender", Sender);
        v("AlertText", AlertText);
        v("Reserved1", Reserved1);
        v("Reserved2", Reserved2);
    }

    friend bool operator==(const AlertRecord&, const AlertRecord&) = default;
};

}  // namespace pw
