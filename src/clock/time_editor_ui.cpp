#include "clock/time_editor_ui.h"

namespace pw {

TimeEditorView::TimeEditorView(const ControlTree& tree)
    : TC_Editor(tree.Get<QFrame>(QStringLiteral("TC_Editor"))),
      Panels(tree.Array<QFrame, 5>(QStringLiteral("Panels"))),
      ibutton34(tree.Array<ClickLabel, 25>(QStringLiteral("ibutton34"))),
      Label39(tree.Array<ClickLabel, 25>(QStringLiteral("Label39"))),
      Label34(tree.Array<ClickLabel, 15>(QStringLiteral("Label34"))),
      Times(tree.Array<ClickLabel, 6>(QStringLiteral("Times"))),
      Option1(tree.Array<QRadioButton, 2>(QStringLiteral("Option1"))),
      Option2(tree.Array<QRadioButton, 2>(QStringLiteral("Option2"))),
      Option5(tree.Array<QRadioButton, 16>(QStringLiteral("Option5"))),
      OpBox(tree.Array<ClickLabel, 16>(QStringLiteral("OpBox"))),
      Label23(tree.Array<ClickLabel, 16>(QStringLiteral("Label23"))),
      Label4(tree.Array<ClickLabel, 13>(QStringLiteral("Label4"))),
      Label18(tree.Array<ClickLabel, 5>(QStringLiteral("Label18"))),
      Label41(tree.Array<ClickLabel, 2>(QStringLiteral("Label41"))),
      Label40(tree.Get<ClickLabel>(QStringLiteral("Label40"))),
      Image5(tree.Array<ClickLabel, 4>(QStringLiteral("Image5"))),
      Image15(tree.Get<ClickLabel>(QStringLiteral("Image15"))),
      ProjBut(tree.Get<ClickLabel>(QStringLiteral("ProjBut"))),
      Label11(tree.Get<ClickLabel>(QStringLiteral("Label11"))),
      Text1(tree.Get<QLineEdit>(QStringLiteral("Text1"))),
      HScroll1(tree.Get<QScrollBar>(QStringLiteral("HScroll1"))),
      VScroll1(tree.Get<QScrollBar>(QStringLiteral("VScroll1"))),
      VScroll2(tree.Array<QScrollBar, 2>(QStringLiteral("VScroll2"))),
      SSpanel14(tree.Array<ClickLabel, 2>(QStringLiteral("SSpanel14"))) {
    for (QScrollBar* carrier : {HScroll1, VScroll1}) {
        carrier->setRange(1, 3);
        carrier->setValue(2);
    }
    // The spinners count up with their upper arrow.
    const int maximum[] = {24, 59};
    for (std::size_t k = 0; k < VScroll2.size(); ++k) {
        VScroll2[k]->setRange(0, maximum[k]);
        VScroll2[k]->setInvertedAppearance(true);
        VScroll2[k]->setInvertedControls(true);
    }
}

}  // namespace pw
