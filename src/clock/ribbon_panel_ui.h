// The action ribbon of an open card as built from its control table: the buttons `SSRibbon3`
// (0 to 9, and the greyed covers 10 to 13), their captions `Label16`, the second caption of Save,
// and the frames behind the ribbon.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>

namespace pw {

class RibbonView {
public:
    explicit RibbonView(const ControlTree& tree);

    QFrame* SSPanel9 = nullptr;
    QFrame* SSPanel2 = nullptr;
    ClickLabel* Picture5 = nullptr;
    ClickLabel* Picture11 = nullptr;
    BoundedArray<ClickLabel*, 0, 13> SSRibbon3{};
    BoundedArray<ClickLabel*, 0, 9> Label16{};
    ClickLabel* Label48 = nullptr;  // "(Exit)"
};

}  // namespace pw
