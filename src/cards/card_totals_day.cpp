// The day pass of the totals engine, and the threshold and split rules both passes share.
#include "cards/card_totals.h"
#include "cards/card_totals_internal.h"
#include "cards/punch_text.h"
#include "core/state_cards.h"
#include "core/state_totals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pw {

namespace totals {

namespace {

int32_t ToInt32(double value) {
    const double r = RoundHalfEven(value);
    if (!(r > std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (r >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(r);
}

template <class Table>
void StoreHoursMinutes(Table& table, int day, double minutes) {
    const double hours = std::floor(minutes / 60.0);
    table[1][day] = hours;
    table[2][day] = minutes - 60.0 * hours;
}

}  // namespace

void ReadOvertimeRule(const TotalsRun& run) {
    DailyOTLimit = 8;
    WeeklyOTLimit = 0;
    const QString rule = CurCard[1].OtAfterA.Trimmed();
    const qsizetype slash = rule.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        DailyOTLimit = LeadingNumber(rule.left(slash).trimmed());
        WeeklyOTLimit = ToInt32(LeadingNumber(rule.mid(slash + 1).trimmed()));
    }
    if (SheetRunning == -1 && run.sheetWeeklyHours > 19) {
        WeeklyOTLimit = run.sheetWeeklyHours;
    }
}

SheetRange CurrentSheetRange() {
    return SheetRange{ReadDateText(SheetFromText), ReadDateText(SheetThruText)};
}

double RegularOf(int day) {
    const auto d = static_cast<std::size_t>(day);
    return 60.0 * DayReg[1][d] + DayReg[2][d];
}

double OvertimeOf(int day) {
    const auto d = static_cast<std::size_t>(day);
    return 60.0 * DayOT[1][d] + DayOT[2][d];
}

void SplitDay(int day, double dayMinutes) {
    double regular = dayMinutes;
    double overtime = 0;
    const double dailyLimit = 60.0 * DailyOTLimit;
    if (dayMinutes > dailyLimit) {
        overtime = dayMinutes - dailyLimit;
        regular = dailyLimit;
    }
    RegMinutes = ToInt32(RegMinutes + regular);
    OTMinutes = ToInt32(OTMinutes + overtime);
    StoreHoursMinutes(DayReg, day, regular);
    StoreHoursMinutes(DayOT, day, overtime);
}

void ResplitWeek() {
    const bool weekly = WeeklyOTLimit > 0 && RegMinutes > 60.0 * WeeklyOTLimit;
    // A daily threshold of 40 hours or more can only be reached over the week, so it acts as
    // the weekly one when the card names no week hours.
    const bool dailyAsWeekly = DailyOTLimit >= 40 && RegMinutes > 60.0 * DailyOTLimit;
    if (!weekly && !dailyAsWeekly) {
        return;
    }
    const double limit = WeeklyOTLimit > 0 ? 60.0 * WeeklyOTLimit : 60.0 * DailyOTLimit;
    double before = 0;
    double through = 0;
    for (int k = 0; k <= 6; ++k) {
        double m = RegularOf(k);
        // From the day that reaches the weekly limit on, the day's whole time is split again;
        // daily overtime of the days before stays as it is and does not count to the week.
        if (WeeklyOTLimit > 0 && through + m >= limit) {
            m += OvertimeOf(k);
        }
        through += m;
        if (through > limit) {
            const double regular = std::max(limit - before, 0.0);
            StoreHoursMinutes(DayReg, k, regular);
            StoreHoursMinutes(DayOT, k, m - regular);
        }
        before += m;
    }
    RegMinutes = 0;
    OTMinutes = 0;
    for (int k = 0; k <= 6; ++k) {
        RegMinutes = ToInt32(RegMinutes + RegularOf(k));
        OTMinutes = ToInt32(OTMinutes + OvertimeOf(k));
    }
}

std::array<QDate, 7>& ShiftStartDates() {
    static std::array<QDate, 7> dates;
    return dates;
}

}  // namespace totals

namespace {

// The time sheet gathers each day's miles and tips while it runs the engine.
void GatherMilesAndTips(int16_t dayNo, const totals::SheetRange& range) {
    if (PageIndex < 1 || PageIndex > CardPage::kMaxPages) {
        return;
    }
    const CardPage& page = CurCard[static_cast<std::size_t>(PageIndex)];
    if (dayNo >= 0 && dayNo <= 6) {
        const auto d = static_cast<std::size_t>(dayNo);
        if (range.Contains(ReadDateText(page.MilesTag[d].Trimmed()))) {
            bool ok = false;
            const double miles = page.Miles[d].Trimmed().toDouble(&ok);
            // Qt also reads "nan" and "inf", which no miles entry means and which would
            // poison the sheet's totals.
            if (ok && std::isfinite(miles)) {
                SheetWeekMin = static_cast<int32_t>(RoundHalfEven(SheetWeekMin + miles));
                SheetOT1 += miles;
            }
            SheetOT2 = CurCard[1].MileageRate.Trimmed();
        }
    }
    if (dayNo + 1 >= 0 && dayNo + 1 <= 7) {
        const auto d = static_cast<std::size_t>(dayNo + 1);
        if (range.Contains(ReadDateText(page.TipsTag[d].Trimmed()))) {
            QString tips = page.Tips[d].Raw();
            tips.remove(QLatin1Char('*'));
            SheetOT3 += LeadingNumber(tips);
        }
    }
}

}  // namespace

void CalcDayTotals(int Day, int StartSlot, int LastIn, int LastOut, int DayEnd, int16_t DayNo,
                   const TotalsRun& run) {
    if (Day < 0 || Day > 6) {
        return;
    }
    const CardPage& head = CurCard[1];
    const CardPage& work = WorkCard[1];
    totals::ReadOvertimeRule(run);

    const bool sheet = SheetRunning == -1;
    const totals::SheetRange range = sheet ? totals::CurrentSheetRange() : totals::SheetRange{};
    if (sheet) {
        GatherMilesAndTips(DayNo, range);
    }

    // Pairing: each IN opens a pair closed by the next punch, whatever its kind, so a missing
    // OUT pairs the IN with the next IN and the following pairs open on OUT slots.
    double total = 0;
    const int lastIn = std::min(LastIn, CardPage::kSlots - 1);
    const int lastOut = std::min(LastOut, CardPage::kSlots - 1);
    int i = std::max(StartSlot, 0);
    while (i <= lastIn) {
        const auto si = static_cast<std::size_t>(i);
        if (IsEmptyField(work.PunchDate[si])) {
            i += 2;
            continue;
        }
        int j = i + 1;
        while (j <= lastOut && IsEmptyField(work.PunchDate[static_cast<std::size_t>(j)])) {
            ++j;
        }
        if (j > lastOut) {
            i += 2;
            continue;
        }
        const auto sj = static_cast<std::size_t>(j);
        LastOutDate = work.PunchDate[sj].Trimmed();
        QString out = work.PunchText[sj].Trimmed();
        QString in = work.PunchText[si].Trimmed();
        bool carried = StripPunchMarkers(out).carried;
        carried = StripPunchMarkers(in).carried || carried;
        if (carried && i <= DayEnd && j <= DayEnd) {
            // The pair belongs to the last day of the card before; its closing slot stays free.
            i += 2;
            continue;
        }
        const QString inDate = work.PunchDate[si].Trimmed();
        const auto from = PunchMinute(inDate, in);
        const auto to = PunchMinute(work.PunchDate[sj].Trimmed(), out);
        bool counted = from.has_value() && to.has_value();
        auto& start = totals::ShiftStartDates()[static_cast<std::size_t>(Day)];
        if (counted && !start.isValid()) {
            start = ReadDateText(inDate);
        }
        if (counted && sheet) {
            const QDate inDay = ReadDateText(inDate);
            if (inDay.isValid() && !range.Contains(inDay)) {
                counted = false;
            }
        }
        if (counted && *to - *from >= 0) {
            total += static_cast<double>(*to - *from);
        }
        i = j + 1;
    }

    // Shift adjustment: a day long enough gets the adjustment added or taken off; in the total
    // of all projects the part a page could not take is left for the same day of the next page.
    const auto d = static_cast<std::size_t>(Day);
    DaySAMark[d] = 0;
    const double threshold = 30.0 * head.ShiftAdjustHours + 30.0;
    const bool adjustable = head.PageCount == 1 || run.allProjects;
    if (total >= threshold && DayFlags[d] > 0 && adjustable) {
        const double remembered = total;
        if (head.ShiftAdjustAdd == 9) {
            total += DayFlags[d];
        } else {
            total -= DayFlags[d];
        }
        DaySAMark[d] = 77;
        if (total < 0) {
            total = 0;
        }
        const double left = DayFlags[d] - remembered;
        DayFlags[d] = left < 0 ? int16_t{0} : static_cast<int16_t>(left);
    }

    totals::SplitDay(Day, total);
    totals::ResplitWeek();
}

}  // namespace pw
