// The dialog that asks which printer a time sheet goes to and how many copies to print.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

#include <QComboBox>
#include <QScrollBar>
#include <QStringList>

#include <array>
#include <optional>

namespace pw {

// What the dialog answers on Print: the printer it made the current one and the copies (1 to
// 99).
struct PrintDestination {
    QString printer;
    int copies = 1;
};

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

    // Shows the dialog modally over `parent`; returns the destination chosen with Print, or
    // nothing when it was closed with its X.
    static std::optional<PrintDestination> Ask(QWidget* parent);

    // The destination chosen with Print; nothing while the dialog is open or after its X.
    const std::optional<PrintDestination>& Answer() const { return answer_; }

    void Combo1_Click();
    void VScroll1_Change();
    // 0 Print, 1 "X".
    void IconLabel_Click(int index);

    PW_CONTROL_MEMBERS(FORM18_CONTROLS)
    BoundedArray<IconButton, 0, 1> Buttons{};

private:
    ControlTree tree_;
    std::optional<PrintDestination> answer_;
};

}  // namespace pw
