// The main window's icon bar as built from its control table: the picture box `Panel4` with
// the icons `iconbutton` and their captions `Label58`, its frames and management pictures.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>

namespace pw {

class IconBarView {
public:
    explicit IconBarView(const ControlTree& tree);

    QFrame* Panel4 = nullptr;
    BoundedArray<QFrame*, 0, 2> Shape4{};
    BoundedArray<ClickLabel*, 0, 8> iconbutton{};
    BoundedArray<ClickLabel*, 0, 6> Label58{};
    BoundedArray<ClickLabel*, 0, 2> Image13{};  // 2 management message center, 0 its new-mail mark
    BoundedArray<ClickLabel*, 0, 2> Image3{};   // 2 bulletin editor
    ClickLabel* Image29 = nullptr;              // employee status board
};

}  // namespace pw
