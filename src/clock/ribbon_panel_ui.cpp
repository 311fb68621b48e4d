#include "clock/ribbon_panel_ui.h"

namespace pw {

RibbonView::RibbonView(const ControlTree& tree)
    : SSPanel9(tree.Get<QFrame>(QStringLiteral("SSPanel9"))),
      SSPanel2(tree.Get<QFrame>(QStringLiteral("SSPanel2"))),
      Picture5(tree.Get<ClickLabel>(QStringLiteral("Picture5"))),
      Picture11(tree.Get<ClickLabel>(QStringLiteral("Picture11"))),
      SSRibbon3(tree.Array<ClickLabel, 14>(QStringLiteral("SSRibbon3"))),
      Label16(tree.Array<ClickLabel, 10>(QStringLiteral("Label16"))),
      Label48(tree.Get<ClickLabel>(QStringLiteral("Label48"))) {}

}  // namespace pw
