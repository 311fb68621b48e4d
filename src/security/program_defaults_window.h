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

class Form16 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form16(QWidget* parent = nullptr);

    // 1 applies and closes; 0 closes and writes nothing.
    void iconbutton_Click(int index);
    void Check1_Click();
    void Check2_Click();
    void Option1_Click(int index);

    ClickLabel* CaptionLbl = nullptr;
    BoundedArray<QLineEdit*, 0, 2> Text1{};
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    BoundedArray<QRadioButton*, 0, 1> Option1{};
    BoundedArray<ClickLabel*, 0, 3> PBox{};
    ClickLabel* Image1 = nullptr;
    BoundedArray<IconButton, 0, 1> Buttons{};

private:
    void ShowPictures();

    ControlTree tree_;
};

// Shows the window modally.
void ShowProgramDefaults(QWidget* parent = nullptr);

}  // namespace pw
