#include "creation/new_card.h"

#include "creation/card_settings_file.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

TEST(NewCardTest, RoundingCodes) {
    const int cases[][3] = {{0, 0, 0},   {0, 3, 0},   {1, 0, 15},  {2, 2, 30},
                            {3, 0, 150}, {3, 1, 160}, {3, 2, 170}, {3, 3, 180}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundingCode(c[0], c[1]), c[2]) << c[0] << " " << c[1];
    }
}

TEST(NewCardTest, CardOptionsFromTheSettings) {
    struct Case {
        const char* name;
        int16_t paid, steps, carry, adjust, step, hours, subtract;
        const char* breaks;
        int32_t block, minutes, adjustHours, add;
    };
    const Case cases[] = {
        {"unpaid breaks, no carry-over, no adjustment", 0, 3, 0, 0, 4, 5, 0, "0", 500, 0, 0, 0},
        {"paid breaks of three steps", 1, 3, 0, 0, 1, 1, 0, "3", 500, 0, 0, 0},
        {"carry-over allowed", 0, 1, 1, 0, 1, 1, 0, "0", 0, 0, 0, 0},
        {"add 20 minutes to shifts of 4.5 hours", 0, 1, 1, 1, 4, 8, 0, "0", 0, 20, 8, 9},
        {"subtract 120 minutes", 1, 18, 0, 1, 24, 23, 1, "18", 500, 120, 23, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
        s.PaidBreaks = c.paid;
        s.BreakSteps = c.steps;
        s.CarryOver = c.carry;
        s.ShiftAdjust = c.adjust;
        s.ShiftAdjustStep = c.step;
        s.ShiftAdjustHours = c.hours;
        s.ShiftAdjustSubtract = c.subtract;
        s.RoundChoice = 3;
        s.RoundFraction = 2;
        CardPage page;
        page.ShiftAdjustMinutes = 77;  // a reused buffer: every field is set
        ApplyCardOptions(s, page);
        EXPECT_EQ(page.Rounding, 170);
        EXPECT_EQ(page.PaidBreakMinutes[0].Trimmed(), QString::fromLatin1(c.breaks));
        EXPECT_EQ(page.CarryOverBlock, c.block);
        EXPECT_EQ(page.ShiftAdjustMinutes, c.minutes);
        EXPECT_EQ(page.ShiftAdjustHours, c.adjustHours);
        EXPECT_EQ(page.ShiftAdjustAdd, c.add);
    }
}

class NewCardCreditsTest : public PunchwellTest {};

// A page as a new card starts: every punch slot blank.
CardPage BlankPage() {
    CardPage page;
    for (int slot = 0; slot < CardPage::kSlots; ++slot) {
        page.PunchText[std::size_t(slot)] = "";
        page.PunchDate[std::size_t(slot)] = "";
    }
    return page;
}

TEST_F(NewCardCreditsTest, HolidayCreditGoesIntoTheDaysOtherHoursSlot) {
    CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
    s.HolidayOn[1] = 1;  // Christmas, 8 hours
    std::vector<QDate> days;
    for (int d = 0; d < 7; ++d) {
        days.push_back(QDate(2025, 12, 22).addDays(d));
    }
    CardPage page = BlankPage();
    ApplyHolidayCredits(s, days, page);
    EXPECT_EQ(page.PunchText[102].Trimmed(), QStringLiteral("PHT 08:00"));
    EXPECT_EQ(page.PunchDate[102].Trimmed(), QStringLiteral("Dec 25 2025"));
    for (int slot = 0; slot < CardPage::kSlots; ++slot) {
        if (slot != 102) {
            EXPECT_TRUE(page.PunchText[std::size_t(slot)].Trimmed().isEmpty()) << slot;
        }
    }
    // More dates than a card holds: the eighth has no slot and is left out.
    CardCreateSettings newYear = DefaultCardSettings(CardCreateSettings{});
    newYear.HolidayOn[0] = 1;
    days.push_back(QDate(2025, 12, 29));
    days.push_back(QDate(2026, 1, 1));
    CardPage other = BlankPage();
    ApplyHolidayCredits(newYear, days, other);
    for (int slot = 0; slot < CardPage::kSlots; ++slot) {
        EXPECT_TRUE(other.PunchText[std::size_t(slot)].Trimmed().isEmpty()) << slot;
    }
}

}  // namespace
}  // namespace pw::test
