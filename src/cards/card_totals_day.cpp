// The day pass of the totals engine, and the threshold and split rules both passes share.
#include "cards/card_totals.h"
#include "cards/card_totals_internal.h"
#include "cards/punch_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace pw::totals {

namespace {

// The minutes of days 0 to 6 of a row pair (hours and minutes) summed as the running totals
// sum them: each step made whole in 32 bits (WholeInt32). When every day holds a whole number
// of minutes below 2^52 and no partial sum leaves the 32-bit range, every step is exact and
// gives the plain sum; that case is added up without the steps, whose conversions would
// otherwise follow one another.
int32_t SumOfDays(const double* hours, const double* rest) {
    constexpr double kBig = 4503599627370496.0;  // 2^52
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    double values[7];
    double sum = 0;
    bool plain = true;
    for (int k = 0; k <= 6; ++k) {
        const double v = 60.0 * hours[k] + rest[k];
        values[k] = v;
        const double size = std::fabs(v);
        sum += v;
        plain =
            plain & (size < kBig) & ((size + kBig) - kBig == size) & (sum >= kLow) & (sum <= kHigh);
    }
    if (plain) {
        return static_cast<int32_t>(sum);
    }
    int32_t stepped = 0;
    for (const double v : values) {
        stepped = WholeInt32(stepped + v);
    }
    return stepped;
}

// Two doubles side by side, and the lanes of a comparison of two such (all bits set where it
// holds). Each lane's arithmetic is the scalar arithmetic, rounding included.
using DoublePair = double __attribute__((vector_size(16)));
using LanePair = long long __attribute__((vector_size(16)));

// SumOfDays of the regular row pair and of the overtime row pair, the same two results: the
// two sums run side by side, one in each lane. A row whose days all hold whole numbers of
// minutes below 2^24 is plain without more ado (seven of them keep every partial sum far inside
// 32 bits, and their sum is exact); any other row is summed again by SumOfDays.
std::pair<int32_t, int32_t> SumsOfDays(const double* regHours, const double* regRest,
                                       const double* otHours, const double* otRest) {
    constexpr DoublePair kBig = {4503599627370496.0, 4503599627370496.0};  // 2^52
    constexpr DoublePair kSmall = {16777216.0, 16777216.0};                // 2^24
    constexpr DoublePair kSixty = {60.0, 60.0};
    constexpr LanePair kNoSign = {std::numeric_limits<long long>::max(),
                                  std::numeric_limits<long long>::max()};
    DoublePair sum = {0.0, 0.0};
    LanePair plain = {-1, -1};
    for (int k = 0; k <= 6; ++k) {
        const DoublePair hours = {regHours[k], otHours[k]};
        const DoublePair rest = {regRest[k], otRest[k]};
        const DoublePair v = kSixty * hours + rest;
        const auto size = reinterpret_cast<DoublePair>(reinterpret_cast<LanePair>(v) & kNoSign);
        sum += v;
        plain &= (size < kSmall) & ((size + kBig) - kBig == size);
    }
    return {plain[0] != 0 ? static_cast<int32_t>(sum[0]) : SumOfDays(regHours, regRest),
            plain[1] != 0 ? static_cast<int32_t>(sum[1]) : SumOfDays(otHours, otRest)};
}

}  // namespace

void Engine::ReadOvertimeRule() {
    r_.DailyOTLimit = 8;
    r_.WeeklyOTLimit = 0;
    const std::string_view rule = TrimBlanks(head_.OtAfterA.View());
    const std::size_t slash = rule.find('/');
    if (slash != std::string_view::npos) {
        r_.DailyOTLimit = LeadingNumberOf(TrimSpaces(rule.substr(0, slash)));
        r_.WeeklyOTLimit = ToInt32(LeadingNumberOf(TrimSpaces(rule.substr(slash + 1))));
    }
    // A daily threshold below one hour is none a card means: the 8 hours of a card without one.
    if (!(r_.DailyOTLimit >= 1)) {
        r_.DailyOTLimit = 8;
    }
    if (settings_.sheet && settings_.sheetWeeklyHours > 19) {
        r_.WeeklyOTLimit = settings_.sheetWeeklyHours;
    }
}

void Engine::SplitDay(int day, double dayMinutes) {
    double regular = dayMinutes;
    double overtime = 0;
    const double dailyLimit = 60.0 * r_.DailyOTLimit;
    if (dayMinutes > dailyLimit) {
        overtime = dayMinutes - dailyLimit;
        regular = dailyLimit;
    }
    r_.RegMinutes = WholeInt32(r_.RegMinutes + regular);
    r_.OTMinutes = WholeInt32(r_.OTMinutes + overtime);
    StoreDays(day, regular, overtime);
}

void Engine::StoreDays(int day, double regular, double overtime) {
    StoreDay(r_.DayReg, regWhole_, regTotal_, day, regular);
    StoreDay(r_.DayOT, otWhole_, otTotal_, day, overtime);
}

std::optional<double> Engine::WeekThreshold() const {
    if (r_.WeeklyOTLimit > 0) {
        return 60.0 * r_.WeeklyOTLimit;
    }
    if (r_.DailyOTLimit >= 40) {
        return 60.0 * r_.DailyOTLimit;
    }
    return std::nullopt;
}

void Engine::SplitWeekAfterPass() {
    if (weekOnce_ && weekThreshold_ && wholeDays_) {
        ResplitWholeWeek(*weekThreshold_);
    }
}

void Engine::ResplitWeek() {
    if (weekOnce_) {
        return;  // split once after the pass
    }
    const int32_t weeklyLimit = r_.WeeklyOTLimit;
    const double dailyLimit = r_.DailyOTLimit;
    const bool weekly = weeklyLimit > 0 && r_.RegMinutes > 60.0 * weeklyLimit;
    // A daily threshold of 40 hours or more can only be reached over the week, so it acts as
    // the weekly one when the card names no week hours.
    const bool dailyAsWeekly = dailyLimit >= 40 && r_.RegMinutes > 60.0 * dailyLimit;
    if (!weekly && !dailyAsWeekly) {
        return;
    }
    const double limit = weeklyLimit > 0 ? 60.0 * weeklyLimit : 60.0 * dailyLimit;
    if (wholeDays_ && ResplitWholeWeek(limit)) {
        return;
    }
    double before = 0;
    double through = 0;
    for (int k = 0; k <= 6; ++k) {
        double m = RegularOf(k);
        // From the day that reaches the limit on, the day's whole time (regular and overtime) is
        // split again, so that overtime an earlier walk gave a day is never written over; daily
        // overtime of the days before stays as it is and does not count to the week. Where the
        // daily threshold acts as the weekly one, no day before holds overtime: a day with
        // daily overtime holds the whole limit as regular time.
        if (through + m >= limit) {
            m += OvertimeOf(k);
        }
        through += m;
        if (through > limit) {
            const double regular = std::max(limit - before, 0.0);
            StoreDays(k, regular, m - regular);
        }
        before += m;
    }
    const auto [regular, overtime] = SumsOfDays(r_.DayReg[1].data(), r_.DayReg[2].data(),
                                                r_.DayOT[1].data(), r_.DayOT[2].data());
    r_.RegMinutes = regular;
    r_.OTMinutes = overtime;
}

bool Engine::ResplitWholeWeek(double limitMinutes) {
    std::int64_t limit = 0;
    if (!AsWholeMinutes(limitMinutes, limit)) {
        return false;
    }
    // The same walk as ResplitWeek's, exact in integers as it is in doubles for whole minutes
    // of this size. This runs after every day of both passes, and mostly the days come out as
    // they were: a day whose minutes do not change is not stored again, and the running totals
    // are the sums kept beside the days.
    std::int64_t through = 0;
    for (std::size_t k = 0; k <= 6; ++k) {
        std::int64_t m = regWhole_[k];
        if (through + m >= limit) {
            m += otWhole_[k];
        }
        const std::int64_t before = through;
        through += m;
        if (through > limit) {
            const std::int64_t regular = std::max<std::int64_t>(limit - before, 0);
            if (regular != regWhole_[k] || m - regular != otWhole_[k]) {
                StoreDays(static_cast<int>(k), static_cast<double>(regular),
                          static_cast<double>(m - regular));
            }
        }
    }
    if (wholeDays_) {
        // Seven whole minutes of the range sum within 32 bits, exactly as SumsOfDays sums them.
        r_.RegMinutes = static_cast<int32_t>(regTotal_);
        r_.OTMinutes = static_cast<int32_t>(otTotal_);
    } else {
        const auto [regular, overtime] = SumsOfDays(r_.DayReg[1].data(), r_.DayReg[2].data(),
                                                    r_.DayOT[1].data(), r_.DayOT[2].data());
        r_.RegMinutes = regular;
        r_.OTMinutes = overtime;
    }
    return true;
}

void Engine::GatherMilesAndTips(int16_t dayNo) {
    if (page_ == nullptr) {
        return;
    }
    const CardPage& page = *page_;
    const auto inRange = [this](const FixedText<10>& tag) {
        // Blanks and NULs are no date; nothing is in a range without both ends.
        if (!range_.from || !range_.thru || IsEmptyField(tag)) {
            return false;
        }
        QDate date = dates_.Read(tag.View());
        if (!date.isValid()) {
            // The clock stores the day row's label, which has no year: it is one of the
            // card's own days.
            if (const std::optional<MonthDay> label = ReadDayLabel(tag.View())) {
                const auto [first, last] = CardDays();
                date = DateNearDays(*label, first, last);
            }
        }
        return range_.Contains(date.isValid() ? std::optional<qint64>(date.toJulianDay())
                                              : std::nullopt);
    };
    if (dayNo >= 0 && dayNo <= 6) {
        if (inRange(page.MilesTag[dayNo])) {
            bool ok = false;
            const double miles = page.Miles[dayNo].Trimmed().toDouble(&ok);
            // Qt also reads "nan" and "inf", which no miles entry means and which would
            // poison the sheet's totals.
            if (ok && std::isfinite(miles)) {
                r_.sheetMiles[dayNo] = miles;
            }
            r_.sheetMileageRate = head_.MileageRate.Trimmed();
        }
    }
    if (dayNo + 1 >= 0 && dayNo + 1 <= 7) {
        const int d = dayNo + 1;
        if (inRange(page.TipsTag[d])) {
            QString tips = page.Tips[d].Raw();
            tips.remove(QLatin1Char('*'));
            r_.sheetTips[d - 1] = LeadingNumber(tips);
        }
    }
}

std::pair<QDate, QDate> Engine::CardDays() {
    if (!cardDays_) {
        // The earliest and the latest readable date of the card's days.
        QDate first;
        QDate last;
        for (int k = 1; k <= r_.lastDay + 1; ++k) {
            const QDate date = dates_.ReadField(head_.DayDate[static_cast<std::size_t>(k)]);
            if (!date.isValid()) {
                continue;
            }
            first = !first.isValid() || date < first ? date : first;
            last = !last.isValid() || date > last ? date : last;
        }
        cardDays_ = std::pair(first, last);
    }
    return *cardDays_;
}

void Engine::CalcDayTotals(int Day, int StartSlot, int LastIn, int LastOut, int DayEnd,
                           int16_t DayNo) {
    if (Day < 0 || Day > 6) {
        return;
    }
    if (settings_.sheet) {
        GatherMilesAndTips(DayNo);
    }

    double total = 0;
    PairPunches(
        false, StartSlot, LastIn, LastOut, DayEnd, [this](int j) { lastOut_ = j; },
        [&](int i, int, qint64 minutes) {
            const WorkSlot& in = slots_[i];
            if (!shiftStart_[Day]) {
                shiftStart_[Day] = in.DayIfAny();
            }
            if (settings_.sheet && in.minute != kNone && !range_.Contains(in.Day())) {
                return;
            }
            if (minutes >= 0) {
                total += static_cast<double>(minutes);
            }
        });

    // Shift adjustment: a day long enough gets the adjustment added or taken off; in the total
    // of all projects the part a page could not take is left for the same day of the next page.
    r_.DaySAMark[Day] = 0;
    int16_t& flags = r_.dayFlagsLeft[Day];
    const double threshold = 30.0 * head_.ShiftAdjustHours + 30.0;
    const bool adjustable = head_.PageCount == 1 || settings_.allProjects;
    if (total >= threshold && flags > 0 && adjustable) {
        const double remembered = total;
        if (head_.ShiftAdjustAdd == 9) {
            total += flags;
        } else {
            total -= flags;
        }
        r_.DaySAMark[Day] = 77;
        if (total < 0) {
            total = 0;
        }
        const double left = flags - remembered;
        flags = left < 0 ? int16_t{0} : static_cast<int16_t>(left);
    }

    SplitDay(Day, total);
    ResplitWeek();
}

}  // namespace pw::totals
