// The dialog that asks which printer a time sheet goes to and how many copies to print.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/widget_kit_ui.h"

#include <QComboBox>
#include <QScrollBar>
#include <QStringList>

#include <array>

namespace pw {

// The names the dialog lists: the first 20 printers, in the system's order.
QStringList PrintDestinationNames(const QStringList& installed);

class Form18 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form18(QWidget* parent = nullptr);

    void Combo1_Click();
    void VScroll1_Change();
    // 0 Print, 1 "X".
    void IconLabel_Click(int index);

    CaptionLabel* CaptionLbl = nullptr;
    BoundedArray<QLabel*, 0, 4> Label1{};
    QComboBox* Combo1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    BoundedArray<IconButton, 0, 1> Buttons{};
    QPushButton* FocusBut = nullptr;
};

}  // namespace pw
