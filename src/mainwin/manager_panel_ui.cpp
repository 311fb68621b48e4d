/*
 * Binds each listed panel member to its control in the given tree.
 */
#include "mainwin/manager_panel_ui.h"

namespace pw {

ManagerPanelView::ManagerPanelView(const ControlTree& tree) {
    PW_BIND_CONTROLS(MANAGER_PANEL_VIEW_CONTROLS, tree);
}

}  // namespace pw
