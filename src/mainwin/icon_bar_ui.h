// The main window's icon bar as built from its control table: the picture box `Panel4` with
// the icons `iconbutton` and their captions `Label58`, its frames and management pictures.
#pragma once

#include "dialogs/control_tree_ui.h"

#include <QFrame>

#include <array>

namespace pw {

class IconBarView {
public:
    explicit IconBarView(const ControlTree& tree);

    QFrame* Panel4 = nullptr;
    std::array<QFrame*, 3> Shape4{};
    std::array<ClickLabel*, 9> iconbutton{};
    std::array<ClickLabel*, 7> Label58{};
    std::array<ClickLabel*, 3> Image13{};  // 2 management message center, 0 its new-mail mark
    std::array<ClickLabel*, 3> Image3{};   // 2 bulletin editor
    ClickLabel* Image29 = nullptr;         // employee status board
};

}  // namespace pw
