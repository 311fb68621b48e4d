/*
 * Applies one flag, where only -1 means on, first to the popup menus and then to the main window's
 * hook, and picks F1's topic with an open card taking precedence.
 */
#include "program/main_services.h"

#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"

namespace pw {

void ShowMgrFunctions(int16_t show) {
    ShowManagementItems(show == -1);
    if (Hooks.ShowMgrFunctions) {
        Hooks.ShowMgrFunctions(show == -1 ? -1 : 0);
    }
}

int16_t HelpTopicFor(bool cardOpen, bool managerPanelEnabled) {
    if (cardOpen) {
        return 370;
    }
    return managerPanelEnabled ? 430 : 10;
}

}  // namespace pw
