/*
 * Sorts typed keys into digits and separators, and keeps a flag, set by a refused separator, that
 * blocks later digits until backspace, a shorter text or a clear lifts it.
 */
#include "core/decimal_key.h"

#include <QLocale>
#include <QString>

namespace pw {

namespace {

// The locale's separators are texts; only a separator of one character is a key.
bool IsSingleKey(QChar key, const QString& separator) {
    // The size test comes first because front() needs a non-empty text.
    return separator.size() == 1 && key == separator.front();
}

bool IsDigitKey(QChar key) {
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

}  // namespace

bool IsDecimalPointKey(QChar key) {
    return key == QLatin1Char('.') || IsSingleKey(key, QLocale().decimalPoint());
}

bool IsNumberSeparatorKey(QChar key) {
    const QLocale locale;
    return key == QLatin1Char('.') || key == QLatin1Char(',') ||
           IsSingleKey(key, locale.decimalPoint()) || IsSingleKey(key, locale.groupSeparator());
}

bool HeldDigits::Holds(QChar key) {
    if (key == QChar(8)) {
        held_ = false;
        return false;
    }
    return held_ && IsDigitKey(key);
}

void HeldDigits::Refused(QChar key) {
    if (IsNumberSeparatorKey(key)) {
        held_ = true;
    }
}

void HeldDigits::Shows(const QString& text) {
    // Text of equal or greater length leaves the hold standing: going from "12" to "13" lifts
    // nothing, "12" to "1" does.
    if (text.size() < shown_) {
        held_ = false;
    }
    shown_ = text.size();
}

void HeldDigits::Clear() {
    held_ = false;
    shown_ = 0;
}

bool WholeNumberKeys::Refuses(QChar key) {
    // Asked for every key, since this call also sees the backspace that ends a hold. Typing "12.5"
    // passes 1 and 2, refuses "." below, then refuses 5 here.
    if (held_.Holds(key)) {
        return true;
    }
    if (IsNumberSeparatorKey(key)) {
        held_.Refused(key);
        return true;
    }
    return false;
}

}  // namespace pw
