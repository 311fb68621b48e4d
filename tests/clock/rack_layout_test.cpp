/*
 * Checks the rack colour of each punch state: 1, 2 and 3 have their own, while 0, 4 and -1 fall
 * back to grey.
 */
#include "clock/clock_layout.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

TEST(RackPunchColor, ClassicPaletteColoursByState) {
    const std::pair<int16_t, uint32_t> cases[] = {{1, 0x00FF00}, {2, 0xFF0000}, {3, 0xFFFF00},
                                                  {0, 0x404040}, {4, 0x404040}, {-1, 0x404040}};
    for (const auto& [state, color] : cases) {
        EXPECT_EQ(RackPunchColor(state), color) << state;
    }
}

}  // namespace
}  // namespace pw::test
