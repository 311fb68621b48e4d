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

// The digits typed after a separator an amount entry refused. Taken, they would make another
// amount: "15,50" typed where "," is no decimal point would be 1550, "12.5.0" would be 12.50.
// They are refused with the beep as well, until the entry loses a character or is cleared.
class HeldDigits {
public:
    // True when typed `key` is a digit held back. Backspace deletes: it lets digits count again.
    bool Holds(QChar key);

    // The entry refused typed `key`: a separator holds back the digits typed after it.
    void Refused(QChar key);

    // Digits are held back now.
    bool Holding() const { return held_; }

    // The entry now shows `text`: shorter than before, it lost a character.
    void Shows(const QString& text);

    // The entry was cleared (also when it was empty already).
    void Clear();

private:
    bool held_ = false;
    qsizetype shown_ = 0;
};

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
    void Shows(const QString& text) { held_.Shows(text); }

    // The entry was cleared (also when it was empty already).
    void Clear() { held_.Clear(); }

    // Digits are held back now.
    bool Holding() const { return held_.Holding(); }

private:
    HeldDigits held_;
};

}  // namespace pw
