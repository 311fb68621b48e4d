// The card back on the main window as built from its control table: header, filing status,
// the paid-time table with the compensation and rate adjustment blocks, tips, miles and comment.
#pragma once

#include "dialogs/control_tree_ui.h"

#include <QCheckBox>
#include <QFrame>

#include <array>

namespace pw {

class CardBackView {
public:
    explicit CardBackView(const ControlTree& tree);

    QFrame* CardBack = nullptr;
    std::array<ClickLabel*, 5> Label21{};  // 1 first date, 0 "thru", 2 last date, 3 name, 4 number
    // 0 "Exemptions :", 5 the identification caption, the others the rows' fixed captions
    std::array<ClickLabel*, 41> Label13{};
    std::array<ClickLabel*, 2> Label26{};  // "Tips", "Miles"
    std::array<ClickLabel*, 2> EarnLabel{};
    ClickLabel* SSNLabel = nullptr;
    std::array<QCheckBox*, 4> Check1{};  // filing status
    std::array<ClickLabel*, 41> HoursEarned{};
    std::array<ClickLabel*, 41> RateLabel{};
    std::array<ClickLabel*, 41> AmtLabel{};
    std::array<ClickLabel*, 2> Label10{};  // 1 the card comment
    ClickLabel* Label15 = nullptr;         // the shift reduction note
    ClickLabel* Label24 = nullptr;         // how partial hours are shown
};

}  // namespace pw
