#include "messages/notify_queue.h"

#include "cards/card_save.h"
#include "core/notice_record.h"
#include "core/record_codec.h"
#include "core/state_heartbeat.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace pw {

namespace {

// Writes `bytes` at `offset` of the queue file, under its spelling on disk: never a second file
// beside it when it could not be looked up.
IoStatus WriteQueueAt(qint64 offset, const QByteArray& bytes) {
    const QString path = NotifyQueuePath();
    const FoundFile target = PathForWriting(path);
    if (target.Failed()) {
        return IoStatus::Fail(CannotWriteText(path, LookUpReason(path, target.error)));
    }
    return WriteBytesAt(target.path, offset, bytes);
}

// The whole records of a queue file (a torn last record is left out); empty when missing,
// nothing (with `why`) when it cannot be read or looked up.
std::optional<QByteArray> WholeRecords(const QString& path, QString* why) {
    const FoundFile existing = LookUpFile(path);
    if (existing.Missing()) {
        return QByteArray();
    }
    if (existing.Failed()) {
        if (why != nullptr) {
            *why = LookUpReason(path, existing.error);
        }
        return std::nullopt;
    }
    bool missing = false;
    std::optional<QByteArray> all = ReadJournaledFile(existing.path, why, &missing);
    if (!all) {
        return missing ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    }
    all->truncate(all->size() - all->size() % NoticeRecord::kRecordSize);
    return all;
}

// The lines of queue records, trimmed, blank ones left out.
QStringList LinesOf(const QByteArray& records) {
    QStringList lines;
    for (qsizetype at = 0; at + NoticeRecord::kRecordSize <= records.size();
         at += NoticeRecord::kRecordSize) {
        NoticeRecord r;
        if (DecodeRecord(records.mid(at, NoticeRecord::kRecordSize), r)) {
            const QString line = r.Body.Trimmed().remove(QChar(0)).trimmed();
            if (!line.isEmpty()) {
                lines << line;
            }
        }
    }
    return lines;
}

IoStatus RemoveQueueFile(const QString& path) {
    const FoundFile existing = LookUpFile(path);
    if (existing.Failed()) {
        return IoStatus::Fail(LookUpErrorText(path, existing.error));
    }
    return existing.Missing() ? IoStatus::Ok() : RemoveFile(existing.path);
}

// Removes the queue file at `path` (its spelling on disk) and syncs its folder. `removed` tells
// whether the name is gone, also when the sync after it failed; a removal that fails leaves the
// file where it was. No look-up afterwards decides it: one that cannot be made would leave the
// lines' only copy taken for a second one.
IoStatus RemoveQueueName(const QString& path, bool& removed) {
    int err = StepRemove(QFile::encodeName(path)) == 0 ? 0 : errno;
    removed = err == 0 || err == ENOENT;
    if (removed) {
        err = SyncFolder(QFileInfo(path).absolutePath());
    }
    if (err != 0 && removed) {
        return IoStatus::Unsynced(RemovedUnsyncedText(path, SystemErrorText(err)));
    }
    if (err != 0) {
        return IoStatus::Fail(QStringLiteral("Could not remove %1 (%2).")
                                  .arg(QDir::toNativeSeparators(path), SystemErrorText(err)));
    }
    return IoStatus::Ok();
}

// The lines this computer still has to mail: its sending file, less a file whose lines were
// mailed (or put back) already but which could not be taken away then.
std::optional<QByteArray> LeftToMail(QString* why) {
    std::optional<QByteArray> left = WholeRecords(NotifySendingPath(), why);
    if (left && !left->isEmpty() && *left == Beat.NotifyLinesDone) {
        return QByteArray();
    }
    return left;
}

// Renames `from` over `to` and syncs their folder; `moved` tells whether the rename took
// place, also when the sync after it failed.
IoStatus RenameQueueFile(const QString& from, const QString& to, bool& moved) {
    moved = StepRename(QFile::encodeName(from), QFile::encodeName(to)) == 0;
    const int err = moved ? SyncFolder(QFileInfo(to).absolutePath()) : errno;
    if (err != 0) {
        return IoStatus::Fail(QStringLiteral("Could not rename %1 (%2).")
                                  .arg(QDir::toNativeSeparators(from), SystemErrorText(err)));
    }
    return IoStatus::Ok();
}

// The sending file, its lines taken care of but the file still there, remembered by `content`
// (what it holds) so that no claim of this program mails it again; `status` says so.
IoStatus RememberedAsDone(IoStatus status, const QByteArray& content) {
    if (!content.isEmpty()) {
        Beat.NotifyLinesDone = content;
        status.message += QStringLiteral(
            " This program does not mail them from there, but after it restarts they may be "
            "mailed a second time.");
    } else {
        status.message += QStringLiteral(" They may be mailed a second time.");
    }
    return status;
}

// The lines under this computer's sending name are taken care of (`done` says how: mailed, or
// back in the queue), so the file goes. One that cannot go takes the done name, which no
// claim mails; one that cannot be renamed, or not even looked up, is remembered by its content
// (`held`, what this program left in it, where the file cannot be read), and no claim of this
// program mails it again. Ok only when the file is gone as it should be.
IoStatus RetireSendingFile(const QString& done, const QByteArray& held) {
    const FoundFile found = LookUpFile(NotifySendingPath());
    if (found.Missing()) {
        return IoStatus::Ok();
    }
    if (found.Failed()) {
        return RememberedAsDone(IoStatus::Fail(LookUpErrorText(NotifySendingPath(), found.error) +
                                               QLatin1Char(' ') + done),
                                held);
    }
    const QString& existing = found.path;
    const std::optional<QByteArray> content = WholeRecords(existing, nullptr);
    IoStatus removed = RemoveFile(existing);
    if (removed) {
        Beat.NotifyLinesDone.clear();
        return removed;
    }
    if (removed.Done() || LookUpFile(existing).Missing()) {
        // Gone, but its folder was not synced.
        removed.message += QLatin1Char(' ') + done +
                           QStringLiteral(
                               " Should the computer lose power now, they may be "
                               "mailed a second time.");
        return removed;
    }
    bool moved = false;
    const IoStatus renamed = RenameQueueFile(existing, NotifyDonePath(), moved);
    if (moved) {
        removed.message += QLatin1Char(' ') + done +
                           QStringLiteral(" They were set aside as %1, which is never mailed.")
                               .arg(QDir::toNativeSeparators(NotifyDonePath()));
        if (!renamed) {
            removed.message += QLatin1Char(' ') + renamed.message +
                               QStringLiteral(
                                   " Should the computer lose power now, they may be "
                                   "mailed a second time.");
        }
        return removed;
    }
    removed.message += QLatin1Char(' ') + renamed.message + QLatin1Char(' ') + done;
    return RememberedAsDone(removed, content.value_or(held));
}

// The sending file back to `left`, what it held before a claim that takes nothing after all
// (`written` is what the claim put there); what could not be undone is added to `status`.
void UndoSending(const QByteArray& left, const QByteArray& written, IoStatus& status) {
    if (left.isEmpty()) {
        // The copy goes, or is set aside; what became of it is said.
        if (const IoStatus retired =
                RetireSendingFile(QStringLiteral("The punch lines stay in the list."), written);
            !retired) {
            status.message += QLatin1Char(' ') + retired.message;
        }
    } else if (const IoStatus undone = ReplaceFileContent(NotifySendingPath(), left); !undone) {
        status.message +=
            QStringLiteral(" Some punch lines may be mailed twice (%1).").arg(undone.message);
    }
}

QString MailedText() {
    return QStringLiteral("The punch lines were mailed.");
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

QString NotifyDonePath() {
    return DataPath + QStringLiteral("NotifyList ") + ComputerName + QStringLiteral(".done");
}

QStringList ReadNotifyQueue(const QString& path) {
    const std::optional<QByteArray> all = WholeRecords(path, nullptr);
    return all ? LinesOf(*all) : QStringList();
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
    // Lines set aside as taken care of are never mailed; their file goes when it can.
    (void)RemoveQueueFile(NotifyDonePath());
    QString why;
    const std::optional<QByteArray> left = LeftToMail(&why);
    NotifyQueueFile queue(NotifyQueuePath());
    // The queue's first part: from its first line (the parts taken before are blank), as much
    // as one mailing takes beside the lines left.
    const std::optional<qint64> first = left ? queue.FirstLine() : std::nullopt;
    const qint64 room = left ? std::max<qint64>(0, kNotifyPartBytes - left->size()) : 0;
    const std::optional<QByteArray> part = first ? queue.Read(*first, room) : std::nullopt;
    if (!left || !part) {
        claimed.status = IoStatus::Fail(QStringLiteral("The notification list cannot be read (%1).")
                                            .arg(left ? queue.why() : why));
        return claimed;
    }
    if (queue.existing().isEmpty()) {
        claimed.lines = LinesOf(*left);
        claimed.held = *left;
        return claimed;
    }
    // Everything with a line in it is taken: the queue goes (blank records and a torn last one
    // with it). Otherwise the part taken is blanked where it stands, and the rest waits.
    const bool whole = *first + part->size() >= queue.size();
    if (!part->isEmpty()) {
        IoStatus s = ReplaceFileContent(NotifySendingPath(), *left + *part);
        // In place, but the folder's sync failed: taken when a later sync of the folder holds
        // it, a second one now or, for the whole queue, the one that its removal ends with.
        if (!s && s.partial &&
            (whole || SyncFolder(QFileInfo(NotifySendingPath()).absolutePath()) == 0)) {
            s = IoStatus::Ok();
        }
        if (!s) {
            claimed.status = s;
            if (s.partial) {
                // The lines may stay under this computer's name: taken back, as nothing of the
                // queue was taken.
                claimed.status.partial = false;
                UndoSending(*left, *left + *part, claimed.status);
            }
            return claimed;
        }
        Beat.NotifyLinesDone.clear();  // the sending file holds other lines now
    }
    if (whole) {
        // A queue that cannot be taken away is not mailed now: its lines would go twice. The
        // sending file goes back to what it held, and the next tick tries again.
        bool gone = false;
        if (IoStatus removed = RemoveQueueName(queue.existing(), gone); !removed) {
            claimed.status = removed;
            // Gone all the same, only its folder's sync failed: the lines are taken and go now,
            // and the user hears that a power failure may bring the queue back with them.
            if (gone) {
                claimed.status.partial = true;
                claimed.status.message += QStringLiteral(
                    " Should the computer lose power now, the punch lines may "
                    "be mailed a second time.");
                claimed.lines = LinesOf(*left + *part);
                claimed.held = *left + *part;
                return claimed;
            }
            if (part->isEmpty()) {
                // Blank records only: they mail nothing, and go another time.
                claimed.status = IoStatus::Ok();
                claimed.lines = LinesOf(*left);
                claimed.held = *left;
                return claimed;
            }
            claimed.status.partial = false;
            UndoSending(*left, *left + *part, claimed.status);
            return claimed;
        }
    } else if (!part->isEmpty()) {
        IoStatus blanked = WriteBytesAt(queue.existing(), *first, QByteArray(part->size(), '\0'));
        if (!blanked) {
            claimed.status = blanked;
            if (blanked.partial) {
                // The part may be blank or not: mailed now, and maybe again.
                claimed.status.message += QStringLiteral(
                    " The punch lines are mailed now, and may be mailed a second time.");
                claimed.lines = LinesOf(*left + *part);
                claimed.held = *left + *part;
            } else {
                UndoSending(*left, *left + *part, claimed.status);
            }
            return claimed;
        }
    }
    claimed.lines = LinesOf(*left + *part);
    claimed.held = *left + *part;
    return claimed;
}

IoStatus FinishNotifyQueue(const ClaimedQueue& claimed, bool sent) {
    const RecordFileLock lock(NotifyQueuePath(), RecordFileLock::Use::Change);
    if (!lock.held()) {
        IoStatus status = NotHeld(lock);
        if (sent) {
            // The mailed lines stay under this computer's sending name: this program remembers
            // them and does not mail them from there again, but after it restarts they may be.
            status.message += QLatin1Char(' ') + MailedText();
            return RememberedAsDone(status, claimed.held);
        }
        return status;
    }
    if (sent) {
        return RetireSendingFile(MailedText(), claimed.held);
    }
    QString why;
    const std::optional<QByteArray> left = LeftToMail(&why);
    if (!left) {
        return IoStatus::Fail(
            QStringLiteral("The notification list cannot be read (%1).").arg(why));
    }
    const QString back = QStringLiteral("The punch lines are back in the list.");
    if (left->isEmpty()) {
        return RetireSendingFile(back, claimed.held);
    }
    NotifyQueueFile queue(NotifyQueuePath());
    const std::optional<qint64> first = queue.FirstLine();
    if (!first) {
        return IoStatus::Fail(
            QStringLiteral("The notification list cannot be read (%1).").arg(queue.why()));
    }
    IoStatus told = IoStatus::Ok();
    if (queue.existing().isEmpty() && queue.readable()) {
        // Nothing was queued meanwhile: the sending file takes the queue's name back, in one
        // step that writes nothing.
        bool moved = false;
        const FoundFile from = LookUpFile(NotifySendingPath());
        const FoundFile to = PathForWriting(NotifyQueuePath());
        IoStatus renamed =
            from.Failed() ? IoStatus::Fail(LookUpErrorText(NotifySendingPath(), from.error))
            : to.Failed() ? IoStatus::Fail(LookUpErrorText(NotifyQueuePath(), to.error))
                          : RenameQueueFile(from.path, to.path, moved);
        if (moved) {
            Beat.NotifyLinesDone.clear();
            if (!renamed) {
                renamed.partial = true;
                renamed.message += QLatin1Char(' ') + back +
                                   QStringLiteral(
                                       " Should the computer lose power now, they may "
                                       "be mailed a second time.");
            }
            return renamed;
        }
        told = renamed;
        told.message += QStringLiteral(" The punch lines were written back into the list.");
    }
    // In front of the lines still waiting, written in place as the appends write: a disk that
    // refuses renames takes them back all the same. They go where they were taken from, into
    // the blank records before the first line; where those are too few, the lines waiting move
    // up behind them, as long as that is a write of a bounded size.
    const qint64 size = left->size();
    IoStatus written;
    if (*first >= size) {
        written = WriteQueueAt(*first - size, *left);
    } else if (const qint64 waiting = queue.size() - *first;
               size + waiting <= kNotifyPutBackBytes) {
        const std::optional<QByteArray> rest = queue.Read(*first, waiting);
        if (!rest) {
            return IoStatus::Fail(
                QStringLiteral("The notification list cannot be read (%1).").arg(queue.why()));
        }
        written = WriteQueueAt(0, *left + *rest);
    } else {
        return IoStatus::Fail(
            QStringLiteral("The punch lines could not go back into the notification list, "
                           "which is too long to move. They stay on this computer, and the "
                           "next mailing takes them first."));
    }
    if (!written) {
        // The lines stay under this computer's name, and the next claim takes them first.
        return written;
    }
    if (IoStatus retired = RetireSendingFile(back, *left); !retired) {
        return retired;
    }
    return told;
}

}  // namespace pw
