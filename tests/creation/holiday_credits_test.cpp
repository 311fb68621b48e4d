#include "creation/holiday_credits.h"

#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

std::vector<QDate> CardDays(const QDate& first, int count = 7) {
    std::vector<QDate> days;
    for (int d = 0; d < count; ++d) {
        days.push_back(first.addDays(d));
    }
    return days;
}

class HolidayCreditsTest : public PunchwellTest {
protected:
    // Row `row` ticked with `text`, every other row free.
    void Tick(int row, const QString& text) {
        settings_.HolidayName[row] = QStringLiteral("Holiday");
        settings_.HolidayText[row] = text;
        settings_.HolidayOn[row] = 1;
    }

    CardCreateSettings settings_ = [] {
        CardCreateSettings s = DefaultCardSettings(CardCreateSettings{});
        for (int row = 0; row < CardCreateSettings::kHolidayRows; ++row) {
            s.HolidayOn[row] = 0;
        }
        return s;
    }();
};

TEST_F(HolidayCreditsTest, FixedHolidayCreditsItsDayUnlessExempt) {
    Tick(1, QStringLiteral("12/25  -  8 Hrs."));
    const auto days = CardDays(QDate(2025, 12, 22));  // Monday 22 to Sunday 28 December
    const std::vector<HolidayCreditEntry> expected{{3, 1, QStringLiteral("PHT 08:00")}};
    EXPECT_EQ(HolidayCredits(settings_, days), expected);

    settings_.HolidayExemptAt(1, 4) = CardCreateSettings::kOn;  // Thursdays exempt
    EXPECT_TRUE(HolidayCredits(settings_, days).empty());
    settings_.HolidayExemptAt(1, 4) = 1;  // only 5 exempts
    EXPECT_EQ(HolidayCredits(settings_, days), expected);

    settings_.HolidayOn[1] = 0;
    EXPECT_TRUE(HolidayCredits(settings_, days).empty());
}

TEST_F(HolidayCreditsTest, CreditTextCarriesHoursAndMinutes) {
    Tick(0, QStringLiteral("07/04  -  10 : 30"));
    const auto credits = HolidayCredits(settings_, CardDays(QDate(2026, 7, 4), 1));
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].text, QStringLiteral("PHT 10:30"));
    EXPECT_EQ(HolidayCreditText(24, 0), QStringLiteral("PHT 24:00"));
}

// Every computer reads a descriptor month first, a day-first one too; a date that reads only
// day first (written so before dates had one order) is read day first.
TEST_F(HolidayCreditsTest, DescriptorsReadTheSameOnEveryComputer) {
    for (const char* order : {"1", "2", "3"}) {
        SCOPED_TRACE(order);
        DateOrder = QLatin1String(order);
        Tick(0, QStringLiteral("07/04  -  8 Hrs."));
        Tick(1, QStringLiteral("25/12  -  8 Hrs."));
        const auto july = HolidayCredits(settings_, CardDays(QDate(2026, 7, 1)));
        ASSERT_EQ(july.size(), 1u);
        EXPECT_EQ(july[0].day, 3);
        const auto december = HolidayCredits(settings_, CardDays(QDate(2026, 12, 21)));
        ASSERT_EQ(december.size(), 1u);
        EXPECT_EQ(december[0].day, 4);
    }
}

// 29 February is credited in leap years and simply absent in the others.
TEST_F(HolidayCreditsTest, TwentyNinthOfFebruaryInLeapYearsOnly) {
    Tick(2, QStringLiteral("02/29  -  4 Hrs."));
    const auto leap = HolidayCredits(settings_, CardDays(QDate(2028, 2, 26)));
    ASSERT_EQ(leap.size(), 1u);
    EXPECT_EQ(leap[0].day, 3);
    EXPECT_TRUE(HolidayCredits(settings_, CardDays(QDate(2027, 2, 26))).empty());
}

// A floating holiday is found in each card date's own year, whatever year its descriptor was
// written in; a card across New Year credits the holiday of the new year.
TEST_F(HolidayCreditsTest, FloatingHolidaysUseTheCardDatesYear) {
    Tick(3, QStringLiteral("11/27  -  8 Hrs. FD34"));  // fourth Thursday of November, 2025
    const auto november = HolidayCredits(settings_, CardDays(QDate(2026, 11, 23)));
    ASSERT_EQ(november.size(), 1u);
    EXPECT_EQ(november[0].day, 3);  // Thursday 26 November 2026, not the 27th

    Tick(4, QStringLiteral("01/02  -  6 : 15 FD04"));  // first Thursday of January, 2025
    const auto newYear = HolidayCredits(settings_, CardDays(QDate(2025, 12, 29)));
    const std::vector<HolidayCreditEntry> expected{{3, 4, QStringLiteral("PHT 06:15")}};
    EXPECT_EQ(newYear, expected);  // Thursday 1 January 2026

    Tick(5, QStringLiteral("05/26  -  8 Hrs. FD41"));  // last Monday of May
    EXPECT_EQ(HolidayDateIn(settings_.HolidayText[5].Trimmed(), 2027), QDate(2027, 5, 31));
    EXPECT_EQ(HolidayDateIn(settings_.HolidayText[5].Trimmed(), 2026), QDate(2026, 5, 25));
}

TEST_F(HolidayCreditsTest, TheLaterRowWinsADayAndHiddenRowsNeverCredit) {
    Tick(0, QStringLiteral("01/01  -  8 Hrs."));
    Tick(6, QStringLiteral("01/01  -  4 Hrs."));
    Tick(14, QStringLiteral("01/02  -  8 Hrs."));  // rows 14 to 18 are not shown
    const auto credits = HolidayCredits(settings_, CardDays(QDate(2026, 1, 1)));
    const std::vector<HolidayCreditEntry> expected{{0, 6, QStringLiteral("PHT 04:00")}};
    EXPECT_EQ(credits, expected);
}

}  // namespace
}  // namespace pw::test
