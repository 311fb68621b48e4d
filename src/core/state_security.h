// Shared state: what the password prompt and the card keypad remember between their showings.
#pragma once

#include <QDateTime>

namespace pw {

// Wrong entries in a row, across showings of the prompt, so that closing and reopening it
// does not start the count again; and the moment from which the next try is taken.
struct PromptGuardState {
    int RefusalsInRow{};
    QDateTime NextTryAt{};

    friend bool operator==(const PromptGuardState&, const PromptGuardState&) = default;
};
inline PromptGuardState PromptGuard;
// The same for the wrong PINs at the card keypad.
inline PromptGuardState KeypadGuard;

}  // namespace pw
