// The card date conflicts dialog: names the employee and the new card, says how many existing
// cards share its dates, and asks whether to move their times into the new card, delete them,
// skip the new card, or stop.
#pragma once

#include "core/bounded_array.h"
#include "creation/card_conflicts.h"
#include "creation/card_generation.h"
#include "creation/conflicts_layout.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

namespace pw {

#define FORM6_CONTROLS(ONE, ARRAY)   \
    ONE(ClickLabel, CaptionLbl)      \
    ARRAY(QLabel, Label3, 5)         \
    ARRAY(QLabel, Label4, 2)         \
    ARRAY(ClickLabel, Picture1, 3)   \
    ARRAY(ClickLabel, Option1, 3)    \
    ARRAY(ClickLabel, iconbutton, 2) \
    ARRAY(ClickLabel, IconLabel, 2)  \
    ONE(QPushButton, FocusBut)

class Form6 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form6(const ConflictQuestion& question, QWidget* parent = nullptr);

    // 0 transfer, 1 delete, 2 skip.
    void Option1_Click(int index);
    // 0 "X" (stop), 1 "Continue".
    void IconLabel_Click(int index);

    ConflictAnswer Answer() const { return answer_; }

    // Shows the dialog modally and returns the answer.
    static ConflictAnswer Ask(const ConflictQuestion& question, QWidget* parent = nullptr);

    const ControlTree& Tree() const { return tree_; }

private:
    ControlTree tree_;
    PW_CONTROL_MEMBERS(FORM6_CONTROLS)
    BoundedArray<IconButton, 0, 1> Buttons{};
    int chosen_ = 0;
    ConflictAnswer answer_ = ConflictAnswer::Stop;
};

}  // namespace pw
