// Putting the open card away: writing it back while its lock is still held, then giving the
// lock up; the employee's punch status in the employee file; and the e-mail notification
// queue.
#pragma once

#include "core/data_names.h"
#include "core/open_card.h"
#include "write/write_engine.h"

#include <QString>

#include <cstdint>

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

// Queues the line of the automatic clock-out of the employee in `slot` at `time` on `date`
// (as the card has them) when that employee is reported, unless the queue holds that line
// already: the clock-out's entry stays in AC.dat until its line is queued, so a run cut short
// after queueing it, or another computer's run of the same clock-out, comes here again. Ok
// when the line is in the queue or not wanted; nothing is kept in memory for a later save.
IoStatus QueueAutoOutLine(int slot, const QString& date, const QString& time);

// Queues the lines of NotifyBacklog, then the waiting lines of the open card's punches
// (NotifyLines 1-12) when the employee in `slot` is reported, and empties NotifyLines. The
// lines from the first that cannot be appended on stay in NotifyBacklog for the next save.
IoStatus QueueNotifyLines(int slot);

// The queue line of an automatic clock-out.
QString AutoOutNotifyLine(int slot, const QString& date, const QString& time);

}  // namespace pw
