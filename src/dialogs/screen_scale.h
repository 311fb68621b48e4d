// The size the windows are drawn at. The main window is designed for 747x674 pixels; filling a
// larger (or smaller) screen it grows by one factor that keeps its proportions, and every
// position, size and font of it and of the windows opened while it fills the screen grows by
// the same factor. The arithmetic lives here; the windows apply it.
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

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

// The factor windows are drawn at now (1 unless the main window fills the screen).
double ScreenScale();
void SetScreenScale(double scale);

}  // namespace pw
