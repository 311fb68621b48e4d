// The notification queue's sender: lines mailed while another computer holds the queue's lock
// are not mailed again by this program, and the user hears that they may be after a restart;
// a queue longer than one mailing goes in parts, each line once and in order, and a failed
// mailing puts its part back where it was.
#include "messages/notify_queue.h"

#include "cards/card_save.h"
#include "core/notice_record.h"
#include "core/record_codec.h"
#include "core/smtp_setup_record.h"
#include "core/state_employees.h"
#include "platform/file_lock.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QFile>

#include <unistd.h>

namespace pw::test {
namespace {

class NotifyQueueTest : public PunchwellTest {
protected:
    // A queue of numbered lines of at least `bytes`, written plainly; its lines.
    QStringList WriteLongQueue(qint64 bytes) {
        QStringList lines;
        QByteArray all;
        for (int n = 1; all.size() < bytes; ++n) {
            NoticeRecord r{};
            lines << QStringLiteral("Employee %1   12/14 9:48:27 AM~  IN").arg(n);
            r.Body = lines.back();
            all += EncodeRecord(r);
        }
        WriteBytes(NotifyQueuePath(), all);
        return lines;
    }

    // Claims and finishes (`sent` as the mail went) until a claim takes nothing; the lines
    // of every mailing that went, in order.
    QStringList MailAll() {
        QStringList mailed;
        for (int tick = 0; tick < 50; ++tick) {
            const ClaimedQueue claimed = ClaimNotifyQueue();
            EXPECT_TRUE(claimed.status.ok) << claimed.status.message.toStdString();
            if (!claimed.status.ok || claimed.lines.isEmpty()) {
                break;
            }
            mailed += claimed.lines;
            EXPECT_TRUE(FinishNotifyQueue(claimed, true).ok);
        }
        return mailed;
    }
};

TEST_F(NotifyQueueTest, MailedWhileTheQueueIsLockedElsewhereIsToldAndNotMailedAgain) {
    const QString ada = QStringLiteral("Lovelace Ada   12/14 9:48:27 AM~  IN");
    ASSERT_TRUE(AppendNotifyLine(ada).ok);
    const ClaimedQueue claimed = ClaimNotifyQueue();
    ASSERT_TRUE(claimed.status.ok);
    ASSERT_EQ(claimed.lines, QStringList{ada});

    // The mail went out; another computer appends to the queue just then.
    const LockHandle other = LockFileExclusive(RecordLockPath(NotifyQueuePath()));
    ASSERT_NE(other, 0);
    const IoStatus finished = FinishNotifyQueue(claimed, true);
    ReleaseLock(other);
    EXPECT_FALSE(finished.ok);
    EXPECT_TRUE(finished.message.contains(QStringLiteral("mailed a second time")))
        << finished.message.toStdString();

    // The next due tick mails nothing twice, and clears the lines mailed.
    const ClaimedQueue next = ClaimNotifyQueue();
    ASSERT_TRUE(next.status.ok);
    EXPECT_TRUE(next.lines.isEmpty()) << next.lines.join('|').toStdString();
    EXPECT_TRUE(FinishNotifyQueue(next, true).ok);
    EXPECT_FALSE(QFile::exists(NotifySendingPath()));
}

// Lines queued while notification was off pile up: a queue of 9 MiB is mailed in parts, one a
// tick, every line once and in queue order, and lines queued between the parts come last.
TEST_F(NotifyQueueTest, AQueueLongerThanOneMailingGoesInPartsEachLineOnce) {
    QStringList queued = WriteLongQueue(9 << 20);
    const ClaimedQueue first = ClaimNotifyQueue();
    ASSERT_TRUE(first.status.ok) << first.status.message.toStdString();
    ASSERT_FALSE(first.lines.isEmpty());
    ASSERT_LT(first.lines.size(), queued.size()) << "one mailing of bounded size";
    ASSERT_TRUE(FinishNotifyQueue(first, true).ok);
    const QString later = QStringLiteral("Hopper Grace   12/14 9:50:00 AM~  IN");
    ASSERT_TRUE(AppendNotifyLine(later).ok);
    queued << later;

    EXPECT_EQ(first.lines + MailAll(), queued);
    EXPECT_FALSE(QFile::exists(NotifyQueuePath()));
    EXPECT_FALSE(QFile::exists(NotifySendingPath()));
}

// A failed mailing of one part of a long queue puts that part back in front of the rest, once:
// the next mailings send the whole queue in its order. A second failure, with lines left under
// this computer's name from before, keeps every line too.
TEST_F(NotifyQueueTest, AFailedMailingOfAPartPutsItBackInFrontOnce) {
    const QStringList queued = WriteLongQueue(9 << 20);
    for (int failures = 0; failures < 2; ++failures) {
        const ClaimedQueue claimed = ClaimNotifyQueue();
        ASSERT_TRUE(claimed.status.ok) << claimed.status.message.toStdString();
        ASSERT_EQ(claimed.lines, queued.mid(0, claimed.lines.size()));
        const IoStatus back = FinishNotifyQueue(claimed, false);
        ASSERT_TRUE(back.ok) << back.message.toStdString();
    }
    EXPECT_EQ(MailAll(), queued);
}

// The automatic clock-out queues its line once: a long queue is looked through to its end.
TEST_F(NotifyQueueTest, AnAutomaticClockOutLineAtTheEndOfALongQueueIsQueuedOnce) {
    constexpr int kSlot = 4;
    Emp[kSlot] = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
    SmtpSetupRecord smtp{};
    smtp.NotifyEmployees[kSlot] = SmtpSetupRecord::kNotifyEmployee;
    WriteBytes(Data(QString::fromLatin1(kSmtpSetupFile)), EncodeRecord(smtp));
    const QString date = QStringLiteral("Dec 14 2026");
    const QString time = QStringLiteral("05:00 pm");
    const QString line = AutoOutNotifyLine(kSlot, date, time);

    const QStringList queued = WriteLongQueue(9 << 20);
    ASSERT_TRUE(QueueAutoOutLine(kSlot, date, time).ok);
    ASSERT_TRUE(QueueAutoOutLine(kSlot, date, time).ok) << "a run that comes again";
    EXPECT_EQ(MailAll(), queued + QStringList{line});
}

// A queue file made huge and sparse by someone else is looked through a part at a time: the
// one line at its end is mailed, and nothing of it has to fit in memory.
TEST_F(NotifyQueueTest, AHugeSparseQueueIsReadInParts) {
    const qint64 records = (qint64{4} << 30) / NoticeRecord::kRecordSize;
    NoticeRecord r{};
    r.Body = QStringLiteral("Turing Alan   12/14 10:00:00 AM~  OUT");
    {
        QFile f(NotifyQueuePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(records * NoticeRecord::kRecordSize));
        ASSERT_TRUE(f.seek(records * NoticeRecord::kRecordSize));
        ASSERT_EQ(f.write(EncodeRecord(r)), NoticeRecord::kRecordSize);
    }
    EXPECT_EQ(MailAll(), QStringList{r.Body.Trimmed()});
    EXPECT_FALSE(QFile::exists(NotifyQueuePath()));
}

}  // namespace
}  // namespace pw::test
