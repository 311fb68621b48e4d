/*
 * Runs clock times through the named layouts and compares the text, with rows on both sides of
 * midnight and noon, where the twelve-hour clock changes its hour or designator. The lower-case
 * variant is held to the lowered result of the ordinary one, so the table needs no second set of
 * texts.
 */
#include "core/time_text.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

TEST(NamedTime, EachNameWritesItsOwnLayoutAroundNoonAndMidnight) {
    struct Case {
        QTime time;
        const char* medium;
        const char* longTime;
        const char* shortTime;
    };
    // 13:30:00 shows the differences: medium pads the hour ("01:30 PM"), long does not ("1:30:00
    // PM"), and short counts to 23 ("13:30"). Seconds are dropped, not rounded, so 11:59:59 stays
    // 11:59.
    const Case cases[] = {
        {QTime(0, 5, 9), "12:05 AM", "12:05:09 AM", "00:05"},
        {QTime(9, 0, 0), "09:00 AM", "9:00:00 AM", "09:00"},
        {QTime(11, 59, 59), "11:59 AM", "11:59:59 AM", "11:59"},
        {QTime(12, 0, 1), "12:00 PM", "12:00:01 PM", "12:00"},
        {QTime(13, 30, 0), "01:30 PM", "1:30:00 PM", "13:30"},
        {QTime(23, 59, 30), "11:59 PM", "11:59:30 PM", "23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        EXPECT_EQ(FormatNamedTime(c.time, QStringLiteral("Medium Time")), QLatin1String(c.medium));
        // A name that is not known falls back to the medium layout.
        EXPECT_EQ(FormatNamedTime(c.time, QStringLiteral("Anything else")),
                  QLatin1String(c.medium));
        EXPECT_EQ(FormatNamedTime(c.time, QStringLiteral("Long Time")), QLatin1String(c.longTime));
        EXPECT_EQ(FormatNamedTime(c.time, QStringLiteral("Short Time")),
                  QLatin1String(c.shortTime));
        // The lower-case texts cards hold: the same layouts, only the designator lowered.
        for (const char* name : {"Medium Time", "Anything else", "Long Time", "Short Time"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(FormatNamedTimeLower(c.time, QLatin1String(name)),
                      FormatNamedTime(c.time, QLatin1String(name)).toLower());
        }
    }
}

TEST(NamedTime, ATimeThatIsNotValidIsWrittenAsBefore) {
    // A null QTime reports -1 for its hour, minute and second, and these go into the text as they
    // are; the short layout gives an empty string instead.
    EXPECT_EQ(FormatNamedTime(QTime(), QStringLiteral("Medium Time")), QStringLiteral("-1:-1 AM"));
    EXPECT_EQ(FormatNamedTime(QTime(), QStringLiteral("Long Time")), QStringLiteral("-1:-1:-1 AM"));
    EXPECT_EQ(FormatNamedTime(QTime(), QStringLiteral("Short Time")), QString());
    EXPECT_EQ(FormatNamedTimeLower(QTime(), QStringLiteral("Medium Time")),
              QStringLiteral("-1:-1 am"));
}

}  // namespace
}  // namespace pw::test
