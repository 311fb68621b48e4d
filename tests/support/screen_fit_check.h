// The screen check: a shown window lies wholly inside the free area of its screen (the screen
// less its task bars), so that none of it is cut off.
#pragma once

#include <QStringList>
#include <QWidget>

namespace pw::test {

// One line for a shown `window` that reaches past its screen's free area; empty when it fits.
QStringList ScreenFitFaults(const QWidget* window);

}  // namespace pw::test
