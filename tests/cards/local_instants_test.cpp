#include "cards/local_instants.h"
#include "support/zone_env.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

qint64 MomentOf(const QDate& date, const QTime& time) {
    return date.toJulianDay() * 1440 + time.hour() * 60 + time.minute();
}

qint64 InstantOf(const QDateTime& utc) {
    return utc.toSecsSinceEpoch() / 60;
}

// The instants a local time stands for on ordinary days, in the hour (New York) or half hour
// (Lord Howe Island) the clock repeats, and in the time it skips; and the local time each
// instant shows. The zone is changed between look-ups, as a test or a computer's owner may.
TEST(LocalInstantsTest, EachLocalTimeStandsForTheInstantsTheClockShowedIt) {
    struct Case {
        const char* zone;
        QDate day;
        QTime time;
        QDateTime earlier;  // UTC
        QDateTime later;    // UTC
        bool shown;         // the clock showed the time: the instants show it again
    };
    const auto utc = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
    };
    const Case cases[] = {
        {"America/New_York", QDate(2026, 12, 14), QTime(9, 15), utc(2026, 12, 14, 14, 15),
         utc(2026, 12, 14, 14, 15), true},
        {"America/New_York", QDate(2026, 11, 1), QTime(0, 59), utc(2026, 11, 1, 4, 59),
         utc(2026, 11, 1, 4, 59), true},
        {"America/New_York", QDate(2026, 11, 1), QTime(1, 0), utc(2026, 11, 1, 5, 0),
         utc(2026, 11, 1, 6, 0), true},
        {"America/New_York", QDate(2026, 11, 1), QTime(1, 59), utc(2026, 11, 1, 5, 59),
         utc(2026, 11, 1, 6, 59), true},
        {"America/New_York", QDate(2026, 11, 1), QTime(2, 0), utc(2026, 11, 1, 7, 0),
         utc(2026, 11, 1, 7, 0), true},
        // Skipped when the clocks went forward: the time on the clock of before the change.
        {"America/New_York", QDate(2026, 3, 8), QTime(2, 30), utc(2026, 3, 8, 7, 30),
         utc(2026, 3, 8, 7, 30), false},
        {"Australia/Lord_Howe", QDate(2026, 4, 5), QTime(1, 29), utc(2026, 4, 4, 14, 29),
         utc(2026, 4, 4, 14, 29), true},
        {"Australia/Lord_Howe", QDate(2026, 4, 5), QTime(1, 45), utc(2026, 4, 4, 14, 45),
         utc(2026, 4, 4, 15, 15), true},
        {"Australia/Lord_Howe", QDate(2026, 4, 5), QTime(2, 0), utc(2026, 4, 4, 15, 30),
         utc(2026, 4, 4, 15, 30), true},
        {"Australia/Lord_Howe", QDate(2026, 10, 4), QTime(2, 15), utc(2026, 10, 3, 15, 45),
         utc(2026, 10, 3, 15, 45), false},
        {"America/New_York", QDate(2026, 11, 1), QTime(1, 30), utc(2026, 11, 1, 5, 30),
         utc(2026, 11, 1, 6, 30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(c.zone), c.day.toString(Qt::ISODate), c.time.toString())
                         .toStdString());
        const ZoneEnv zone(c.zone);
        ASSERT_NE(QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(),
                  QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc())
            << "no rules for " << c.zone << " on this computer";
        const qint64 moment = MomentOf(c.day, c.time);
        const LocalInstants at = InstantsOfLocalTime(moment);
        EXPECT_EQ(at.earlier, InstantOf(c.earlier));
        EXPECT_EQ(at.later, InstantOf(c.later));
        EXPECT_EQ(at.Repeated(), c.earlier != c.later);
        EXPECT_EQ(LocalMomentAt(at.earlier) == moment, c.shown);
        EXPECT_EQ(LocalMomentAt(at.later) == moment, c.shown);
    }
}

}  // namespace
}  // namespace pw::test
