// The main window's controls as designed: one table per area of the window (caption and clock
// strip, icon bar, card face, card back, manager's card panel; the time clock screen's rack,
// action ribbon and time editor are in clock/clock_layout.h), and the window's timers. Positions
// and sizes are in twips, each inside its container.
#pragma once

#include "core/control_table.h"
#include "dialogs/main_window_design.h"

#include <QString>

#include <cstdint>

#include <vector>

namespace pw {

inline constexpr int kForm1Width = 11200;
inline constexpr int kForm1Height = 10110;
inline const QString kForm1Name = QStringLiteral("Form1");

// The main panel, the caption strip with the drag bar and the clock, the window's small
// picture buttons, the alert and notification labels and the hidden working lists.
ControlTable CaptionStripControls();
// The icon bar `Panel4` with its icons and captions, and the icons outside it.
ControlTable IconBarControls();
// The card face `Panel1` with the time grid, day rows, other hours, tips, miles and totals.
ControlTable CardFaceControls();
// The card back `CardBack`: header, paid-time table, compensation and rate adjustments.
ControlTable CardBackControls();
// The manager's card panel `MgrPanel`, which waits beyond the window's right edge (its design
// left) until a manager opens it.
ControlTable ManagerPanelControls();
inline constexpr int kMgrPanelDesignLeft = 13000;
// Where the bulletin label stands in its strip while no marquee runs ("No Bulletins").
inline constexpr int kBulletinRestLeft = 120;

// Every control of the main window, in the order it is built (containers before what they hold),
// in five parts: those the window shows from its start (caption strip,
// icon bar, rack), the hidden working lists of those areas that nothing uses before the first
// frame (List6, List8, List11 to List13, List15), the rack's hidden employee lists that the
// start-up fills but nothing reads before the first frame (List1, List7, List9), the manager
// panel (ManagerPanelControls(), beyond the window's edge until it is opened) and the card's
// areas hidden until a card is shown (face, back, ribbon, editor). The window builds the last
// four after its first frame or at their first use. Each part keeps the order of the whole.
ControlTable Form1StartControls();
ControlTable WorkingListControls();
ControlTable RackListControls();
// The first three parts together, in the order of the whole: the areas shown from the start.
ControlTable StartAreaControls();
ControlTable CardAreaControls();
// The first row of CardAreaControls() that belongs to the editor: the rows before it lie under
// the manager panel, the editor over it.
inline const QString kFirstEditorControl = QStringLiteral("TC_Editor");

struct TimerSpec {
    int number = 0;           // `Timer<number>`
    int interval = 0;         // milliseconds
    bool designedOn = false;  // runs from the window's start unless the start-up stops it
};

// The main window's timers `Timer1` to `Timer15` with their design intervals and states.
const std::vector<TimerSpec>& Form1Timers();

}  // namespace pw
