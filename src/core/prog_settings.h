// The program defaults shared with other computers: company, ID caption, currency, formats.
#pragma once

#include "core/fixed_text.h"

#include <cstdint>

namespace pw {

struct ProgSettings {
    static constexpr int kRecordSize = 123;

    FixedText<80> CompanyName{};   // 0
    FixedText<20> CurrencySign{};  // 80
    FixedText<20> EmpIdCaption{};  // 100
    FixedText<1> HrFormat{};       // 120: the digit "0" or "1"
    // The clock style as a raw byte (0 AM/PM, 1 24-hour), not a digit: a number, so that
    // assigning it never pads the byte with a blank.
    uint8_t TimeFormat{};   // 121
    FixedText<1> AClose{};  // 122: the digit "0" or "1"

    template <class V>
    void Fields(V& v) {
        v("CompanyName", CompanyName);
        v("CurrencySign", CurrencySign);
        v("EmpIdCaption", EmpIdCaption);
        v("HrFormat", HrFormat);
        v("TimeFormat", TimeFormat);
        v("AClose", AClose);
    }

    friend bool operator==(const ProgSettings&, const ProgSettings&) = default;
};

}  // namespace pw
