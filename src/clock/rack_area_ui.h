// The card rack of the main window as one area: its controls, the slider, the ten rack buttons
// with their pressed look, the two page buttons, and the press and click of the rack's cards.
#pragma once

#include "clock/rack_panel_ui.h"

#include <QWidget>

#include <cstdint>
#include <functional>

namespace pw {

// What the rack needs of the window around it.
struct RackWiring {
    QWidget* window = nullptr;             // receives the rack's connections
    std::function<void()> focusAway = {};  // the focus to the window's hidden button
};

class RackArea {
public:
    explicit RackArea(const ControlTree& tree);

    RackView& View() { return view_; }
    const RackView& View() const { return view_; }

    // Connects the slider, rack buttons, page buttons and cards, records the rack buttons' rest
    // places and installs Hooks.Windows.RefreshRack.
    void Connect(RackWiring wiring);

    // A rack button chosen: its number names the personal rack; the rack is refilled at
    // SliderPos.
    void RackButton_Click(int16_t index);
    // A page button: the rack buttons numbered 1 to 10 (0) or 11 to 20 (1), and the first
    // chosen.
    void Command8_Click(int16_t index);

private:
    void FocusAway();
    void ConnectCards();

    RackView view_;
    RackWiring wiring_;
};

}  // namespace pw
