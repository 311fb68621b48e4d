// Every variable the windows share, reset in one place. One thread uses all of it; each value
// lives for the whole run, on this computer only. Code includes the state header of its
// concern (state_cards.h, state_paths.h, ...); this header is for start-up and the tests.
#pragma once

#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_menus.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/state_security.h"
#include "core/state_station.h"
#include "core/state_totals.h"

#include <memory>
#include <tuple>
#include <utility>

namespace pw {

// Every state struct. A new state_<concern>.h adds its struct here (and a Disturb overload to
// tests/core/shared_state_test.cpp, which does not compile without it); from then on the reset
// and its test cover it without naming a single member.
inline auto AllSharedState() {
    return std::tie(Beat, Cards, Dialogs, Employees, MainWin, Menus, Opening, Paths, PromptGuard,
                    KeypadGuard, Station, Totals);
}

// Puts a state struct back to its initial value: a copy of a fresh one, built on the heap (some
// of these structs are larger than a thread's stack) on the first reset and never changed.
template <class State>
void AssignFresh(State& state) {
    // Kept for the run: building and freeing near a megabyte on every reset costs far more.
    static const State* const fresh = new State();
    state = *fresh;
}

// Puts every shared variable back to its initial value: numbers 0, texts empty, fixed
// texts and records all zero bytes. Start-up and every test begin from here.
void ResetSharedState();

}  // namespace pw
