// The password and PIN prompt: asks for the master password or an employee's PIN before a
// function reserved for managers runs, and leaves the grant in DialogCode.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "security/prompt_entry.h"

#include <QLineEdit>

namespace pw {

// Picture1 is the frame of the entry, Picture2 the dot strip and Picture3 the cover over the
// frame's left edge; Panel1(1) is the keyboard with its keys Label1 (0 to 37, no 28), Panel1(0)
// the button strip with the keyboard icon Image1 and the buttons, faces `iconbutton` with their
// captions `IconLabel` (0 Cancel, 1 Submit).
#define FORM12_CONTROLS(ONE, ARRAY)            \
    ONE(ClickLabel, CaptionLbl)                \
    ARRAY(QLabel, Label5, 3)                   \
    ONE(QWidget, Picture1)                     \
    ONE(QLineEdit, Text1)                      \
    ONE(QWidget, Picture3)                     \
    ONE(QLabel, Picture2)                      \
    ARRAY(QWidget, Panel1, 2)                  \
    ARRAY(ClickLabel, Label1, kPromptKeyCount) \
    ARRAY(QLabel, iconbutton, 2)               \
    ARRAY(ClickLabel, IconLabel, 2)            \
    ONE(ClickLabel, Image1)

class Form12 : public BorderlessDialog {
    Q_OBJECT
public:
    // The opening step: the request code is taken from DialogCode.
    explicit Form12(QWidget* parent = nullptr);
    ~Form12() override;

    // 1 Submit, 0 Cancel.
    void IconLabel_Click(int index);
    // On-screen key `index` (Label1 0 to 37, no 28) pressed and released.
    void Label1_MouseDown(int index);
    void Label1_MouseUp(int index);
    // A character typed into the entry field; returns false when it is dropped.
    bool Text1_KeyPress(QChar c);
    void Text1_Change();
    // The keyboard icon.
    void Image1_Click();
    void Panel1_Click(int index);

    PW_CONTROL_MEMBERS(FORM12_CONTROLS)
    BoundedArray<IconButton, 0, 1> Buttons{};  // `iconbutton` / `IconLabel`: 0 Cancel, 1 Submit

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void Submit();
    void Cancel();
    void ShowKeyboardLook(int windowHeight, int stripTop, bool keyboardShown, const char* tip);
    void FocusEntry();

    ControlTree tree_;
    int16_t request_ = 0;
    int fieldLeft_ = 15;
    bool decided_ = false;
};

// Makes the prompt the program's password prompt (Hooks.PasswordPrompt): the request goes into
// DialogCode for the prompt's opening step, the grant comes back as the answer, and DialogCode
// is 0 afterwards.
void InstallPasswordPrompt();

}  // namespace pw
