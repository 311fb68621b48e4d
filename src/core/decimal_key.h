// The key a person types for the decimal point of an amount or of hours. People type the
// decimal separator of their own language ("," in German), and many type "." whatever their
// language; both stand for the point, which the program keeps as "." in what it stores. A
// separator dropped in silence would turn "15,50" into 1550.
#pragma once

#include <QChar>
#include <QString>

namespace pw {

// True when `key` is "." or the decimal separator of the user's locale (QLocale's default).
bool IsDecimalPointKey(QChar key);

// True when `key` parts the digits of a number as people write them: ".", ",", or the decimal
// or group separator of the user's locale.
bool IsNumberSeparatorKey(QChar key);

// The typed keys of an entry of whole numbers (miles, the accrual grid's amounts). A separator
// is refused with the beep, and so is every digit typed after it: those digits are a fraction
// or a group the entry cannot take, and taken they would make another number ("12.5" miles
// would be stored as 125). Digits count again once the entry is cleared or loses a character.
class WholeNumberKeys {
public:
    // True when typed `key` must be refused: a separator, or a digit after a refused separator.
    // Backspace deletes, so the digits after it count again.
    bool Refuses(QChar key);

    // The entry now shows `text`: shorter than before, it lost a character.
    void Shows(const QString& text);

    // The entry was cleared (also when it was empty already).
    void Clear();

private:
    bool held_ = false;
    qsizetype shown_ = 0;
};

}  // namespace pw
