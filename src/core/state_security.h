// Shared state: what the password prompt remembers between its showings.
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

}  // namespace pw
