// The time a pair of punches spans: the minutes elapsed between its two local date-times
// under the computer's zone rules, so that a shift across a daylight-saving change is paid by
// the time worked rather than by the clock face.
#include "cards/card_totals_internal.h"

#include <QtGlobal>

#include <array>
#include <ctime>
#include <optional>

namespace pw::totals {

namespace {

// The Julian day of 1970-01-01, where the seconds of time_t start.
constexpr qint64 kEpochDay = 2440588;
constexpr qint64 kMinutesPerDay = 1440;

// The UTC offset in minutes of the local clock at `instant` (minutes since 1970-01-01 UTC);
// none when the system cannot tell.
std::optional<qint64> OffsetAt(qint64 instant) {
    const auto seconds = static_cast<std::time_t>(instant * 60);
    std::tm local{};
#ifdef Q_OS_WIN
    if (localtime_s(&local, &seconds) != 0) {
        return std::nullopt;
    }
    const std::time_t asUtc = _mkgmtime(&local);
    if (asUtc == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return static_cast<qint64>(asUtc - seconds) / 60;
#else
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::nullopt;
    }
    return static_cast<qint64>(local.tm_gmtoff) / 60;
#endif
}

// What the zone rules the C library holds at the moment look like from outside: a call of
// tzset after the zone changed changes these. Offsets worked out under other rules are not
// used again.
struct ZoneStamp {
    const char* standardName = nullptr;
    const char* daylightName = nullptr;
    long westOfUtc = 0;
    int hasDaylight = 0;
    friend bool operator==(const ZoneStamp&, const ZoneStamp&) = default;
};

ZoneStamp CurrentStamp() {
    ZoneStamp stamp;
#ifdef Q_OS_WIN
    stamp.standardName = _tzname[0];
    stamp.daylightName = _tzname[1];
    _get_timezone(&stamp.westOfUtc);
    _get_daylight(&stamp.hasDaylight);
#else
    stamp.standardName = tzname[0];
    stamp.daylightName = tzname[1];
    stamp.westOfUtc = timezone;
    stamp.hasDaylight = daylight;
#endif
    return stamp;
}

// The UTC offsets that can apply to local times of one day: the offset a day before the day
// and the offset two days after its start, which bracket every instant any local time of the
// day can stand for (offsets lie within a day of UTC). Equal, they are the offset of every
// local time of the day (zones do not change twice within three days); else the day is near a
// change and each local time of it is looked up on its own.
struct ZoneDay {
    qint64 day = kNone;
    qint64 before = 0;
    qint64 after = 0;
};

// The days looked up, by Julian day, one per thread. A card reads a handful of days, and a
// run over many cards mostly the same weeks again, so the zone is rarely asked.
class ZoneDays {
public:
    const ZoneDay& Of(qint64 day) {
        const ZoneStamp stamp = CurrentStamp();
        if (!(stamp == stamp_)) {
            stamp_ = stamp;
            days_.fill(ZoneDay{});
        }
        ZoneDay& e = days_[static_cast<std::size_t>(day) % days_.size()];
        if (e.day != day) {
            e = Read(day);
        }
        return e;
    }

private:
    static ZoneDay Read(qint64 day) {
        const qint64 start = (day - kEpochDay) * kMinutesPerDay;
        const std::optional<qint64> before = OffsetAt(start - kMinutesPerDay);
        const std::optional<qint64> after = OffsetAt(start + 2 * kMinutesPerDay);
        if (!before || !after) {
            // The rules cannot be read here: the clock face is all there is to go by.
            return ZoneDay{day, 0, 0};
        }
        return ZoneDay{day, *before, *after};
    }

    ZoneStamp stamp_;
    std::array<ZoneDay, 64> days_{};
};

// The thread's ZoneDays, found by a call as the engine's other memos are.
[[gnu::noinline]] ZoneDays& ZoneDaysOfThread() {
    // A cache of the zone's offsets, kept with the rules they were read under; not program
    // state.
    thread_local ZoneDays days;
    return days;
}

// The instants (minutes since 1970-01-01 UTC) a local moment stands for: one, or two inside
// the hour a change to standard time repeats. A local time that a change to daylight saving
// time skips stands for the instant it names on the clock of before the change.
struct Instants {
    qint64 earlier = 0;
    qint64 later = 0;
};

// Floor division of a moment into its Julian day.
qint64 DayOfMoment(qint64 moment) {
    const qint64 day = moment / kMinutesPerDay;
    return moment % kMinutesPerDay < 0 ? day - 1 : day;
}

Instants InstantsOf(ZoneDays& zone, qint64 moment) {
    const qint64 local = moment - kEpochDay * kMinutesPerDay;
    const ZoneDay& d = zone.Of(DayOfMoment(moment));
    if (d.before == d.after) {
        return {local - d.before, local - d.before};
    }
    const qint64 atBefore = local - d.before;  // read on the clock of before the change
    const qint64 atAfter = local - d.after;    // read on the clock of after it
    const bool beforeHolds = OffsetAt(atBefore) == d.before;
    const bool afterHolds = OffsetAt(atAfter) == d.after;
    if (beforeHolds && afterHolds) {
        return {std::min(atBefore, atAfter), std::max(atBefore, atAfter)};
    }
    if (afterHolds) {
        return {atAfter, atAfter};
    }
    return {atBefore, atBefore};
}

}  // namespace

qint64 ElapsedMinutes(qint64 in, qint64 out) {
    ZoneDays& zone = ZoneDaysOfThread();
    const Instants from = InstantsOf(zone, in);
    const Instants to = InstantsOf(zone, out);
    // An IN inside a repeated hour is the first time the clock showed it. An OUT there is too,
    // unless that lies before the IN: then the employee punched out after the clock was set
    // back, the second time it showed that time.
    return (to.earlier >= from.earlier ? to.earlier : to.later) - from.earlier;
}

}  // namespace pw::totals
