// The pressed look of the picture-and-label buttons: a press moves the picture, and its label,
// one step right and down; the release moves them back.
#pragma once

#include <QWidget>

#include <cstdint>

namespace pw {

// The value a double click leaves in DblClickGuard (or DblClickGuard2): the release that
// follows a double click comes without a press, so it must not move anything.
inline constexpr int16_t kDblClickGuardSet = -876;

// Moves `button`, and `label` when it is another widget, by delta x 15 twips right and down
// (delta 1 pressed, -1 released). When either double-click guard is set, both guards are
// cleared and nothing moves. Either widget may be null.
void PressButton(QWidget* button, QWidget* label, int16_t delta);

class ClickLabel;

// Gives `trigger` the pressed look: a press moves `button` and `label` (the same widget for a
// lone picture; and `second`, when not null, on its own) as PressButton does, the release moves
// them back, and with `guard` a double click sets DblClickGuard so that the release that
// follows it moves nothing.
void PressLook(ClickLabel* trigger, QWidget* button, QWidget* label, QWidget* second = nullptr,
               bool guard = true);

}  // namespace pw
