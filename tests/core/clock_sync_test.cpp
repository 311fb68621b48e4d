#include "core/clock_sync.h"
#include "core/state_dialogs.h"
#include "support/sntp_responder.h"

namespace pw::test {
namespace {

TEST_F(TimeServiceTest, SyncLeavesDialogCodeOnSuccessAndClearsItOnAnyFailure) {
    struct Case {
        SntpResponder::Answer answer;
        const char* server;
        bool clockAllowed;
        int16_t dialogCode;  // after the call, starting from 1
    };
    const Case cases[] = {
        {SntpResponder::Answer::Good, "127.0.0.1", true, 1},
        {SntpResponder::Answer::Good, "\\\\127.0.0.1", true, 1},
        {SntpResponder::Answer::Silent, "127.0.0.1", true, 0},
        {SntpResponder::Answer::Good, "&calc", true, 0},
        {SntpResponder::Answer::Good, "127.0.0.1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        SntpResponder server(ServerTime(), c.answer);
        ASSERT_NE(server.Port(), 0);
        SetTimeServiceForTest(server.Port(), 1000);
        allowed_ = c.clockAllowed;
        DialogCode = 1;
        SyncServerTime(QString::fromLatin1(c.server));
        EXPECT_EQ(DialogCode, c.dialogCode);
    }
    EXPECT_EQ(ClockSettings().size(), 3U);  // both good answers and the refused one
}

}  // namespace
}  // namespace pw::test
