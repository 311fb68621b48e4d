#include "creation/new_card.h"

#include "core/date_text.h"
#include "core/state_paths.h"
#include "creation/holiday_credits.h"
#include "creation/pay_periods.h"

#include <algorithm>

namespace pw {

namespace {

constexpr int kMinutesPerStep = 5;

}  // namespace

int16_t RoundingCode(int roundChoice, int roundFraction) {
    switch (roundChoice) {
        case 1:
            return 15;
        case 2:
            return 30;
        case 3:
            return static_cast<int16_t>(150 + 10 * std::clamp(roundFraction, 0, 3));
        default:
            return 0;
    }
}

void ApplyCardOptions(const CardCreateSettings& settings, CardPage& page1) {
    page1.Rounding = RoundingCode(settings.RoundChoice, settings.RoundFraction);
    page1.PaidBreakMinutes[0] = settings.PaidBreaks == 1
                                    ? QString::number(std::clamp<int>(settings.BreakSteps, 1, 18))
                                    : QStringLiteral("0");
    page1.CarryOverBlock = settings.CarryOver == 1 ? 0 : kCarryOverBlocked;
    if (settings.ShiftAdjust == 1) {
        page1.ShiftAdjustMinutes =
            kMinutesPerStep * std::clamp<int>(settings.ShiftAdjustStep, 1, 24);
        page1.ShiftAdjustHours = std::clamp<int>(settings.ShiftAdjustHours, 1, 23);
        page1.ShiftAdjustAdd = settings.ShiftAdjustSubtract == 1 ? 0 : kShiftAdjustAdds;
    } else {
        page1.ShiftAdjustMinutes = 0;
        page1.ShiftAdjustHours = 0;
        page1.ShiftAdjustAdd = 0;
    }
}

void ApplyHolidayCredits(const CardCreateSettings& settings, const std::vector<QDate>& days,
                         CardPage& page1) {
    for (const HolidayCreditEntry& credit : HolidayCredits(settings, days)) {
        if (credit.day >= kMaxCardDays) {
            continue;  // a card holds seven days; later dates have no slot
        }
        const auto slot = static_cast<std::size_t>(CardPage::kFirstOtherHoursSlot + 2 * credit.day);
        page1.PunchText[slot] = credit.text;
        page1.PunchDate[slot] =
            FormatDate(days[static_cast<std::size_t>(credit.day)], DateFmtMedium);
    }
}

}  // namespace pw
