// The notification queue's sender: lines mailed while another computer holds the queue's lock
// are not mailed again by this program, and the user hears that they may be after a restart.
#include "messages/notify_queue.h"

#include "cards/card_save.h"
#include "platform/file_lock.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QFile>

namespace pw::test {
namespace {

class NotifyQueueTest : public PunchwellTest {};

TEST_F(NotifyQueueTest, MailedWhileTheQueueIsLockedElsewhereIsToldAndNotMailedAgain) {
    const QString ada = QStringLiteral("Lovelace Ada   12/14 9:48:27 AM~  IN");
    ASSERT_TRUE(AppendNotifyLine(ada).ok);
    const ClaimedQueue claimed = ClaimNotifyQueue();
    ASSERT_TRUE(claimed.status.ok);
    ASSERT_EQ(claimed.lines, QStringList{ada});

    // The mail went out; another computer appends to the queue just then.
    const LockHandle other = LockFileExclusive(RecordLockPath(NotifyQueuePath()));
    ASSERT_NE(other, 0);
    const IoStatus finished = FinishNotifyQueue(true);
    ReleaseLock(other);
    EXPECT_FALSE(finished.ok);
    EXPECT_TRUE(finished.message.contains(QStringLiteral("mailed a second time")))
        << finished.message.toStdString();

    // The next due tick mails nothing twice, and clears the lines mailed.
    const ClaimedQueue next = ClaimNotifyQueue();
    ASSERT_TRUE(next.status.ok);
    EXPECT_TRUE(next.lines.isEmpty()) << next.lines.join('|').toStdString();
    EXPECT_TRUE(FinishNotifyQueue(true).ok);
    EXPECT_FALSE(QFile::exists(NotifySendingPath()));
}

}  // namespace
}  // namespace pw::test
