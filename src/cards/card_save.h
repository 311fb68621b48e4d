// Putting the open card away: writing it back while its lock is still held, then giving the
// lock up; the employee's punch status in the employee file; and the e-mail notification
// queue.
#pragma once

#include "core/data_names.h"
#include "core/notice_record.h"
#include "core/open_card.h"
#include "write/write_engine.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// Status writer modes.
inline constexpr int16_t kStatusAfterSave = 0;
inline constexpr int16_t kStatusAutoOut = 1;

// Writes the card's pages (CurCard) to its CardPath while its lock (CardLockNo) is held, then
// deletes this card's own lock file and releases it. When the card cannot be written the card
// stays open with its lock, and the returned status says why; nothing else is touched.
IoStatus SaveOpenCard(OpenCard& card);

// Save of the open card: SaveOpenCard, then the punch status, the employee's automatic
// clock-out entry, the waiting notification lines and the rack mark. When the card cannot
// be written the employee is told and nothing else changes. When the card was saved but a
// later part failed, the employee is told that too and the first such failure is returned
// with the card closed (CardLockNo 0); queue lines not appended wait in NotifyBacklog.
IoStatus SaveEditCard(OpenCard& card);

// Stores the status texts (NoticeText 6, 7, 11, 12) in the employee's record: the employee
// in slot `slot` (the open card's CardSlot after a save, AutoOutEmp in mode kStatusAutoOut,
// whose queue line the automatic clock-out queues itself, QueueAutoOutLine). Only the four
// status fields of that one record change in the file. The status texts are emptied whatever
// happens.
IoStatus SaveEmpStatus(int16_t mode, int16_t slot);

// Appends `line` (trimmed) as one whole record to the notification queue, under the queue's
// lock so that two computers never write the same record position.
IoStatus AppendNotifyLine(const QString& line);

// The notification queue read in bounded parts, for the holder of its lock for a change (which
// put back any journal of it first): a queue of any length, or a huge or sparse file someone
// put in its place, never has to fit in memory. The file is opened once, never created.
class NotifyQueueFile {
public:
    explicit NotifyQueueFile(const QString& path);
    ~NotifyQueueFile();
    NotifyQueueFile(const NotifyQueueFile&) = delete;
    NotifyQueueFile& operator=(const NotifyQueueFile&) = delete;

    // Open, or not there (nothing is queued); false when it cannot be read, `why` says why.
    bool readable() const { return why_.isEmpty(); }
    const QString& why() const { return why_; }
    // The file's name on disk; empty when it is not there.
    const QString& existing() const { return existing_; }
    // The length of its whole records (a torn last record left out); 0 when it is not there.
    qint64 size() const { return size_; }

    // The whole records from `at` (a record's start) on, at most `limit` bytes of them; empty
    // at the end, nullopt when the read fails (`why` then says why).
    std::optional<QByteArray> Read(qint64 at, qint64 limit);
    // Where the first record from `at` on that holds a line starts (records before it are
    // blank, as the parts already taken are left); size() when there is none. Holes of a
    // sparse file are stepped over unread.
    std::optional<qint64> FirstLine(qint64 at = 0);

private:
    // The start of the first record from `at` on that may hold data (not in a hole).
    qint64 NextData(qint64 at) const;

    QString existing_;
    QString why_;
    int fd_ = -1;
    qint64 size_ = 0;
};

// What the queue's readers take in at a time.
inline constexpr qint64 kNotifyReadBytes =
    (1 << 20) / NoticeRecord::kRecordSize * NoticeRecord::kRecordSize;

// Queues the line of the automatic clock-out of the employee in `slot` at `time` on `date`
// (as the card has them) when that employee is reported, unless the queue holds that line
// already: the clock-out's entry stays in AC.dat until its line is queued, so a run cut short
// after queueing it, or another computer's run of the same clock-out, comes here again. Ok
// when the line is in the queue or not wanted; nothing is kept in memory for a later save.
IoStatus QueueAutoOutLine(int slot, const QString& date, const QString& time);

// Queues the lines of NotifyBacklog, then the waiting lines of the open card's punches
// (NotifyLines 1-12, and NotifyMoreLines) as lines of the employee in `slot`, and empties
// NotifyLines. Each line is queued only when the mail setup, read now, reports its own
// employee; the others are dropped. When the setup cannot be read every line stays in
// NotifyBacklog for the next save; so do the lines from the first that cannot be appended on.
IoStatus QueueNotifyLines(int slot);

// The queue line of an automatic clock-out.
QString AutoOutNotifyLine(int slot, const QString& date, const QString& time);

}  // namespace pw
