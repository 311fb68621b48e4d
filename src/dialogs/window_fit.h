// Where a window lies on its screen: one larger than the screen's free area at the factor the
// windows are drawn at is drawn smaller, keeping its proportions, and every window is kept
// inside that area. The arithmetic lives here; the dialogs apply it (dialogs/screen_fit_ui.h).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pw {

// The least factor a window is shrunk to so that it fits its screen: a design font of 8 points
// is then still 6 points high.
inline constexpr double kLeastWindowScale = 0.75;

// Where and how large a window is drawn on its screen.
struct WindowPlace {
    double scale = 1.0;  // the factor the window is drawn at
    QPoint origin;       // its top left corner, in the coordinates the area is given in
    // False when the window, even at kLeastWindowScale, is larger than the area: it then lies in
    // the area's top left corner (its caption line, by which it is dragged, on the screen) and
    // reaches past the area's right or lower edge.
    bool whole = true;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// A window designed `design` twips large, wanted at factor `wanted` with its top left corner at
// `at`, on a screen whose free area (without the task bars) is `area`. A window whose size at
// `wanted` fits the area keeps that factor; a larger one is drawn at the largest smaller factor
// at which it fits, keeping its proportions, but never below kLeastWindowScale (nor above
// `wanted`). The window is then moved the least way that puts it wholly inside the area.
WindowPlace FitWindow(const QSize& design, const QRect& area, double wanted, const QPoint& at);

}  // namespace pw
