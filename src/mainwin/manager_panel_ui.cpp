#include "mainwin/manager_panel_ui.h"

namespace pw {

ManagerPanelView::ManagerPanelView(const ControlTree& tree)
    : MgrPanel(tree.Get<QFrame>(QStringLiteral("MgrPanel"))),
      Label6(tree.Array<ClickLabel, 9>(QStringLiteral("Label6"))),
      EmpSel(tree.Get<ClickLabel>(QStringLiteral("EmpSel"))),
      Combo1(tree.Get<QComboBox>(QStringLiteral("Combo1"))),
      Combo2(tree.Get<QComboBox>(QStringLiteral("Combo2"))),
      Mgr_DateLabel(tree.Array<ClickLabel, 2>(QStringLiteral("Mgr_DateLabel"))),
      BrownScroll(tree.Array<QFrame, 2>(QStringLiteral("BrownScroll"))),
      HScroll2(tree.Array<QScrollBar, 3>(QStringLiteral("HScroll2"))),
      MgrCommand(tree.Array<ClickLabel, 11>(QStringLiteral("MgrCommand"))),
      MgrCommandLbl(tree.Array<ClickLabel, 12>(QStringLiteral("MgrCommandLbl"))),
      List3(tree.Get<QListWidget>(QStringLiteral("List3"))),
      List4(tree.Get<QListWidget>(QStringLiteral("List4"))),
      List2(tree.Get<QListWidget>(QStringLiteral("List2"))),
      Image6(tree.Get<ClickLabel>(QStringLiteral("Image6"))),
      Label12(tree.Get<ClickLabel>(QStringLiteral("Label12"))),
      Label38(tree.Get<ClickLabel>(QStringLiteral("Label38"))),
      Label19(tree.Get<ClickLabel>(QStringLiteral("Label19"))),
      Mgr_FocusBut(tree.Get<QPushButton>(QStringLiteral("Mgr_FocusBut"))) {}

}  // namespace pw
