/*
 * Binds the controls of the card face table to their members.
 */
#include "mainwin/card_face_ui.h"

namespace pw {

CardFaceView::CardFaceView(const ControlTree& tree) {
    PW_BIND_CONTROLS(CARD_FACE_VIEW_CONTROLS, tree);
}

}  // namespace pw
