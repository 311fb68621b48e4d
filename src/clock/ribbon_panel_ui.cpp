/*
 * Binds the controls listed in RIBBON_VIEW_CONTROLS to the view's members from the tree.
 */
#include "clock/ribbon_panel_ui.h"

namespace pw {

RibbonView::RibbonView(const ControlTree& tree) {
    PW_BIND_CONTROLS(RIBBON_VIEW_CONTROLS, tree);
}

}  // namespace pw
