#include "support/screen_fit_check.h"

#include <QScreen>

namespace pw::test {

namespace {

QString PlaceText(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

}  // namespace

QStringList ScreenFitFaults(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        return {QStringLiteral("%1 lies on no screen").arg(window->objectName())};
    }
    const QRect area = screen->availableGeometry();
    const QRect place = window->frameGeometry();
    if (area.contains(place)) {
        return {};
    }
    return {QStringLiteral("%1 (%2) does not fit the free area of its screen (%3)")
                .arg(window->objectName(), PlaceText(place), PlaceText(area))};
}

}  // namespace pw::test
