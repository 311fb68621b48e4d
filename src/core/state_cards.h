// Shared state: the card sets, the open card's context and the card rack.
#pragma once

#include "core/card_page.h"
#include "core/small_records.h"

#include <QString>

#include <array>
#include <cstdint>

namespace pw {

// the open card; also the working set of card creation, card closing, the accrual, the card search
// and the time sheet
extern CardSet CurCard;

// element 1 = the totals engine's working copy of the page being computed
extern std::array<CardPage, 2> WorkCard;

// current card of an employee shown in the rack, read to show the IN or OUT state
extern CardSet RackCard;

// the card just before the open card
extern CardSet PrevCard;

// up to six earlier cards, EarlierCards(m, page) for m = 1 to 6
extern std::array<CardSet, 7> EarlierCards;

// the card following the open card
extern CardSet NextCard;

// a card set parked while another one is loaded into CurCard
extern CardSet SavedCard;

// second card buffer (existing cards during card creation, the card of an automatic clock-out,
// cards read by the time sheet)
extern CardSet AuxCard;

// copy of AuxCard kept by card creation while it transfers times
extern CardSet AuxCardCopy;

// scratch copy of a card set used by the card text shift
extern CardSet ShiftBuf;

// path of the card just before the open card
extern QString PrevCardPath;

// paths of EarlierCards 1 to 6
extern std::array<QString, 7> EarlierCardPaths;

// path of the card following the open card; empty when there is none
extern QString NextCardPath;

// file number of the open card file
extern int16_t CardFileNo;

// file number of the card's lock file, held open while the card is in use
extern int16_t CardLockNo;

// rack slot (index of the rack's card controls) whose card is open
extern int16_t CardIndex;

// employee slot of the card that is open
extern int16_t CardSlot;

// page of the open card being shown and edited; 12 = all projects together
extern int16_t PageIndex;

// page to show again after an all-projects total (12 = all pages); -1 after a punch-state query
extern int16_t PageSaved;

// page of the linked card that the card screen shows
extern int16_t LinkPage;

// page of the next card that holds the same project as the computed page; 0 = none
extern int16_t LinkPageFound;

// time slot of the open card being punched or edited (0 to 83)
extern int16_t SlotIndex;

// day row of the time slots in use; the slot search starts at SlotGroup x 4
extern int16_t SlotGroup;

// 177 = the punch being recorded is a break (marker "b"), 0 otherwise
extern int16_t BreakPunch;

// -1 = the punch being recorded belongs to yesterday's shift (marker "c")
extern int16_t CarryOverPunch;

// edit right of the employee whose card is open: 2 when the employee record's self-edit field is
// "Y", 1 when it is "C", 0 otherwise
extern int16_t EmpEditRight;

// start of the employee's allowed clock-in window as an hhmm number; 500 = no window
extern int16_t PunchFrom;

// end of the allowed clock-in window, as PunchFrom
extern int16_t PunchTo;

// dates of the card being created or closed
extern std::array<FixedText<12>, 31> CardDates;

// the automatic clock-out queue; entry n = employee slot n
extern std::array<AutoOutEntry, 202> AutoOut;

// copy of the open card's employee's AutoOut entry, put back by the undo of a punch
extern AutoOutEntry AcSaved;

// employee slot of the automatic clock-out being recorded; the status writer reads it in
// place of the open card's employee
extern int16_t AutoOutEmp;

// card file path behind each rack slot 1 to 10
extern std::array<QString, 11> RackPath;

// position in the employee list of the first employee shown in the rack
extern int16_t RackStart;

// rack start chosen with the slider or by the card search
extern int16_t SliderPos;

}  // namespace pw
