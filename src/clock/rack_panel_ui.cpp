#include "clock/rack_panel_ui.h"

#include "dialogs/screen_fit_ui.h"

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

void RackView::PlaceCards(double scale) {
    const SlotColumn column = RackCardColumn();
    const std::vector<SlotPlace> places = PlaceSlots(column, scale);
    for (int i = 0; i < kRackSlots; ++i) {
        const SlotPlace& place = places[static_cast<std::size_t>(i)];
        ClickLabel* card = Cards[i];
        // The card as drawn now, and how far its middle moves.
        const QRect was = card->geometry();
        const int middleShift = (2 * place.top + place.height - 2 * was.top() - was.height()) / 2;
        const int growth = place.height - was.height();
        if (middleShift == 0 && growth == 0) {
            continue;
        }
        PlaceDrawn(card, QRect(was.left(), place.top, was.width(), place.height));
        for (QWidget* inside :
             {static_cast<QWidget*>(CardsLbl[i]), static_cast<QWidget*>(Label8[i])}) {
            PlaceDrawn(inside, inside->geometry().translated(0, growth / 2));
        }
        for (QWidget* beside :
             {static_cast<QWidget*>(InOut[i]), static_cast<QWidget*>(MailBox[i])}) {
            PlaceDrawn(beside, beside->geometry().translated(0, middleShift));
        }
    }
}

}  // namespace pw
