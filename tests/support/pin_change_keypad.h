// The PIN keypad as an employee asks it for a new PIN: shown, the employee's PIN typed and
// "Edit Pin" clicked, as the user does. Who is identified (KeypadSlot, EmpPin and the rest) is
// set before it is made, and a ModalScript for the windows that opening shows.
#pragma once

#include "dialogs/pin_keypad_window.h"

#include <QString>
#include <QTest>

namespace pw::test {

class PinChangeKeypad {
public:
    explicit PinChangeKeypad(const QString& pin) {
        keypad.show();
        QTest::keyClicks(keypad.Text1, pin);
        QTest::mouseClick(keypad.IconLabel[1], Qt::LeftButton);
    }

    // Types `text` into the entry and presses Enter.
    void Enter(const QString& text) {
        QTest::keyClicks(keypad.Text1, text);
        QTest::keyClick(keypad.Text1, Qt::Key_Return);
    }

    Form7 keypad{int16_t{0}};
};

}  // namespace pw::test
