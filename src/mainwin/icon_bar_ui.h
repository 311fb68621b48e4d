// The main window's icon bar as built from its control table: the picture box `Panel4` with
// the icons `iconbutton` and their captions `Label58`, its frames and management pictures.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>

namespace pw {

#define ICON_BAR_VIEW_CONTROLS(ONE, ARRAY)                                               \
    ONE(QFrame, Panel4)                                                                  \
    ARRAY(QFrame, Shape4, 3)                                                             \
    ARRAY(ClickLabel, iconbutton, 9)                                                     \
    ARRAY(ClickLabel, Label58, 7)                                                        \
    ARRAY(ClickLabel, Image13, 3) /* 2 management message center, 0 its new-mail mark */ \
    ARRAY(ClickLabel, Image3, 3)  /* 2 bulletin editor */                                \
    ONE(ClickLabel, Image29)      /* employee status board */

class IconBarView {
public:
    explicit IconBarView(const ControlTree& tree);

    PW_CONTROL_MEMBERS(ICON_BAR_VIEW_CONTROLS)
};

}  // namespace pw
