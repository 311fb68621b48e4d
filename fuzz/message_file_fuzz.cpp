// Any bytes as a received message file of the management mailbox, as the bulletin file and as
// the notification queue that the sender takes: the mailbox listing, the opening of the message
// with its read receipt, the bulletin check and the queue's claim and return.
#include "core/state_paths.h"
#include "messages/mail_checks.h"
#include "messages/message_files.h"
#include "messages/notify_queue.h"
#include "messages/notify_schedule.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    const QByteArray bytes = fuzz::Bytes(data, size);
    fuzz::PutFile(QStringLiteral("Messages/Management/12-14-26090000 am0 New.txt"), bytes);
    fuzz::PutFile(QStringLiteral("Messages/Management/12-14-26090000 am1 Sent.txt"), bytes);
    fuzz::PutFile(QLatin1String(kBulletinFile), bytes);
    fuzz::PutFile(QStringLiteral("NotifyList.txt"), bytes);
    const MailboxContent box = ReadMailbox(MailboxFolder(QString::fromLatin1(kManagementMailbox)));
    for (const MessageLine& line : box.received) {
        (void)OpenReceivedMessage(line.path, fuzz::FuzzNow().date());
    }
    for (const MessageLine& line : box.sent) {
        (void)OpenSentMessage(line.path);
    }
    CheckBulletins(MailSigns{});
    const ClaimedQueue claimed = ClaimNotifyQueue();
    (void)NotificationBody(claimed.lines, fuzz::FuzzNow());
    (void)FinishNotifyQueue(claimed, false);
    return 0;
}
