#include "dialogs/window_fit.h"

#include "dialogs/screen_scale.h"

#include <algorithm>

namespace pw {

WindowPlace FitWindow(const QSize& design, const QRect& area, double wanted, const QPoint& at) {
    const auto drawnAt = [&design](double scale) {
        return QSize(TwipsAt(design.width(), scale), TwipsAt(design.height(), scale));
    };
    const auto fitsAt = [&](double scale) {
        const QSize drawn = drawnAt(scale);
        return drawn.width() <= area.width() && drawn.height() <= area.height();
    };
    WindowPlace place;
    place.scale = wanted;
    if (!design.isEmpty() && !area.isEmpty() && !fitsAt(wanted)) {
        const double fitted =
            std::min(static_cast<double>(area.width()) * kTwipsPerPixel / design.width(),
                     static_cast<double>(area.height()) * kTwipsPerPixel / design.height());
        // The floor never grows a window past what was wanted of it.
        place.scale = std::min(wanted, std::max(fitted, kLeastWindowScale));
        // A pixel's rounding must not leave the window one pixel over the edge.
        for (int step = 0; step < 4 && place.scale > kLeastWindowScale && !fitsAt(place.scale);
             ++step) {
            place.scale = std::max(
                kLeastWindowScale,
                place.scale - kTwipsPerPixel / (2.0 * std::max(design.width(), design.height())));
        }
        place.whole = fitsAt(place.scale);
    }
    const QSize drawn = drawnAt(place.scale);
    // Inside the area where it can be; where it cannot, its top and left edges are on it.
    const int right = area.left() + area.width() - drawn.width();
    const int bottom = area.top() + area.height() - drawn.height();
    place.origin = QPoint(std::max(area.left(), std::min(at.x(), right)),
                          std::max(area.top(), std::min(at.y(), bottom)));
    return place;
}

}  // namespace pw
