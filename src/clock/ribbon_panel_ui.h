// The action ribbon of an open card as built from its control table: the buttons `SSRibbon3`
// (0 to 9, and the greyed covers 10 to 13), their captions `Label16`, the second caption of Save,
// and the frames behind the ribbon.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>

namespace pw {

#define RIBBON_VIEW_CONTROLS(ONE, ARRAY) \
    ONE(QFrame, SSPanel9)                \
    ONE(QFrame, SSPanel2)                \
    ONE(ClickLabel, Picture5)            \
    ONE(ClickLabel, Picture11)           \
    ARRAY(ClickLabel, SSRibbon3, 14)     \
    ARRAY(ClickLabel, Label16, 10)       \
    ONE(ClickLabel, Label48) /* "(Exit)" */

class RibbonView {
public:
    explicit RibbonView(const ControlTree& tree);

    PW_CONTROL_MEMBERS(RIBBON_VIEW_CONTROLS)
};

}  // namespace pw
