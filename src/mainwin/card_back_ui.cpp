#include "mainwin/card_back_ui.h"

namespace pw {

CardBackView::CardBackView(const ControlTree& tree)
    : CardBack(tree.Get<QFrame>(QStringLiteral("CardBack"))),
      Label21(tree.Array<ClickLabel, 5>(QStringLiteral("Label21"))),
      Label13(tree.Array<ClickLabel, 41>(QStringLiteral("Label13"))),
      Label26(tree.Array<ClickLabel, 2>(QStringLiteral("Label26"))),
      EarnLabel(tree.Array<ClickLabel, 2>(QStringLiteral("EarnLabel"))),
      SSNLabel(tree.Get<ClickLabel>(QStringLiteral("SSNLabel"))),
      Check1(tree.Array<QCheckBox, 4>(QStringLiteral("Check1"))),
      HoursEarned(tree.Array<ClickLabel, 41>(QStringLiteral("HoursEarned"))),
      RateLabel(tree.Array<ClickLabel, 41>(QStringLiteral("RateLabel"))),
      AmtLabel(tree.Array<ClickLabel, 41>(QStringLiteral("AmtLabel"))),
      Label10(tree.Array<ClickLabel, 2>(QStringLiteral("Label10"))),
      Label15(tree.Get<ClickLabel>(QStringLiteral("Label15"))),
      Label24(tree.Get<ClickLabel>(QStringLiteral("Label24"))) {}

}  // namespace pw
