/*
 * Runs SyncServerTime against a local SNTP responder and checks its answer, the number of
 * ClockSettings entries and that DialogCode is untouched.
 */
#include "core/clock_sync.h"
#include "core/state_dialogs.h"
#include "support/sntp_responder.h"

namespace pw::test {
namespace {

TEST_F(TimeServiceTest, SyncAnswersWhetherTheClockWasSetAndLeavesTheWordAlone) {
    struct Case {
        SntpResponder::Answer answer;
        const char* server;
        bool clockAllowed;
        bool set;
    };
    const Case cases[] = {
        {SntpResponder::Answer::Good, "127.0.0.1", true, true},
        {SntpResponder::Answer::Good, "\\\\127.0.0.1", true, true},
        {SntpResponder::Answer::Silent, "127.0.0.1", true, false},
        {SntpResponder::Answer::Good, "&calc", true, false},
        {SntpResponder::Answer::Good, "127.0.0.1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        SntpResponder server(ServerTime(), c.answer);
        ASSERT_NE(server.Port(), 0);
        // Each case starts its own responder, so the port has to be handed over again before the
        // sync.
        SetTimeServiceForTest(server.Port(), 1000);
        allowed_ = c.clockAllowed;
        DialogCode = 1;
        EXPECT_EQ(SyncServerTime(QString::fromLatin1(c.server)), c.set);
        EXPECT_EQ(DialogCode, 1);
    }
    // The list grows over the whole loop: the silent server and the name "&calc" add no entry,
    // which leaves three from five cases.
    EXPECT_EQ(ClockSettings().size(), 3U);  // both good answers and the refused one
}

}  // namespace
}  // namespace pw::test
