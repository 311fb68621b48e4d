// The card rack's navigation on the main window: the slider, the ten rack buttons with their
// pressed look, and the two page buttons, each ending in a refill of the rack.
#pragma once

#include <cstdint>

namespace pw {

class Form1;

// Connects the slider, rack buttons and page buttons of `form`, records the rack buttons' rest
// places and installs Hooks.Windows.RefreshRack.
void ConnectRackNavigation(Form1& form);

// A rack button chosen: its number names the personal rack; the rack is refilled at SliderPos.
void RackButton_Click(Form1& form, int16_t index);

// A page button: the rack buttons numbered 1 to 10 (0) or 11 to 20 (1), and the first chosen.
void Command8_Click(Form1& form, int16_t index);

}  // namespace pw
