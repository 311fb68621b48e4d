// Whether a modal window or a popup menu is open: the timers that touch the open card, the
// rack or an answer word wait while one is (their windows run their own event loops, in which
// the timers keep ticking). Kept apart from modal.h so that code without windows can ask.
#pragma once

namespace pw {

// True while any window shown through ShowModal, or a popup menu, is open; the timers that
// touch the open card wait while it is.
bool ModalOpen();

// Held by ShowModal and ExecPopup while their window or menu is open.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace pw
