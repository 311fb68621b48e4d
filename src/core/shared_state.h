// Every variable the windows share, in one place. One thread uses all of it; each value
// lives for the whole run, on this computer only.
#pragma once

#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "core/state_totals.h"

namespace pw {

// Puts every shared variable back to its initial value: numbers 0, texts empty, fixed
// texts and records all zero bytes. Start-up and every test begin from here.
void ResetSharedState();

}  // namespace pw
