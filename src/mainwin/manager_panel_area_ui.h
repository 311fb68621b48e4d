// The manager's card panel of the main window as one area: its controls, the employee choice
// (EmpSel and Combo1), the project chosen, and a card picked in the panel's results.
#pragma once

#include "mainwin/manager_panel_ui.h"

#include <QListWidget>
#include <QWidget>

namespace pw {

// What the panel reads of the areas around it.
struct ManagerPanelWiring {
    QWidget* window = nullptr;               // receives the panel's connections
    const QListWidget* employees = nullptr;  // the rack's employee list (List1)
};

class ManagerPanelArea {
public:
    explicit ManagerPanelArea(const ControlTree& tree);

    ManagerPanelView& View() { return view_; }
    const ManagerPanelView& View() const { return view_; }

    // Connects EmpSel and the results list, and installs the card opening's panel hooks
    // (Refused, ChosenProject).
    void Connect(ManagerPanelWiring wiring);

    // EmpSel pressed (or the panel opening with 99 in MsgCode): the menu of the two lists, then
    // the chosen list in Combo1 with its first entry selected and the caption over it.
    void EmpSel_Click();
    // A card picked in the results: it is shown; the hidden List4 holds its path row for row.
    void List3_Click(int row);

private:
    ManagerPanelView view_;
    ManagerPanelWiring wiring_;
};

}  // namespace pw
