// Putting the open card away: writing it back while its lock is still held, then giving the
// lock up; and appending lines to the e-mail notification queue.
#pragma once

#include "core/io_status.h"

#include <QString>

namespace pw {

inline constexpr char kNotifyQueueFile[] = "NotifyList.txt";

// Writes CurCard to CardPath while its lock is held, then deletes this card's own lock file
// and releases it. When the card cannot be written the card stays open with its lock, and
// the returned status says why; nothing else is touched.
IoStatus SaveOpenCard();

// Appends `line` (trimmed) as one whole record to the notification queue, under the queue's
// lock so that two computers never write the same record position.
IoStatus AppendNotifyLine(const QString& line);

}  // namespace pw
