// The manager's card panel on the main window as built from its control table: selectors, date
// range, commands, the results list and its hidden companions.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace pw {

class ManagerPanelView {
public:
    explicit ManagerPanelView(const ControlTree& tree);

    QFrame* MgrPanel = nullptr;
    BoundedArray<ClickLabel*, 0, 8> Label6{};  // 7 title, 5 active/in-active, 8 selector, 0 busy
    ClickLabel* EmpSel = nullptr;
    QComboBox* Combo1 = nullptr;  // employees
    QComboBox* Combo2 = nullptr;  // projects and departments
    BoundedArray<ClickLabel*, 0, 1> Mgr_DateLabel{};
    BoundedArray<QFrame*, 0, 1> BrownScroll{};   // frames of the date spinners
    BoundedArray<QScrollBar*, 0, 2> HScroll2{};  // 0 and 1 the date spinners, 2 the list scroller
    BoundedArray<ClickLabel*, 0, 10> MgrCommand{};
    BoundedArray<ClickLabel*, 0, 11> MgrCommandLbl{};  // 11 the results counter
    QListWidget* List3 = nullptr;                      // results, three rows a card
    QListWidget* List4 = nullptr;                      // the card path of each row
    QListWidget* List2 = nullptr;
    ClickLabel* Image6 = nullptr;
    ClickLabel* Label12 = nullptr;
    ClickLabel* Label38 = nullptr;
    ClickLabel* Label19 = nullptr;
    QPushButton* Mgr_FocusBut = nullptr;
};

}  // namespace pw
