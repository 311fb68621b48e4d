// The share dialog (Form2): shares the program folder with the network under a name the user
// chooses. What it decides lives in folder_share.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

#include <QLineEdit>

namespace pw {

#define FORM2_CONTROLS(ONE, ARRAY) \
    ONE(ClickLabel, CaptionLbl)    \
    ARRAY(QLabel, Label5, 2)       \
    ONE(QLineEdit, Text3)          \
    ONE(QLineEdit, Text4)          \
    ONE(QLineEdit, Text5)          \
    ARRAY(QLabel, iconbut, 2)      \
    ARRAY(ClickLabel, Iconlbl, 2)

class Form2 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

    // 0 shares the folder, 1 closes.
    void Iconlbl_Click(int index);
    void Text3_Change();
    // A character typed into the share name; false when it is dropped.
    bool Text3_KeyPress(QChar c);

    PW_CONTROL_MEMBERS(FORM2_CONTROLS)
    BoundedArray<IconButton, 0, 1> Buttons{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ControlTree tree_;
};

// Shows the dialog modally.
void ShowFolderShare(QWidget* parent = nullptr);

}  // namespace pw
