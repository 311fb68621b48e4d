// The main window's shared design, which each of its areas is built from: the colours of its
// texts and faces, the place of the card and its time grid, the labelled picture buttons and the
// alert switches. Positions and sizes are in twips.
#pragma once

#include "core/control_table.h"

#include <QRect>
#include <QString>

#include <cstdint>

namespace pw {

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

}  // namespace pw
