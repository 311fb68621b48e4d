// The manager's card panel on the main window as built from its control table: selectors, date
// range, commands, the results list and its hidden companions.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace pw {

#define MANAGER_PANEL_VIEW_CONTROLS(ONE, ARRAY)                                         \
    ONE(QFrame, MgrPanel)                                                               \
    ARRAY(ClickLabel, Label6, 9) /* 7 title, 5 active/in-active, 8 selector, 0 busy */  \
    ONE(ClickLabel, EmpSel)                                                             \
    ONE(QComboBox, Combo1) /* employees */                                              \
    ONE(QComboBox, Combo2) /* projects and departments */                               \
    ARRAY(ClickLabel, Mgr_DateLabel, 2)                                                 \
    ARRAY(QFrame, BrownScroll, 2)  /* frames of the date spinners */                    \
    ARRAY(QScrollBar, HScroll2, 3) /* 0 and 1 the date spinners, 2 the list scroller */ \
    ARRAY(ClickLabel, MgrCommand, 11)                                                   \
    ARRAY(ClickLabel, MgrCommandLbl, 12) /* 11 the results counter */                   \
    ONE(QListWidget, List3)              /* results, three rows a card */               \
    ONE(QListWidget, List4)              /* the card path of each row */                \
    ONE(QListWidget, List2)                                                             \
    ONE(ClickLabel, Image6)                                                             \
    ONE(ClickLabel, Label12)                                                            \
    ONE(ClickLabel, Label38)                                                            \
    ONE(ClickLabel, Label19)                                                            \
    ONE(QPushButton, Mgr_FocusBut)                                                      \
    ARRAY(ClickLabel, Label39, 25) /* 24 Generate List (the rest are the editor's) */

class ManagerPanelView {
public:
    explicit ManagerPanelView(const ControlTree& tree);

    PW_CONTROL_MEMBERS(MANAGER_PANEL_VIEW_CONTROLS)
};

}  // namespace pw
