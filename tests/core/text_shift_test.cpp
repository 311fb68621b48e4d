#include "core/text_shift.h"
#include "core/fixed_text.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(TextShiftTest, EveryByteRoundTripsAndNoneBecomesABlank) {
    for (int delta : {1, 7, 100, 254, -7}) {
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            const std::uint8_t stored = ShiftByte(byte, delta);
            EXPECT_EQ(ShiftByte(stored, -delta), byte) << b << " by " << delta;
            if (b != ' ') {
                EXPECT_NE(stored, ' ') << b << " by " << delta;
            }
        }
    }
}

TEST(TextShiftTest, FieldIsTrimmedShiftedAndPaddedWithPlainBlanks) {
    FixedText<12> f;
    f.AssignBytes("  9:05 am ");
    ShiftField(f.Span(), 7);
    EXPECT_EQ(f.bytes[0], static_cast<char>(ShiftByte('9', 7)));
    EXPECT_EQ(f.bytes[4], ' ');  // inner blank
    EXPECT_EQ(f.bytes[7], ' ');  // padding after 7 characters
    EXPECT_NE(f.Trimmed(), QStringLiteral("9:05 am"));
    ShiftField(f.Span(), -7);
    EXPECT_EQ(f.Raw(), QStringLiteral("9:05 am     "));

    FixedText<5> blank;
    blank = "";
    ShiftField(blank.Span(), 7);
    EXPECT_TRUE(blank.IsBlank());
}

TEST(TextShiftTest, ByteAt255WrapsAround) {
    FixedText<3> f;
    f.AssignBytes("\xff\xfe");
    ShiftField(f.Span(), 7);
    ShiftField(f.Span(), -7);
    EXPECT_EQ(f.View(), std::string_view("\xff\xfe "));
}

}  // namespace
}  // namespace pw
