// What a press on the open card needs of the screen that shows it: the figures shown again,
// the inactivity close held while a question is open, the ribbon locked for the editor, the
// card view closed. The ribbon's area fills it with its own work and the window's; a member
// left empty does nothing.
#pragma once

#include <functional>

namespace pw {

struct RibbonScreen {
    // Recomputes and shows the open card's figures without blanking the slots.
    std::function<void()> refreshFigures = {};
    // Holds (true) or lets go (false) the card's inactivity close; a let-go restarts its count.
    std::function<void(bool hold)> holdInactivity = {};
    // Undo's screen: Undo disabled, each time slot showing again what the card file holds.
    std::function<void()> showUndone = {};
    // Save's screen: the card view closed, its time slots cleared, the rack shown again; it
    // ends in PutCardAway, as every close of a card does.
    std::function<void()> closeCardView = {};
    // Closes the card editor when it is open.
    std::function<void()> hideEditor = {};
    // Opens the card editor on the open card, for time entries or other compensation; true when
    // it opened.
    std::function<bool(bool otherCompensation)> openEditor = {};
    // Locks (true) the ribbon while the editor is open, or unlocks it (false).
    std::function<void(bool locked)> lockRibbon = {};
    // The card print dialog for the card on screen.
    std::function<void()> printCard = {};

    void RefreshFigures() const {
        if (refreshFigures) {
            refreshFigures();
        }
    }
    void HoldInactivity(bool hold) const {
        if (holdInactivity) {
            holdInactivity(hold);
        }
    }
};

// Holds the open card's inactivity close for as long as it lives.
class InactivityHeld {
public:
    explicit InactivityHeld(const RibbonScreen& screen) : screen_(screen) {
        screen_.HoldInactivity(true);
    }
    ~InactivityHeld() { screen_.HoldInactivity(false); }
    InactivityHeld(const InactivityHeld&) = delete;
    InactivityHeld& operator=(const InactivityHeld&) = delete;

private:
    const RibbonScreen& screen_;
};

}  // namespace pw
