#include "cards/card_save.h"

#include "cards/card_file.h"
#include "core/notice_record.h"
#include "core/record_file.h"
#include "core/shared_state.h"
#include "platform/file_lock.h"

#include <QDir>
#include <QThread>

namespace pw {

namespace {

// The queue's own lock file: appends of all computers take it in turn.
QString NotifyLockPath() {
    return DataPath + QStringLiteral("NotifyList.lck");
}

LockHandle WaitForLock(const QString& path) {
    // Appends are short; a few tries over about a second ride out another computer's append.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (const LockHandle h = LockFileExclusive(path)) {
            return h;
        }
        QThread::msleep(50);
    }
    return 0;
}

}  // namespace

IoStatus SaveOpenCard() {
    if (CardLockNo == 0 || !IsLockHeld(CardLockNo)) {
        return IoStatus::Fail(QStringLiteral("The time card is not open on this computer."));
    }
    const IoStatus written = WriteCard(CardPath, CurCard);
    if (!written) {
        return written;
    }
    DeleteLockFileAndRelease(CardLockNo);
    CardLockNo = 0;
    return written;
}

IoStatus AppendNotifyLine(const QString& line) {
    const QString body = line.trimmed();
    if (body.isEmpty()) {
        return IoStatus::Ok();
    }
    const LockHandle lock = WaitForLock(NotifyLockPath());
    if (lock == 0) {
        return IoStatus::Fail(
            QStringLiteral("The notification list is in use; the line was not queued."));
    }
    RecordFile queue(DataPath + QLatin1String(kNotifyQueueFile), NoticeRecord::kRecordSize);
    const qint64 length = queue.Length().value_or(0);
    // A torn last record (from a crash) is overwritten rather than followed.
    const int next = static_cast<int>(length / NoticeRecord::kRecordSize) + 1;
    NotifyRec.Body = body;
    const IoStatus status = queue.WriteRecord(next, NotifyRec);
    ReleaseLock(lock);
    return status;
}

}  // namespace pw
