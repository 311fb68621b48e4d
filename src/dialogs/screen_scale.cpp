/*
 * Converts design measures to drawn pixels and holds the one factor shared by the windows. The
 * conversions take their factor as an argument and don't read the stored one, so a window can be
 * measured at a factor that is not in force. Fractions are rounded to whole pixels at each
 * conversion, so positions are best derived from design values, not from earlier results.
 */
#include "dialogs/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// The screen's scale, set by the window fitted to it; not program state.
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

// The scale must not be 0. Rounding loses detail: at factor 1, 8 twips draw as 1 pixel, which
// comes back as 15.
int PixelsToTwipsAt(int pixels, double scale) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel / scale));
}

QRect ScaleRect(const QRectF& design, double scale) {
    const auto edge = [scale](double v) { return static_cast<int>(std::lround(v * scale)); };
    const int left = edge(design.left());
    const int top = edge(design.top());
    // Width is the difference of rounded edges: left 1, width 1 at 1.5 gives edges 2 and 3, so
    // width 1; rounding the width itself would give 2 and overlap a neighbour starting at 3.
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

std::vector<SlotPlace> PlaceSlots(const SlotColumn& column, double scale) {
    std::vector<SlotPlace> places;
    if (column.count <= 0) {
        return places;
    }
    const auto at = [scale](int twips) { return TwipsAt(twips, scale); };
    for (int i = 0; i < column.count; ++i) {
        const int top = column.firstTop + column.pitch * i;
        places.push_back({at(top), at(top + column.height) - at(top)});
    }
    const bool grown = scale > 1.0;
    const bool shortOfTouch = std::any_of(
        places.begin(), places.end(), [](const SlotPlace& p) { return p.height < kTouchHeight; });
    if (!grown || !shortOfTouch) {
        return places;
    }
    constexpr int kLeastGap = 2;
    const int gap =
        std::max(kLeastGap,
                 static_cast<int>(std::lround(TwipsAt(column.pitch - column.height, scale) / 3.0)));
    const int firstTop = at(column.firstTop);
    // Between the slots and under the last one, above the frame's foot: one gap each.
    const int shared = (at(column.frameBottom) - firstTop - gap * column.count) / column.count;
    // Two slots of 600 twips, pitch 750, top 0, foot 1800, at 1.5: 60 pixels high, gap 5, shared
    // (180 - 0 - 10) / 2 = 85, tops 0 and 90.
    if (shared < kTouchHeight) {
        return places;
    }
    for (int i = 0; i < column.count; ++i) {
        places[static_cast<std::size_t>(i)] = {firstTop + (shared + gap) * i, shared};
    }
    return places;
}

double ScreenScale() {
    return CurrentScale;
}

// Zero or negative falls back to 1, since callers divide by the factor.
void SetScreenScale(double scale) {
    CurrentScale = scale > 0 ? scale : 1.0;
}

}  // namespace pw
