// The screen check: a shown window lies wholly inside the free area of its screen (the screen
// less its task bars), so that none of it is cut off.
#pragma once

#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace pw::test {

// One line for a shown `window` that reaches past its screen's free area; empty when it fits.
QStringList ScreenFitFaults(const QWidget* window);

// Shows `dialog` as the program shows one of its dialogs while the main window fills `screen`:
// over a window that covers that screen's free area and holds the pointer and the focus, on
// that screen, placed where the dialog and the window system place it, never moved here. One line
// when any part of its frame lies outside the free area of `screen` (or it opens on another
// screen); empty when it lies wholly inside.
QStringList PlacedScreenFaults(QWidget* dialog, QScreen* screen);

}  // namespace pw::test
