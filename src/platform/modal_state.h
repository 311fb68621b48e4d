// Whether a modal window or a popup menu is open: the timers that touch the open card, the
// rack or an answer word wait while one is (their windows run their own event loops, in which
// the timers keep ticking).
#pragma once

namespace pw {

// True while any window shown through ShowModal is open; the timers that touch the open
// card wait while it is.
bool ModalOpen();

// Held by ShowModal while its window is open; ModalOpen is true meanwhile.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// Held while a popup menu is open (the menu's exec runs its own event loop, in which the
// timers tick too); PopupMenuOpen is true meanwhile.
class PopupMenuScope {
public:
    PopupMenuScope();
    ~PopupMenuScope();
    PopupMenuScope(const PopupMenuScope&) = delete;
    PopupMenuScope& operator=(const PopupMenuScope&) = delete;
};
bool PopupMenuOpen();

}  // namespace pw
