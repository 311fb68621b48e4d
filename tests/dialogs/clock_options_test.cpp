/*
 * Checks the question asked when an employee clocks in or out away from the exact shift time:
 * first the texts by themselves, then the window that shows them and returns the button chosen.
 * The request number selects the wording by being even or odd, and the tolerance in minutes is put
 * into the text. The window takes that tolerance from the open card.
 */
#include "dialogs/clock_options.h"
#include "dialogs/clock_options_window.h"

#include "core/codes.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "dialogs/dialog_test_util.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

TEST(ClockOptionsTextsTest, ClockInAndClockOutAskWithTheCardsTolerance) {
    struct Case {
        int16_t request;
        int32_t tolerance;
        ClockOptionsTexts expected;
    };
    // Odd requests ask about clocking out and even ones about clocking in, negative numbers
    // included: -3 gives the clock-out texts and -2 the clock-in ones.
    const Case cases[] = {
        {0,
         15,
         {" Clock-In Options",
          "You can CLOCK-IN up to 15 minutes PRIOR to the START of your shift.",
          "The current time will be rounded to the next half-hour increment.", "Clock In Using"}},
        {1,
         30,
         {" Clock-Out Options", "You can CLOCK-OUT up to 30 minutes AFTER the END of your shift.",
          "The current time will be rounded to the previous half-hour increment.",
          "Clock Out Using"}},
        {-3, 149, {" Clock-Out Options", "", "", "Clock Out Using"}},
        {-2, 1, {" Clock-In Options", "", "", "Clock In Using"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const ClockOptionsTexts t = ClockOptionsQuestionTexts(c.request, c.tolerance);
        EXPECT_EQ(t.caption, c.expected.caption);
        EXPECT_EQ(t.choice, c.expected.choice);
        // An empty expected text means that the full wording is not compared, just that the
        // minutes appear in it.
        if (!c.expected.tolerance.isEmpty()) {
            EXPECT_EQ(t.tolerance, c.expected.tolerance);
            EXPECT_EQ(t.rounding, c.expected.rounding);
        } else {
            EXPECT_TRUE(t.tolerance.contains(QString::number(c.tolerance)));
        }
    }
}

TEST_F(PunchwellTest, ClockOptionsWindowAnswersWithTheChosenButton) {
    // Set before any window is built, since the constructor puts these 15 minutes into its text.
    TheOpenCard.CurCard[1].Rounding = 15;
    struct Case {
        int16_t request;
        const char* control;
        int16_t answer;
    };
    const Case cases[] = {{0, "IconLabel_1", kOptionExact},
                          {1, "IconLabel_2", kOptionRounded},
                          {0, "IconLabel_0", kOptionCancel},
                          {7, "IconLabel_0", kOptionCancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Form11 window(c.request);
        // The remainder is tested for being non-zero, which also holds for negative odd requests,
        // where it is -1.
        EXPECT_EQ(Child<QLabel>(window, "CaptionLbl")->text(),
                  c.request % 2 ? " Clock-Out Options" : " Clock-In Options");
        EXPECT_EQ(Child<QLabel>(window, "Label1_0")->text(),
                  c.request % 2
                      ? "You can CLOCK-OUT up to 15 minutes AFTER the END of your shift."
                      : "You can CLOCK-IN up to 15 minutes PRIOR to the START of your shift.");
        EXPECT_EQ(window.width(), Twips(6420));
        EXPECT_EQ(window.height(), Twips(3030));
        ClickControl(window, c.control);
        // The answer is the dialog's result, and it can still be read after the click has closed
        // the window.
        EXPECT_EQ(window.result(), c.answer);
        EXPECT_FALSE(window.isVisible());
    }
}

}  // namespace
}  // namespace pw::test
