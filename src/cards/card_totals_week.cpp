// The break pass of the totals engine and the minutes of pay rate adjustment 1.
#include "cards/card_totals.h"
#include "cards/card_totals_internal.h"
#include "cards/punch_text.h"
#include "core/date_text.h"

#include <algorithm>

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
    const std::string_view nameBytes = WeekdayAbbreviation(start.dayOfWeek());
    for (std::size_t n = 1; n <= 7; ++n) {
        if (head_.Pra1DayNames[n].View() == nameBytes) {
            r_.Pra1Minutes = static_cast<int32_t>(RoundHalfEven(r_.Pra1Minutes + RegularOf(Day)));
            return;
        }
    }
}

}  // namespace pw::totals
