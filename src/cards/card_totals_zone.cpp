// The instants of a card's punches under the computer's zone rules, so that a pair across a
// daylight-saving change is paid by the time worked rather than by the clock faces.
#include "cards/card_totals_internal.h"
#include "cards/local_instants.h"

#include <QtGlobal>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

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

// What the zone rules the C library holds look like from outside: a call of tzset after the
// zone changed changes these.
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

void ReadZoneSetting() {
#ifdef Q_OS_WIN
    _tzset();
#else
    tzset();
#endif
}

#ifndef Q_OS_WIN
// The file the C library reads the computer's zone from when TZ is not set.
constexpr const char* kZoneFile = "/etc/localtime";

// The zone file as the file system knows it (the file a link leads to): another file, or the
// same one written anew, is another zone; no file at all (the C library then reads UTC) is one
// too. Unknown when the file could not be looked at.
struct ZoneFile {
    enum class Seen { unknown, absent, present };
    Seen seen = Seen::unknown;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 changedSeconds = 0;
    long changedNanoseconds = 0;
    friend bool operator==(const ZoneFile&, const ZoneFile&) = default;
};

ZoneFile LookAtZoneFile() {
    struct stat info {};
    if (::stat(kZoneFile, &info) != 0) {
        const bool absent = errno == ENOENT || errno == ENOTDIR;
        return ZoneFile{absent ? ZoneFile::Seen::absent : ZoneFile::Seen::unknown};
    }
    return ZoneFile{ZoneFile::Seen::present,
                    info.st_dev,
                    info.st_ino,
                    info.st_size,
                    static_cast<qint64>(info.st_mtim.tv_sec),
                    info.st_mtim.tv_nsec};
}
#endif

// Which zone the totals read: the TZ setting, or when there is none the computer's zone file;
// with what the C library holds from it. The names alone do not tell zones apart: two zones
// may share their abbreviations and offsets and differ in the dates of their changes.
class ZoneIdentity {
public:
    // Whether the zone is still the one of the last call; when it is not, the C library is
    // made to read the zone in force, so that what it answers from then on is that zone's.
    bool Unchanged() {
        const char* setting = std::getenv("TZ");
        bool same = setting != nullptr ? hasSetting_ && setting_ == setting : !hasSetting_;
#ifndef Q_OS_WIN
        if (setting == nullptr) {
            // Looked at no more than once a second while it can be looked at: a look costs a
            // system call, and the totals of a run of cards ask at every card. A file that
            // could not be looked at may have changed: nothing read before is used again.
            const auto now = std::chrono::steady_clock::now();
            const bool known = file_.seen != ZoneFile::Seen::unknown;
            if (!known || now - fileLookedAt_ >= std::chrono::seconds(1)) {
                fileLookedAt_ = now;
                const ZoneFile file = LookAtZoneFile();
                same = same && file.seen != ZoneFile::Seen::unknown && file == file_;
                file_ = file;
            }
        }
#endif
        if (!same) {
            hasSetting_ = setting != nullptr;
            setting_ = setting != nullptr ? setting : "";
            ReadZoneSetting();
        }
        const ZoneStamp stamp = CurrentStamp();
        same = same && stamp == stamp_;
        stamp_ = stamp;
        return same;
    }

private:
    bool hasSetting_ = false;
    std::string setting_;
    ZoneStamp stamp_;
#ifndef Q_OS_WIN
    std::chrono::steady_clock::time_point fileLookedAt_;
    ZoneFile file_;
#endif
};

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

// The days looked up, by Julian day, one per thread, with the zone they were read under. A
// card reads a handful of days, and a run over many cards mostly the same weeks again: the
// days of some three years are kept, so that a run over a year of cards, employee after
// employee, asks the zone about each day once.
class ZoneDays {
public:
    // Forgets the days read under another zone than the one in force; once for each card.
    void Check() {
        if (!zone_.Unchanged()) {
            days_.fill(ZoneDay{});
        }
    }

    // The day's offsets under the zone of the last Check.
    ZoneDay Of(qint64 day) {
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

    ZoneIdentity zone_;
    std::array<ZoneDay, 1024> days_{};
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

// The instants of `moment`, a local time of the day `d` holds the offsets of.
Instants InstantsOf(const ZoneDay& d, qint64 moment) {
    const qint64 local = moment - kEpochDay * kMinutesPerDay;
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

bool PlaceInTime(const WorkSlot* punches, int count, qint64* instants, qint64 before) {
    ZoneDays& zone = ZoneDaysOfThread();
    zone.Check();
    // The offsets of the day of the slot before, and where that day starts: slots mostly
    // follow one another with the same day, and each day's offsets are asked once.
    ZoneDay day;
    qint64 dayStart = 0;
    qint64 previous = before;
    bool twice = false;
    for (int i = 0; i < count; ++i) {
        const qint64 moment = punches[i].minute;
        if (moment == kNone) {
            continue;
        }
        if (day.day == kNone || moment - dayStart < 0 || moment - dayStart >= kMinutesPerDay) {
            const qint64 dayOfMoment = DayOfMoment(moment);
            day = zone.Of(dayOfMoment);
            dayStart = dayOfMoment * kMinutesPerDay;
        }
        if (day.before == day.after) {
            // A day without a change: one offset for all of it.
            instants[i] = moment - kEpochDay * kMinutesPerDay - day.before;
            previous = instants[i];
            continue;
        }
        const Instants at = InstantsOf(day, moment);
        twice = twice || at.earlier != at.later;
        // A punch inside a repeated hour was made the first time the clock showed its time,
        // unless that lies before the punch made before it: then the clock had been set back
        // in between, and it was made the second time. Every punch after it, made later, lies
        // on the second pass too.
        const bool second = previous != kNone && at.earlier < previous && at.later >= previous;
        instants[i] = second ? at.later : at.earlier;
        previous = instants[i];
    }
    return twice;
}

qint64 ElapsedMinutes(qint64 in, qint64 out) {
    WorkSlot punches[2]{};
    punches[0].minute = in;
    punches[1].minute = out;
    qint64 instants[2]{};
    PlaceInTime(punches, 2, instants);
    return instants[1] - instants[0];
}

}  // namespace pw::totals

namespace pw {

LocalInstants InstantsOfLocalTime(qint64 moment) {
    totals::ZoneDays& zone = totals::ZoneDaysOfThread();
    zone.Check();
    const totals::Instants at = totals::InstantsOf(zone.Of(totals::DayOfMoment(moment)), moment);
    return {at.earlier, at.later};
}

qint64 LocalMomentAt(qint64 instant) {
    return instant + totals::OffsetAt(instant).value_or(0) +
           totals::kEpochDay * totals::kMinutesPerDay;
}

}  // namespace pw
