// The clock-in and clock-out options question (Form11 in its question mode): under a card's
// half-hour rule the employee chooses whether a punch is taken rounded, at the exact time, or
// not at all. The answer is left in DialogCode: 0 Cancel, 1 Exact, 2 Rounded.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/widget_kit_ui.h"

namespace pw {

class Form11 : public BorderlessDialog {
    Q_OBJECT
public:
    // Built from the request word DialogCode (odd: a clock-out) and the open card's tolerance.
    explicit Form11(QWidget* parent = nullptr);

    CaptionLabel* CaptionLbl = nullptr;
    ClickLabel* ResetWindow = nullptr;
    BoundedArray<QLabel*, 0, 1> Label1{};
    BoundedArray<QLabel*, 0, 1> Label2{};
    // 0 Cancel, 1 Exact, 2 Rounded.
    BoundedArray<IconButton, 0, 2> Buttons{};

    // A choice: its element number becomes the answer and the window closes.
    void IconLabel_Click(int index);
    // The window back over the main window.
    void ResetWindow_Click();

private:
    QLabel* AddLabel(const QString& name, int index, const QRect& twips, const QString& text);
};

}  // namespace pw
