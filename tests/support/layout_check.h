// The layout check: walks a built window's controls and finds captions that do not fit their
// control in the control's font, controls that lie over a sibling, apart from those placed
// over each other on purpose (one table, in layout_check.cpp, each with its reason), and
// picture controls that show nothing (no picture, no filled band, no caption).
#pragma once

#include <QStringList>
#include <QWidget>

namespace pw::test {

// Every fault of the shown controls of `window`, one line each; empty when it is laid out well.
QStringList LayoutFaults(const QWidget* window);

// The captions of `window` that do not show whole and clear: a caption of one line that a
// container cuts off (or that runs up to the window's left or right edge), and one that another
// control, in its own container or in any other, covers or presses against. One line each.
QStringList CaptionRoomFaults(const QWidget* window);

}  // namespace pw::test
