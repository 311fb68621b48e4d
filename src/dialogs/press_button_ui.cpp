/*
 * Shows a button as pressed by shifting its widgets, relative to where they stand, so each press
 * needs exactly one release.
 */
#include "dialogs/press_button.h"

#include "core/state_dialogs.h"
#include "dialogs/widget_kit_ui.h"

namespace pw {

namespace {

constexpr int kPressTwips = 15;

void MoveBy(QWidget* widget, int pixels) {
    if (widget != nullptr) {
        widget->move(widget->x() + pixels, widget->y() + pixels);
    }
}

}  // namespace

void PressButton(QWidget* button, QWidget* label, int16_t delta) {
    // The guard serves for one call: the release after a double click clears it and moves nothing,
    // and the next press moves the button normally.
    if (DblClickGuard == kDblClickGuardSet || DblClickGuard2 == kDblClickGuardSet) {
        DblClickGuard = 0;
        DblClickGuard2 = 0;
        return;
    }
    const int pixels = Twips(kPressTwips * delta);
    MoveBy(button, pixels);
    // A lone picture is passed as both widgets; without this test it would move 30 twips instead
    // of 15.
    if (label != button) {
        MoveBy(label, pixels);
    }
}

void PressLook(ClickLabel* trigger, QWidget* button, QWidget* label, QWidget* second, bool guard) {
    QObject::connect(trigger, &ClickLabel::pressed, trigger, [button, label, second] {
        PressButton(button, label, 1);
        if (second != nullptr) {
            PressButton(second, second, 1);
        }
    });
    QObject::connect(trigger, &ClickLabel::released, trigger, [button, label, second] {
        PressButton(button, label, -1);
        if (second != nullptr) {
            PressButton(second, second, -1);
        }
    });
    if (guard) {
        QObject::connect(trigger, &ClickLabel::doubleClicked, trigger,
                         [] { DblClickGuard = kDblClickGuardSet; });
    }
}

}  // namespace pw
