// The card back on the main window as built from its control table: header, filing status,
// the paid-time table with the compensation and rate adjustment blocks, tips, miles and comment.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QCheckBox>
#include <QFrame>

namespace pw {

// Label21: 1 the first date, 0 "thru", 2 the last date, 3 the name, 4 the number.
#define CARD_BACK_VIEW_CONTROLS(ONE, ARRAY)                                                 \
    ONE(QFrame, CardBack)                                                                   \
    ARRAY(ClickLabel, Label21, 5)                                                           \
    ARRAY(ClickLabel, Label13, 41) /* 0 "Exemptions :", 5 the identification, rest fixed */ \
    ARRAY(ClickLabel, Label26, 2)  /* "Tips", "Miles" */                                    \
    ARRAY(ClickLabel, EarnLabel, 2)                                                         \
    ONE(ClickLabel, SSNLabel)                                                               \
    ARRAY(QCheckBox, Check1, 4) /* filing status */                                         \
    ARRAY(ClickLabel, HoursEarned, 41)                                                      \
    ARRAY(ClickLabel, RateLabel, 41)                                                        \
    ARRAY(ClickLabel, AmtLabel, 41)                                                         \
    ARRAY(ClickLabel, Label10, 2) /* 1 the card comment */                                  \
    ONE(ClickLabel, Label15)      /* the shift reduction note */                            \
    ONE(ClickLabel, Label24)      /* how partial hours are shown */

class CardBackView {
public:
    explicit CardBackView(const ControlTree& tree);

    // The caption `name` (element `index`, -1 for a single control) among the back's own
    // captions, as the card's reset names them; nullptr for a caption the back does not hold.
    ClickLabel* Caption(const QString& name, int index) const;

    PW_CONTROL_MEMBERS(CARD_BACK_VIEW_CONTROLS)
};

}  // namespace pw
