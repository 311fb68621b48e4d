// The password and PIN prompt: asks for the master password or an employee's PIN before a
// function reserved for managers runs, and leaves the grant in DialogCode.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/widget_kit_ui.h"

#include <QLineEdit>

#include <array>

namespace pw {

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

    CaptionLabel* CaptionLbl = nullptr;
    BoundedArray<QLabel*, 0, 2> Label5{};
    QWidget* Picture1 = nullptr;  // frame of the entry
    QLineEdit* Text1 = nullptr;
    QLabel* Picture2 = nullptr;   // the dot strip
    QWidget* Picture3 = nullptr;  // cover over the frame's left edge
    BoundedArray<QWidget*, 0, 1> Panel1{};
    ClickLabel* Image1 = nullptr;  // keyboard icon
    BoundedArray<ClickLabel*, 0, 37> Label1{};
    BoundedArray<IconButton, 0, 1> Buttons{};  // `iconbutton` / `IconLabel`: 0 Cancel, 1 Submit

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void BuildKeyboard();
    void Submit();
    void Cancel();
    void ShowKeyboardLook(int windowHeight, int stripTop, bool keyboardShown, const char* tip);
    void FocusEntry();

    int16_t request_ = 0;
    int fieldLeft_ = 15;
    bool decided_ = false;
};

// Makes the prompt the program's password prompt (Hooks.PasswordPrompt).
void InstallPasswordPrompt();

}  // namespace pw
