// The card rack's refill as the main window shows it (EmpSlider): the rack's decision copied
// into its ten card slots.
#pragma once

#include "clock/rack.h"
#include "clock/rack_panel_ui.h"

#include <cstdint>

namespace pw {

// What the rack asks of its own controls: the employee list, the personal rack entries and the
// number of the personal rack chosen.
RackRequest RackRequestOf(const RackView& view, int16_t start);

// Shows `rack` in the view's slots: captions, tags, In/Out colours, mailboxes.
void ShowRack(RackView& view, const RackSlots& rack);

// Refills the rack from `start` (an index into List1).
void EmpSlider(RackView& view, int16_t start);

}  // namespace pw
