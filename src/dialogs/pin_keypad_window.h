// The window at which an employee identifies himself or herself: a name list, an on-screen
// PIN keypad, or both; also the PIN change, the numeric keypad for tips and mileage, and the
// PIN confirmation of an alert to management.
#pragma once

#include "core/bounded_array.h"
#include "core/decimal_key.h"
#include "core/seams.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/keypad_logic.h"
#include "dialogs/widget_kit_ui.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace pw {

// Label3 is the prompt, Label1 the warning line, Label2 the display line and Label6 the expected
// value (hidden); the keys are the faces Image2 under their captions Label4. NamePanel holds the
// name list List1, its new-mail marks Image1 and the letter groups Command2. Text1, outside the
// window, takes what the keys and the keyboard type.
#define FORM7_CONTROLS(ONE, ARRAY)  \
    ONE(QLabel, CaptionLbl)         \
    ONE(QLabel, Label3)             \
    ONE(QLabel, Label1)             \
    ONE(QLabel, Label2)             \
    ONE(QLabel, Label6)             \
    ARRAY(QLabel, Image2, 12)       \
    ARRAY(ClickLabel, Label4, 12)   \
    ARRAY(QLabel, iconbutton, 3)    \
    ARRAY(ClickLabel, IconLabel, 3) \
    ONE(QLabel, EnterBut)           \
    ONE(ClickLabel, EnterButLbl)    \
    ONE(QWidget, NamePanel)         \
    ONE(QListWidget, List1)         \
    ARRAY(QLabel, Image1, 12)       \
    ARRAY(QPushButton, Command2, 9) \
    ONE(QLineEdit, Text1)           \
    ONE(QPushButton, FocusBut)

class Form7 : public BorderlessDialog {
    Q_OBJECT
public:
    // Opens in the mode of `request` (0: the name list for KeypadPurpose, or the PIN alone;
    // kKeypadTips, kKeypadMileage, kKeypadAlert, ...) and of the other request words
    // (KeypadPurpose, NoticeText(0), ...).
    explicit Form7(int16_t request, QWidget* parent = nullptr);

    // Buttons: 0 "X", 1 "Edit Pin", 2 "Ok" (also the Enter button and the Enter key).
    void IconLabel_Click(int index);
    // On-screen key `index` pressed (0 to 9, 10 "CE", 11 "." or "-").
    void Label4_MouseDown(int index);
    void Label4_MouseUp(int index);
    void Command2_Click(int index);
    void Timer1_Timer();
    void Text1_Change();
    // A text pasted or dropped into the tips or mileage entry, at `at` (else over the selection
    // or at the caret): taken when it passes the checks of typed keys, else refused with the beep.
    void Text1_Paste(const QString& text, std::optional<int> at = std::nullopt);
    void RefreshMailMarkers();

    PW_CONTROL_MEMBERS(FORM7_CONTROLS)
    BoundedArray<IconButton, 0, 2> Buttons{};  // `iconbutton` / `IconLabel`
    IconButton Enter;                          // `EnterBut` / `EnterButLbl`
    QTimer* Timer1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class PinChange { None, CheckingId, WaitingNewPin };

    void BuildWindow();
    void FillNameList();
    bool NumericMode() const;
    // What the tips or mileage entry does with typed or pressed `c`.
    TypedKey NumericKey(QChar c);
    // A paste into the tips or mileage entry (a paste key, its menu, a drop, the middle button,
    // an input method's commit): true when `event` was one and Text1_Paste or Text1_Committed
    // took it.
    bool PasteEvent(QEvent* event);
    // One character an input method committed into the tips or mileage entry, taken as typed.
    void Text1_Committed(QChar key);
    bool AlertMode() const;
    void TakeSelection();
    void CheckIdentity(int index);
    void StartPinChange();
    void AskForNewPin();
    void TakeNewPin();
    void InsertNumber();
    void CloseWithX();
    void SetEntry(const QString& text);
    void ShowKey11(const QString& caption, bool enabled);
    // After too many wrong PINs in a row: shows how long the next try waits; true while it does.
    bool ShowEntryWait();

    ControlTree tree_;
    int16_t listPurpose_ = 0;
    bool listShown_ = false;
    HeldDigits heldDigits_;  // the tips' and miles' digits after a refused separator
    PinChange pinChange_ = PinChange::None;
};

// Shows the keypad modally for `purpose` (see Hooks.Windows.NameKeypad) and returns its answer.
KeypadAnswer ShowNameKeypad(int16_t purpose);

// Makes the keypad the program's name list and PIN keypad (Hooks.Windows.NameKeypad).
void InstallNameKeypad();

}  // namespace pw
