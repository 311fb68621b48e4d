// Which instant a local date and time of the computer's clock stands for: the one rule by which
// the card's totals and the automatic clock-out read a time of day, under the zone rules the
// computer's C library holds (the TZ setting, else the computer's zone file).
//
// Local dates and times are moments: the Julian day times 1440 plus the minute of the day.
// Instants are minutes since 1970-01-01 UTC.
#pragma once

#include <QtGlobal>

namespace pw {

// The instants a local moment stands for: one (earlier and later alike), or, inside the hour a
// change to standard time repeats, the first and the second time the clock showed it. A local
// time that a change to daylight saving time skips stands for the instant it names on the clock
// of before the change.
struct LocalInstants {
    qint64 earlier = 0;
    qint64 later = 0;
    // The clock showed the moment twice.
    bool Repeated() const { return earlier != later; }
};
LocalInstants InstantsOfLocalTime(qint64 moment);

// The moment the computer's clock shows at `instant`; the instant itself read as a clock face
// where the zone rules cannot be read.
qint64 LocalMomentAt(qint64 instant);

namespace totals {

// The minutes elapsed from moment `in` to moment `out` as a card counts a pair of those two
// punches made one after the other: negative when the OUT lies before the IN.
qint64 ElapsedMinutes(qint64 in, qint64 out);

}  // namespace totals

}  // namespace pw
