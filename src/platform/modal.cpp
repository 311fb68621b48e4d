#include "platform/modal_state.h"

namespace pw {

namespace {

// One thread: windows and menus open on the main thread only.
// Counts the windows open now, kept by their own guards; not program state.
int g_openModals = 0;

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

}  // namespace pw
