// The main window's controls as designed: one table per area of the window (caption and clock
// strip, icon bar, card face, card back, manager's card panel; the time clock screen's rack,
// action ribbon and time editor are in clock/clock_layout.h), and the window's timers. Positions
// and sizes are in twips, each inside its container.
#pragma once

#include "core/control_table.h"

#include <QRect>
#include <QString>

#include <cstdint>

#include <vector>

namespace pw {

inline constexpr int kForm1Width = 11200;
inline constexpr int kForm1Height = 10110;
inline const QString kForm1Name = QStringLiteral("Form1");

// Colours of the window's texts and faces.
inline constexpr uint32_t kDarkText = 0x404040;  // texts, and the In slots of the grid
inline constexpr uint32_t kOutText = 0x804040;   // the Out slots of the grid
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kButtonGrey = 0xDCDCDC;  // faces of the labelled picture buttons

// The card face `Panel1` and the card back `CardBack` lie at the same place.
inline constexpr int kCardLeft = 3600;
inline constexpr int kCardTop = 615;
inline constexpr int kCardWidth = 7425;
inline constexpr int kCardHeight = 9270;

// The time grid of the card face: three columns of 28 slot labels, four a day row.
inline constexpr int kGridTop = 1110;
inline constexpr int kGridLeft = 1200;
inline constexpr int kDayRowPitch = 1020;
inline constexpr int kSlotRowPitch = 255;
inline constexpr int kSlotColumnPitch = 1290;
inline constexpr int kSlotWidth = 1305;
inline constexpr int kSlotHeight = 270;

// A labelled picture button: the face `faceName`(index) with its caption `captionName`(index)
// lying over it, both shown or both hidden.
void AddLabelledButton(ControlTable& table, const QString& faceName, const QString& captionName,
                       int index, const QString& parent, const QRect& twips, const QString& caption,
                       double points = 8, bool shown = true);
// One of the command buttons `ibutton34`(index) with `Label39`(index).
void AddCommandButton(ControlTable& table, int index, const QString& parent, const QRect& twips,
                      const QString& caption, double points = 8, bool shown = true);

// An alert switch `Alertoff`(index): its tag holds its state, "0" for the alert on.
ControlSpec AlertSwitch(int index, const QString& parent, int left, int top);

// The main panel, the caption strip with the drag bar and the clock, the window's small
// picture buttons, the alert and notification labels and the hidden working lists.
ControlTable CaptionStripControls();
// The icon bar `Panel4` with its icons and captions, and the icons outside it.
ControlTable IconBarControls();
// The card face `Panel1` with the time grid, day rows, other hours, tips, miles and totals.
ControlTable CardFaceControls();
// The card back `CardBack`: header, paid-time table, compensation and rate adjustments.
ControlTable CardBackControls();
// The manager's card panel `MgrPanel`.
ControlTable ManagerPanelControls();

// Every control of the main window in the order it is built: containers before what they hold.
ControlTable Form1Controls();

struct TimerSpec {
    int number = 0;           // `Timer<number>`
    int interval = 0;         // milliseconds
    bool designedOn = false;  // runs from the window's start unless the start-up stops it
};

// The main window's timers `Timer1` to `Timer15` with their design intervals and states.
const std::vector<TimerSpec>& Form1Timers();

}  // namespace pw
