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
#include <cstring>

namespace pw {

namespace totals {

namespace {

// A blank work slot: the slots the layout leaves empty read as this.
const FixedText<12> kBlankSlot("");

QString HourSeparator(const TotalsSettings& settings) {
    if (settings.hourSeparator.bytes[0] == '\0') {
        return settings.hoursStyle == 1 ? QStringLiteral(".") : QStringLiteral(":");
    }
    return settings.hourSeparator.Raw();
}

// A number shown with at least `width` digits, rounded the way a display format rounds.
QString Digits(double value, int width) {
    return QStringLiteral("%1").arg(static_cast<qlonglong>(std::round(value)), width, 10,
                                    QLatin1Char('0'));
}

// `whole`, the separator and `part` with at least `width` digits, written straight into the
// text when both are plain non-negative numbers (the usual case); any other value takes the
// general formatting.
QString HoursText(const QString& mark, qlonglong whole, const QString& sep, qlonglong part,
                  int width) {
    constexpr qlonglong kPlain = 1000000000000LL;
    const auto latin1 = [](const QString& t) { return t.isEmpty() || t[0].unicode() <= 0xFF; };
    const bool plain = whole >= 0 && whole < kPlain && part >= 0 && part < kPlain &&
                       sep.size() == 1 && latin1(sep) && mark.size() <= 1 && latin1(mark);
    if (!plain) {
        return mark + QString::number(whole) + sep + Digits(static_cast<double>(part), width);
    }
    char buffer[32];
    std::size_t n = 0;
    const auto put = [&](qlonglong value, int minDigits) {
        char digits[16];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (int k = count; k < minDigits; ++k) {
            buffer[n++] = '0';
        }
        while (count > 0) {
            buffer[n++] = digits[--count];
        }
    };
    if (!mark.isEmpty()) {
        buffer[n++] = static_cast<char>(mark[0].unicode());
    }
    put(whole, 1);
    buffer[n++] = static_cast<char>(sep[0].unicode());
    put(part, width);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(n));
}

QString Caption(const FixedText<1>& mark, double hours, double minutes, const QString& sep,
                int16_t style) {
    // With a fractional daily threshold the remaining minutes can be fractional; a part that
    // rounds up to a whole hour is shown as that hour, never as ":60" or ".1000".
    auto whole = static_cast<qlonglong>(hours);
    const qlonglong perHour = style == 1 ? 1000 : 60;
    auto part = static_cast<qlonglong>(style == 1 ? RoundHalfEven(1000.0 * minutes / 60.0)
                                                  : std::round(minutes));
    if (part >= perHour) {
        whole += part / perHour;
        part %= perHour;
    }
    return HoursText(mark.Raw(), whole, sep, part, style == 1 ? 3 : 2);
}

Currency* OtherHoursTotal(TotalsResult& r, const QString& code) {
    struct Kind {
        const char* code;
        Currency* total;
    };
    const Kind kinds[] = {{"PHT", &r.TotPHT}, {"PBT", &r.TotPBT}, {"VT", &r.TotVT},
                          {"PVT", &r.TotPVT}, {"SL", &r.TotSL},   {"PSL", &r.TotPSL},
                          {"PCT", &r.TotPCT}, {"PT", &r.TotPT},   {"PPT", &r.TotPPT}};
    for (const Kind& k : kinds) {
        if (code == QLatin1String(k.code)) {
            return k.total;
        }
    }
    return nullptr;  // "CT" and unknown codes count to no total
}

// Equal once both are in capitals: Latin-1 letters compared as QString::toUpper compares them
// (the two small letters whose capitals lie outside Latin-1 equal only themselves).
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    const auto upper = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        const bool small = (u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7);
        return small ? static_cast<unsigned char>(u - 0x20) : u;
    };
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (upper(a[k]) != upper(b[k])) {
            return false;
        }
    }
    return true;
}

std::optional<qint64> JulianDayOf(const QString& text) {
    const QDate date = ReadDateText(text);
    return date.isValid() ? std::optional<qint64>(date.toJulianDay()) : std::nullopt;
}

}  // namespace

QString DayCaption(const FixedText<1>& mark, double hours, double minutes, const QString& sep,
                   int16_t style) {
    return Caption(mark, hours, minutes, sep, style);
}

Engine::Engine(const CardSet& card, const TotalsSettings& settings, TotalsResult& result)
    : card_(card), head_(card[1]), settings_(settings), r_(result) {
    if (settings.page >= 1 && settings.page <= CardPage::kMaxPages) {
        page_ = &card[settings.page];
    }
}

void Engine::ReadSlot(WorkSlot& s, const FixedText<12>& date, const FixedText<12>& text) {
    s.date = &date;
    s.text = &text;
    s.dateEmpty = IsEmptyField(date);
    if (IsEmptyField(text)) {
        return;  // no letter, no marker, no time
    }
    const std::string_view raw = text.View();
    s.breakLetter =
        std::any_of(raw.begin(), raw.end(), [](char c) { return c == 'b' || c == 'B'; });
    const PunchMarkers bound = ReadPunchMarkerBytes(raw);
    s.carriedMark = bound.carried;
    s.carriedBreak = bound.carried && bound.breakPunch;
    std::string_view time = TrimBlanks(raw);
    s.pairCarried = StripPunchMarkers(time).carried;
    const std::optional<int> minute = s.dateEmpty ? std::nullopt : MinuteOfDay(time);
    if (!minute) {
        return;  // the slot's date is never needed without its time
    }
    s.day = DayOf(date);
    if (s.day) {
        s.minute = *s.day * 1440 + *minute;
    }
}

std::optional<qint64> Engine::DayOf(const FixedText<12>& date) {
    // A card holds a few date texts, each in many slots: each is read once a run.
    for (std::size_t k = 0; k < knownDates_; ++k) {
        if (dateTexts_[k].first == date) {
            return dateTexts_[k].second;
        }
    }
    const QDate read = dates_.Read(date.View());
    const std::optional<qint64> day =
        read.isValid() ? std::optional<qint64>(read.toJulianDay()) : std::nullopt;
    if (knownDates_ < dateTexts_.size()) {
        dateTexts_[knownDates_++] = {date, day};
    }
    return day;
}

void Engine::LinkNextCard() {
    if (settings_.nextCard == nullptr) {
        return;
    }
    const CardSet& next = *settings_.nextCard;
    const std::string_view project =
        page_ != nullptr ? TrimBlanks(page_->ProjectName.View()) : std::string_view();
    int16_t found = 0;
    for (int p = 1; p <= CardPage::kMaxPages; ++p) {
        if (SameIgnoringCase(TrimBlanks(next[p].ProjectName.View()), project)) {
            found = static_cast<int16_t>(p);
            break;
        }
    }
    r_.LinkPageFound = found;
    linked_ = found > 0;
}

void Engine::LayOut() {
    // Day d's twelve punches go to work slots 12d to 12d+11, in the order the day fills them;
    // the linked page's first day follows from slot 84.
    LinkNextCard();
    const CardPage* next = linked_ ? &(*settings_.nextCard)[*r_.LinkPageFound] : nullptr;
    // The slots are walked in order rather than indexed: this is the engine's busiest loop.
    int w = 0;
    for (WorkSlot& s : slots_) {
        const int d = w / 12;
        const int n = w % 12;
        ++w;
        const CardPage* from = d <= 6 ? page_ : d == 7 ? next : nullptr;
        if (from == nullptr) {
            ReadSlot(s, kBlankSlot, kBlankSlot);
            continue;
        }
        const int slot = PunchSlot(n / 4, d <= 6 ? d : 0, n % 4);
        ReadSlot(s, from->PunchDate[slot], from->PunchText[slot]);
    }
}

void Engine::Pass(bool breaks) {
    // The day pass opens pairs on IN slots and closes them on OUT slots; the break pass opens
    // breaks on OUT slots and closes them on the slots after: its bounds lie one slot over.
    const int o = breaks ? 1 : 0;
    const auto moveBounds = [&](int firstIn, int lastIn, int firstOut, int lastOut) {
        // The next day's carried punches move the bounds onto them; the last one found wins.
        bool found = false;
        const auto carried = [&](int s) {
            const WorkSlot& slot = slots_[s];
            return breaks ? slot.carriedBreak : slot.carriedMark;
        };
        for (int s = firstIn; s <= lastIn; s += 2) {
            if (carried(s)) {
                r_.LastInSlot = static_cast<int16_t>(s);
                found = true;
            }
        }
        for (int s = firstOut; s <= lastOut; s += 2) {
            if (carried(s)) {
                r_.LastOutSlot = static_cast<int16_t>(s);
                found = true;
            }
        }
        return found;
    };
    const auto runDay = [&](int k, int start) {
        if (breaks) {
            CalcWeekTotals(k, start, r_.LastInSlot, r_.LastOutSlot, 12 * k + 10);
        } else {
            CalcDayTotals(k, start, r_.LastInSlot, r_.LastOutSlot, 12 * k + 11,
                          static_cast<int16_t>(k));
        }
    };
    const int lastDay = r_.lastDay;
    r_.LastInSlot = 0;
    for (int k = 0; k < lastDay; ++k) {
        const int start = k == 0 ? o : std::max(r_.LastInSlot + 2, 12 * k + o);
        r_.LastInSlot = static_cast<int16_t>(12 * k + 10 - o);
        r_.LastOutSlot = static_cast<int16_t>(12 * k + 11 - o);
        moveBounds(12 * k + 12 + o, 12 * k + 22 - o, 12 * k + 13 - o, 12 * k + 23 - o);
        runDay(k, start);
    }
    const int k = lastDay;
    const int start = r_.LastInSlot < 1 ? o : std::max(r_.LastInSlot + 2, 12 * k + o);
    r_.LastInSlot = static_cast<int16_t>(12 * k + 10 - o);
    r_.LastOutSlot = static_cast<int16_t>(12 * k + 11 - o);
    if (linked_ && moveBounds(kNextCardSlot + o, kNextCardSlot + 10 - o, kNextCardSlot + 1 - o,
                              kNextCardSlot + 11 - o)) {
        r_.DayCarryMark[k] = "+";
    }
    runDay(k, start);
}

// Other-hours entries ("PSL 08:30", "VT 04.50") of the card's first page, whichever page is
// computed; the time sheet counts those dated inside its range.
void Engine::TotalOtherHours() {
    for (int slot = CardPage::kFirstOtherHoursSlot; slot <= CardPage::kLastOtherHoursSlot; ++slot) {
        if (IsEmptyField(head_.PunchDate[slot])) {
            continue;  // no date
        }
        const std::optional<qint64> date = DayOf(head_.PunchDate[slot]);
        if (!date || (settings_.sheet && !range_.Contains(date))) {
            continue;
        }
        const QString text = head_.PunchText[slot].Trimmed();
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
        Currency* total = OtherHoursTotal(r_, text.left(hoursAt).trimmed());
        if (total != nullptr) {
            *total += Currency::FromDouble(60.0 * hours + minutes);
        }
    }
}

void Engine::WriteCaptions() {
    const QString sep = HourSeparator(settings_);
    const QString zero = QStringLiteral("0") + sep + QStringLiteral("00");
    const Currency other = r_.TotPSL + r_.TotSL + r_.TotPVT + r_.TotVT + r_.TotPPT + r_.TotPT +
                           r_.TotPCT + r_.TotPHT + r_.TotPBT;
    const double otherMinutes = other.ToDouble();
    const double otherHours = std::floor(otherMinutes / 60.0);
    double otherRest = otherMinutes - 60.0 * otherHours;
    if (settings_.hoursStyle == 1) {
        otherRest = RoundHalfEven(100.0 * otherRest / 60.0);
    }
    r_.OtherHoursCaption = HoursText(QString(), static_cast<qlonglong>(otherHours), sep,
                                     static_cast<qlonglong>(std::round(otherRest)), 2);
    for (std::size_t d = 0; d <= 6; ++d) {
        if (settings_.keepCaptions) {
            r_.RegHoursCaption[d] = zero;
            r_.OTHoursCaption[d] = zero;
        } else {
            r_.RegHoursCaption[d] = Caption(r_.DayCarryMark[d], r_.DayReg[1][d], r_.DayReg[2][d],
                                            sep, settings_.hoursStyle);
            r_.OTHoursCaption[d] = Caption(r_.DayCarryMark[d], r_.DayOT[1][d], r_.DayOT[2][d], sep,
                                           settings_.hoursStyle);
        }
    }
}

void Engine::Run() {
    for (std::size_t d = 0; d <= 6; ++d) {
        r_.DayCarryMark[d] = " ";
        r_.dayFlagsLeft[d] = settings_.dayFlags[d];
    }
    if (settings_.sheet) {
        range_ = SheetRange{JulianDayOf(settings_.sheetFrom), JulianDayOf(settings_.sheetThru)};
    }
    const QString allowance = head_.PaidBreakMinutes[0].Raw();
    breakAllowance_ = 5.0 * LeadingNumber(allowance);
    ReadOvertimeRule();
    LayOut();
    r_.lastDay = std::clamp<int>(head_.LastDayIndex, 0, 6);
    Pass(false);
    Pass(true);
    // The regular minutes are final only after the break pass.
    for (int k = 0; k <= r_.lastDay; ++k) {
        AccumWeekday(static_cast<int16_t>(k));
    }
    TotalOtherHours();

    double regular = 0;
    double overtime = 0;
    for (int d = 0; d <= 6; ++d) {
        regular += RegularOf(d);
        overtime += OvertimeOf(d);
    }
    r_.RegMinutes = static_cast<int32_t>(RoundHalfEven(regular));
    r_.OTMinutes = static_cast<int32_t>(RoundHalfEven(overtime));
    WriteCaptions();
}

}  // namespace totals

TotalsResult ComputeCardTotals(const CardSet& card, const TotalsSettings& settings) {
    TotalsResult result;
    totals::Engine(card, settings, result).Run();
    return result;
}

void CalcCardTotals(const TotalsRun& run) {
    TotalsSettings settings;
    settings.page = TheOpenCard.PageIndex;
    settings.nextCard = NextCardPath.isEmpty() ? nullptr : &NextCard;
    std::copy_n(DayFlags.begin(), 7, settings.dayFlags.begin());
    settings.allProjects = run.allProjects;
    settings.sheet = SheetRunning == -1;
    if (settings.sheet) {
        settings.sheetFrom = SheetFromText;
        settings.sheetThru = SheetThruText;
    }
    settings.sheetWeeklyHours = run.sheetWeeklyHours;
    settings.keepCaptions = settings.sheet && SheetCarryMode == 9;
    settings.hoursStyle = HoursStyle;
    settings.hourSeparator = HrSep;

    const TotalsResult r = ComputeCardTotals(TheOpenCard.CurCard, settings);

    for (std::size_t d = 0; d <= 6; ++d) {
        for (std::size_t row : {1, 2}) {
            DayReg[row][d] = r.DayReg[row][d];
            DayOT[row][d] = r.DayOT[row][d];
        }
        DayCarryMark[d] = r.DayCarryMark[d];
        RegHoursCaption[d] = r.RegHoursCaption[d];
        OTHoursCaption[d] = r.OTHoursCaption[d];
    }
    // The per-day marks and the adjustment left are those of the days computed; the days past
    // the card's last keep what they held.
    for (int d = 0; d <= r.lastDay; ++d) {
        DaySAMark[d] = r.DaySAMark[d];
        DayFlags[d] = r.dayFlagsLeft[d];
    }
    TotalHoursCaption[2] = r.OtherHoursCaption;
    RegMinutes = r.RegMinutes;
    OTMinutes = r.OTMinutes;
    Pra1Minutes = r.Pra1Minutes;
    WeekAccum = 0;
    DailyOTLimit = r.DailyOTLimit;
    WeeklyOTLimit = r.WeeklyOTLimit;
    TotPHT = r.TotPHT;
    TotPBT = r.TotPBT;
    TotSL = r.TotSL;
    TotPSL = r.TotPSL;
    TotVT = r.TotVT;
    TotPVT = r.TotPVT;
    TotPCT = r.TotPCT;
    TotPT = r.TotPT;
    TotPPT = r.TotPPT;
    LastInSlot = r.LastInSlot;
    LastOutSlot = r.LastOutSlot;
    if (r.LinkPageFound) {
        LinkPageFound = *r.LinkPageFound;
    }
    if (r.LastOutDate) {
        LastOutDate = *r.LastOutDate;
    }
    // The time sheet gathers the miles and tips of its days over all the pages it totals.
    for (std::size_t d = 0; d <= 6; ++d) {
        if (const auto miles = r.sheetMiles[d]) {
            SheetWeekMin = static_cast<int32_t>(RoundHalfEven(SheetWeekMin + *miles));
            SheetOT1 += *miles;
        }
        if (const auto tips = r.sheetTips[d]) {
            SheetOT3 += *tips;
        }
    }
    if (r.sheetMileageRate) {
        SheetOT2 = *r.sheetMileageRate;
    }
}

QString DayHoursCaption(const FixedText<1>& mark, double hours, double minutes,
                        const QString& separator, int16_t hoursStyle) {
    return totals::DayCaption(mark, hours, minutes, separator, hoursStyle);
}

}  // namespace pw
