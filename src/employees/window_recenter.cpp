/*
 * Gives the main window's corner, or `current` when there is none.
 */
#include "employees/window_recenter.h"

namespace pw {

QPoint ReCenterPlace(const std::optional<QPoint>& mainWindow, const QPoint& current) {
    return mainWindow.value_or(current);
}

}  // namespace pw
