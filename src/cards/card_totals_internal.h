// What the parts of the totals engine share among themselves and nobody else uses.
#pragma once

#include "cards/card_totals.h"
#include "cards/punch_text.h"
#include "core/bounded_array.h"

#include <QDate>

#include <algorithm>

#include <cstdint>
#include <optional>
#include <utility>

namespace pw::totals {

// Work slots: day d's twelve punches lie in slots 12d to 12d + 11 in the order the day fills
// them (even IN, odd OUT), the next card's first day in slots 84 to 95; the rest are blank.
inline constexpr int kWorkSlots = CardPage::kSlots;
inline constexpr int kNextCardSlot = 84;

// What the passes need to know of one work slot, read once per computation.
struct WorkSlot {
    const FixedText<12>* date = nullptr;  // null: a blank slot
    const FixedText<12>* text = nullptr;
    bool dateEmpty = true;         // the date holds only blanks or NULs
    bool breakLetter = false;      // the text holds a "b" anywhere
    bool carriedMark = false;      // a "c" marker: the bounds of a day reach the slot
    bool carriedBreak = false;     // "c" and "b" markers: the bounds of a break reach the slot
    bool pairCarried = false;      // the "c" marker as the pairing reads it
    std::optional<qint64> day;     // the date's Julian day
    std::optional<qint64> minute;  // the moment on a scale of minutes, from date and time
};

// The time sheet's range, both ends included, compared by whole days. A range whose texts
// are not dates contains no day.
struct SheetRange {
    std::optional<qint64> from;
    std::optional<qint64> thru;
    bool Contains(const std::optional<qint64>& day) const {
        return from && thru && day && *day >= *from && *day <= *thru;
    }
};

// One computation. The routine names are those of the documented engine.
class Engine {
public:
    Engine(const CardSet& card, const TotalsSettings& settings, TotalsResult& result);

    void Run();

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
    void ReadSlot(WorkSlot& s, const FixedText<12>& date, const FixedText<12>& text);
    std::optional<qint64> DayOf(const FixedText<12>& date);
    void LinkNextCard();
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
    // Moves the minutes beyond the weekly threshold into overtime, day by day, when the
    // card's regular minutes pass it; then sums the running totals anew from the days.
    void ResplitWeek();
    double RegularOf(int day) const;
    double OvertimeOf(int day) const;

    void GatherMilesAndTips(int16_t dayNo);
    void TotalOtherHours();
    void WriteCaptions();

    const CardSet& card_;
    const CardPage& head_;
    const TotalsSettings& settings_;
    TotalsResult& r_;
    const DateBytesReader dates_;
    const CardPage* page_ = nullptr;  // the computed page; null when the number is not one
    BoundedArray<WorkSlot, 0, kWorkSlots - 1> slots_{};
    SheetRange range_;
    bool linked_ = false;
    double breakAllowance_ = 0;
    BoundedArray<std::optional<qint64>, 0, 6> shiftStart_{};  // day of each day's first paired IN
    BoundedArray<std::pair<FixedText<12>, std::optional<qint64>>, 0, 15> dateTexts_{};
    std::size_t knownDates_ = 0;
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
        if (in.minute && out.minute) {
            counted(i, j, *out.minute - *in.minute);
        }
        i = j + 1;
    }
}

}  // namespace pw::totals
