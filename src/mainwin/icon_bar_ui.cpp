/*
 * Binds the controls of the icon bar table to their members.
 */
#include "mainwin/icon_bar_ui.h"

namespace pw {

IconBarView::IconBarView(const ControlTree& tree) {
    PW_BIND_CONTROLS(ICON_BAR_VIEW_CONTROLS, tree);
}

}  // namespace pw
