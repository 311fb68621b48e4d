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

RackView::RackView(const ControlTree& tree) {
    PW_BIND_CONTROLS(RACK_VIEW_CONTROLS, tree);
    // The words of a card that cannot be read stand beside the number, clear of the name.
    for (ClickLabel* card : Cards) {
        card->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        card->setContentsMargins(0, 0, 4, 3);
    }
}

void RackView::WorkingListsBuilt(const ControlTree& tree) {
    PW_BIND_CONTROLS(RACK_VIEW_WORKING_LISTS, tree);
}

void RackView::EmployeeListsBuilt(const ControlTree& tree) {
    struct Made {
        explicit Made(const ControlTree& built) {
            PW_BIND_CONTROLS(RACK_VIEW_EMPLOYEE_LISTS, built);
        }
        PW_CONTROL_MEMBERS(RACK_VIEW_EMPLOYEE_LISTS)
    };
    const Made made(tree);
    List1.Made(made.List1);
    List7.Made(made.List7);
    List9.Made(made.List9);
}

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
