// A work slot keeps its moment only; the day it tells is the day the moment was made from.
#include "cards/card_totals_internal.h"

#include <gtest/gtest.h>

#include <optional>

namespace pw::totals {
namespace {

TEST(TotalsWorkSlotTest, SlotDayIsTheDayOfItsMoment) {
    struct Case {
        qint64 day;
        int minute;
    };
    for (const Case c : {Case{2461024, 0}, Case{2461024, 1439}, Case{0, 0}, Case{0, 1439},
                         Case{-1, 0}, Case{-1, 1439}, Case{-784350574879, 720}}) {
        WorkSlot s{};
        s.minute = c.day * 1440 + c.minute;
        EXPECT_EQ(s.Day(), c.day) << c.day << " " << c.minute;
        EXPECT_EQ(s.DayIfAny(), std::optional<qint64>(c.day));
    }
    WorkSlot none{};
    none.minute = kNone;
    EXPECT_EQ(none.Day(), kNone);
    EXPECT_FALSE(none.DayIfAny());
}

}  // namespace
}  // namespace pw::totals
