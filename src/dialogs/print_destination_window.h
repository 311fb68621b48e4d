// The dialog that asks which printer a time sheet goes to and how many copies to print.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

#include <QComboBox>
#include <QScrollBar>
#include <QStringList>

#include <array>

namespace pw {

// The names the dialog lists: the first 20 printers, in the system's order.
QStringList PrintDestinationNames(const QStringList& installed);

#define FORM18_CONTROLS(ONE, ARRAY) \
    ONE(QLabel, CaptionLbl)         \
    ARRAY(QLabel, Label1, 5)        \
    ONE(QComboBox, Combo1)          \
    ONE(QScrollBar, VScroll1)       \
    ARRAY(QLabel, iconbutton, 2)    \
    ARRAY(ClickLabel, IconLabel, 2) \
    ONE(QPushButton, FocusBut)

class Form18 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form18(QWidget* parent = nullptr);

    void Combo1_Click();
    void VScroll1_Change();
    // 0 Print, 1 "X".
    void IconLabel_Click(int index);

    PW_CONTROL_MEMBERS(FORM18_CONTROLS)
    BoundedArray<IconButton, 0, 1> Buttons{};

private:
    ControlTree tree_;
};

}  // namespace pw
