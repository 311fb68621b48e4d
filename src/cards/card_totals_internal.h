// What the parts of the totals engine share among themselves and nobody else uses.
#pragma once

#include "cards/card_totals.h"
#include "cards/punch_text.h"
#include "core/bounded_array.h"

#include <QDate>

#include <array>

#include <algorithm>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace pw::totals {

// Work slots: day d's twelve punches lie in slots 12d to 12d + 11 in the order the day fills
// them (even IN, odd OUT), the next card's first day in slots 84 to 95. No pair reaches past
// the next card's first day, so that is the last slot there is.
inline constexpr int kNextCardSlot = 84;
inline constexpr int kWorkSlots = kNextCardSlot + 12;

// A twelve-byte field as two integers, so that fields are compared and told blank without a
// loop over their bytes.
struct FieldKey {
    std::uint64_t head = 0;
    std::uint32_t tail = 0;
    friend bool operator==(const FieldKey&, const FieldKey&) = default;
};

inline FieldKey KeyOf(const FixedText<12>& field) {
    FieldKey key;
    std::memcpy(&key.head, field.bytes.data(), sizeof key.head);
    std::memcpy(&key.tail, field.bytes.data() + sizeof key.head, sizeof key.tail);
    return key;
}

// The field a key was made of: its twelve bytes again.
inline FixedText<12> FieldOf(const FieldKey& key) {
    FixedText<12> field;
    std::memcpy(field.bytes.data(), &key.head, sizeof key.head);
    std::memcpy(field.bytes.data() + sizeof key.head, &key.tail, sizeof key.tail);
    return field;
}

// IsEmptyField of the field: only blanks and NULs. A byte with the blank's bit set is a blank
// exactly when it is a blank or a NUL.
inline bool IsEmptyKey(const FieldKey& key) {
    constexpr std::uint64_t kBlanks8 = 0x2020202020202020ULL;
    constexpr std::uint32_t kBlanks4 = 0x20202020U;
    return (key.head | kBlanks8) == kBlanks8 && (key.tail | kBlanks4) == kBlanks4;
}

// LeadingNumber of a field's bytes read as Latin-1 text. What fields mostly hold, digits with
// blanks or tabs, is read here; anything else (a point, a sign, more digits than a double holds
// exactly) goes to LeadingNumber itself.
inline double LeadingNumberOf(std::string_view text) {
    constexpr int kExactDigits = 15;
    double value = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            continue;
        }
        if (c >= '0' && c <= '9') {
            if (++digits > kExactDigits) {
                break;
            }
            value = 10 * value + (c - '0');
            continue;
        }
        if (c == '.' || c == '-' || c == '+') {
            digits = kExactDigits + 1;
        }
        break;
    }
    if (digits > kExactDigits) {
        return LeadingNumberOfBytes(text);
    }
    return value;
}

// A moment a slot does not have. No moment of a date lies there: it is 1440 times the Julian
// day QDate keeps for no date.
inline constexpr qint64 kNone = std::numeric_limits<qint64>::min();

// What the passes need to know of one work slot, read once per computation. The layout writes
// every member of every slot, so the slots start out unset.
struct WorkSlot {
    qint64 minute;      // the moment on a scale of minutes, from date and time; kNone when none
    bool breakLetter;   // the text holds a "b" anywhere
    bool carriedMark;   // a "c" marker: the bounds of a day reach the slot
    bool carriedBreak;  // "c" and "b" markers: the bounds of a break reach the slot
    bool pairCarried;   // the "c" marker as the pairing reads it
    bool dateEmpty;     // the date holds only blanks or NULs

    // The Julian day of the slot's date: kNone when the slot has no date or no time (a moment
    // is its day times 1440 plus a minute of the day, 0 to 1439).
    qint64 Day() const {
        if (minute == kNone) {
            return kNone;
        }
        const qint64 day = minute / 1440;
        return minute % 1440 < 0 ? day - 1 : day;
    }
    std::optional<qint64> DayIfAny() const {
        const qint64 day = Day();
        return day != kNone ? std::optional<qint64>(day) : std::nullopt;
    }
};

// The instant of each of `count` work slots that has a moment (a local date-time on the scale
// of WorkSlot::minute), in `instants`: the moment less the UTC offset of the computer's zone
// then, so that the instants' difference is the time elapsed also across a daylight-saving
// change. The slots are the punches in the order they were made. A local time the clock showed
// twice is the first of the two, unless that lies before the punch before it: then the clock
// was set back in between, and it is the second, as every punch after it. `before` is the
// instant of the punch made before the first of them; kNone when there was none. The instants
// of the slots without a moment are left as they are. True when any of the punches reads a
// local time the clock showed twice.
bool PlaceInTime(const WorkSlot* punches, int count, qint64* instants, qint64 before = kNone);

// Punch texts already read, by their bytes: a card holds few different texts, and a run over
// many cards meets the same ones again. One per thread; a text is read anew when another took
// its place. Each text is kept as the work slot it makes in a slot with a date: its minute of the
// day (kNone when it holds no time) and its marks, ready to be copied.
class PunchFactsMemo {
public:
    // The work slot the text whose bytes make `key` makes in a dated slot.
    const WorkSlot& Of(FieldKey key) {
        const std::uint64_t mixed =
            (key.head ^ (std::uint64_t{key.tail} << 17)) * 0x9E3779B97F4A7C15ULL;
        Entry& e = entries_[static_cast<std::size_t>(mixed >> 56)];
        if (!e.used || !(e.key == key)) {
            Read(e, key);
        }
        return e.slot;
    }

private:
    struct Entry {
        WorkSlot slot{kNone, false, false, false, false, false};
        FieldKey key;
        bool used = false;
    };
    [[gnu::noinline]] static void Read(Entry& e, FieldKey key);
    static constexpr std::size_t kEntries = 256;  // the top byte of the mixed key
    std::array<Entry, kEntries> entries_{};
};

// RoundHalfEven of a value, written out so that the engine's busiest sums need no call: adding
// and taking away 2^52 leaves a double whole, the half to the even neighbour (IEEE arithmetic
// in its default rounding, as the build keeps it).
inline double NearestWhole(double value) {
    constexpr double kWhole = 4503599627370496.0;  // 2^52: every double beyond is whole
    const double size = std::fabs(value);
    if (!(size < kWhole)) {
        return value;  // whole already, or no number
    }
    return std::copysign((size + kWhole) - kWhole, value);
}

// ToInt32 with NearestWhole.
inline int32_t WholeInt32(double value) {
    // What the sums mostly hold, a whole number within the range, is that number.
    if (value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max()) {
        const auto whole = static_cast<int32_t>(value);
        if (static_cast<double>(whole) == value) {
            return whole;
        }
    }
    return WholeToInt32(NearestWhole(value));
}

// What the engine keeps as a day's whole minutes: fewer than 2^24 in size (some 31 years), so
// that seven of them sum within 32 bits whatever their order.
inline constexpr double kWholeMinutesRange = 16777216.0;  // 2^24

// `minutes` as a whole number, when it is one of the range; false for any other value and for
// negative zero (the integer would lose its sign), and `whole` is left as it was.
inline bool AsWholeMinutes(double minutes, std::int64_t& whole) {
    if (!(std::fabs(minutes) < kWholeMinutesRange)) {
        return false;
    }
    const auto n = static_cast<std::int64_t>(minutes);
    if (std::bit_cast<std::uint64_t>(static_cast<double>(n)) !=
        std::bit_cast<std::uint64_t>(minutes)) {
        return false;
    }
    whole = n;
    return true;
}

// The hours and the rest of a day's minutes as the engine stores them, floor(minutes / 60) and
// minutes - 60 * hours, worked out in integers for the whole numbers AsWholeMinutes takes:
// there the quotient lies at least 1/60 from the next whole number, far farther than the
// rounding of the division can carry it, so both results are those of the floating-point
// formula, bit for bit. Any other value is left to the formula: false, and nothing is written.
inline bool SplitWholeMinutes(double minutes, std::int64_t& whole, double& hours, double& rest) {
    std::int64_t n = 0;
    if (!AsWholeMinutes(minutes, n)) {
        return false;
    }
    std::int64_t q = n / 60;
    std::int64_t r = n - 60 * q;
    if (r < 0) {
        --q;
        r += 60;
    }
    whole = n;
    hours = static_cast<double>(q);
    rest = static_cast<double>(r);
    return true;
}

// The time sheet's range, both ends included, compared by whole days. A range whose texts
// are not dates contains no day.
struct SheetRange {
    std::optional<qint64> from;
    std::optional<qint64> thru;
    bool Contains(const std::optional<qint64>& day) const {
        return from && thru && day && *day >= *from && *day <= *thru;
    }
    // The same for a slot's day.
    bool Contains(qint64 day) const {
        return from && thru && day != kNone && day >= *from && day <= *thru;
    }
};

// The captions of the card face for the figures of `r` under `settings` (its captions flag
// aside): each day's regular and overtime caption and the other-hours total's. A text already
// holding the caption is left as it is.
void WriteCaptionsOf(const TotalsResult& r, const TotalsSettings& settings,
                     BoundedArray<QString, 0, 6>& regular, BoundedArray<QString, 0, 6>& overtime,
                     QString& other);

// One computation. The routine names are those of the documented engine.
class Engine {
public:
    // `weekOnce`: the week may be split at its threshold once after each pass rather than
    // after each day (see Run).
    Engine(const CardSet& card, const TotalsSettings& settings, TotalsResult& result,
           bool weekOnce = true);

    // Computes the card into the result. False when the week was to be split once after each
    // pass and a day came to hold minutes that are not whole: the result is then not to be
    // used, and an engine that splits the week after each day computes it anew.
    bool Run();

    // The day pass of one day: pairs the IN and OUT punches of work slots StartSlot to
    // LastOut, applies the shift adjustment and splits the day and the week at the overtime
    // thresholds.
    void CalcDayTotals(int Day, int StartSlot, int LastIn, int LastOut, int DayEnd, int16_t DayNo);

    // The break pass of one day: adds the paid part of the day's breaks and splits the day
    // and the week again.
    void CalcWeekTotals(int Day, int StartSlot, int LastBreakStart, int LastBreakEnd, int DayEnd);

    // Adds the day's regular minutes to Pra1Minutes when pay rate adjustment 1 applies to the
    // weekday on which the day's shift begins.
    void AccumWeekday(int16_t Day);

private:
    // Lays the page (and the linked page of the next card) out in work slots and reads them.
    void LayOut();
    // The date field work slot `slot` was laid out from; a blank one for a blank slot.
    const FixedText<12>& SlotDate(int slot) const;
    // The date the layout read last, kept beside the loop: slots mostly follow one another
    // with the same date.
    struct LastDate {
        FieldKey key;
        qint64 day = kNone;
        bool known = false;
    };
    // The first half of reading a slot: what its text says. Its minute holds the time as a
    // minute of the day, kNone when the slot has no date or its text no time.
    static void ReadSlotText(WorkSlot& s, const FixedText<12>& date, const FixedText<12>& text,
                             PunchFactsMemo& memo) {
        const bool dateEmpty = IsEmptyKey(KeyOf(date));
        const FieldKey textKey = KeyOf(text);
        if (IsEmptyKey(textKey)) {
            s = WorkSlot{kNone, false, false, false, false, dateEmpty};  // no letter, no time
            return;
        }
        s = memo.Of(textKey);
        if (dateEmpty) {
            // The slot's date is never needed without its time.
            s.minute = kNone;
            s.dateEmpty = true;
        }
    }
    // The second half, for a slot with a time: the moment from its date and that time.
    void ReadSlotDate(WorkSlot& s, const FixedText<12>& date, LastDate& last) {
        const FieldKey dateKey = KeyOf(date);
        if (!last.known || !(last.key == dateKey)) {
            last = LastDate{dateKey, FindDay(dateKey), true};
        }
        s.minute = last.day != kNone ? last.day * 1440 + s.minute : kNone;
    }
    // The Julian day of a date field; kNone when it is no date. A card holds a few date texts,
    // each in many slots, mostly one after another: each is read once a run.
    qint64 DayOf(const FieldKey& key) {
        if (knownDates_ > 0 && dateKeys_[lastDate_] == key) {
            return dateDays_[lastDate_];
        }
        return FindDay(key);
    }
    [[gnu::noinline]] qint64 FindDay(FieldKey key);
    void LinkNextCard();
    // The page of the next card with the project of `page`; null when none.
    const CardPage* LinkedPageOf(const CardPage& page) const;
    // Reads day `day`'s twelve punches of `from` into `row` as the layout reads them.
    void ReadRow(const CardPage& from, int day, WorkSlot* row);
    // Places the computed page's punches anew in the order they were made over all of the
    // card's pages (the layout placed them in the page's own order): where a clock showed a
    // local time twice, a punch on one project may follow one made on another. Run calls it
    // when a punch of the page reads such a time.
    void PlaceOverPages();
    void ReadOvertimeRule();

    // One pass over the days: the day pass (breaks false) or the break pass.
    void Pass(bool breaks);

    // Walks the pairs of one day's work slots, the one pairing rule of both passes. A pair
    // opens on a slot from `start` to `lastOpen` in steps of 2 and closes on the next slot up
    // to `lastClose` that can close it; `found(j)` hears of each closing slot found, and
    // `counted(i, j, minutes)` of each pair with readable moments that belongs to this day.
    template <class Found, class Counted>
    void PairPunches(bool breaks, int start, int lastOpen, int lastClose, int dayEnd, Found found,
                     Counted counted) const;

    // Splits a day's minutes at the daily threshold, adds the parts to the running sums and
    // stores them as the day's regular time and overtime.
    void SplitDay(int day, double dayMinutes);
    // Moves the minutes beyond the weekly threshold (or a daily one of 40 hours or more, which
    // acts as the weekly one) into overtime, day by day, when the card's regular minutes pass
    // it; then sums the running totals anew from the days.
    void ResplitWeek();
    // The threshold (in minutes) at which ResplitWeek splits the week: the weekly one, or a
    // daily one of 40 hours or more; none when the card has neither.
    std::optional<double> WeekThreshold() const;
    // After a pass in which the days were not split over the week one by one: the one split.
    void SplitWeekAfterPass();
    // ResplitWeek's walk in whole minutes, while the days hold whole minutes, for a limit of
    // whole minutes; false when the limit is not one, and nothing is changed.
    bool ResplitWholeWeek(double limit);
    // Stores day `day`'s regular minutes and overtime anew (StoreDay of each).
    [[gnu::noinline]] void StoreDays(int day, double regular, double overtime);
    // Stores `minutes` as day `day`'s hours (row 1 of `table`) and minutes (row 2), and while
    // the days hold whole minutes, as a whole number in `whole` and in the `total` of the row.
    template <class Table>
    void StoreDay(Table& table, std::array<std::int64_t, 7>& whole, std::int64_t& total, int day,
                  double minutes) {
        const auto d = static_cast<std::size_t>(day);
        std::int64_t n = 0;
        if (SplitWholeMinutes(minutes, n, table[1][d], table[2][d])) {
            total += n - whole[d];
            whole[d] = n;
            return;
        }
        const double hours = std::floor(minutes / 60.0);
        table[1][d] = hours;
        table[2][d] = minutes - 60.0 * hours;
        wholeDays_ = false;
    }
    double RegularOf(int day) const { return 60.0 * r_.DayReg[1][day] + r_.DayReg[2][day]; }
    double OvertimeOf(int day) const { return 60.0 * r_.DayOT[1][day] + r_.DayOT[2][day]; }

    void GatherMilesAndTips(int16_t dayNo);
    // The earliest and the latest of the card's own dates (page 1's days 1 to lastDay + 1 that
    // are dates), read once a run; invalid dates when none is.
    std::pair<QDate, QDate> CardDays();
    void TotalOtherHours();
    void WriteCaptions();

    const CardSet& card_;
    const CardPage& head_;
    const TotalsSettings& settings_;
    TotalsResult& r_;
    const DateBytesReader dates_;
    const CardPage* page_ = nullptr;  // the computed page; null when the number is not one
    BoundedArray<WorkSlot, 0, kWorkSlots - 1> slots_;  // set by the layout
    // Each slot's instant, for the slots with a moment (PlaceInTime); the others' stay unset.
    std::array<qint64, kWorkSlots> instants_;
    // Per row of twelve work slots: whether any of its slots has a "c" marker (carriedMark)
    // and whether any has the marks that carry a break (carriedBreak); set by the layout.
    std::array<bool, kWorkSlots / 12> rowCarried_{};
    std::array<bool, kWorkSlots / 12> rowCarriedBreak_{};
    SheetRange range_;
    std::optional<std::pair<QDate, QDate>> cardDays_;  // set by CardDays
    bool linked_ = false;
    const CardPage* nextPage_ = nullptr;  // the linked page of the next card; null when none
    double breakAllowance_ = 0;
    BoundedArray<std::optional<qint64>, 0, 6> shiftStart_{};  // day of each day's first paired IN
    // The date texts read this run, by their bytes, and the one found last. Only the first
    // knownDates_ of them are ever read, so the rest start out unset.
    static constexpr std::size_t kKeptDates = 16;
    std::array<FieldKey, kKeptDates> dateKeys_;
    std::array<qint64, kKeptDates> dateDays_;  // kNone: no date
    std::size_t knownDates_ = 0;
    std::size_t lastDate_ = 0;
    // The closing slot of the last pair the day pass examined; -1 when it examined none.
    int lastOut_ = -1;
    // The weekdays pay rate adjustment 1 names, as bits 1 (Monday) to 7; -1 until needed.
    int pra1Weekdays_ = -1;
    // Each day's regular and overtime minutes (what RegularOf and OvertimeOf give) as whole
    // numbers, and their sums, kept while wholeDays_: until a day is given minutes that are not
    // whole minutes of the range. The days start at zero.
    std::array<std::int64_t, 7> regWhole_{};
    std::array<std::int64_t, 7> otWhole_{};
    std::int64_t regTotal_ = 0;  // the sum of regWhole_
    std::int64_t otTotal_ = 0;   // the sum of otWhole_
    bool wholeDays_ = true;
    // Whether this computation may split the week once after each pass, and whether it does:
    // each day of a pass only ever adds to a day's minutes, so splitting every day's minutes
    // anew over the week after the pass gives what splitting after each day gives, exactly as
    // long as every day holds whole minutes and the threshold is a whole number of minutes.
    bool weekOnceAllowed_ = true;
    bool weekOnce_ = false;
    std::optional<double> weekThreshold_;  // set by Run when weekOnce_
};

template <class Found, class Counted>
void Engine::PairPunches(bool breaks, int start, int lastOpen, int lastClose, int dayEnd,
                         Found found, Counted counted) const {
    // A day pair opens on any dated slot and closes on the next dated one, whatever its
    // kind, so a missing OUT pairs the IN with the next IN. A break opens on a dated slot
    // marked "b" and closes on the next slot marked "b"; an undated end counts nothing.
    const auto opens = [&](const WorkSlot& s) {
        return !s.dateEmpty && (!breaks || s.breakLetter);
    };
    const auto closes = [&](const WorkSlot& s) { return breaks ? s.breakLetter : !s.dateEmpty; };
    const int last = std::min(lastOpen, kWorkSlots - 1);
    const int end = std::min(lastClose, kWorkSlots - 1);
    int i = std::max(start, 0);
    while (i <= last) {
        const WorkSlot& in = slots_[i];
        if (!opens(in)) {
            i += 2;
            continue;
        }
        int j = i + 1;
        while (j <= end && !closes(slots_[j])) {
            ++j;
        }
        if (j > end) {
            i += 2;
            continue;
        }
        const WorkSlot& out = slots_[j];
        if (breaks && out.dateEmpty) {
            i = j + 1;
            continue;
        }
        found(j);
        if ((out.pairCarried || in.pairCarried) && i <= dayEnd && j <= dayEnd) {
            // The pair belongs to the last day of the card before; its closing slot stays
            // free.
            i += 2;
            continue;
        }
        if (in.minute != kNone && out.minute != kNone) {
            counted(i, j, instants_[j] - instants_[i]);
        }
        i = j + 1;
    }
}

}  // namespace pw::totals
