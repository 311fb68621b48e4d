// A day's minutes split into hours and the rest in integers give what the floating-point
// formula gives, bit for bit, and values the integers cannot carry are refused.
#include "cards/card_totals_internal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace pw::totals {
namespace {

// Comparing bit patterns tells 0.0 from -0.0, which == treats as equal.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

TEST(TotalsWholeMinutesTest, SplitIsTheFormulaBitForBit) {
    // The fixed values sit on and beside multiples of 60 on both sides of zero, and at ±16777215
    // (2^24 - 1), the largest magnitude accepted; the next test has 16777216 refused.
    std::vector<double> values = {0,    1,     59,       60,        61,       119,       120,  -1,
                                  -59,  -60,   -61,      -119,      -120,     905,       2400, 1439,
                                  1440, -1440, 16777215, -16777215, 16777200, -16777200, 479,  481};
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<std::int64_t> wide(-16777215, 16777215);
    std::uniform_int_distribution<std::int64_t> narrow(-3000, 3000);
    // The wide draw covers the whole accepted range, the narrow one small values up to 50 hours
    // either way.
    for (int n = 0; n < 20000; ++n) {
        values.push_back(static_cast<double>(wide(random)));
        values.push_back(static_cast<double>(narrow(random)));
    }
    for (const double minutes : values) {
        // floor rounds towards minus infinity, so the rest stays within 0 to 59 for negative
        // minutes too: -61 gives -2 hours and 59, where a truncating integer division would give
        // -1 and -1.
        const double hours = std::floor(minutes / 60.0);
        const double rest = minutes - 60.0 * hours;
        std::int64_t whole = -7;
        double gotHours = -7;
        double gotRest = -7;
        ASSERT_TRUE(SplitWholeMinutes(minutes, whole, gotHours, gotRest)) << minutes;
        EXPECT_EQ(whole, static_cast<std::int64_t>(minutes));
        EXPECT_EQ(Bits(gotHours), Bits(hours)) << minutes;
        EXPECT_EQ(Bits(gotRest), Bits(rest)) << minutes;
        // What RegularOf gives back from the two is the value itself.
        EXPECT_EQ(Bits(60.0 * gotHours + gotRest), Bits(minutes)) << minutes;
    }
}

TEST(TotalsWholeMinutesTest, ValuesOutsideTheWholeRangeAreLeftToTheFormula) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // -0.0 is refused because an integer has no negative zero, so its sign bit would be lost.
    // 437.99999999999994 lies just below a whole number and must not be rounded to it.
    for (const double minutes : {-0.0, 0.5, -0.5, 437.99999999999994, 12.5, 16777216.0, -16777216.0,
                                 1e300, -1e300, nan, inf, -inf, 1e-300}) {
        std::int64_t whole = -7;
        double hours = -7;
        double rest = -7;
        EXPECT_FALSE(SplitWholeMinutes(minutes, whole, hours, rest)) << minutes;
        EXPECT_FALSE(AsWholeMinutes(minutes, whole)) << minutes;
        // A refusal by either function leaves the outputs as they were, so the -7 set beforehand
        // must survive both calls.
        EXPECT_EQ(whole, -7);
        EXPECT_EQ(hours, -7);
        EXPECT_EQ(rest, -7);
    }
}

}  // namespace
}  // namespace pw::totals
