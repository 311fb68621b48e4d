// The main window's icon bar, caption strip and rack mailboxes connected to what they do: the
// press look of each picture, and each click to its gate and window.
#pragma once

#include "clock/rack_panel_ui.h"
#include "mainwin/caption_strip_ui.h"
#include "mainwin/icon_bar_ui.h"

#include <QTimer>
#include <QWidget>

namespace pw {

// The controls the gates press and the window they act on.
struct GatesWiring {
    QWidget* window = nullptr;
    CaptionStripView* chrome = nullptr;
    IconBarView* icons = nullptr;
    RackView* rack = nullptr;
    QTimer* alarm = nullptr;  // Timer15, which the alarm icon stops
};

class MainGates {
public:
    explicit MainGates(GatesWiring wiring) : w_(wiring) {}

    void Connect();

    // MinBut: the window to the task bar or the tray, as chosen.
    void Minimize();

private:
    void ConnectRackMailboxes();
    void ConnectIconBar();
    void ConnectChrome();

    GatesWiring w_;
};

}  // namespace pw
