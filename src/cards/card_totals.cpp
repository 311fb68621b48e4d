// The totals engine: lays the page out day by day, runs the day pass and the break pass over
// the card's days, totals the other-hours entries and writes the captions of the card face.
#include "cards/card_totals.h"

#include "cards/card_totals_internal.h"
#include "cards/punch_text.h"
#include "core/state_cards.h"
#include "core/state_paths.h"
#include "core/state_totals.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// First work slot of the next card's first day, where its punches carried over to the last
// day of this card are looked for.
constexpr int kNextCardSlot = 84;

QString HourSeparator() {
    if (HrSep.bytes[0] == '\0') {
        return HoursStyle == 1 ? QStringLiteral(".") : QStringLiteral(":");
    }
    return HrSep.Raw();
}

// A number shown with at least `width` digits, rounded the way a display format rounds.
QString Digits(double value, int width) {
    return QStringLiteral("%1").arg(static_cast<qlonglong>(std::round(value)), width, 10,
                                    QLatin1Char('0'));
}

QString Caption(const FixedText<1>& mark, double hours, double minutes, const QString& sep) {
    // With a fractional daily threshold the remaining minutes can be fractional; a part that
    // rounds up to a whole hour is shown as that hour, never as ":60" or ".1000".
    auto whole = static_cast<qlonglong>(hours);
    const qlonglong perHour = HoursStyle == 1 ? 1000 : 60;
    auto part = static_cast<qlonglong>(HoursStyle == 1 ? RoundHalfEven(1000.0 * minutes / 60.0)
                                                       : std::round(minutes));
    if (part >= perHour) {
        whole += part / perHour;
        part %= perHour;
    }
    return mark.Raw() + QString::number(whole) + sep +
           Digits(static_cast<double>(part), HoursStyle == 1 ? 3 : 2);
}

// Day d's twelve punches go to work slots 12d to 12d+11, in the order the day fills them.
void LayOutWorkCard() {
    CardPage& work = WorkCard[1];
    for (std::size_t s = 0; s < CardPage::kSlots; ++s) {
        work.PunchDate[s].AssignBytes({});
        work.PunchText[s].AssignBytes({});
    }
    if (PageIndex < 1 || PageIndex > CardPage::kMaxPages) {
        return;
    }
    const CardPage& page = CurCard[static_cast<std::size_t>(PageIndex)];
    for (int d = 0; d <= 6; ++d) {
        for (int n = 0; n < 12; ++n) {
            const auto from = static_cast<std::size_t>(PunchSlot(n / 4, d, n % 4));
            const auto to = static_cast<std::size_t>(12 * d + n);
            work.PunchDate[to] = page.PunchDate[from];
            work.PunchText[to] = page.PunchText[from];
        }
    }
}

// Finds the page of the next card with the shown page's project and copies its first day
// into work slots 84 to 95.
void LinkNextCard() {
    if (NextCardPath.isEmpty()) {
        return;
    }
    LinkPageFound = 0;
    const QString project =
        PageIndex >= 1 && PageIndex <= CardPage::kMaxPages
            ? CurCard[static_cast<std::size_t>(PageIndex)].ProjectName.Trimmed().toUpper()
            : QString();
    for (int p = 1; p <= CardPage::kMaxPages; ++p) {
        if (NextCard[static_cast<std::size_t>(p)].ProjectName.Trimmed().toUpper() == project) {
            LinkPageFound = static_cast<int16_t>(p);
            break;
        }
    }
    if (LinkPageFound <= 0) {
        return;
    }
    const CardPage& next = NextCard[static_cast<std::size_t>(LinkPageFound)];
    CardPage& work = WorkCard[1];
    for (int n = 0; n < 12; ++n) {
        const auto from = static_cast<std::size_t>(PunchSlot(n / 4, 0, n % 4));
        const auto to = static_cast<std::size_t>(kNextCardSlot + n);
        work.PunchDate[to] = next.PunchDate[from];
        work.PunchText[to] = next.PunchText[from];
    }
}

bool LinkedToNextCard() {
    return !NextCardPath.isEmpty() && LinkPageFound > 0;
}

bool CarriedPunch(int slot) {
    return ReadPunchMarkers(WorkCard[1].PunchText[static_cast<std::size_t>(slot)].Raw()).carried;
}

bool CarriedBreakPunch(int slot) {
    const PunchMarkers m =
        ReadPunchMarkers(WorkCard[1].PunchText[static_cast<std::size_t>(slot)].Raw());
    return m.carried && m.breakPunch;
}

// Moves LastInSlot and LastOutSlot onto the carried punches among the given slots; the last
// one found wins. True when any was found.
template <class Test>
bool MoveBoundsOntoCarried(int firstIn, int lastIn, int firstOut, int lastOut, Test carried) {
    bool found = false;
    for (int s = firstIn; s <= lastIn; s += 2) {
        if (carried(s)) {
            LastInSlot = static_cast<int16_t>(s);
            found = true;
        }
    }
    for (int s = firstOut; s <= lastOut; s += 2) {
        if (carried(s)) {
            LastOutSlot = static_cast<int16_t>(s);
            found = true;
        }
    }
    return found;
}

void DayPass(int lastDay, const TotalsRun& run) {
    LastInSlot = 0;
    for (int k = 0; k < lastDay; ++k) {
        const int start = k == 0 ? 0 : std::max(LastInSlot + 2, 12 * k);
        LastInSlot = static_cast<int16_t>(12 * k + 10);
        LastOutSlot = static_cast<int16_t>(12 * k + 11);
        MoveBoundsOntoCarried(12 * k + 12, 12 * k + 22, 12 * k + 13, 12 * k + 23, CarriedPunch);
        CalcDayTotals(k, start, LastInSlot, LastOutSlot, 12 * k + 11, static_cast<int16_t>(k), run);
    }
    LinkNextCard();
    const int k = lastDay;
    const int start = LastInSlot < 1 ? 0 : std::max(LastInSlot + 2, 12 * k);
    LastInSlot = static_cast<int16_t>(12 * k + 10);
    LastOutSlot = static_cast<int16_t>(12 * k + 11);
    if (LinkedToNextCard() &&
        MoveBoundsOntoCarried(kNextCardSlot, kNextCardSlot + 10, kNextCardSlot + 1,
                              kNextCardSlot + 11, CarriedPunch)) {
        DayCarryMark[static_cast<std::size_t>(k)] = "+";
    }
    CalcDayTotals(k, start, LastInSlot, LastOutSlot, 12 * k + 11, static_cast<int16_t>(k), run);
}

void BreakPass(int lastDay, const TotalsRun& run) {
    LastInSlot = 0;
    for (int k = 0; k < lastDay; ++k) {
        const int start = k == 0 ? 1 : std::max(LastInSlot + 2, 12 * k + 1);
        LastInSlot = static_cast<int16_t>(12 * k + 9);
        LastOutSlot = static_cast<int16_t>(12 * k + 10);
        MoveBoundsOntoCarried(12 * k + 13, 12 * k + 21, 12 * k + 12, 12 * k + 22,
                              CarriedBreakPunch);
        CalcWeekTotals(k, start, LastInSlot, LastOutSlot, 12 * k + 10, run);
    }
    LinkNextCard();
    const int k = lastDay;
    const int start = LastInSlot < 1 ? 1 : std::max(LastInSlot + 2, 12 * k + 1);
    LastInSlot = static_cast<int16_t>(12 * k + 9);
    LastOutSlot = static_cast<int16_t>(12 * k + 10);
    if (LinkedToNextCard() &&
        MoveBoundsOntoCarried(kNextCardSlot + 1, kNextCardSlot + 9, kNextCardSlot,
                              kNextCardSlot + 10, CarriedBreakPunch)) {
        DayCarryMark[static_cast<std::size_t>(k)] = "+";
    }
    CalcWeekTotals(k, start, LastInSlot, LastOutSlot, 12 * k + 10, run);
}

Currency* OtherHoursTotal(const QString& code) {
    struct Kind {
        const char* code;
        Currency* total;
    };
    const Kind kinds[] = {{"PHT", &TotPHT}, {"PBT", &TotPBT}, {"VT", &TotVT},
                          {"PVT", &TotPVT}, {"SL", &TotSL},   {"PSL", &TotPSL},
                          {"PCT", &TotPCT}, {"PT", &TotPT},   {"PPT", &TotPPT}};
    for (const Kind& k : kinds) {
        if (code == QLatin1String(k.code)) {
            return k.total;
        }
    }
    return nullptr;  // "CT" and unknown codes count to no total
}

// Other-hours entries ("PSL 08:30", "VT 04.50") of the card's first page, whichever page is
// computed; the time sheet counts those dated inside its range.
void TotalOtherHours() {
    const CardPage& first = CurCard[1];
    const bool sheet = SheetRunning == -1;
    const totals::SheetRange range = sheet ? totals::CurrentSheetRange() : totals::SheetRange{};
    for (int slot = CardPage::kFirstOtherHoursSlot; slot <= CardPage::kLastOtherHoursSlot; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const QDate date = ReadDateText(first.PunchDate[s].Trimmed());
        if (!date.isValid() || (sheet && !range.Contains(date))) {
            continue;
        }
        const QString text = first.PunchText[s].Trimmed();
        qsizetype sep = text.indexOf(QLatin1Char('.'));
        const bool hundredths = sep >= 0;
        if (!hundredths) {
            sep = text.indexOf(QLatin1Char(':'));
        }
        if (sep < 0) {
            continue;
        }
        double minutes = LeadingNumber(text.right(2));
        if (hundredths) {
            minutes = RoundHalfEven(minutes * 60.0 / 100.0);
        }
        const qsizetype hoursAt = std::max<qsizetype>(sep - 2, 0);
        const double hours = LeadingNumber(text.mid(hoursAt, sep - hoursAt));
        Currency* total = OtherHoursTotal(text.left(hoursAt).trimmed());
        if (total != nullptr) {
            *total += Currency::FromDouble(60.0 * hours + minutes);
        }
    }
}

}  // namespace

void CalcCardTotals(const TotalsRun& run) {
    const QString sep = HourSeparator();
    const QString zero = QStringLiteral("0") + sep + QStringLiteral("00");
    RegMinutes = 0;
    OTMinutes = 0;
    Pra1Minutes = 0;
    WeekAccum = 0;
    for (std::size_t d = 0; d <= 6; ++d) {
        RegHoursCaption[d] = zero;
        OTHoursCaption[d] = zero;
        DayReg[1][d] = DayReg[2][d] = 0;
        DayOT[1][d] = DayOT[2][d] = 0;
        DayCarryMark[d] = " ";
    }
    for (Currency* t :
         {&TotPSL, &TotSL, &TotPVT, &TotVT, &TotPPT, &TotPT, &TotPCT, &TotPHT, &TotPBT}) {
        *t = Currency{};
    }
    totals::ShiftStartDates().fill(QDate());

    LayOutWorkCard();
    const int lastDay = std::clamp<int>(CurCard[1].LastDayIndex, 0, 6);
    DayPass(lastDay, run);
    BreakPass(lastDay, run);
    // The regular minutes are final only after the break pass.
    for (int k = 0; k <= lastDay; ++k) {
        AccumWeekday(static_cast<int16_t>(k));
    }

    TotalOtherHours();
    const double other =
        (TotPSL + TotSL + TotPVT + TotVT + TotPPT + TotPT + TotPCT + TotPHT + TotPBT).ToDouble();
    const double otherHours = std::floor(other / 60.0);
    double otherRest = other - 60.0 * otherHours;
    if (HoursStyle == 1) {
        otherRest = RoundHalfEven(100.0 * otherRest / 60.0);
    }
    TotalHoursCaption[2] =
        QString::number(static_cast<qlonglong>(otherHours)) + sep + Digits(otherRest, 2);

    double regular = 0;
    double overtime = 0;
    for (int d = 0; d <= 6; ++d) {
        regular += totals::RegularOf(d);
        overtime += totals::OvertimeOf(d);
    }
    RegMinutes = static_cast<int32_t>(RoundHalfEven(regular));
    OTMinutes = static_cast<int32_t>(RoundHalfEven(overtime));

    if (SheetRunning == -1 && SheetCarryMode == 9) {
        return;
    }
    for (std::size_t d = 0; d <= 6; ++d) {
        RegHoursCaption[d] = Caption(DayCarryMark[d], DayReg[1][d], DayReg[2][d], sep);
        OTHoursCaption[d] = Caption(DayCarryMark[d], DayOT[1][d], DayOT[2][d], sep);
    }
}

}  // namespace pw
