// The main window's chrome as built from its control table: the main panel, the drag bar, the
// clock, the alert and notification lines, the small picture buttons, the bulletin strip and
// the hidden working lists.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace pw {

#define CAPTION_STRIP_VIEW_CONTROLS(ONE, ARRAY)                              \
    ONE(QFrame, MainPanel)                                                   \
    ONE(ClickLabel, Label30) /* the drag bar */                              \
    ARRAY(ClickLabel, Image9, 3)                                             \
    ARRAY(ClickLabel, Label22, 3)   /* 1 version, 2 management heading */    \
    ARRAY(ClickLabel, DateLabel, 3) /* 0 time, 1 date, 2 weekday */          \
    ONE(ClickLabel, Picture4)       /* the time, drawn */                    \
    ARRAY(ClickLabel, MsgLabel, 2)  /* employee alert counters */            \
    ARRAY(ClickLabel, Image22, 2)                                            \
    ARRAY(ClickLabel, Alertoff, 6) /* alert switches; tag "0" on, "1" off */ \
    ARRAY(ClickLabel, Image7, 6)                                             \
    ARRAY(QFrame, Line4, 10)                                                 \
    ONE(ClickLabel, MinBut)                                                  \
    ONE(ClickLabel, Image27)                                                 \
    ONE(ClickLabel, Image10)                                                 \
    ONE(ClickLabel, Image19)                                                 \
    ONE(ClickLabel, Image20)                                                 \
    ONE(ClickLabel, Image21)                                                 \
    ONE(ClickLabel, Image30)                                                 \
    ONE(ClickLabel, Image31)                                                 \
    ARRAY(ClickLabel, Image1, 34)                                            \
    ARRAY(ClickLabel, Image23, 51)                                           \
    ONE(ClickLabel, Label46)                                                 \
    ONE(QFrame, SSPanel19)                                                   \
    ONE(ClickLabel, AlarmMsgLbl)                                             \
    ONE(ClickLabel, NotifyFail)                                              \
    ONE(ClickLabel, Picture8)                                                \
    ONE(ClickLabel, Bulletin)                                                \
    ONE(ClickLabel, IsFontAvailable)                                         \
    ONE(QPushButton, DummyButton)                                            \
    ONE(QPushButton, Command1) /* the bulletin button */                     \
    ONE(QPushButton, Command2) /* sends the pending notifications at once */

// The hidden working lists, built after the window's first frame.
#define CAPTION_STRIP_VIEW_LISTS(ONE, ARRAY)                  \
    ONE(QListWidget, List15) /* pending notification lines */ \
    ONE(QListWidget, List11)                                  \
    ONE(QListWidget, List12)                                  \
    ONE(QListWidget, List13)

class CaptionStripView {
public:
    explicit CaptionStripView(const ControlTree& tree);

    // The picture arrays hold elements of areas built later (Image23 49 and 50, the ribbon's
    // Undo looks; Image7 4, the editor's title band): bound again once those are in `tree`.
    void AreasBuilt(const ControlTree& tree);
    // The working lists (CAPTION_STRIP_VIEW_LISTS) now in `tree`, bound.
    void WorkingListsBuilt(const ControlTree& tree);

    // The bulletin label as wide as its text, and its strip Picture8 long enough to carry the
    // label from the right edge of the panel `Panel`(7) until the whole text has passed it.
    void FitBulletinStrip();
    // The marquee started: the strip at the panel's left edge, the label just beyond its right.
    void StartBulletinStrip();
    // The marquee stopped: the strip and the label back at their resting places, to be read.
    void RestBulletinStrip();

    PW_CONTROL_MEMBERS(CAPTION_STRIP_VIEW_CONTROLS)
    PW_CONTROL_MEMBERS(CAPTION_STRIP_VIEW_LISTS)
};

}  // namespace pw
