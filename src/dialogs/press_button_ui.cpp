#include "dialogs/press_button.h"

#include "core/state_dialogs.h"

namespace pw {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kPressTwips = 15;

void MoveBy(QWidget* widget, int pixels) {
    if (widget != nullptr) {
        widget->move(widget->x() + pixels, widget->y() + pixels);
    }
}

}  // namespace

void PressButton(QWidget* button, QWidget* label, int16_t delta) {
    if (DblClickGuard == kDblClickGuardSet || DblClickGuard2 == kDblClickGuardSet) {
        DblClickGuard = 0;
        DblClickGuard2 = 0;
        return;
    }
    const int pixels = kPressTwips * delta / kTwipsPerPixel;
    MoveBy(button, pixels);
    if (label != button) {
        MoveBy(label, pixels);
    }
}

}  // namespace pw
