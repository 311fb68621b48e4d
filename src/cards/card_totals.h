// The totals engine of a time card: each day's regular time and overtime of one project page,
// the page's sums, the card's other-hours totals and the card face captions. It reads the
// card from memory (CurCard, NextCard) and leaves every result in the shared totals.
#pragma once

#include <cstdint>

namespace pw {

// What the caller of the engine decides for one run.
struct TotalsRun {
    // The card display is totalling all projects of the card, one page after another with the
    // same DayFlags. The shift adjustment applies to a card of one page, or in that total.
    bool allProjects = false;
    // The time sheet's weekly overtime setting in hours. While the time sheet runs the engine
    // (SheetRunning -1), a value of 20 or more replaces the card's weekly hours; the card
    // display never uses it.
    int sheetWeeklyHours = 0;
};

// Computes page PageIndex of CurCard. Before the call the caller sets PageIndex, DayFlags(0..6)
// (the shift adjustment minutes still to apply), SheetRunning, and for the time sheet its range
// in SheetFromText and SheetThruText and SheetCarryMode. Results: DayReg, DayOT, RegMinutes,
// OTMinutes, the nine Tot totals, DayCarryMark, DaySAMark, Pra1Minutes, LinkPageFound and the
// captions RegHoursCaption, OTHoursCaption and TotalHoursCaption(2).
void CalcCardTotals(const TotalsRun& run = {});

// The day pass of one day: pairs the IN and OUT punches of work slots StartSlot to LastOut,
// applies the shift adjustment and splits the day and the week at the overtime thresholds.
void CalcDayTotals(int Day, int StartSlot, int LastIn, int LastOut, int DayEnd, int16_t DayNo,
                   const TotalsRun& run);

// The break pass of one day: adds the paid part of the day's breaks and splits the day and the
// week again.
void CalcWeekTotals(int Day, int StartSlot, int LastBreakStart, int LastBreakEnd, int DayEnd,
                    const TotalsRun& run);

// Adds the day's regular minutes to Pra1Minutes when pay rate adjustment 1 applies to the
// weekday on which the day's shift begins.
void AccumWeekday(int16_t Day);

}  // namespace pw
