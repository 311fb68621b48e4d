// The security and data settings window (Form20): this computer's security and data settings
// and those of the workstations. What it decides lives in security_settings; the window shows
// that state and hands clicks and keys in.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "security/security_settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace pw {

// Picture4 is the bullet strip over the hidden password.
#define FORM20_CONTROLS(ONE, ARRAY) \
    ONE(ClickLabel, CaptionLbl)     \
    ONE(ClickLabel, Help)           \
    ONE(QLineEdit, Text1)           \
    ONE(QLineEdit, Text2)           \
    ONE(QLabel, Picture4)           \
    ONE(ClickLabel, Picture2)       \
    ONE(ClickLabel, PassChar)       \
    ONE(QCheckBox, Check1)          \
    ONE(QLabel, Label12)            \
    ONE(QLabel, Label8)             \
    ARRAY(QLabel, Label2, 3)        \
    ARRAY(ClickLabel, PBox, 14)     \
    ARRAY(ClickLabel, Label3, 12)   \
    ARRAY(ClickLabel, Label6, 2)    \
    ONE(QWidget, Picture1)          \
    ONE(QListWidget, List1)         \
    ARRAY(QLabel, iconbutton, 9)    \
    ARRAY(ClickLabel, IconLabel, 9)

class Form20 : public BorderlessDialog {
    Q_OBJECT
public:
    // `workstationExe`: the program runs as the workstation copy; `request` is the caller's
    // request (0).
    Form20(bool workstationExe, int16_t request, QWidget* parent = nullptr);

    // The answer: -1 closed without recording, 0 recorded, 1 after a Verify.
    int16_t Result() const { return model.result; }

    void IconLabel_Click(int index);
    void Label3_Click(int index);
    void PassChar_Click();
    void Label6_Click(int index);
    void List1_Click();
    // A character typed into a box; false when it is dropped.
    bool Text1_KeyPress(QChar c);
    bool Text2_KeyPress(QChar c);

    SecuritySettings model;

    PW_CONTROL_MEMBERS(FORM20_CONTROLS)
    BoundedArray<IconButton, 0, 8> Buttons{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void Refresh();
    void ShowMask();

    ControlTree tree_;
    bool refreshing_ = false;
};

// Opens the window modally and returns its answer (Form20::Result).
int16_t ShowSecuritySettings(bool workstationExe, int16_t request, QWidget* parent = nullptr);

// Makes this window the first start's settings window (Hooks.FirstRunSettings: true when this
// computer's settings were recorded) and the icon's window, and the program defaults window
// the settings menu's (Hooks.Windows).
void InstallSettingsWindows();

}  // namespace pw
