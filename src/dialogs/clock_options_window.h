// The clock-in and clock-out options question (Form11 in its question mode): under a card's
// half-hour rule the employee chooses whether a punch is taken rounded, at the exact time, or
// not at all. The answer is the window's result: 0 Cancel, 1 Exact, 2 Rounded.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

#include <cstdint>

namespace pw {

#define FORM11_CONTROLS(ONE, ARRAY) \
    ONE(QLabel, CaptionLbl)         \
    ONE(ClickLabel, ResetWindow)    \
    ARRAY(QLabel, Label1, 2)        \
    ARRAY(QLabel, Label2, 2)        \
    ARRAY(QLabel, iconbutton, 3)    \
    ARRAY(ClickLabel, IconLabel, 3)

class Form11 : public BorderlessDialog {
    Q_OBJECT
public:
    // Built from the punch `request` (odd: a clock-out) and the open card's tolerance.
    explicit Form11(int16_t request, QWidget* parent = nullptr);

    PW_CONTROL_MEMBERS(FORM11_CONTROLS)
    // 0 Cancel, 1 Exact, 2 Rounded.
    BoundedArray<IconButton, 0, 2> Buttons{};

    // A choice: its element number becomes the answer and the window closes.
    void IconLabel_Click(int index);
    // The window back over the main window.
    void ResetWindow_Click();

private:
    ControlTree tree_;
};

}  // namespace pw
