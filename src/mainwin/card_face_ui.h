// The card face on the main window as built from its control table: the face panel and its
// frame, header, day rows, time grid with the link row, other hours, daily hours, tips and
// miles, totals, the adjacent-day overlay, the note panel, and the buttons placed beside it.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

namespace pw {

#define CARD_FACE_VIEW_CONTROLS(ONE, ARRAY)                                      \
    ONE(QFrame, Panel1)                                                          \
    ONE(QFrame, SSPanel7)                                                        \
    ONE(ClickLabel, Image8)                                                      \
    ARRAY(QFrame, Shape8, 11)                                                    \
    ARRAY(ClickLabel, EmpName, 2)   /* 0 name, 1 number */                       \
    ARRAY(ClickLabel, Label5, 2)    /* first and last date of the card */        \
    ARRAY(ClickLabel, Label51, 2)   /* hidden first and last date */             \
    ARRAY(ClickLabel, Label36, 2)   /* 0 edit legend, 1 shift adjustment */      \
    ARRAY(ClickLabel, Days, 8)      /* 1 Sunday to 7 Saturday */                 \
    ARRAY(ClickLabel, Label14, 7)   /* row dates */                              \
    ARRAY(ClickLabel, CardNote, 21) /* 1 to 7 note buttons, 20 "  Hide  " */     \
    ARRAY(ClickLabel, ASRLabel, 7)                                               \
    ONE(ClickLabel, Image26)         /* today's row marker */                    \
    ARRAY(ClickLabel, TimeLabel, 96) /* 0-83 the grid, 84-95 the link row */     \
    ARRAY(ClickLabel, OtherHrs, 14)                                              \
    ARRAY(ClickLabel, RegHours, 7)                                               \
    ARRAY(ClickLabel, OTHours, 7)                                                \
    ARRAY(ClickLabel, EnterTip, 7)                                               \
    ARRAY(ClickLabel, Label50, 21) /* 7-13 miles, 0-6 "Miles", 14-20 "Tips" */   \
    ARRAY(ClickLabel, TotalHours, 3)                                             \
    ARRAY(ClickLabel, Label29, 4) /* 1 tips total, 3 miles line */               \
    ARRAY(ClickLabel, Label20, 8) /* 7 mileage total */                          \
    ONE(ClickLabel, Image33)                                                     \
    ONE(ClickLabel, Trimmer)                                                     \
    ONE(QListWidget, List14)                                                     \
    ARRAY(QFrame, Panel, 8) /* 5 overlay, 6 its frame, 7 bulletin strip */       \
    ARRAY(ClickLabel, Label25, 2)                                                \
    ARRAY(ClickLabel, Picture7, 3) /* 0 tomorrow, 1 hide overlay, 2 yesterday */ \
    ARRAY(ClickLabel, InOutLbl, 32)                                              \
    ARRAY(QFrame, Picture2, 6) /* 3 note panel, 4 and 5 its frames */            \
    ARRAY(QLineEdit, Text2, 2) /* 0 employee's note, 1 manager's note */         \
    ARRAY(ClickLabel, Label56, 2)                                                \
    ONE(QFrame, SSPanel23) /* project selector */                                \
    ONE(ClickLabel, Label54)                                                     \
    ARRAY(ClickLabel, Image2, 3)                                                 \
    ONE(ClickLabel, EditedTimes)                                                 \
    ONE(ClickLabel, CardOverButton)                                              \
    ONE(ClickLabel, Over)

class CardFaceView {
public:
    explicit CardFaceView(const ControlTree& tree);

    PW_CONTROL_MEMBERS(CARD_FACE_VIEW_CONTROLS)
};

}  // namespace pw
