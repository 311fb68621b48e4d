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

}  // namespace pw
