/*
 * Checks the arithmetic behind moving through the rack: which employee a dragged slider points at,
 * which numbers the page buttons show and how a pressed button shifts. The functions return new
 * values, or nothing when there is no change to make, so the tests need no window.
 */
#include "clock/rack_navigation.h"

#include "clock/clock_layout.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

TEST(RackNavigationTest, SliderDragChoosesTheListIndexUnderTheThumb) {
    struct Case {
        const char* what;
        int button, y, count, sliderPos;
        bool moves;
        int top, index;
        bool refill;
    };
    const int top3 = kSliderTrackTop + 409 * 3;  // 12 employees: a step of 409 twips
    // The thumb's top is y - 600, and the index is its distance from the track's top divided by
    // the step, rounded down: (3 * 409 + 50) / 409 gives 3. Equal to sliderPos, or past the list
    // like 204 of 200, it asks for no refill.
    const Case cases[] = {
        {"left button, index 3 of 12", 1, top3 + 600, 12, 0, true, top3, 3, true},
        {"same index again: no second refill", 1, top3 + 650, 12, 3, true, top3 + 50, 3, false},
        {"right button does nothing", 2, top3 + 600, 12, 0, false, 0, 0, false},
        {"above the track", 1, kSliderTrackTop + 600, 12, 0, false, 0, 0, false},
        {"below the track", 1, kSliderTrackBottom + 600, 12, 0, false, 0, 0, false},
        {"200 employees: 22 twips a step", 1, kSliderTrackTop + 22 * 150 + 600, 200, 0, true,
         kSliderTrackTop + 22 * 150, 150, true},
        {"200 employees: the track's end lies past the list", 1, kSliderTrackBottom - 1 + 600, 200,
         0, true, kSliderTrackBottom - 1, 204, false},
        {"one employee counts as a list of two", 1, kSliderTrackTop + 4499 + 600, 1, 0, true,
         kSliderTrackTop + 4499, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto move = SliderDrag(c.button, c.y, c.count, c.sliderPos);
        ASSERT_EQ(move.has_value(), c.moves);
        if (move) {
            EXPECT_EQ(move->thumbTop, c.top);
            EXPECT_EQ(move->index, c.index);
            EXPECT_EQ(move->refill, c.refill);
        }
    }
    EXPECT_EQ(SliderStep(12), 409);
    EXPECT_EQ(SliderStep(200), 22);
}

TEST(RackNavigationTest, PageButtonsRenumberOnlyWhenThePageChanges) {
    // Page 1 starts at 11. The second argument is the first number now shown; if it already fits
    // the page, nothing is returned.
    const auto second = RackPageNumbers(1, "1");
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)[0], "11");
    EXPECT_EQ((*second)[9], "20");
    EXPECT_FALSE(RackPageNumbers(1, "11"));
    EXPECT_FALSE(RackPageNumbers(0, "1"));
    const auto first = RackPageNumbers(0, "11");
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[3], "4");
}

TEST(RackNavigationTest, PressedButtonMovesOnePixelAndItsShadowKeepsItsFarCorner) {
    const RackButtonLook rest{3300, 7800, 3330, 7830, 345, 345};
    const RackButtonLook pressed = PressedRackButton(rest);
    EXPECT_EQ(pressed, (RackButtonLook{3315, 7815, 3345, 7845, 330, 330}));
    // The shadow moves 15 twips right and narrows by 15, so its right edge stays at 3675.
    EXPECT_EQ(pressed.shadowLeft + pressed.shadowWidth, rest.shadowLeft + rest.shadowWidth);
    EXPECT_EQ(PressedRackButton(rest), pressed);  // from the rest values: no drift
}

}  // namespace
}  // namespace pw::test
