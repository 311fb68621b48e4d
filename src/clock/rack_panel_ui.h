// The card rack on the main window as built from its control table: the ten card slots with
// their name and number labels, In/Out marks and mailboxes, the slider, the rack and page
// buttons, and the rack's working lists.
#pragma once

#include "clock/clock_layout.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace pw {

class RackView {
public:
    explicit RackView(const ControlTree& tree);

    QFrame* RackPanel = nullptr;
    QFrame* Shape3 = nullptr;
    std::array<ClickLabel*, kRackSlots> Cards{};
    std::array<ClickLabel*, kRackSlots> CardsLbl{};
    std::array<ClickLabel*, kRackSlots> Label8{};
    std::array<ClickLabel*, kRackSlots> InOut{};
    std::array<ClickLabel*, kRackSlots> MailBox{};
    std::array<ClickLabel*, 2> Image17{};  // mailbox pictures: 0 new mail, 1 none
    ClickLabel* Slider = nullptr;
    std::array<ClickLabel*, kRackSlots> RackButton{};
    std::array<QFrame*, kRackSlots> Shape12{};
    std::array<ClickLabel*, kRackSlots> RackNo{};
    std::array<QPushButton*, 2> Command8{};
    ClickLabel* Image4 = nullptr;  // find your time card
    QListWidget* List1 = nullptr;  // the employee list
    QListWidget* List6 = nullptr;
    QListWidget* List7 = nullptr;  // the department list
    QListWidget* List8 = nullptr;
    QListWidget* List9 = nullptr;  // this computer's personal rack entries
};

}  // namespace pw
