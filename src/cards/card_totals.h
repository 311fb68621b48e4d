// The totals engine of a time card: each day's regular time and overtime of one project page,
// the page's sums, the card's other-hours totals and the card face captions.
//
// CalcCardTotals is a pure function of a card set and the settings of one run; the card face,
// the time sheets and printing call it with what they hold and read its result.
#pragma once

#include "core/bounded_array.h"
#include "core/card_page.h"
#include "core/card_totals_figures.h"
#include "core/currency.h"
#include "core/fixed_text.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// Everything one computation depends on besides the card.
struct TotalsSettings {
    int page = 1;                            // the page to compute, 1 to 10
    const CardSet* nextCard = nullptr;       // the following card in plain form; none when null
    BoundedArray<int16_t, 0, 6> dayFlags{};  // shift adjustment minutes still to apply, per day
    // The card's pages are totalled together, one after another, each starting from the
    // adjustment the page before left. The shift adjustment applies to a card of one page, or
    // in that total.
    bool allProjects = false;
    bool sheet = false;  // the time sheet computes: its range applies
    // The sheet's first and last day as Julian day numbers; a range with an end that is no
    // date contains no day.
    std::optional<qint64> sheetFrom;
    std::optional<qint64> sheetThru;
    // The time sheet's weekly overtime setting in hours: while the sheet computes, a value of
    // 20 or more replaces the card's weekly hours; the card display never uses it.
    int sheetWeeklyHours = 0;
    bool captions = true;          // false: a caller that shows no caption gets none made
    int16_t hoursStyle = 0;        // 1 = hours and decimal fractions
    FixedText<1> hourSeparator{};  // shown between hours and minutes; NUL = by style
};

// The figures of one page: those the shared results are made of, and what only the callers of
// the engine read.
struct TotalsResult : CardTotalsFigures {
    // the other-hours total's caption
    QString OtherHoursCaption;
    // Days 0 to lastDay were computed; the per-day marks hold only for them.
    int lastDay = 0;
    // What is left of each day's shift adjustment after this page.
    BoundedArray<int16_t, 0, 6> dayFlagsLeft{};
    // The page of the next card with the same project (0 when none); only with a next card.
    std::optional<int16_t> LinkPageFound;
    // The date text of the closing slot of the last pair examined; none when no pair was.
    std::optional<FixedText<12>> LastOutDate;
    // Time sheet only: each day's miles and the tips of the day after it, when dated in the
    // range (miles that are not a number count as none), and the card's mileage rate when
    // any miles entry was dated in the range.
    BoundedArray<std::optional<double>, 0, 6> sheetMiles{};
    BoundedArray<std::optional<double>, 0, 6> sheetTips{};
    std::optional<QString> sheetMileageRate;
};

// A day's hours as the face's day rows show them: the day's carry mark, the hours, the
// separator and the minute part (in style 1 thousandths of an hour).
QString DayHoursCaption(const FixedText<1>& mark, double hours, double minutes,
                        const QString& separator, int16_t hoursStyle);

// Computes page settings.page of `card`.
TotalsResult CalcCardTotals(const CardSet& card, const TotalsSettings& settings);

// Adds the other-hours entries of `card` dated from `from` through `thru` to TotPHT ... TotPPT
// of `into`: the entries every computation of the card totals counts, each entry of each
// project page once, on the page it was typed into, when its date reads as a date. The card
// face, its printed and exported forms, the time sheet and the accrual count these entries
// and no others. Ends that are not dates take in no day.
void AddCardOtherHours(const CardSet& card, const QDate& from, const QDate& thru,
                       CardTotalsFigures& into);

}  // namespace pw
