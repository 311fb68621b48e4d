// The card rack on the main window as built from its control table: the ten card slots with
// their name and number labels, In/Out marks and mailboxes, the slider, the rack and page
// buttons, and the rack's working lists.
#pragma once

#include "clock/clock_layout.h"
#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace pw {

// A hidden working list box that is made at its first use rather than with its window: asked
// for (as a pointer or through ->), it is made then; a whole content given before that is kept
// and put into it when it is made, and its texts can be read meanwhile, so a list that is only
// filled and read costs nothing until it is looked at.
class ListMadeOnUse {
public:
    // An entry: its text and, when valid, its item data (Qt::UserRole).
    struct Item {
        QString text;
        QVariant data;
    };

    ListMadeOnUse() = default;
    // A list box made already (or none).
    explicit ListMadeOnUse(QListWidget* made) : list_(made) {}

    // What makes the list box when it is first asked for; it hands it over with Made().
    void MakeWith(std::function<void()> make) { make_ = std::move(make); }
    // The list box, made now; the content kept for it is put in.
    void Made(QListWidget* list);
    bool IsMade() const { return list_ != nullptr; }

    // The list box, made at this first use; nullptr when there is nothing to make it.
    QListWidget* Get() const;
    QListWidget* operator->() const { return Get(); }
    operator QListWidget*() const { return Get(); }  // NOLINT: stands where a pointer stood

    // Replaces the whole content: at once when the list box is made, else when it is made.
    void SetItems(std::vector<Item> items);
    void SetItems(const QStringList& texts);
    // The entries' texts, read without making the list box.
    QStringList Texts() const;

private:
    std::function<void()> make_;
    QListWidget* list_ = nullptr;
    std::vector<Item> pending_;
};

class RackView {
public:
    explicit RackView(const ControlTree& tree);

    // The cards placed for the window drawn at `scale` (dialogs/screen_scale.h `PlaceSlots`):
    // each card's name and number keep their place in the middle of the card, its In/Out mark
    // and mailbox their place beside its middle.
    void PlaceCards(double scale);

    QFrame* RackPanel = nullptr;
    QFrame* Shape3 = nullptr;
    BoundedArray<ClickLabel*, 0, kRackSlots - 1> Cards{};
    BoundedArray<ClickLabel*, 0, kRackSlots - 1> CardsLbl{};
    BoundedArray<ClickLabel*, 0, kRackSlots - 1> Label8{};
    BoundedArray<ClickLabel*, 0, kRackSlots - 1> InOut{};
    BoundedArray<ClickLabel*, 0, kRackSlots - 1> MailBox{};
    BoundedArray<ClickLabel*, 0, 1> Image17{};  // mailbox pictures: 0 new mail, 1 none
    ClickLabel* Slider = nullptr;
    BoundedArray<ClickLabel*, 0, kRackSlots - 1> RackButton{};
    BoundedArray<QFrame*, 0, kRackSlots - 1> Shape12{};
    BoundedArray<ClickLabel*, 0, kRackSlots - 1> RackNo{};
    BoundedArray<QPushButton*, 0, 1> Command8{};
    ClickLabel* Image4 = nullptr;  // find your time card
    ClickLabel* Image5 = nullptr;  // Image5(0): the quick view switch
    // The employee list, the department list and this computer's personal rack entries: filled
    // by the start-up, read once the rack is filled (after the first frame), made then.
    ListMadeOnUse List1;
    QListWidget* List6 = nullptr;
    ListMadeOnUse List7;
    QListWidget* List8 = nullptr;
    ListMadeOnUse List9;
};

}  // namespace pw
