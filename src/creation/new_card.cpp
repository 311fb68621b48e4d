/*
 * Builds the pages of a new time card in memory and, as a separate step, writes them to a file
 * that must not exist yet. BuildNewCard starts from blank pages, names them and fills page 1 from
 * the employee; ApplyCardOptions, ApplyPayRateAdjustments and, for employees with holiday credit,
 * ApplyHolidayCredits then fill their own fields of that page. PeriodDays supplies the dates that
 * the header and the holiday credits share.
 */
#include "creation/new_card.h"

#include "cards/card_file.h"
#include "cards/punch_rounding.h"
#include "core/card_page.h"
#include "core/clean_text.h"
#include "core/date_text.h"
#include "core/state_paths.h"
#include "creation/holiday_credits.h"
#include "creation/pay_periods.h"
#include "platform/file_names.h"

#include <algorithm>
#include <type_traits>

namespace pw {

namespace {

constexpr int kMinutesPerStep = 5;
constexpr int kWeekdays = 7;

// An adjustment's weekday names: element d (1 Sunday .. 7 Saturday) named when character d
// of `days` is "1".
void PraDayNames(const QString& days, BoundedArray<FixedText<3>, 0, 7>& names) {
    names[0] = "";
    for (int d = 1; d <= kWeekdays; ++d) {
        // QDate counts 1 Monday .. 7 Sunday; the day flags start on Sunday.
        const int qtDay = d == 1 ? 7 : d - 1;
        // The length test guards the index, so a short or empty string leaves the remaining days
        // blank. "1000001" names Sunday and Saturday.
        const bool on = d <= days.size() && days[d - 1] == QLatin1Char('1');
        const std::string_view name = WeekdayAbbreviation(qtDay);
        names[static_cast<std::size_t>(d)] =
            on ? QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) : QString();
    }
}

}  // namespace

void ApplyCardOptions(const CardCreateSettings& settings, CardPage& page1) {
    page1.Rounding =
        PunchRounding::FromChoice(settings.RoundChoice, settings.RoundFraction).Stored();
    // The text holds the number of steps, limited to 1 to 18, so a setting of 25 is stored as
    // "18". "0" is kept for paid breaks that are off.
    page1.PaidBreakMinutes[0] = settings.PaidBreaks == 1
                                    ? QString::number(std::clamp<int>(settings.BreakSteps, 1, 18))
                                    : QStringLiteral("0");
    // The field records a block, so the setting is inverted: carry-over on stores 0.
    page1.CarryOverBlock = settings.CarryOver == 1 ? 0 : kCarryOverBlocked;
    if (settings.ShiftAdjust == 1) {
        // Minutes are stored, not steps: step 4 gives 20, and the limits keep the result between 5
        // and 120.
        page1.ShiftAdjustMinutes =
            kMinutesPerStep * std::clamp<int>(settings.ShiftAdjustStep, 1, 24);
        page1.ShiftAdjustHours = std::clamp<int>(settings.ShiftAdjustHours, 1, 23);
        // Subtracting stores 0, the same value as an adjustment that is off, so this field alone
        // does not tell whether one is set. The hours do, as they are at least 1 when it is on.
        page1.ShiftAdjustAdd = settings.ShiftAdjustSubtract == 1 ? 0 : kShiftAdjustAdds;
    } else {
        page1.ShiftAdjustMinutes = 0;
        page1.ShiftAdjustHours = 0;
        page1.ShiftAdjustAdd = 0;
    }
}

QStringList CardPageNames(const QStringList& entries, const std::vector<int>& marked,
                          const QString& department) {
    const auto isMarked = [&](int entry) {
        return std::find(marked.begin(), marked.end(), entry) != marked.end();
    };
    QStringList pages;
    // Walking the list rather than the marks gives list order, makes one page for an entry marked
    // twice and passes over marks that match no entry.
    for (int entry = 0; entry < entries.size(); ++entry) {
        if (!isMarked(entry) || pages.size() >= CardPage::kMaxPages) {
            continue;
        }
        if (entry == kAssignedDepartmentEntry) {
            // A department never filled in holds NULs: it is blank too.
            const QString dept = CleanText(department);
            if (!dept.isEmpty()) {
                pages.push_back(dept);
            } else if (!isMarked(kGeneralPurposeEntry)) {
                // Marking only entry 1 with a blank department still yields one page. With entry 0
                // marked as well, that page exists already and a second of the same name is
                // avoided.
                pages.push_back(QLatin1String(kGeneralPurpose));
            }
        } else {
            pages.push_back(entries[entry].trimmed());
        }
    }
    return pages;
}

void ApplyPayRateAdjustments(const EmployeeRecord& e, CardPage& page1) {
    // Both adjustments are cleared first, so one that is off leaves no amount or day name behind
    // from what the page held before. The empty day string blanks every name.
    page1.Pra1Amount = 0;
    page1.Pra2Amount = 0;
    PraDayNames(QString(), page1.Pra1DayNames);
    PraDayNames(QString(), page1.Pra2DayNames);
    if (e.Pra1On[0] == 1) {
        page1.Pra1Amount = e.Pra1Amount;
        PraDayNames(e.Pra1Days.Raw(), page1.Pra1DayNames);
    }
    if (e.Pra2On[0] == 1) {
        page1.Pra2Amount = e.Pra2Amount;
        PraDayNames(e.Pra2Days.Raw(), page1.Pra2DayNames);
    }
}

std::vector<QDate> PeriodDays(const CardPeriod& period) {
    std::vector<QDate> days;
    // Both dates are included, and the list stops at kMaxCardDays however long the period is. A
    // last date before the first gives an empty list.
    for (QDate d = period.first; d <= period.last && days.size() < kMaxCardDays; d = d.addDays(1)) {
        days.push_back(d);
    }
    return days;
}

CardSet BuildNewCard(const EmployeeRecord& e, const CardCreateSettings& settings,
                     const QStringList& pages, const CardPeriod& period) {
    CardSet set{};
    for (int p = 1; p <= CardPage::kMaxPages; ++p) {
        set[static_cast<std::size_t>(p)] = BlankCardPage();
    }
    // An empty name list still counts as one page, whose project name stays as the blank page has
    // it; names past the tenth are dropped.
    const int count = std::clamp<int>(static_cast<int>(pages.size()), 1, CardPage::kMaxPages);
    for (int p = 1; p <= count && p <= pages.size(); ++p) {
        set[static_cast<std::size_t>(p)].ProjectName = pages[p - 1];
    }
    const std::vector<QDate> days = PeriodDays(period);
    CardPage& page1 = set[1];
    page1.EmployeeName = EmployeeDisplayName(e) + QLatin1Char(' ');
    page1.EmployeeNumber = e.EmployeeNumber.Trimmed();
    page1.Ssn = e.Ssn.Trimmed();
    for (std::size_t d = 0; d < days.size(); ++d) {
        page1.DayDate[d + 1] = FormatDate(days[d], DateFmtMedium);
    }
    // Needs at least one day, since back() on an empty list is undefined. The end is taken from
    // the days kept, not from period.last, so the key agrees with the day dates: 1 to 7 March 2021
    // gives "2021030120210307".
    page1.PeriodKey = period.first.toString(QStringLiteral("yyyyMMdd")) +
                      days.back().toString(QStringLiteral("yyyyMMdd"));
    // An index from 0, so a full week stores 6, while the DayDate elements above start at 1.
    page1.LastDayIndex = static_cast<int16_t>(days.size() - 1);
    page1.Closed = 0;
    page1.PayRate = e.PayRate.Trimmed();
    page1.OtRateA = e.OtRateA.Trimmed();
    page1.OtAfterA = e.OtAfterA.Trimmed();
    page1.OtRateB = e.OtRateB.Trimmed();
    page1.OtAfterB = e.OtAfterB.Trimmed();
    page1.Exemptions = e.Exemptions.Trimmed();
    page1.FilingStatus = e.FilingStatus.Trimmed();
    ApplyCardOptions(settings, page1);
    page1.PageCount = static_cast<int16_t>(count);
    page1.OvertimeAs = e.OvertimeAs;
    page1.CompFactorA = e.CompFactorA;
    page1.CompFactorB = e.CompFactorB;
    page1.MileageRate = e.MileageRate.Trimmed();
    ApplyPayRateAdjustments(e, page1);
    for (std::size_t d = 1; d < page1.Tips.size(); ++d) {
        page1.Tips[d] = "0.00";
    }
    if (e.HolidayCredit == 1) {
        ApplyHolidayCredits(settings, days, page1);
    }
    return set;
}

IoStatus WriteNewCard(const CardRoom& room, const QString& path, const CardSet& set) {
    // A card of the same name in another letter case is the same card.
    const FoundFile there = LookUpFile(path);
    if (there.Found()) {
        return IoStatus::Fail(
            QStringLiteral("The time card %1 exists already and was not replaced.").arg(path));
    }
    // A lookup that failed does not show that the name is free, so it refuses too instead of
    // risking an existing card.
    if (there.Failed()) {
        return IoStatus::Fail(CannotWriteText(path, LookUpReason(path, there.error)));
    }
    return room.Create(path, set);
}

void ApplyHolidayCredits(const CardCreateSettings& settings, const std::vector<QDate>& days,
                         CardPage& page1) {
    for (const HolidayCreditEntry& credit : HolidayCredits(settings, days)) {
        if (credit.day >= kMaxCardDays) {
            continue;  // a card holds seven days; later dates have no slot
        }
        // Other-hours slots lie two apart per day: with the first at 96, day index 2 lands in slot
        // 100.
        const auto slot = static_cast<std::size_t>(CardPage::kFirstOtherHoursSlot + 2 * credit.day);
        page1.PunchText[slot] = credit.text;
        page1.PunchDate[slot] =
            FormatDate(days[static_cast<std::size_t>(credit.day)], DateFmtMedium);
    }
}

}  // namespace pw
