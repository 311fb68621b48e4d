// The break pass of the totals engine and the minutes of pay rate adjustment 1.
#include "cards/card_totals.h"
#include "cards/card_totals_internal.h"
#include "cards/punch_text.h"
#include "core/date_text.h"
#include "core/state_cards.h"
#include "core/state_totals.h"

#include <algorithm>

namespace pw {

namespace {

bool HasBreakLetter(const FixedText<12>& text) {
    return text.Raw().contains(QLatin1Char('b'), Qt::CaseInsensitive);
}

}  // namespace

void CalcWeekTotals(int Day, int StartSlot, int LastBreakStart, int LastBreakEnd, int DayEnd,
                    const TotalsRun& run) {
    if (Day < 0 || Day > 6) {
        return;
    }
    const CardPage& head = CurCard[1];
    const CardPage& work = WorkCard[1];
    // The paid part of one break, in minutes; the card keeps it in units of 5 minutes.
    const double allowance = 5.0 * LeadingNumber(head.PaidBreakMinutes[0].Raw());
    totals::ReadOvertimeRule(run);

    const bool sheet = SheetRunning == -1;
    const totals::SheetRange range = sheet ? totals::CurrentSheetRange() : totals::SheetRange{};

    // A break opens on an OUT marked "b" and closes on the next later punch marked "b".
    double paid = 0;
    const int lastStart = std::min(LastBreakStart, CardPage::kSlots - 1);
    const int lastEnd = std::min(LastBreakEnd, CardPage::kSlots - 1);
    int i = std::max(StartSlot, 0);
    while (i <= lastStart) {
        const auto si = static_cast<std::size_t>(i);
        if (IsEmptyField(work.PunchDate[si]) || !HasBreakLetter(work.PunchText[si])) {
            i += 2;
            continue;
        }
        int j = i + 1;
        while (j <= lastEnd && !HasBreakLetter(work.PunchText[static_cast<std::size_t>(j)])) {
            ++j;
        }
        if (j > lastEnd) {
            i += 2;
            continue;
        }
        const auto sj = static_cast<std::size_t>(j);
        if (IsEmptyField(work.PunchDate[sj])) {
            i = j + 1;
            continue;
        }
        QString end = work.PunchText[sj].Trimmed();
        QString start = work.PunchText[si].Trimmed();
        bool carried = StripPunchMarkers(end).carried;
        carried = StripPunchMarkers(start).carried || carried;
        if (carried && i <= DayEnd && j <= DayEnd) {
            // The break belongs to the last day of the card before.
            i += 2;
            continue;
        }
        const QString startDate = work.PunchDate[si].Trimmed();
        const auto from = PunchMinute(startDate, start);
        const auto to = PunchMinute(work.PunchDate[sj].Trimmed(), end);
        bool counted = from.has_value() && to.has_value();
        if (counted && sheet) {
            const QDate startDay = ReadDateText(startDate);
            if (startDay.isValid() && !range.Contains(startDay)) {
                counted = false;
            }
        }
        if (counted && *to - *from >= 0) {
            paid += std::min(static_cast<double>(*to - *from), allowance);
        }
        i = j + 1;
    }

    totals::SplitDay(Day, totals::RegularOf(Day) + totals::OvertimeOf(Day) + paid);
    totals::ResplitWeek();
}

void AccumWeekday(int16_t Day) {
    const CardPage& head = CurCard[1];
    if (head.Pra1Amount <= 0 || Day < 0 || Day > 6) {
        return;
    }
    // The adjustment belongs to the weekday on which the shift begins; a day without a paired
    // IN falls back to its own date on the card.
    QDate start = totals::ShiftStartDates()[static_cast<std::size_t>(Day)];
    if (!start.isValid()) {
        start = ReadDateText(head.DayDate[static_cast<std::size_t>(Day) + 1].Trimmed());
    }
    if (!start.isValid()) {
        return;
    }
    const QString name = WeekdayName(start.dayOfWeek(), true);
    for (std::size_t n = 1; n <= 7; ++n) {
        if (head.Pra1DayNames[n].Raw() == name) {
            Pra1Minutes = static_cast<int32_t>(RoundHalfEven(Pra1Minutes + totals::RegularOf(Day)));
            return;
        }
    }
}

}  // namespace pw
