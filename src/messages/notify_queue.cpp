#include "messages/notify_queue.h"

#include "cards/card_save.h"
#include "core/file_write.h"
#include "core/notice_record.h"
#include "core/record_codec.h"
#include "core/record_file.h"
#include "core/record_journal.h"
#include "core/state_paths.h"
#include "platform/file_names.h"

namespace pw {

namespace {

// The whole records of a queue file (a torn last record is left out); empty when missing.
std::optional<QByteArray> WholeRecords(const QString& path, QString* why) {
    const QString existing = FindExistingFile(path);
    if (existing.isEmpty()) {
        return QByteArray();
    }
    bool missing = false;
    std::optional<QByteArray> all = ReadJournaledFile(existing, why, &missing);
    if (!all) {
        return missing ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    }
    all->truncate(all->size() - all->size() % NoticeRecord::kRecordSize);
    return all;
}

IoStatus RemoveQueueFile(const QString& path) {
    const QString existing = FindExistingFile(path);
    return existing.isEmpty() ? IoStatus::Ok() : RemoveFile(existing);
}

IoStatus NotHeld(const RecordFileLock& lock) {
    return lock.busy() ? IoStatus::Fail(QStringLiteral("The notification list is in use."))
                       : lock.status();
}

}  // namespace

QString NotifyQueuePath() {
    return DataPath + QLatin1String(kNotifyQueueFile);
}

QString NotifySendingPath() {
    return DataPath + QStringLiteral("NotifyList ") + ComputerName + QStringLiteral(".snd");
}

QStringList ReadNotifyQueue(const QString& path) {
    QStringList lines;
    const std::optional<QByteArray> all = WholeRecords(path, nullptr);
    if (!all) {
        return lines;
    }
    for (qsizetype at = 0; at + NoticeRecord::kRecordSize <= all->size();
         at += NoticeRecord::kRecordSize) {
        NoticeRecord r;
        if (DecodeRecord(all->mid(at, NoticeRecord::kRecordSize), r)) {
            const QString line = r.Body.Trimmed().remove(QChar(0)).trimmed();
            if (!line.isEmpty()) {
                lines << line;
            }
        }
    }
    return lines;
}

ClaimedQueue ClaimNotifyQueue() {
    ClaimedQueue claimed;
    // The lock every writer of the queue takes (the appends of a card's save and of the
    // automatic clock-out).
    const RecordFileLock lock(NotifyQueuePath(), RecordFileLock::Use::Change);
    if (!lock.held()) {
        claimed.status = NotHeld(lock);
        return claimed;
    }
    QString why;
    const std::optional<QByteArray> left = WholeRecords(NotifySendingPath(), &why);
    const std::optional<QByteArray> queued = WholeRecords(NotifyQueuePath(), &why);
    if (!left || !queued) {
        claimed.status =
            IoStatus::Fail(QStringLiteral("The notification list cannot be read (%1).").arg(why));
        return claimed;
    }
    if (!queued->isEmpty()) {
        if (IoStatus s = ReplaceFileContent(NotifySendingPath(), *left + *queued); !s) {
            claimed.status = s;
            return claimed;
        }
        // A queue that cannot be taken away is not mailed now: its lines would go twice. The
        // sending file goes back to what it held, and the next tick tries again.
        if (IoStatus removed = RemoveQueueFile(NotifyQueuePath()); !removed) {
            claimed.status = removed;
            // Gone all the same (only its folder's sync failed): the lines wait under this
            // computer's name for the next tick.
            if (FindExistingFile(NotifyQueuePath()).isEmpty()) {
                return claimed;
            }
            const IoStatus undone = left->isEmpty()
                                        ? RemoveQueueFile(NotifySendingPath())
                                        : ReplaceFileContent(NotifySendingPath(), *left);
            if (!undone) {
                claimed.status.message +=
                    QStringLiteral(" Some punch lines may be mailed twice (%1).")
                        .arg(undone.message);
            }
            return claimed;
        }
    }
    claimed.lines = ReadNotifyQueue(NotifySendingPath());
    return claimed;
}

IoStatus FinishNotifyQueue(bool sent) {
    const RecordFileLock lock(NotifyQueuePath(), RecordFileLock::Use::Change);
    if (!lock.held()) {
        return NotHeld(lock);
    }
    if (sent) {
        return RemoveQueueFile(NotifySendingPath());
    }
    QString why;
    const std::optional<QByteArray> left = WholeRecords(NotifySendingPath(), &why);
    const std::optional<QByteArray> queued = WholeRecords(NotifyQueuePath(), &why);
    if (!left || !queued) {
        return IoStatus::Fail(
            QStringLiteral("The notification list cannot be read (%1).").arg(why));
    }
    if (left->isEmpty()) {
        return RemoveQueueFile(NotifySendingPath());
    }
    if (IoStatus s = ReplaceFileContent(PathForWriting(NotifyQueuePath()), *left + *queued); !s) {
        return s;
    }
    return RemoveQueueFile(NotifySendingPath());
}

}  // namespace pw
