// Mailing the notification queue, storing this computer's mail password and sending a message
// over a failing disk, two steps at once where one alone cannot leave a change in place that
// may not last: whatever fails, no line waits twice or goes missing, no mailing goes out
// empty, and the user hears what became of the password and the message.
#include "cards/card_save.h"
#include "core/mailbox_name.h"
#include "core/notice_record.h"
#include "core/record_codec.h"
#include "core/state_heartbeat.h"
#include "core/state_paths.h"
#include "messages/mail_settings.h"
#include "messages/message_files.h"
#include "messages/notify_queue.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace pw::test {
namespace {

class SendFaultsTest : public PunchwellTest {
protected:
    void WriteLines(const QString& path, const QStringList& lines) const {
        QByteArray bytes;
        for (const QString& line : lines) {
            NoticeRecord r{};
            r.Body = line;
            bytes += EncodeRecord(r);
        }
        WriteBytes(path, bytes);
    }

    // How many times `line` waits to be mailed: in the queue and under this computer's
    // sending name (less a sending file this program knows to be mailed already).
    static int Waiting(const QString& line) {
        QFile sending(NotifySendingPath());
        const bool done = !Beat.NotifyLinesDone.isEmpty() && sending.open(QIODevice::ReadOnly) &&
                          sending.readAll() == Beat.NotifyLinesDone;
        return static_cast<int>(ReadNotifyQueue(NotifyQueuePath()).count(line) +
                                (done ? 0 : ReadNotifyQueue(NotifySendingPath()).count(line)));
    }

    // Claims and mails until a claim takes nothing; the lines mailed, in order.
    static QStringList MailAll() {
        QStringList mailed;
        for (int tick = 0; tick < 10; ++tick) {
            const ClaimedQueue claimed = ClaimNotifyQueue();
            EXPECT_TRUE(claimed.status.ok) << claimed.status.message.toStdString();
            if (!claimed.status.ok || claimed.lines.isEmpty()) {
                break;
            }
            mailed += claimed.lines;
            EXPECT_TRUE(FinishNotifyQueue(true).ok);
        }
        return mailed;
    }

    static MailLogOn OldLogOn() {
        return {QStringLiteral("mail.example.test"), 587, QStringLiteral("clock@example.test")};
    }
    static MailLogOn NewLogOn() {
        return {QStringLiteral("smtp.example.test"), 465, QStringLiteral("clock@example.test")};
    }
};

// A sending file left by an earlier failed mailing, two lines queued since; the claim's disk
// fails a sync and a rename, then the mail fails and the lines go back. A claim that may be
// mailed carries its lines; each line waits once; the disk well again, each is mailed once,
// in order.
TEST_F(SendFaultsTest, AClaimThatMayNotLastThenAFailedMailKeepsEachLineOnce) {
    const QStringList lines = {QStringLiteral("left line"), QStringLiteral("earlier line"),
                               QStringLiteral("second line")};
    const auto prepare = [&] {
        StartProgramFolder(QStringLiteral("run"));
        WriteLines(NotifySendingPath(), lines.mid(0, 1));
        WriteLines(NotifyQueuePath(), lines.mid(1));
    };
    const auto run = [] {
        const ClaimedQueue claimed = ClaimNotifyQueue();
        if (claimed.status.ok || claimed.status.partial) {
            EXPECT_FALSE(claimed.lines.isEmpty()) << "a mailing with no line";
            (void)FinishNotifyQueue(false);
        }
    };
    prepare();
    const auto steps = CountSteps(run);
    for (const auto& faults : PairedFaultsOverSteps(steps, FileStep::Sync, FileStep::Rename)) {
        SCOPED_TRACE(Describe(faults));
        prepare();
        InjectFileFaults(faults);
        run();
        ClearFileFault();
        for (const QString& line : lines) {
            EXPECT_EQ(Waiting(line), 1) << line.toStdString();
        }
        EXPECT_EQ(MailAll(), lines);
    }
}

}  // namespace
}  // namespace pw::test
