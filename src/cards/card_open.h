// Opening a rack card: the press that identifies the employee (PIN keypad or the quick view),
// the click that locks, reads and shows the card with the employee's context, the refusal,
// and the plain rules the opening decides by (today's next slot, the clock window, the rights,
// the page to show, the back's rates and the project menu).
#pragma once

#include "cards/card_back.h"
#include "core/bounded_array.h"
#include "core/card_page.h"
#include "core/employee_record.h"
#include "core/open_card.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// What the rack shows for one of its cards when it is pressed or clicked.
struct RackCardRef {
    int16_t index = 0;  // rack slot 0 to 9
    int16_t slot = 0;   // employee slot 1 to 200 (the card's tag)
    QString path;       // the employee's current card file
    QString caption;    // the card's name label
};

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// A press on a rack card. The left button asks the employee's PIN on the keypad when there
// is one and opens the card into `open` once it is accepted (without a PIN the click that
// follows opens it); the right button opens the quick view when it is switched on.
void PressRackCard(OpenCard& open, const RackCardRef& card, int button);

// The click on a rack card: opens it into `open` (the lock, the pages, the employee's context,
// the page shown) when the last press identified this very employee for this very card, and
// consumes that press.
void ClickRackCard(OpenCard& open, const RackCardRef& card);

// The Undo's reopening of the open card as it was saved; the open card's own press stands.
void ReopenCard(OpenCard& open, const RackCardRef& card);

// Ends the quick view ("Hide Quick View", or the inactivity close): the card leaves the
// screen and nothing is written, so a card punched elsewhere meanwhile keeps its punches.
void EndQuickView();

// Tells in the program's message box that the employee's card cannot be opened, and `reason`
// (a folder or a card that cannot be read, this computer unable to save): the words of a press
// on such a card and of an opening refused for it.
void TellCardCannotBeOpened(const QString& reason);

// Forgets the press that identified an employee; every close of a card calls it.
void ForgetRackPress();

// Puts the employee's card away: the screen goes back to the rack, the press that opened the
// card is forgotten and the employees may be read again, so that the next rack refresh shows
// what the other computers wrote meanwhile. Every close of a rack card ends here: Save, the
// inactivity close, the end of a quick view, an Undo that finds the card taken.
void PutCardAway();

// Today's next punch slot from the slot texts the face shows (trimmed empty = free), the
// weekday of the card's first date and today's (1 Sunday to 7 Saturday); -1 when none.
int16_t TodayNextSlot(const BoundedArray<QString, 0, 83>& shown, int firstWeekday,
                      int todayWeekday);

// The clock window of an employee: ClockFrom and ClockTo when OptionFlag is "9", else 500.
std::pair<int32_t, int32_t> ClockWindowOf(const EmployeeRecord& employee);

// 2 with SelfEdit "Y", 1 with "C", 0 otherwise or while the card editor is shown.
int16_t EditRightOf(const EmployeeRecord& employee, bool editorShown);

// The page a card opens on: all projects when it has more than one page, else 1; a chosen
// project (blank = none) that a page carries, compared without case, wins.
int16_t OpeningPage(const CardSet& card, const QString& chosenProject);

// The first page of the card that carries the chosen project (trimmed, without case); none for
// a blank choice or a project no page carries.
std::optional<int16_t> ChosenProjectPage(const CardSet& card, const QString& chosenProject);

// The rate captions of the card back from page 1 (regular, overtime, banks, adjustment,
// compensation factors), by the index of their controls.
BoundedArray<QString, 0, 40> BackRates(const CardPage& head);

// The project menu's captions: items 0 to 9 the pages' names (blank for a page without one
// or beyond the card), 11 "Total All Projects" when a page after the first is named.
BoundedArray<QString, 0, 11> ProjectMenu(const CardSet& card);

// The project items of the menu window from the card: one item a page, each with its page's
// name (a page without a name shows none rather than an earlier card's), the separator and
// "Total All Projects" only when a page after the first is named.
void ShowProjectMenu(const CardSet& card);

// The path of a card's opening copy: its file name without the extension.
QString OpeningCopyPath(const QString& cardPath);

}  // namespace pw

namespace pw {

// What the opening decided for the card screen; the main window lays itself out from it.
struct CardScreen {
    int16_t index = 0;          // rack slot of the opened card
    bool quickView = false;     // no action panels; "Hide Quick View" instead
    int16_t editRight = 0;      // EmpEditRight: Edit and Comp. enabled above 0
    bool printAllowed = true;   // employees may print their cards
    bool breakAllowed = false;  // the card has paid break minutes
    CardBackText back;          // header and rates of the face and back from page 1
};

}  // namespace pw
