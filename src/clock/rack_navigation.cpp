/*
 * Integer arithmetic on the arguments alone: no widget is touched and no state kept, so applying a
 * result is left to the caller.
 */
#include "clock/rack_navigation.h"

#include "clock/clock_layout.h"
#include "core/bounded_array.h"

#include <algorithm>

namespace pw {

namespace {

constexpr int kPress = 15;               // one pixel
constexpr int kPointerAboveThumb = 600;  // the pointer sits this far below the thumb's top

}  // namespace

int SliderStep(int listCount) {
    // The floor of 1 avoids dividing by zero for an empty or one-entry list; 10 entries give 4500
    // / 9 = 500.
    return kSliderTrackLength / std::max(1, listCount - 1);
}

std::optional<SliderMove> SliderDrag(int button, int y, int listCount, int sliderPos) {
    if (button != 1) {
        return std::nullopt;
    }
    const int last = std::max(1, listCount - 1);
    const int top = y - kPointerAboveThumb;
    if (top <= kSliderTrackTop || top >= kSliderTrackBottom) {
        return std::nullopt;
    }
    SliderMove move;
    move.thumbTop = top;
    move.index = (top - kSliderTrackTop) / SliderStep(listCount);
    // The step is rounded down, so in a long list the index can pass the last entry; the thumb
    // then moves without a refill.
    move.refill = move.index >= 0 && move.index <= last && move.index != sliderPos;
    return move;
}

std::optional<BoundedArray<QString, 0, 9>> RackPageNumbers(int page, const QString& firstNumber) {
    // Any page other than 1 counts as page 0.
    const int first = page == 1 ? 11 : 1;
    if (firstNumber.trimmed() == QString::number(first)) {
        return std::nullopt;
    }
    BoundedArray<QString, 0, 9> numbers;
    for (int k = 0; k < 10; ++k) {
        numbers[k] = QString::number(first + k);
    }
    return numbers;
}

RackButtonLook PressedRackButton(const RackButtonLook& rest) {
    RackButtonLook p = rest;
    p.left += kPress;
    p.top += kPress;
    // Shift and shrink cancel at the far edge: left 30, width 345 becomes 45 and 330, still ending
    // at 375.
    p.shadowLeft += kPress;
    p.shadowTop += kPress;
    p.shadowWidth -= kPress;
    p.shadowHeight -= kPress;
    return p;
}

}  // namespace pw
