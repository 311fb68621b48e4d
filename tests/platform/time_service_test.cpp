/*
 * Tests the time client against a small SNTP responder in the test itself, whose answers can be
 * good, unusable or absent. Each test points the service at the responder's port with a time-out
 * in milliseconds, then asks for the time directly, through SetClockFromServer() or in the
 * background through RunNetTime(). ClockSettings() lists the attempts to set the clock, and
 * Requests() tells whether the server was asked. Background runs must be waited for with
 * WaitForNetTime() before either is read.
 */
#include "platform/time_service.h"
#include "support/sntp_responder.h"

#include <vector>

namespace pw::test {
namespace {

TEST_F(TimeServiceTest, HostNamesAreCheckedBeforeAnythingIsSent) {
    struct Case {
        QString name;
        bool valid;
    };
    // Spaces, semicolons, hyphens at either end, empty labels and non-ASCII letters are refused. A
    // label may have 63 characters, the DNS limit, so 63 passes and 64 fails.
    const Case cases[] = {
        {QStringLiteral("HOST"), true},
        {QStringLiteral("time-server.office.example"), true},
        {QStringLiteral("127.0.0.1"), true},
        {QString(), false},
        {QStringLiteral("HOST /set /yes"), false},
        {QStringLiteral("host;reboot"), false},
        {QStringLiteral("-host"), false},
        {QStringLiteral("host-"), false},
        {QStringLiteral("a..b"), false},
        {QString(64, QLatin1Char('a')), false},
        {QString(63, QLatin1Char('a')), true},
        {QStringLiteral("h\u00f6st"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidHostName(c.name), c.valid) << c.name.toStdString();
    }
    // In the source each backslash is doubled: this name is \\HOST, and the two leading
    // backslashes are taken off.
    EXPECT_EQ(ServerHostName(QStringLiteral("\\\\HOST")), QStringLiteral("HOST"));
    EXPECT_EQ(ServerHostName(QStringLiteral("HOST")), QStringLiteral("HOST"));
    // Four leading backslashes must not end up as an acceptable name.
    EXPECT_FALSE(IsValidHostName(ServerHostName(QStringLiteral("\\\\\\\\HOST"))));
}

TEST_F(TimeServiceTest, SyncSetsTheClockToTheServersUtcTime) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    ASSERT_NE(server.Port(), 0);
    SetTimeServiceForTest(server.Port(), 2000);
    // The plain name and the one with two leading backslashes reach the same responder, which
    // makes two clock settings in all.
    for (const QString& name : {QStringLiteral("127.0.0.1"), QStringLiteral("\\\\127.0.0.1")}) {
        EXPECT_TRUE(SetClockFromServer(name)) << name.toStdString();
    }
    const std::vector<QDateTime> settings = ClockSettings();
    ASSERT_EQ(settings.size(), 2U);
    for (const QDateTime& s : settings) {
        EXPECT_EQ(s, ServerTime());  // with its milliseconds
        EXPECT_EQ(s.timeSpec(), Qt::UTC);
    }
}

TEST_F(TimeServiceTest, ServerTimeCarriesTheServersDateAndTime) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    SetTimeServiceForTest(server.Port(), 2000);
    const std::optional<QDateTime> utc = QueryServerTime(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->toSecsSinceEpoch(), ServerTime().toSecsSinceEpoch());
    EXPECT_EQ(utc->time().hour(), 14);
    EXPECT_EQ(utc->time().minute(), 0);
    EXPECT_EQ(utc->time().second(), 0);
    // Dividing by 10 accepts 250 to 259 milliseconds.
    EXPECT_EQ(utc->time().msec() / 10, 25);
    EXPECT_EQ(utc->date().day(), 14);
    EXPECT_EQ(utc->date().month(), 12);
    EXPECT_EQ(utc->date().year(), 2026);
    EXPECT_EQ(utc->date().dayOfWeek(), 1);  // Monday
    EXPECT_EQ(utc->timeSpec(), Qt::UTC);
}

TEST_F(TimeServiceTest, ServerThatDoesNotAnswerUsablyLeavesTheClockAlone) {
    for (const auto answer :
         {SntpResponder::Answer::Silent, SntpResponder::Answer::WrongEcho,
          SntpResponder::Answer::KissOfDeath, SntpResponder::Answer::Unsynchronised,
          SntpResponder::Answer::ClientMode}) {
        SCOPED_TRACE(static_cast<int>(answer));
        SntpResponder server(ServerTime(), answer);
        // The silent server uses up the whole time-out, so it is kept short.
        SetTimeServiceForTest(server.Port(), 400);
        EXPECT_FALSE(SetClockFromServer(QStringLiteral("127.0.0.1")));
        EXPECT_FALSE(QueryServerTime(QStringLiteral("127.0.0.1")).has_value());
        // A request did arrive, so the failure comes from the answer or its absence and not from a
        // refusal of the name.
        EXPECT_GE(server.Requests(), 1);
    }
    EXPECT_TRUE(ClockSettings().empty());
}

TEST_F(TimeServiceTest, InvalidServerNameIsRefusedWithoutAQuery) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    SetTimeServiceForTest(server.Port(), 400);
    // The last name is two backslashes with no host after them.
    for (const QString& name : {QStringLiteral("127.0.0.1 /set"), QStringLiteral("&calc"),
                                QString(), QStringLiteral("\\\\")}) {
        EXPECT_FALSE(SetClockFromServer(name)) << name.toStdString();
        EXPECT_FALSE(RunNetTime(name)) << name.toStdString();
    }
    // Nothing was started, so the wait succeeds; it also makes sure that no background query could
    // still raise the request count checked next.
    EXPECT_TRUE(WaitForNetTime(5000));
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_TRUE(ClockSettings().empty());
}

TEST_F(TimeServiceTest, RefusedClockSettingIsAFailure) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    SetTimeServiceForTest(server.Port(), 2000);
    // The setting of the clock is now refused, although the server's answer is good.
    allowed_ = false;
    EXPECT_FALSE(SetClockFromServer(QStringLiteral("127.0.0.1")));
    // The refused attempt is still listed, and just once: it is not repeated.
    EXPECT_EQ(ClockSettings().size(), 1U);
}

TEST_F(TimeServiceTest, RunNetTimeSetsTheClockInTheBackground) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Good);
    SetTimeServiceForTest(server.Port(), 2000);
    // True means that the query was started, not that the clock was set; a silent server gives
    // true as well.
    EXPECT_TRUE(RunNetTime(QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(WaitForNetTime(5000));
    const std::vector<QDateTime> settings = ClockSettings();
    ASSERT_EQ(settings.size(), 1U);
    EXPECT_EQ(settings[0], ServerTime());
}

TEST_F(TimeServiceTest, RunNetTimeAgainstAnUnreachableServerChangesNothing) {
    SntpResponder server(ServerTime(), SntpResponder::Answer::Silent);
    // The query gives up after 300 ms, well within the 5 seconds waited for it below.
    SetTimeServiceForTest(server.Port(), 300);
    EXPECT_TRUE(RunNetTime(QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(WaitForNetTime(5000));
    EXPECT_TRUE(ClockSettings().empty());
}

}  // namespace
}  // namespace pw::test
