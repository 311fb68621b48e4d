/*
 * Keeps the employee alerts as one table of fixed-size records, entry 1 the newest, and moves it
 * between memory and a single file. Sending takes the file's lock, reads the table afresh, shifts
 * it down, fills entry 1, rewrites the records and last of all replaces the shared `Alerts`.
 * Reading works without a lock of its own and hands over its result only when it succeeded. The
 * counting and text functions touch no file.
 */
#include "dialogs/alert_store.h"

#include "core/clock.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/kept_text.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "write/write_engine.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace pw {

QString AlertFilePath() {
    return DataPath + QLatin1String(kAlertsFile);
}

bool AlertPresent(const AlertRecord& alert) {
    const std::string_view raw = alert.Sender.View();
    // Without a NUL, find gives npos and substr keeps the whole field.
    const std::string_view upToNul = raw.substr(0, raw.find('\0'));
    return upToNul.find_first_not_of(' ') != std::string_view::npos;
}

int CountAlerts(const AlertTable& table) {
    int count = 0;
    for (int n = 1; n <= kAlertEntries; ++n) {
        if (AlertPresent(table[n])) {
            ++count;
        }
    }
    return count;
}

QString AlertCounterCaption(int count) {
    return QStringLiteral("         (") + QString::number(count) +
           QStringLiteral(") Employee Alerts");
}

QString MakeAlertText(const QDateTime& now, const QString& message) {
    const QTime t = now.time();
    // Hours 0 and 12 both leave remainder 0 and must show as 12: 00:05 becomes "12:05 am", 13:05
    // becomes "01:05 pm".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QString time = QStringLiteral("%1:%2 %3")
                             .arg(hour12, 2, 10, QLatin1Char('0'))
                             .arg(t.minute(), 2, 10, QLatin1Char('0'))
                             .arg(t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
    const QString text = FormatDate(now.date(), DateFmtMedium) + QStringLiteral("   ") + time +
                         QStringLiteral("   ") + message.trimmed();
    // Date and time come first, so the cut only ever costs the end of a long message.
    return text.left(80);
}

IoStatus ReadAlertTable(AlertTable& table) {
    const FoundFile found = LookUpFile(AlertFilePath());
    if (found.Failed()) {
        return IoStatus::Fail(QStringLiteral("The employee alerts could not be read: ") +
                              LookUpErrorText(AlertFilePath(), found.error));
    }
    const QString& path = found.path;
    // Decoding goes into a local table, so a failure below returns with the caller's table
    // untouched.
    AlertTable read{};
    if (!path.isEmpty()) {
        // Only a regular file is read: a FIFO in its place is not waited on.
        QByteArray bytes;
        const int fd = OpenRegular(QFile::encodeName(path), O_RDONLY);
        // errno is taken before close can change it. At most 200 records are asked for, so bytes
        // beyond them are ignored.
        const int err =
            fd < 0 ? errno
                   : ReadAllAt(fd, 0, qint64{AlertRecord::kRecordSize} * kAlertEntries, bytes);
        if (fd >= 0) {
            ::close(fd);
        }
        if (err != 0) {
            return IoStatus::Fail(QStringLiteral("The employee alerts could not be read: ") +
                                  SystemErrorText(err));
        }
        for (int n = 1; n <= kAlertEntries; ++n) {
            // Entries count from 1 and file offsets from 0: entry 1 starts at byte 0, entry 3
            // after two records.
            const qsizetype at = qsizetype{AlertRecord::kRecordSize} * (n - 1);
            if (at + AlertRecord::kRecordSize > bytes.size()) {
                break;  // a short file: the entries past its end are free
            }
            DecodeRecord(bytes.mid(at, AlertRecord::kRecordSize), read[n]);
        }
    }
    table = read;
    return IoStatus::Ok();
}

IoStatus SendAlert(const QString& sender, const QString& message) {
    // Checked before the lock is taken, so a refused message never touches the file.
    if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(message)) {
        return IoStatus::Fail(
            UnkeptCharRefusal(QString::fromLatin1(kAlertKeeper), unkept->code, true));
    }
    // Read, shift and write under the file's lock, as the alerts viewer deletes: an alert
    // stored or deleted by another computer in between is never written over.
    const RecordFileLock lock(AlertFilePath(), RecordFileLock::Use::Change);
    if (!lock.held()) {
        return lock.status();
    }
    AlertTable table{};
    if (IoStatus read = ReadAlertTable(table); !read) {
        return read;
    }
    // Runs from the bottom up, so each entry is copied before it is overwritten. Counting upwards
    // would spread entry 1 over the whole table.
    for (int n = kAlertEntries; n >= 2; --n) {
        table[n] = table[n - 1];
    }
    // The reserved fields of entry 1 stay as they were (now a copy of entry 2's).
    table[1].Sender = sender.trimmed();
    table[1].AlertText = MakeAlertText(Now(), message);

    // All 200 entries are encoded, free ones too, so each record keeps its place in the file.
    std::vector<QByteArray> records;
    records.reserve(kAlertEntries);
    for (int n = 1; n <= kAlertEntries; ++n) {
        records.push_back(EncodeRecord(table[n]));
    }
    const FoundFile target = PathForWriting(AlertFilePath());
    if (target.Failed()) {
        return IoStatus::Fail(
            CannotWriteText(AlertFilePath(), LookUpReason(AlertFilePath(), target.error)));
    }
    RecordFile file(target.path, AlertRecord::kRecordSize);
    if (IoStatus written = file.RewriteFirst(records); !written) {
        return written;
    }
    // Set only after the write succeeded, so the shared table never shows an alert that was not
    // stored.
    Alerts = table;
    return IoStatus::Ok();
}

}  // namespace pw
