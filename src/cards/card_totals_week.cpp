// The break pass of the totals engine and the minutes of pay rate adjustment 1.
#include "cards/card_totals.h"
#include "cards/card_totals_internal.h"
#include "cards/punch_text.h"
#include "core/date_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pw::totals {

void Engine::CalcWeekTotals(int Day, int StartSlot, int LastBreakStart, int LastBreakEnd,
                            int DayEnd) {
    if (Day < 0 || Day > 6) {
        return;
    }
    // A break opens on an OUT marked "b" and closes on the next later punch marked "b"; each
    // is paid up to the allowance.
    double paid = 0;
    PairPunches(
        true, StartSlot, LastBreakStart, LastBreakEnd, DayEnd, [](int) {},
        [&](int i, int, qint64 minutes) {
            const WorkSlot& start = slots_[i];
            if (settings_.sheet && start.minute != kNone && !range_.Contains(start.Day())) {
                return;
            }
            if (minutes >= 0) {
                paid += std::min(static_cast<double>(minutes), breakAllowance_);
            }
        });

    SplitDay(Day, RegularOf(Day) + OvertimeOf(Day) + paid);
    ResplitWeek();
}

namespace {

// The weekdays (bit 1 Monday to bit 7 Sunday) that the names 1 to 7 of pay rate adjustment 1
// name. Names and abbreviations are three bytes each, compared as numbers.
int NamedWeekdays(const BoundedArray<FixedText<3>, 0, 7>& dayNames) {
    const auto key = [](std::string_view three) {
        std::uint32_t k = 0;
        std::memcpy(&k, three.data(), 3);
        return k;
    };
    std::array<std::uint32_t, 7> names{};
    for (std::size_t n = 1; n <= 7; ++n) {
        names[n - 1] = key(dayNames[n].View());
    }
    int weekdays = 0;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const std::uint32_t abbreviation = key(WeekdayAbbreviation(weekday));
        if (std::find(names.begin(), names.end(), abbreviation) != names.end()) {
            weekdays |= 1 << weekday;
        }
    }
    return weekdays;
}

// NamedWeekdays of the names last asked about, kept by their bytes: the cards of one run of the
// time sheet mostly name the same days. One per thread.
int NamedWeekdaysKept(const BoundedArray<FixedText<3>, 0, 7>& dayNames) {
    struct Kept {
        std::array<char, 21> names{};
        int weekdays = -1;  // -1: none kept
    };
    // A cache: the weekdays depend on the names kept beside them.
    thread_local Kept kept;
    std::array<char, 21> names;
    std::memcpy(names.data(), dayNames[1].bytes.data(), names.size());
    if (kept.weekdays < 0 || kept.names != names) {
        kept.names = names;
        kept.weekdays = NamedWeekdays(dayNames);
    }
    return kept.weekdays;
}

// The weekday (1 Monday to 7 Sunday) of a Julian day, as QDate::dayOfWeek gives it: day 0 was
// a Monday.
int WeekdayOfJulian(qint64 day) {
    const qint64 rest = day % 7;
    return static_cast<int>(rest < 0 ? rest + 7 : rest) + 1;
}

}  // namespace

// The seven names 1 to 7 lie back to back, as the kept copy takes them.
static_assert(sizeof(FixedText<3>) == 3);

void Engine::AccumWeekday(int16_t Day) {
    if (head_.Pra1Amount <= 0 || Day < 0 || Day > 6) {
        return;
    }
    // The adjustment belongs to the weekday on which the shift begins; a day without a paired
    // IN falls back to its own date on the card.
    const std::optional<qint64> shiftStart = shiftStart_[Day];
    int weekday = 0;  // 1 to 7
    if (shiftStart) {
        weekday = WeekdayOfJulian(*shiftStart);
    } else {
        const QDate start = ReadDateText(head_.DayDate[Day + 1].Trimmed());
        if (!start.isValid()) {
            return;
        }
        weekday = start.dayOfWeek();
    }
    if (pra1Weekdays_ < 0) {
        pra1Weekdays_ = NamedWeekdaysKept(head_.Pra1DayNames);
    }
    if ((pra1Weekdays_ >> weekday & 1) != 0) {
        r_.Pra1Minutes = static_cast<int32_t>(RoundHalfEven(r_.Pra1Minutes + RegularOf(Day)));
    }
}

}  // namespace pw::totals
