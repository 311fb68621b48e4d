#include "platform/modal_state.h"

namespace pw {

namespace {

// One thread: the windows and menus open on the main thread only.
int g_openModals = 0;
int g_openMenus = 0;

}  // namespace

ModalScope::ModalScope() {
    ++g_openModals;
}

ModalScope::~ModalScope() {
    --g_openModals;
}

bool ModalOpen() {
    return g_openModals > 0;
}

PopupMenuScope::PopupMenuScope() {
    ++g_openMenus;
}

PopupMenuScope::~PopupMenuScope() {
    --g_openMenus;
}

bool PopupMenuOpen() {
    return g_openMenus > 0;
}

}  // namespace pw
