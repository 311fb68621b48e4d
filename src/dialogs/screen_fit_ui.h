// Redraws a window that is already built at another factor (dialogs/screen_scale.h): every
// control inside it moves, grows and takes the font of the new factor, its pictures grow with
// it. Controls keep their design place and size, so that going back to factor 1 puts each one
// where it was.
#pragma once

#include <QWidget>

namespace pw {

// Redraws every control inside `root` (not `root` itself, nor windows of their own that it
// owns) from factor `from` to factor `to`.
void RescaleControls(QWidget* root, double from, double to);

}  // namespace pw
