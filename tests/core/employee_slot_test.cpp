#include "core/employee_slot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace pw {
namespace {

TEST(EmployeeSlotTest, OnlyOneToTheLastSlotNameAnEmployee) {
    struct Case {
        long long n;
        bool valid;
    };
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{kMaxEmployees, true},
                         Case{kMaxEmployees + 1, false}, Case{65537, false}}) {
        EXPECT_EQ(ValidSlot(c.n), c.valid) << c.n;
        const auto slot = EmployeeSlot::Of(c.n);
        ASSERT_EQ(slot.has_value(), c.valid) << c.n;
        if (slot) {
            EXPECT_EQ(slot->Number(), c.n);
        }
    }
    // The narrow and unsigned types the tables and lists hand out: a wrapped -1 is no slot, and
    // a number that only fits 16 bits after truncation is none either.
    EXPECT_TRUE(ValidSlot(int16_t{200}));
    EXPECT_FALSE(ValidSlot(int16_t{-200}));
    EXPECT_FALSE(ValidSlot(static_cast<std::size_t>(-1)));
    EXPECT_FALSE(ValidSlot(uint8_t{0}));
    EXPECT_FALSE(EmployeeSlot::Of(65536 + 5).has_value());
}

}  // namespace
}  // namespace pw
