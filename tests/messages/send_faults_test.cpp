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
            EXPECT_TRUE(FinishNotifyQueue(claimed, true).ok);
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
            (void)FinishNotifyQueue(claimed, false);
        }
    };
    OnBothSyncedWritePaths([&] {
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
    });
}

// This computer's password entered again for another server, its record's sync and rename
// failing: each password goes only where it was entered for, and when the one stored before
// is not sent any more the user hears it.
TEST_F(SendFaultsTest, APasswordRecordThatMayNotLastKeepsTheOldPasswordOrSaysSo) {
    const auto prepare = [] {
        ASSERT_TRUE(SaveLocalMailPassword(QStringLiteral("old secret"), OldLogOn()));
    };
    const auto run = [] { return SaveLocalMailPassword(QStringLiteral("new secret"), NewLogOn()); };
    OnBothSyncedWritePaths([&] {
        prepare();
        const auto steps = CountSteps([&] { (void)run(); });
        for (const auto& faults : PairedFaultsOverSteps(steps, FileStep::Sync, FileStep::Rename)) {
            SCOPED_TRACE(Describe(faults));
            prepare();
            InjectFileFaults(faults);
            const IoStatus saved = run();
            ClearFileFault();
            SCOPED_TRACE(saved.message.toStdString());
            const QString forNew = LocalMailPasswordFor(NewLogOn()).password;
            const QString forOld = LocalMailPasswordFor(OldLogOn()).password;
            EXPECT_TRUE(forNew.isEmpty() || forNew == QStringLiteral("new secret"));
            EXPECT_TRUE(forOld.isEmpty() || forOld == QStringLiteral("old secret"));
            if (saved.ok) {
                EXPECT_EQ(forNew, QStringLiteral("new secret"));
            } else if (forNew.isEmpty()) {
                // Not stored: the old one still goes, or the user hears that it does not.
                EXPECT_TRUE(forOld == QStringLiteral("old secret") ||
                            saved.message.contains(QStringLiteral("not sent until it is entered")));
            } else {
                EXPECT_TRUE(saved.partial);
            }
        }
    });
}

// A message over a disk that fails at any one step: a message delivered with its sent copy
// is reported sent with nothing said against it, whatever became of the claim on its name;
// and the next
// message into that mailbox leaves no claim of a delivered message behind.
TEST_F(SendFaultsTest, ADeliveredMessageIsSentWhateverBecameOfItsClaim) {
    const QString box = EmployeeMailbox(EmployeeBuilder().Build());
    const QString from = QString::fromLatin1(kManagementMailbox);
    const auto send = [&](int minute) {
        return SendMessageFiles(from, {{box, 0}}, QStringLiteral("Lock up at nine"),
                                QDateTime(QDate(2026, 12, 13), QTime(8, minute)));
    };
    const auto claims = [&] {
        return QDir(MailboxFolder(box))
            .entryList({QStringLiteral("*.claim")}, QDir::Files | QDir::Hidden);
    };
    OnBothSyncedWritePaths([&] {
        StartProgramFolder(QStringLiteral("run"));
        const auto steps = CountSteps([&] { (void)send(0); });
        for (const FileFault& fault : FaultsOverSteps(steps)) {
            SCOPED_TRACE(Describe(fault));
            StartProgramFolder(QStringLiteral("run"));
            InjectFileFault(fault);
            const SendReport report = send(0);
            ClearFileFault();
            const bool delivered = ReadMailbox(MailboxFolder(box)).received.size() == 1;
            const bool copied = ReadMailbox(MailboxFolder(from)).sent.size() == 1;
            EXPECT_EQ(report.sent, delivered ? 1 : 0);
            // What is said of the recipient (the sender's own folder has lines of its own).
            const QStringList said = report.failures.filter(QRegularExpression(
                QStringLiteral("^") + QRegularExpression::escape(box) + QStringLiteral(":")));
            EXPECT_EQ(said.isEmpty(), delivered && copied)
                << report.failures.join('|').toStdString();
            if (!delivered) {
                continue;
            }
            const SendReport next = send(1);
            EXPECT_EQ(next.sent, 1);
            EXPECT_TRUE(next.failures.isEmpty()) << next.failures.join('|').toStdString();
            EXPECT_TRUE(claims().isEmpty()) << claims().join('|').toStdString();
        }
    });
}

}  // namespace
}  // namespace pw::test
