// The notification queue NotifyList.txt as its sender takes it: the lines move to this
// computer's own name before they are mailed, are deleted only after the mail went out, and
// go back in front of the lines queued meanwhile when it did not. No line is ever lost.
#pragma once

#include "core/notice_record.h"
#include "write/write_engine.h"

#include <QString>
#include <QStringList>

namespace pw {

// The queue file and the name this computer's sender keeps the lines under while it mails.
QString NotifyQueuePath();
QString NotifySendingPath();
// Where a sending file whose lines were taken care of goes when it cannot be removed: never
// mailed, removed by the next claim.
QString NotifyDonePath();

// What one mailing takes of the queue at most, in whole records (about eleven thousand lines):
// a longer queue goes in parts, one each time the sender is due.
inline constexpr qint64 kNotifyPartBytes =
    (3 << 20) / NoticeRecord::kRecordSize * NoticeRecord::kRecordSize;
// Lines that a failed mailing puts back move the lines still queued up behind them only within
// this many bytes; a put back of more leaves them under this computer's name.
inline constexpr qint64 kNotifyPutBackBytes = 2 * kNotifyPartBytes;

// The queued lines, trimmed, blank ones left out, in queue order, without taking them (tests
// read the queue through it).
QStringList ReadNotifyQueue(const QString& path);

struct ClaimedQueue {
    IoStatus status;    // failure: nothing was taken, the queue is as it was
    QStringList lines;  // what is to be mailed now (lines a failed sending left come first)
    QByteArray held;    // the records of `lines` as the claim left them under this computer's name
};

// Takes the queue for mailing: the lines a failed sending left under this computer's name,
// then the queue's lines, all under this computer's name; the queue file is gone.
ClaimedQueue ClaimNotifyQueue();

// After the mailing of what `claimed` took: `sent` deletes the taken lines; otherwise they go
// back to the queue in front of the lines written meanwhile. When putting them back fails they
// stay under this computer's name and the next claim takes them first. Taken care of (mailed, or
// back in the queue) but not removable, the sending file is renamed to NotifyDonePath, or failing
// that remembered by this program (by `claimed.held` where the file cannot be read), so that the
// lines are not mailed twice; the status says so.
IoStatus FinishNotifyQueue(const ClaimedQueue& claimed, bool sent);

}  // namespace pw
