// The card back on the main window as built from its control table: header, filing status,
// the paid-time table with the compensation and rate adjustment blocks, tips, miles and comment.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QCheckBox>
#include <QFrame>

namespace pw {

class CardBackView {
public:
    explicit CardBackView(const ControlTree& tree);

    // The caption `name` (element `index`, -1 for a single control) among the back's own
    // captions, as the card's reset names them; nullptr for a caption the back does not hold.
    ClickLabel* Caption(const QString& name, int index) const;

    QFrame* CardBack = nullptr;
    BoundedArray<ClickLabel*, 0, 4>
        Label21{};  // 1 first date, 0 "thru", 2 last date, 3 name, 4 number
    // 0 "Exemptions :", 5 the identification caption, the others the rows' fixed captions
    BoundedArray<ClickLabel*, 0, 40> Label13{};
    BoundedArray<ClickLabel*, 0, 1> Label26{};  // "Tips", "Miles"
    BoundedArray<ClickLabel*, 0, 1> EarnLabel{};
    ClickLabel* SSNLabel = nullptr;
    BoundedArray<QCheckBox*, 0, 3> Check1{};  // filing status
    BoundedArray<ClickLabel*, 0, 40> HoursEarned{};
    BoundedArray<ClickLabel*, 0, 40> RateLabel{};
    BoundedArray<ClickLabel*, 0, 40> AmtLabel{};
    BoundedArray<ClickLabel*, 0, 1> Label10{};  // 1 the card comment
    ClickLabel* Label15 = nullptr;              // the shift reduction note
    ClickLabel* Label24 = nullptr;              // how partial hours are shown
};

}  // namespace pw
