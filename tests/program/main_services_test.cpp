/*
 * Checks the lookup of a day such as the fourth Thursday of November, and the wording of the
 * question about carrying time over. The lookup cases share one parameterised test, which sets the
 * clock to supply the default year, then repeats the call under another locale and with the year
 * passed in. The carry-over test has no fixture, so it prepares the shared state itself.
 */
#include "program/main_services.h"
#include "cards/carry_over.h"
#include "core/date_text.h"

#include "core/clock.h"
#include "core/seams.h"
#include "core/shared_state.h"
#include "support/fixture.h"

#include <QLocale>

namespace pw {
namespace {

// Weekdays count from 1 for Sunday and ordinals from 0 for the first, so 3 is the fourth. Ordinal
// 4 means the last one in the month. An expected 0 marks arguments outside their range.
struct WeekdayCase {
    const char* name;
    int year, month, ordinal, weekday;
    int16_t expected;
};

class FindNthWeekdayTest : public test::PunchwellTest,
                           public ::testing::WithParamInterface<WeekdayCase> {};

TEST_P(FindNthWeekdayTest, DayOfTheMonth) {
    const auto& c = GetParam();
    SetClock(QDateTime(QDate(c.year, 6, 1), QTime(9, 0)));
    EXPECT_EQ(FindNthWeekday(c.month, c.ordinal, c.weekday), c.expected);
    // The same day whatever the computer's regional settings.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FindNthWeekday(c.month, c.ordinal, c.weekday), c.expected);
    // The default locale belongs to the whole process, so it is put back before other tests run.
    QLocale::setDefault(QLocale::c());
    // A year given explicitly wins over the current one.
    SetClock(QDateTime(QDate(c.year - 1, 12, 20), QTime(9, 0)));
    EXPECT_EQ(FindNthWeekday(c.month, c.ordinal, c.weekday, c.year), c.expected);
}

// May 2026 has Mondays on 4, 11, 18 and 25, so ordinal 4 gives 25 although there is no fifth.
INSTANTIATE_TEST_SUITE_P(Days, FindNthWeekdayTest,
                         ::testing::Values(WeekdayCase{"Thanksgiving2026", 2026, 11, 3, 5, 26},
                                           WeekdayCase{"FirstMondaySeptember", 2026, 9, 0, 2, 7},
                                           WeekdayCase{"LastSundayFebLeap", 2004, 2, 4, 1, 29},
                                           WeekdayCase{"LastSundayFebPlain", 2026, 2, 4, 1, 22},
                                           WeekdayCase{"MlkDay2026", 2026, 1, 2, 2, 19},
                                           WeekdayCase{"LastMondayMay", 2026, 5, 4, 2, 25},
                                           WeekdayCase{"OrdinalOutOfRange", 2026, 5, 5, 2, 0},
                                           WeekdayCase{"WeekdayOutOfRange", 2026, 5, 0, 8, 0},
                                           WeekdayCase{"MonthOutOfRange", 2026, 13, 0, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CarryOverText, QuestionWithItsLineBreaks) {
    ResetSharedState();
    NL = "\n";
    NL2 = "\n\n";
    const QString text = GetCarryOverText();
    EXPECT_TRUE(text.startsWith(QLatin1String(
        "Do you want carry this time over to yesterday's shift ?\n\nSelecting YES...\n")));
    EXPECT_TRUE(text.contains(QLatin1String("Example c10:12 am\n\nSelecting NO... \nThe time")));
    EXPECT_TRUE(text.endsWith(QLatin1String("by-passed for the remainder of the day.")));
}

}  // namespace
}  // namespace pw
