// Shared state: what the password prompt and the card keypad remember between their showings.
#pragma once

#include "core/employee_slot.h"

#include <QDateTime>

#include <array>

namespace pw {

// Wrong entries in a row, across showings of the prompt, so that closing and reopening it
// does not start the count again; and the moment from which the next try is taken.
struct PromptGuardState {
    int RefusalsInRow{};
    QDateTime NextTryAt{};

    friend bool operator==(const PromptGuardState&, const PromptGuardState&) = default;
};
inline PromptGuardState PromptGuard;
// The same for the wrong PINs at the card keypad, for each card (employee slot; 0: none) the
// keypad is opened for: a right PIN starts only its own card's count again, so that an
// employee's own PIN never clears the wrong guesses at another card.
struct KeypadGuardState {
    std::array<PromptGuardState, kMaxEmployees + 1> BySlot{};

    friend bool operator==(const KeypadGuardState&, const KeypadGuardState&) = default;
};
inline KeypadGuardState KeypadGuard;

}  // namespace pw
