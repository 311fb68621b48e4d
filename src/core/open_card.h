// The open card: the card a rack press opened for punching (or the quick view shows, or the
// manager's panel edits), with the context its opening leaves for the punches, the edits and
// the save. What opens, punches, edits and saves a card takes it by reference; the program's
// one instance, TheOpenCard (core/state_cards.h), is read directly only by the timers and the
// other windows that look at the open card.
#pragma once

#include "core/card_page.h"
#include "core/employee_record.h"
#include "core/small_records.h"

#include <QString>

#include <cstdint>

namespace pw {

// Its texts go without a {} initialiser, so that the card state holding it (core/state_cards.h)
// stays constant-initialised.
struct OpenCard {
    // the card's pages (plain); also the working set of card creation, card closing, the
    // accrual, the card search and the time sheet
    CardSet CurCard{};

    // full path of the time card file that is open
    QString CardPath;

    // file number of the card's lock file, held open while the card is in use; 0 = no card
    // is open on this computer
    int16_t CardLockNo{};

    // rack slot (index of the rack's card controls) whose card is open
    int16_t CardIndex{};

    // employee slot of the card that is open
    int16_t CardSlot{};

    // page of the open card being shown and edited; 12 = all projects together
    int16_t PageIndex{};

    // time slot of the open card being punched or edited (0 to 83)
    int16_t SlotIndex{};

    // -1 = carry-over to the previous day switched off for the employee whose card is open
    int16_t NoCarryOver{};

    // 177 = the punch being recorded is a break (marker "b"), 0 otherwise
    int16_t BreakPunch{};

    // -1 = the punch being recorded belongs to yesterday's shift (marker "c")
    int16_t CarryOverPunch{};

    // the card's file as its opening found it under the lock held until the save, so that the
    // save replaces it without another look: the card path it was found for (empty: none),
    // its spelling on disk, its mode and its length
    QString SeenPath;
    QString SeenFile;
    uint32_t SeenMode{};
    qint64 SeenLength{};

    // working copy of the open card's employee record: the card editor moves leave minutes
    // between its banks, and the card's saves copy the banks back into the employee table
    EmployeeRecord CurEmp{};

    // the employee's entry of the automatic clock-out queue at the opening; the Undo puts it
    // back
    AutoOutEntry AcSaved{};

    // allowed clock window as hhmm numbers; 500 = no window
    int32_t PunchFrom{};
    int32_t PunchTo{};

    // 2 time entries and other compensation, 1 other compensation only, 0 none
    int16_t EmpEditRight{};

    friend bool operator==(const OpenCard&, const OpenCard&) = default;
};

}  // namespace pw
