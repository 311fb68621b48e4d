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

// Moves a control of a window drawn at a factor to `drawn` (pixels) for that factor only: the
// next redraw at another factor starts again from the control's design place, not from here.
void PlaceDrawn(QWidget* control, const QRect& drawn);

// A font grown by a factor does not grow its texts exactly in proportion: a caption that fits
// its control at the design size can come out a few pixels too wide. Each such caption inside
// `root` gets its font lowered in quarter points until it fits (never below four fifths of its
// size). Nothing changes at factor 1.
void FitCaptions(QWidget* root);
// The same each time `window` is shown, for a window built at a factor other than 1.
void FitCaptionsWhenShown(QWidget* window);

// Each time the dialog `window` (built at the factor in force now) is shown, it fits its screen:
// when it is larger than the screen's free area at the factor the windows are drawn at, every
// control inside it is redrawn at the largest smaller factor at which it fits (FitWindow), its
// own font and size with them; a window the program placed is moved inside that area (one
// placed by the window system is centred there by it). While it is shown at a factor of its
// own, that factor is the one in force (ScreenScale), so that what it places and opens
// meanwhile is drawn as it is; hiding or deleting it gives back the factor it was opened at.
void FitScreenWhenShown(QWidget* window);
// The size of such a dialog at factor 1, in twips; a shown one fits its screen again at once.
void SetDesignTwips(QWidget* window, const QSize& twips);
// The factor `window` is drawn at: its own, or the one in force for a window that fits
// without one. Tests observe the fit with it.
double WindowScale(const QWidget* window);

}  // namespace pw
