// Where the employee window's Re-Center button puts the window.
#pragma once

#include <QPoint>

#include <optional>

namespace pw {

// The window's new top left corner, in twips: the main window's top left corner, so that the
// window, which has the main window's size, lies over it again after being dragged away.
// Without a main window the window stays at `current`.
QPoint ReCenterPlace(const std::optional<QPoint>& mainWindow, const QPoint& current);

}  // namespace pw
