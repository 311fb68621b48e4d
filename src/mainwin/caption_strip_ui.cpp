/*
 * Binds the window chrome's controls from the control tree in stages, as they come to exist, and
 * sizes and places the bulletin label and the strip that carries it.
 */
#include "mainwin/caption_strip_ui.h"

#include "mainwin/main_window_layout.h"

#include <algorithm>

namespace pw {

CaptionStripView::CaptionStripView(const ControlTree& tree) {
    PW_BIND_CONTROLS(CAPTION_STRIP_VIEW_CONTROLS, tree);
    // The bulletin is whatever a manager typed into the shared file: text, never markup.
    Bulletin->setTextFormat(Qt::PlainText);
}

void CaptionStripView::AreasBuilt(const ControlTree& tree) {
    PW_BIND_CONTROLS(CAPTION_STRIP_VIEW_CONTROLS, tree);
}

void CaptionStripView::WorkingListsBuilt(const ControlTree& tree) {
    PW_BIND_CONTROLS(CAPTION_STRIP_VIEW_LISTS, tree);
}

void CaptionStripView::FitBulletinStrip() {
    const QWidget* panel = Picture8->parentWidget();
    const int textWidth = Bulletin->sizeHint().width();
    if (Bulletin->width() != textWidth) {
        Bulletin->resize(textWidth, Bulletin->height());
    }
    // Measured from the label's current position: in a panel 500 wide, a label 300 wide starting
    // at 500 needs a strip of 800, at rest the panel's width may do.
    const int stripWidth = std::max(panel->width(), Bulletin->x() + Bulletin->width());
    if (Picture8->width() != stripWidth) {
        Picture8->resize(stripWidth, Picture8->height());
    }
}

void CaptionStripView::StartBulletinStrip() {
    Picture8->move(0, Picture8->y());
    Bulletin->move(Picture8->parentWidget()->width(), Bulletin->y());
    // Must follow the moves, because the strip's width depends on where the label now stands.
    FitBulletinStrip();
}

void CaptionStripView::RestBulletinStrip() {
    Picture8->move(0, Picture8->y());
    Bulletin->move(Twips(kBulletinRestLeft), Bulletin->y());
    FitBulletinStrip();
}

}  // namespace pw
