/*
 * Checks a fixed array whose template arguments are its first and last valid index, both included:
 * indexing with several integer types, the Holds range test, assignment and reset, and the stop on
 * a bad index.
 */
#include "core/bounded_array.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pw {
namespace {

TEST(BoundedArrayTest, HoldsItsInclusiveBoundsWhateverTheIndexType) {
    BoundedArray<int, 0, 10> a{};
    EXPECT_EQ(a.size(), 11u);
    a[int16_t{10}] = 7;
    a[std::size_t{0}] = 3;
    EXPECT_EQ(a[10], 7);
    EXPECT_EQ(a[0u], 3);

    // Bounds that do not start at 0 keep their own numbering.
    BoundedArray<char, -2, 2> b{};
    b[-2] = 'a';
    b[2] = 'e';
    EXPECT_EQ(b.front(), 'a');
    EXPECT_EQ(b.back(), 'e');

    struct Case {
        long long index;
        bool held;
    };
    for (const Case c : {Case{-3, false}, Case{-2, true}, Case{2, true}, Case{3, false}}) {
        EXPECT_EQ(decltype(b)::Holds(c.index), c.held) << c.index;
    }
    EXPECT_FALSE(decltype(a)::Holds(static_cast<std::size_t>(-1)));  // not a wrapped -1
    EXPECT_FALSE(decltype(b)::Holds(std::size_t{3}));
}

TEST(BoundedArrayTest, AssignsFromAPlainArrayAndResetsWithBraces) {
    BoundedArray<int, 0, 2> a{};
    a = std::array<int, 3>{1, 2, 3};
    EXPECT_EQ(a[2], 3);
    BoundedArray<int, 0, 2> b = a;
    EXPECT_TRUE(a == b);
    a = {};
    EXPECT_EQ(a[2], 0);
    EXPECT_FALSE(a == b);
}

TEST(BoundedArrayDeathTest, AnIndexOutsideTheBoundsStopsTheProgram) {
    BoundedArray<int, 1, 200> slots{};
    // EXPECT_DEATH runs the statement in a child process and matches its error output, so the test
    // goes on to the next check.
    EXPECT_DEATH(slots[0] = 1, "index 0 outside the bounds 1 to 200");
    EXPECT_DEATH(slots[201] = 1, "index 201 outside the bounds 1 to 200");
    // A const array goes through the const operator[], which must stop on a bad index too.
    const BoundedArray<int, 0, 6> days{};
    EXPECT_DEATH((void)days[-1], "index -1 outside the bounds 0 to 6");
}

}  // namespace
}  // namespace pw
