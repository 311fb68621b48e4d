#include "clock/rack_panel_ui.h"

#include "dialogs/screen_fit_ui.h"

#include <utility>

namespace pw {

namespace {

// `items` as the whole content of `list`. Each item gets its data before it joins the list, so
// that the list hears of each item once (its insertion) rather than a second time for the
// change of its data.
void PutItems(QListWidget* list, const std::vector<ListMadeOnUse::Item>& items) {
    list->clear();
    for (const ListMadeOnUse::Item& entry : items) {
        auto* item = new QListWidgetItem(entry.text);
        if (entry.data.isValid()) {
            item->setData(Qt::UserRole, entry.data);
        }
        list->addItem(item);
    }
}

}  // namespace

void ListMadeOnUse::Made(QListWidget* list) {
    list_ = list;
    if (list_ != nullptr && !pending_.empty()) {
        PutItems(list_, std::exchange(pending_, {}));
    }
}

QListWidget* ListMadeOnUse::Get() const {
    if (list_ == nullptr && make_) {
        make_();  // hands the list box over through Made()
    }
    return list_;
}

void ListMadeOnUse::SetItems(std::vector<Item> items) {
    if (list_ == nullptr) {
        pending_ = std::move(items);
        return;
    }
    PutItems(list_, items);
}

void ListMadeOnUse::SetItems(const QStringList& texts) {
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        items.push_back({text, {}});
    }
    SetItems(std::move(items));
}

QStringList ListMadeOnUse::Texts() const {
    QStringList texts;
    if (list_ != nullptr) {
        for (int i = 0; i < list_->count(); ++i) {
            texts << list_->item(i)->text();
        }
        return texts;
    }
    for (const Item& item : pending_) {
        texts << item.text;
    }
    return texts;
}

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
      Image5(tree.Get<ClickLabel>(QStringLiteral("Image5"), 0)),
      List1(ListMadeOnUse(tree.Get<QListWidget>(QStringLiteral("List1")))),
      List6(tree.Get<QListWidget>(QStringLiteral("List6"))),
      List7(ListMadeOnUse(tree.Get<QListWidget>(QStringLiteral("List7")))),
      List8(tree.Get<QListWidget>(QStringLiteral("List8"))),
      List9(ListMadeOnUse(tree.Get<QListWidget>(QStringLiteral("List9")))) {}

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
