// The punch buttons of an open card (In, Out, Break): which slot a punch goes into, the
// questions and refusals before it is written, and what is kept of it once it is written.
#pragma once

#include "clock/ribbon_screen.h"
#include "core/bounded_array.h"
#include "core/open_card.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace pw {

// The text a time slot (0 to 83) of the shown page holds.
using SlotTexts = std::function<QString(int slot)>;

// True when a slot's text shows a time.
bool ShowsTime(const QString& text);

// Today's six slots of one kind (In when `in`, else Out) in the order they are used, for day
// row `g` (0 to 6).
BoundedArray<int16_t, 0, 5> TodaySlots(int g, bool in);

// The slot the punch goes into: the first blank slot of its kind today that lies after the
// last slot of the other kind holding a time; -1 when none is free.
int16_t ChoosePunchSlot(const SlotTexts& texts, int g, bool in);

// The slot before `s` in today's order: the previous position, or the last slot of the previous
// column for a column's first slot; -1 for today's first slot.
int16_t SlotBefore(int16_t s, int g);

// Whether yesterday shows a punch: day row g - 1 of this card, or for the card's first day the
// last day of the previous card (`previousLastDayShowsTime`).
bool YesterdayShowsTime(const SlotTexts& texts, int g, bool previousLastDayShowsTime);

// What the punch into `s` does about yesterday's shift.
enum class CarryOverStep {
    Today,  // written as today's, unasked
    Ask,    // the employee is asked whether it belongs to yesterday's shift
    // Carried over unasked: an Out right after a carried-over In closes that In's pair, which
    // belongs to yesterday's shift whatever the switches say now.
    Carry,
};
CarryOverStep CarryOverFor(const SlotTexts& texts, int g, int16_t s, bool in, bool yesterday,
                           bool switchedOff, bool cardBlocksCarryOver);

// Whether a punch at `hhmm` (e.g. 1705) lies inside the employee's clock window, stored as the
// negated hhmm of its start and end. An end of 0 is midnight; a start later than its end
// crosses midnight.
bool InsideClockWindow(int hhmm, int16_t storedFrom, int16_t storedTo);

// The activity line's ending for a punch: In, Out, or a break's start or end.
QString ActivityWord(bool in, bool breakPunch);

// A question or notice of the open card in the program's message box (MsgLines 1 and 2, preset
// `preset`), with the card's inactivity close held while it is open; returns the answer.
int16_t AskOnCard(const RibbonScreen& screen, const QString& body, const QString& title,
                  int16_t preset);

// Which card is open on this computer: a nested window or menu returns to a handler that
// writes only when the same card is still open (an inactivity close or a save meanwhile
// closes it).
struct OpenCardToken {
    int16_t lock = 0;
    int16_t slot = 0;
    QString path;
    friend bool operator==(const OpenCardToken&, const OpenCardToken&) = default;
};
OpenCardToken CurrentOpenCard(const OpenCard& card);

// The ribbon's press on the punch buttons of the open card (SSRibbon3_Click), on `screen`. For
// Break, `index` becomes the chosen direction (1 start, 0 end).
void PunchButtonPress(OpenCard& card, int16_t& index, const RibbonScreen& screen);

}  // namespace pw
