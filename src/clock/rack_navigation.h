// Moving the card rack over the employees: the slider's drag, the rack buttons' numbers on
// the two pages, and the pressed look of a rack button, as plain arithmetic in twips.
#pragma once

#include "core/bounded_array.h"

#include <QString>

#include <optional>

namespace pw {

inline constexpr int kSliderTrackBottom = 5880;
inline constexpr int kSliderTrackLength = 4500;

// Twips of the slider's track for one list entry with `listCount` entries in the list.
int SliderStep(int listCount);

// Where a drag puts the thumb and which list index it chooses; `refill` when the rack is to
// be refilled from that index.
struct SliderMove {
    int thumbTop = 0;
    int index = 0;
    bool refill = false;
};

// The drag of the slider with mouse button `button` (1 the left) at pointer height `y` (twips),
// with `listCount` employees in the list and the index last chosen. Nothing when the thumb
// stays where it is (another button, or a pointer outside the track).
std::optional<SliderMove> SliderDrag(int button, int y, int listCount, int sliderPos);

// The numbers the rack buttons show on page `page` (0: 1 to 10, 1: 11 to 20); nothing when the
// first button already shows that page's first number.
std::optional<BoundedArray<QString, 0, 9>> RackPageNumbers(int page, const QString& firstNumber);

// A rack button's place with its shadow, in twips. Its number lies on the button and moves
// with it.
struct RackButtonLook {
    int left = 0, top = 0;                                                 // the button
    int shadowLeft = 0, shadowTop = 0, shadowWidth = 0, shadowHeight = 0;  // Shape12
    friend bool operator==(const RackButtonLook&, const RackButtonLook&) = default;
};

// The pressed look from the rest values: one pixel right and down, the shadow's far corner
// staying where it is.
RackButtonLook PressedRackButton(const RackButtonLook& rest);

}  // namespace pw
