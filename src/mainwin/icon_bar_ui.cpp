#include "mainwin/icon_bar_ui.h"

namespace pw {

IconBarView::IconBarView(const ControlTree& tree)
    : Panel4(tree.Get<QFrame>(QStringLiteral("Panel4"))),
      Shape4(tree.Array<QFrame, 3>(QStringLiteral("Shape4"))),
      iconbutton(tree.Array<ClickLabel, 9>(QStringLiteral("iconbutton"))),
      Label58(tree.Array<ClickLabel, 7>(QStringLiteral("Label58"))),
      Image13(tree.Array<ClickLabel, 3>(QStringLiteral("Image13"))),
      Image3(tree.Array<ClickLabel, 3>(QStringLiteral("Image3"))),
      Image29(tree.Get<ClickLabel>(QStringLiteral("Image29"))) {}

}  // namespace pw
