// The main window's whole control table, which the window builds in parts (Form1StartControls()
// and the areas it builds after its first frame); tests hold the parts against it.
#pragma once

#include "clock/clock_layout.h"
#include "mainwin/main_window_layout.h"

namespace pw::test {

// Every control of the main window in the order it is built: containers before what they hold.
inline ControlTable Form1Controls() {
    ControlTable t;
    // Order is the stacking order too: later areas lie over earlier ones where they meet (the
    // card back over the face, the ribbon, manager panel and editor over the left column).
    Append(t, CaptionStripControls());
    Append(t, IconBarControls());
    Append(t, RackControls());
    Append(t, CardFaceControls());
    Append(t, CardBackControls());
    Append(t, RibbonControls());
    Append(t, ManagerPanelControls());
    Append(t, TimeEditorControls());
    return t;
}

}  // namespace pw::test
