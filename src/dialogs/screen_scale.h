// The size the windows are drawn at. The main window is designed for 747x674 pixels; filling a
// larger (or smaller) screen it grows by one factor that keeps its proportions, and every
// position, size and font of it and of the windows opened while it fills the screen grows by
// the same factor. The arithmetic lives here; the windows apply it.
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

#include <vector>

namespace pw {

inline constexpr int kTwipsPerPixel = 15;

// The factor that fits `design` into `available` keeping its proportions: the smaller of the
// two ratios. 1 when either size is empty.
double FitScale(const QSize& design, const QSize& available);

// Twips to pixels at a factor (rounded to the nearest pixel, halves away from zero).
int TwipsAt(int twips, double scale);
// Pixels at a factor back to twips.
int PixelsToTwipsAt(int pixels, double scale);

// A rectangle given at factor 1 drawn at `scale`: its edges are scaled, so that controls that
// touch at the design size still touch.
QRect ScaleRect(const QRectF& design, double scale);
// A font size at a factor.
double ScalePoints(double points, double scale);

// Where `content` (already scaled) lies centred in `available`; never left of or above 0.
QPoint CentredOrigin(const QSize& content, const QSize& available);

// The least height, in pixels, of a control made to be pressed with a finger.
inline constexpr int kTouchHeight = 80;

// A column of equal slots one under the other inside a frame (the rack's cards), in twips at
// factor 1.
struct SlotColumn {
    int count = 0;
    int firstTop = 0;     // the first slot's top
    int pitch = 0;        // from one slot's top to the next
    int height = 0;       // a slot's height
    int frameBottom = 0;  // the frame's inner foot, below which no slot may reach
};

// One slot as drawn, in pixels.
struct SlotPlace {
    int top = 0;
    int height = 0;
    friend bool operator==(const SlotPlace&, const SlotPlace&) = default;
};

// Where the slots of `column` are drawn at `scale`. At the one factor each slot's edges are
// scaled like every other control's. On a grown screen where that leaves a slot below the touch
// height, the slots share the frame's height instead: the spare room at the frame's foot and
// two thirds of each gap go to the slots, which keep the first slot's top and a third of their
// gap between them and above the foot; when even that does not make them touch high, they keep
// the one factor.
std::vector<SlotPlace> PlaceSlots(const SlotColumn& column, double scale);

// The factor windows are drawn at now (1 unless the main window fills the screen).
double ScreenScale();
void SetScreenScale(double scale);

}  // namespace pw
