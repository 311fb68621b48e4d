// The action ribbon of an open card as built from its control table: the buttons `SSRibbon3`
// (0 to 9, and the greyed covers 10 to 13), their captions `Label16`, the second caption of Save,
// and the frames behind the ribbon.
#pragma once

#include "dialogs/control_tree_ui.h"

#include <QFrame>

#include <array>

namespace pw {

class RibbonView {
public:
    explicit RibbonView(const ControlTree& tree);

    QFrame* SSPanel9 = nullptr;
    QFrame* SSPanel2 = nullptr;
    ClickLabel* Picture5 = nullptr;
    ClickLabel* Picture11 = nullptr;
    std::array<ClickLabel*, 14> SSRibbon3{};
    std::array<ClickLabel*, 10> Label16{};
    ClickLabel* Label48 = nullptr;  // "(Exit)"
};

}  // namespace pw
