// The program defaults window (Form16): company name, ID caption, currency, hour and clock
// styles and the automatic close of an open card. What it decides lives in program_defaults.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace pw {

#define FORM16_CONTROLS(ONE, ARRAY) \
    ONE(ClickLabel, CaptionLbl)     \
    ARRAY(QLineEdit, Text1, 3)      \
    ONE(QCheckBox, Check1)          \
    ONE(QCheckBox, Check2)          \
    ARRAY(QRadioButton, Option1, 2) \
    ARRAY(ClickLabel, PBox, 4)      \
    ONE(ClickLabel, Image1)         \
    ARRAY(QLabel, iconbutton, 2)    \
    ARRAY(ClickLabel, IconLabel, 2)

class Form16 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form16(QWidget* parent = nullptr);

    // 1 applies and closes; 0 closes and writes nothing.
    void iconbutton_Click(int index);
    void Check1_Click();
    void Check2_Click();
    void Option1_Click(int index);

    PW_CONTROL_MEMBERS(FORM16_CONTROLS)
    BoundedArray<IconButton, 0, 1> Buttons{};

private:
    void ShowPictures();

    ControlTree tree_;
};

// Shows the window modally.
void ShowProgramDefaults(QWidget* parent = nullptr);

}  // namespace pw
