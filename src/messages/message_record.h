// One message: the single 1260-byte record of a message file.
#pragma once

#include "core/bounded_array.h"
#include "core/fixed_text.h"

namespace pw {

struct MessageRecord {
    static constexpr int kRecordSize = 1260;

    FixedText<20> DateSent{};                      // 0
    FixedText<20> DateRead{};                      // 20: blank until opened
    FixedText<80> SenderName{};                    // 40
    FixedText<260> SentCopyPath{};                 // 120
    FixedText<80> RecipientName{};                 // 380
    BoundedArray<FixedText<40>, 1, 5> Reserved{};  // 460: never set, written as zero bytes
    FixedText<600> Body{};                         // 660: shifted text

    template <class V>
    void Fields(V& v) {
        v("DateSent", DateSent);
        v("DateRead", DateRead);
        v("SenderName", SenderName);
        v("SentCopyPath", SentCopyPath);
        v("RecipientName", RecipientName);
        v("Reserved", Reserved);
        v("Body", Body);
    }

    friend bool operator==(const MessageRecord&, const MessageRecord&) = default;
};

}  // namespace pw
