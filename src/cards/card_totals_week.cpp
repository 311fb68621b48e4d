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

void Engine::AccumWeekday(int16_t Day) {
    if (head_.Pra1Amount <= 0 || Day < 0 || Day > 6) {
        return;
    }
    // The adjustment belongs to the weekday on which the shift begins; a day without a paired
    // IN falls back to its own date on the card.
    const std::optional<qint64> shiftStart = shiftStart_[Day];
    const QDate start = shiftStart ? QDate::fromJulianDay(*shiftStart)
                                   : ReadDateText(head_.DayDate[Day + 1].Trimmed());
    if (!start.isValid()) {
        return;
    }
    if (pra1Weekdays_ < 0) {
        // Which weekdays (bit 1 Monday to bit 7 Sunday) the card names, read once a run. Names
        // and abbreviations are three bytes each, compared as numbers.
        const auto key = [](std::string_view three) {
            std::uint32_t k = 0;
            std::memcpy(&k, three.data(), 3);
            return k;
        };
        std::array<std::uint32_t, 7> names{};
        for (std::size_t n = 1; n <= 7; ++n) {
            names[n - 1] = key(head_.Pra1DayNames[n].View());
        }
        pra1Weekdays_ = 0;
        for (int weekday = 1; weekday <= 7; ++weekday) {
            const std::uint32_t abbreviation = key(WeekdayAbbreviation(weekday));
            if (std::find(names.begin(), names.end(), abbreviation) != names.end()) {
                pra1Weekdays_ |= 1 << weekday;
            }
        }
    }
    const int weekday = start.dayOfWeek();  // 1 to 7
    if ((pra1Weekdays_ >> weekday & 1) != 0) {
        r_.Pra1Minutes = static_cast<int32_t>(RoundHalfEven(r_.Pra1Minutes + RegularOf(Day)));
    }
}

}  // namespace pw::totals
