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

namespace pw {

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
    QListWidget* List1 = nullptr;  // the employee list
    QListWidget* List6 = nullptr;
    QListWidget* List7 = nullptr;  // the department list
    QListWidget* List8 = nullptr;
    QListWidget* List9 = nullptr;  // this computer's personal rack entries
};

}  // namespace pw
