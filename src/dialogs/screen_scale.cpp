#include "dialogs/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

double CurrentScale = 1.0;

}  // namespace

double FitScale(const QSize& design, const QSize& available) {
    if (design.isEmpty() || available.isEmpty()) {
        return 1.0;
    }
    return std::min(static_cast<double>(available.width()) / design.width(),
                    static_cast<double>(available.height()) / design.height());
}

int TwipsAt(int twips, double scale) {
    return static_cast<int>(std::lround(twips * scale / kTwipsPerPixel));
}

int PixelsToTwipsAt(int pixels, double scale) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel / scale));
}

QRect ScaleRect(const QRectF& design, double scale) {
    const auto edge = [scale](double v) { return static_cast<int>(std::lround(v * scale)); };
    const int left = edge(design.left());
    const int top = edge(design.top());
    return QRect(left, top, edge(design.left() + design.width()) - left,
                 edge(design.top() + design.height()) - top);
}

double ScalePoints(double points, double scale) {
    return points * scale;
}

QPoint CentredOrigin(const QSize& content, const QSize& available) {
    return QPoint(std::max(0, (available.width() - content.width()) / 2),
                  std::max(0, (available.height() - content.height()) / 2));
}

double ScreenScale() {
    return CurrentScale;
}

void SetScreenScale(double scale) {
    CurrentScale = scale > 0 ? scale : 1.0;
}

}  // namespace pw
