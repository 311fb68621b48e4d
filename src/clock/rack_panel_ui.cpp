#include "clock/rack_panel_ui.h"

namespace pw {

RackView::RackView(const ControlTree& tree)
    : RackPanel(tree.Get<QFrame>(QStringLiteral("RackPanel"))),
      Shape3(tree.Get<QFrame>(QStringLiteral("Shape3"))),
      Cards(tree.Array<ClickLabel, kRackSlots>(QStringLiteral("Cards"))),
      CardsLbl(tree.Array<ClickLabel, kRackSlots>(QStringLiteral("CardsLbl"))),
      Label8(tree.Array<ClickLabel, kRackSlots>(QStringLiteral("Label8"))),
      InOut(tree.Array<ClickLabel, kRackSlots>(QStringLiteral("InOut"))),
      MailBox(tree.Array<ClickLabel, kRackSlots>(QStringLiteral("MailBox"))),
      Image17(tree.Array<ClickLabel, 2>(QStringLiteral("Image17"))),
      Slider(tree.Get<ClickLabel>(QStringLiteral("Slider"))),
      RackButton(tree.Array<ClickLabel, kRackSlots>(QStringLiteral("RackButton"))),
      Shape12(tree.Array<QFrame, kRackSlots>(QStringLiteral("Shape12"))),
      RackNo(tree.Array<ClickLabel, kRackSlots>(QStringLiteral("RackNo"))),
      Command8(tree.Array<QPushButton, 2>(QStringLiteral("Command8"))),
      Image4(tree.Get<ClickLabel>(QStringLiteral("Image4"))),
      List1(tree.Get<QListWidget>(QStringLiteral("List1"))),
      List6(tree.Get<QListWidget>(QStringLiteral("List6"))),
      List7(tree.Get<QListWidget>(QStringLiteral("List7"))),
      List8(tree.Get<QListWidget>(QStringLiteral("List8"))),
      List9(tree.Get<QListWidget>(QStringLiteral("List9"))) {}

}  // namespace pw
