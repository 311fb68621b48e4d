// The wait after wrong entries in a row, shared by the password prompt and the card keypad:
// a number of tries go free, then every further wrong entry makes the next try wait, twice as
// long each time up to a longest wait, so that a PIN cannot be found by patient guessing.
// Nothing is stored on disk; a right entry starts the count again.
#pragma once

#include "core/state_security.h"

#include <QDateTime>

namespace pw {

struct EntryWaitRule {
    int freeTries = 0;    // wrong entries in a row that cost no wait
    int firstWait = 0;    // seconds after the first wrong entry past the free ones
    int longestWait = 0;  // the wait grows no further
};

// The card keypad: five wrong PINs go free, then 30 seconds, 60, 120, ... at most 15 minutes.
inline constexpr EntryWaitRule kKeypadWaitRule{5, 30, 900};
// The password prompt takes the same PINs (any employee's) and the master password: it waits
// as the keypad does.
inline constexpr EntryWaitRule kPromptWaitRule = kKeypadWaitRule;

// Seconds to wait after the n-th wrong entry in a row.
int EntryWaitSeconds(const EntryWaitRule& rule, int wrongInRow);

// True when a try may be taken at `now`.
bool EntryMayTry(const PromptGuardState& guard, const QDateTime& now);

// Whole seconds, rounded up, before the next try may be taken (0 when it may be now).
int EntrySecondsLeft(const PromptGuardState& guard, const QDateTime& now);

// A wrong entry at `now`: counts it and sets the moment of the next try.
void NoteWrongEntry(PromptGuardState& guard, const EntryWaitRule& rule, const QDateTime& now);

}  // namespace pw
