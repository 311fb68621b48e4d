/*
 * Decides what may be typed, pasted and kept in the fields of the employee window, which are told
 * apart by number. KeyClassOf sorts a field into a key class, and the class steers FilterKey for
 * single keys, PasteIntoField for pasted text and AcceptField when the editor's text is taken
 * over. NextField then gives the field to go to. CheckBeforeSave tests the window's values as a
 * whole, including the text of an editor still open. The checks hand back a Refusal instead of
 * showing it; ShowRefusal puts it into the shared message lines and shows it. The searches for a
 * number or PIN in use read the shared records Emp through the slots of the employee list.
 */
#include "employees/field_editor.h"

#include "cards/card_file.h"
#include "core/bounded_array.h"
#include "core/decimal_key.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/kept_text.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "employees/employee_display.h"
#include "security/password_check.h"

#include <QDate>

#include <algorithm>
#include <array>

namespace pw {

namespace {

// Falls back to two line feeds while the shared NL2 text is empty, so that the parts of a message
// do not run together.
QString Nl2() {
    return NL2.bytes[0] == '\0' ? QStringLiteral("\n\n") : NL2.Raw();
}

// The characters the name and number fields refuse with a beep.
bool RefusedInText(QChar c) {
    // The dash is not in this set because one text class takes it: FilterKey tests it apart, by
    // key class.
    static const QString kRefused = QStringLiteral("?=!@#$%^&*()_+{}|:<>,./\\;'[]\"");
    return kRefused.contains(c);
}

// Compares with '0' to '9' instead of asking QChar::isDigit, which also accepts the digits of
// other scripts.
bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// `after` is the dialog code that ShowRefusal looks at once the message has been shown;
// std::nullopt leaves DialogCode alone.
Refusal Refuse(const QString& text, const QString& title, int16_t preset,
               std::optional<int16_t> after) {
    return Refusal{text, title, preset, after};
}

// "Dates are entered as MMDDYY": month, day and two-digit year, read as the date numbers
// of the employee file read them (00-29 this century).
QDate DateOfDigits(const QString& digits) {
    // The result is a null or invalid QDate when a part is no number or the day does not exist, so
    // callers need only isValid(). "022924" gives 29 February 2024; "022930" gives 29 February
    // 1930, which is invalid because 1930 was no leap year.
    bool okMonth = false;
    bool okDay = false;
    bool okYear = false;
    const int month = digits.left(2).toInt(&okMonth);
    const int day = digits.mid(2, 2).toInt(&okDay);
    const int yy = digits.right(2).toInt(&okYear);
    if (!okMonth || !okDay || !okYear) {
        return {};
    }
    return QDate(yy < 30 ? 2000 + yy : 1900 + yy, month, day);
}

// Finds another listed employee with the same number and names that employee in the refusal. Both
// sides are compared trimmed, so blanks around a number do not make it a different one. A blank
// number, or a context without a list, counts as not in use.
std::optional<Refusal> NumberInUse(const QString& text, const ListContext& employees) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty() || employees.list == nullptr) {
        return std::nullopt;
    }
    const auto& list = *employees.list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // `selected` is a position in the list, not a slot. Passing over it keeps an employee's
        // own unchanged number from being refused.
        if (static_cast<int>(i) == employees.selected) {
            continue;
        }
        const int slot = list[i].slot;
        // The slot must be tested before Emp is indexed with it.
        if (!ValidSlot(slot)) {
            continue;
        }
        const EmployeeRecord& other = Emp[slot];
        if (other.EmployeeNumber.Trimmed() == wanted) {
            const QString name = EmployeeDisplayName(other, NameForm::FirstLast);
            return Refuse(QStringLiteral("This Employee Number is already assigned to ...   ") +
                              Nl2() + name + Nl2() + QStringLiteral("Please enter a new one."),
                          QStringLiteral("Employee Number In Use"), kMsgNoticeTall, std::nullopt);
        }
    }
    return std::nullopt;
}

// Another listed employee whose PIN is `pin`, when either of the two holds a right at the
// password prompt: the prompt grants on any employee's PIN, so one would get the other's rights.
// The other employee is not named: the window never tells whose PIN is whose.
std::optional<Refusal> PinInUse(const QString& pin, const EmployeeRecord& edited,
                                const ListContext& employees) {
    // Both PINs are trimmed and put in upper case before they are compared, so "ab12" and "AB12"
    // count as the same PIN.
    const QString wanted = pin.trimmed().toUpper();
    if (wanted.isEmpty() || employees.list == nullptr) {
        return std::nullopt;
    }
    // Worked out once, as it stays the same for the whole search. Two employees who both hold no
    // right may share a PIN; one holder among the two is enough for the refusal.
    const bool editedHoldsRight = HoldsPromptRight(edited);
    const auto& list = *employees.list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (static_cast<int>(i) == employees.selected || !ValidSlot(list[i].slot)) {
            continue;
        }
        const EmployeeRecord& other = Emp[list[i].slot];
        if (other.Pin.Trimmed().toUpper() == wanted &&
            (editedHoldsRight || HoldsPromptRight(other))) {
            return Refuse(QStringLiteral("This PIN is already used by another employee.") + Nl2() +
                              QStringLiteral("A PIN that opens management functions must belong "
                                             "to one employee only. Please choose another PIN."),
                          QStringLiteral("PIN In Use"), kMsgNoticeTall, std::nullopt);
        }
    }
    return std::nullopt;
}

}  // namespace

// The field's number alone picks the class. Fields 14 to 25, the amounts of the accrual formula,
// are caught by the default branch; a number that is not listed, even one out of range, counts as
// Text. A new field needs its case here as well as its entry in the widths of FieldWidth.
KeyClass KeyClassOf(int field) {
    switch (field) {
        case 3:
            return KeyClass::TextDash;
        case 7:
            return KeyClass::Status;
        case 8:
        case 9:
        case 12:
        case 28:
            return KeyClass::Money;
        case 10:
        case 11:
        case 13:
            return KeyClass::Hours;
        case 27:
            return KeyClass::ClockOutHours;
        case 26:
            return KeyClass::Free;
        case 29:
        case 30:
        case 31:
            return KeyClass::Date;
        default:
            return field >= 14 && field <= 25 ? KeyClass::Accrual : KeyClass::Text;
    }
}

// True for the three classes in which FilterKey takes the user's own decimal separator as the
// point. The accrual amounts are not among them, since they take whole digits.
bool AmountField(int field) {
    const KeyClass kind = KeyClassOf(field);
    return kind == KeyClass::Money || kind == KeyClass::Hours || kind == KeyClass::ClockOutHours;
}

// Gives the number of characters a field holds, and 0 for a number outside the fields, so the
// table is never read out of bounds. With `compFactors` the two overtime rates, fields 9 and 12,
// hold 4 characters instead of 6. The dates hold 8 because AcceptField adds two slashes to the six
// digits typed.
int FieldWidth(int field, bool compFactors) {
    static const BoundedArray<int, 0, kFieldCount - 1> kWidths = {
        18, 12, 1, 11, 8, 16, 2, 1, 6, 6, 5,  5, 6, 5, 4, 4,
        4,  4,  4, 4,  4, 4,  4, 4, 4, 4, 16, 5, 6, 8, 8, 8};
    if (field < 0 || field >= kFieldCount) {
        return 0;
    }
    if ((field == 9 || field == 12) && compFactors) {
        return 4;
    }
    return kWidths[field];
}

// The singular is for an amount of exactly 1: "1" in hours gives "hr.", while "2" gives "hrs." and
// "2" in minutes "mins.".
QString UnitText(bool hours, const QString& amount) {
    const bool one = FieldNumber(amount) == 1.0;
    return (hours ? QStringLiteral("hr") : QStringLiteral("min")) +
           (one ? QStringLiteral(".") : QStringLiteral("s."));
}

// Gives the text that follows when the point key is pressed once more. In an Hours field "8"
// becomes "8.25", then "8.50", "8.75" and "8" again; the other fields go through their six endings
// from ".08" to ".50". A text with a different fraction, such as "7.5", comes back unchanged,
// which FilterKey takes as the sign to beep.
QString FractionStep(int field, const QString& text) {
    const bool quarter = KeyClassOf(field) == KeyClass::Hours;
    if (!text.contains(QLatin1Char('.'))) {
        return text + (quarter ? QStringLiteral(".25") : QStringLiteral(".08"));
    }
    // Each ending steps to the next one; the largest steps back to no fraction.
    const QStringList steps = quarter ? QStringList{".75", ".50", ".25"}
                                      : QStringList{".50", ".42", ".33", ".25", ".17", ".08"};
    // The endings are tried from the largest down, and a match is replaced by a larger one that
    // has already been passed. So one call makes one step, although the loop does not stop at the
    // match. In rising order ".25" would become ".50" and then match again.
    QString t = text;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (t.endsWith(steps[i])) {
            // 3 is the length of each ending: the point and two digits.
            const QString before = t.left(t.size() - 3);
            t = i == 0 ? before : before + steps[i - 1];
        }
    }
    return t;
}

// Takes the fraction away in one go, as the point key put it in: "7.25" with the caret at the end
// becomes "7" with the caret behind the 7. With the caret before the point nothing is changed, and
// false lets the caller treat backspace as a normal key.
bool CutFraction(EditorText& editor) {
    const qsizetype point = editor.text.indexOf(QLatin1Char('.'));
    if (point < 0 || editor.caret < point + 1) {
        return false;
    }
    editor.text = editor.text.left(point);
    editor.caret = static_cast<int>(editor.text.size());
    return true;
}

// Judges one key against the field's class and the text before the key. Insert hands back the
// character to put in, which may differ from the key typed; Replaced means that `ed` already holds
// the new text; Drop ignores the key without a beep, though the caret may have moved. A backspace
// passed through as Insert is for the caller to carry out. `unit` may be null and is written for
// the H and M keys of an accrual field.
KeyOutcome FilterKey(int field, EditorText& ed, QChar key, QString* unit) {
    const KeyClass kind = KeyClassOf(field);
    // Tab is turned into Enter first, so the tests below need to know one accepting key.
    if (key == kTabKey) {
        key = kEnterKey;
    }
    // Dates are typed as bare digits, at most six, so a typed slash beeps too. With digits and
    // length settled here, the Date case further down can insert whatever reaches it.
    if (kind == KeyClass::Date && key != kBackspace && key != kEnterKey) {
        if (ed.text.size() >= 6 || !IsDigit(key)) {
            return {KeyAction::Beep, {}};
        }
    }
    if (key == kEnterKey || key == kCtrlT) {
        return {KeyAction::Accept, {}};
    }
    const bool backspace = key == kBackspace;
    const bool point = key == QLatin1Char('.');
    // In the amounts and the hours the user's own decimal separator is the point as well; the
    // text keeps ".".
    const bool amountPoint = IsDecimalPointKey(key);
    auto caretToEnd = [&ed] { ed.caret = static_cast<int>(ed.text.size()); };
    switch (kind) {
        case KeyClass::Text:
        case KeyClass::TextDash:
            if (backspace) {
                return {KeyAction::Insert, key};
            }
            // The point is taken silently and sends the caret to the end. It has to be tested
            // before RefusedInText, whose set holds the point as well and would beep.
            if (point) {
                caretToEnd();
                return {KeyAction::Drop, {}};
            }
            if (RefusedInText(key) || !RecordKeeps(key.unicode()) ||
                (key == QLatin1Char('-') && kind != KeyClass::TextDash)) {
                return {KeyAction::Beep, {}};
            }
            return {KeyAction::Insert, key};
        case KeyClass::Free:
            if (point) {
                caretToEnd();
                return {KeyAction::Drop, {}};
            }
            if (!backspace && !RecordKeeps(key.unicode())) {
                return {KeyAction::Beep, {}};
            }
            return {KeyAction::Insert, key};
        case KeyClass::Status: {
            if (backspace) {
                return {KeyAction::Insert, key};
            }
            // One of the four letters is stored in upper case, whichever way it was typed.
            const QChar upper = key.toUpper();
            if (upper == QLatin1Char('M') || upper == QLatin1Char('S') ||
                upper == QLatin1Char('H') || upper == QLatin1Char('E')) {
                return {KeyAction::Insert, upper};
            }
            if (point) {
                caretToEnd();
                return {KeyAction::Drop, {}};
            }
            return {KeyAction::Beep, {}};
        }
        case KeyClass::Money: {
            if (backspace) {
                return {KeyAction::Insert, key};
            }
            const qsizetype at = ed.text.indexOf(QLatin1Char('.'));
            if (amountPoint && at >= 0) {
                return {KeyAction::Beep, {}};
            }
            // Counts the digits behind the point: in "12.34" the point is at 2 and 5 - 2 - 1 = 2,
            // so a further digit behind it beeps. With the caret before the point, digits may
            // still be added to the whole part.
            if (at >= 0 && ed.caret > at && ed.text.size() - at - 1 >= 2) {
                return {KeyAction::Beep, {}};
            }
            // The full editor would drop the key unheard (12345.67 would be 12345), and a
            // point put before three digits would make an amount of three decimals.
            if ((amountPoint || IsDigit(key)) && ed.text.size() >= ed.limit) {
                return {KeyAction::Beep, {}};
            }
            // The digits right of the caret would become the decimals. In "12345" a point at caret
            // 3 gives "123.45", while at caret 2 it would leave three digits behind it and beeps.
            if (amountPoint && ed.text.size() - ed.caret > 2) {
                return {KeyAction::Beep, {}};
            }
            if (amountPoint) {
                return {KeyAction::Insert, QLatin1Char('.')};
            }
            if (IsDigit(key)) {
                return {KeyAction::Insert, key};
            }
            return {KeyAction::Beep, {}};
        }
        case KeyClass::Hours:
        case KeyClass::ClockOutHours:
            if (backspace) {
                // Behind the point, backspace removes the whole fraction. Deleting a single
                // character would leave something like "7.2", which FractionStep cannot step on.
                if (CutFraction(ed)) {
                    return {KeyAction::Replaced, {}};
                }
                return {KeyAction::Insert, key};
            }
            if (amountPoint) {
                // A point the steps do not know (7.5 taken over from the record) stays as it
                // is: the key is refused with the beep, not taken without a sound.
                // Nor is a step the editor has no room for, which would cut 100.25 to 100.2.
                const QString stepped = FractionStep(field, ed.text);
                if (stepped == ed.text || stepped.size() > ed.limit) {
                    return {KeyAction::Beep, {}};
                }
                ed.text = stepped;
                caretToEnd();
                return {KeyAction::Replaced, {}};
            }
            // As in the amounts, the point is followed by two digits at most: a digit typed
            // behind ".25" would make 7,5 typed in German 7.255 hours without a word.
            if (const qsizetype at = ed.text.indexOf(QLatin1Char('.'));
                at >= 0 && ed.caret > at && ed.text.size() - at - 1 >= 2) {
                return {KeyAction::Beep, {}};
            }
            if (IsDigit(key) && ed.text.size() >= ed.limit) {
                return {KeyAction::Beep, {}};
            }
            return IsDigit(key) ? KeyOutcome{KeyAction::Insert, key}
                                : KeyOutcome{KeyAction::Beep, {}};
        case KeyClass::Date:
            return {KeyAction::Insert, key};
        case KeyClass::Accrual: {
            if (backspace) {
                return {KeyAction::Insert, key};
            }
            const QChar upper = key.toUpper();
            if (upper == QLatin1Char('H') || upper == QLatin1Char('M')) {
                // H or M does not enter the text: it chooses the unit and accepts the amount at
                // once, so "1" followed by "h" leaves "1" and gives "hr.".
                if (unit != nullptr) {
                    *unit = UnitText(upper == QLatin1Char('H'), ed.text);
                }
                return {KeyAction::Accept, {}};
            }
            if (IsDigit(key)) {
                return ed.text.size() == 4 ? KeyOutcome{KeyAction::Beep, {}}
                                           : KeyOutcome{KeyAction::Insert, key};
            }
            return {KeyAction::Beep, {}};
        }
    }
    return {KeyAction::Beep, {}};
}

// Takes the paste as a whole or not at all. The work is done on a copy, so std::nullopt means that
// the caller's text and caret still stand as they were. Text without a point in an hours field,
// and text for the other classes, goes through FilterKey character by character, so a paste obeys
// the same rules as typing.
std::optional<EditorText> PasteIntoField(int field, const EditorText& editor,
                                         const QString& pasted) {
    for (const QChar c : pasted) {
        // This also keeps out a backspace, which FilterKey returns as Insert and which would land
        // in the text as a character.
        if (c.unicode() < 32 || c == QChar(127)) {
            return std::nullopt;  // no field's key: Tab and Enter would accept, a break cuts
        }
    }
    EditorText ed = editor;
    const KeyClass kind = KeyClassOf(field);
    const bool hours = kind == KeyClass::Hours || kind == KeyClass::ClockOutHours;
    if (hours && std::any_of(pasted.begin(), pasted.end(), IsDecimalPointKey)) {
        // The "." key steps the fraction rather than typing it: the text with the pasted point
        // must end in a fraction the steps give, two digits behind the one point.
        QString typed = pasted;
        for (QChar& c : typed) {
            if (IsDecimalPointKey(c)) {
                c = QLatin1Char('.');
            }
        }
        // The point is judged in the text as it will be after the paste, because whole part and
        // fraction may come from different sides. With "7" in the editor, pasting ".25" at its end
        // gives "7.25" and passes; pasting ".5" gives "7.5" and is refused.
        const QString text = ed.text.left(ed.caret) + typed + ed.text.mid(ed.caret);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const QString whole = text.left(point);
        const QString fraction = text.mid(point);
        const bool digits = std::all_of(whole.begin(), whole.end(), IsDigit);
        const QStringList steps = kind == KeyClass::Hours
                                      ? QStringList{".25", ".50", ".75"}
                                      : QStringList{".08", ".17", ".25", ".33", ".42", ".50"};
        // A second point fails here as well: the fraction runs from the first point to the end, so
        // ".25.5" matches no step. An empty whole part passes, which lets ".50" stand alone.
        if (!digits || !steps.contains(fraction) || text.size() > ed.limit) {
            return std::nullopt;
        }
        ed.text = text;
        ed.caret = static_cast<int>(ed.caret + typed.size());
        return ed;
    }
    for (const QChar c : pasted) {
        const KeyOutcome out = FilterKey(field, ed, c);
        switch (out.action) {
            case KeyAction::Insert:
                // The length has to be tested here, since FilterKey does not look at the limit for
                // the text classes.
                if (ed.text.size() >= ed.limit) {
                    return std::nullopt;
                }
                ed.text.insert(ed.caret, out.insert);
                ++ed.caret;
                break;
            // A dropped character does not stop the paste: "J.R." pasted into an empty name field
            // gives "JR".
            case KeyAction::Drop:
            case KeyAction::Replaced:
                break;
            case KeyAction::Beep:
            // Accept is refused too: an "h" in text pasted into an accrual field must not choose a
            // unit and close the field.
            case KeyAction::Accept:
                return std::nullopt;
        }
    }
    return ed;
}

// Gives the key filter and the file one common rule for the characters a record can hold.
bool RecordKeeps(char32_t c) {
    return FileKeeps(c);
}

// Looks for the first character the employee record could not hold and words the refusal for it.
// `whole` is passed on to the wording.
std::optional<Refusal> UnkeptCharacter(int field, const QString& text, bool whole) {
    const KeyClass kind = KeyClassOf(field);
    if (kind != KeyClass::Text && kind != KeyClass::TextDash && kind != KeyClass::Free) {
        return std::nullopt;  // their keys are digits and a few letters: the rest beep
    }
    // The control keys keep the beep of the key filter.
    const std::optional<UnkeptChar> unkept = FirstUnkeptChar(text);
    if (!unkept) {
        return std::nullopt;
    }
    return Refuse(UnkeptCharRefusal(QStringLiteral("The employee record"), unkept->code, whole),
                  UnkeptCharTitle(), kMsgNotice, std::nullopt);
}

// Returns the sentence to show, or std::nullopt when the text may be used. The dots are looked for
// after trimming, so " Jr. " is refused as well as "Jr.".
std::optional<QString> NameProblem(const QString& text) {
    static const QString kForbidden = QStringLiteral("/\\:*?[]^\"<>|");
    for (const QChar c : text) {
        if (c.unicode() < 32 || c == QChar(127) || kForbidden.contains(c)) {
            return QStringLiteral(
                "Names and employee numbers cannot contain the characters / \\ : * ? [ ] ^ \" "
                "< > | or control characters.");
        }
    }
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char('.'))) {
        return QStringLiteral("Names and employee numbers cannot begin or end with a dot.");
    }
    return std::nullopt;
}

// Turns the editor's text into the value the field keeps. When `refusal` is set, the caller must
// not store `value`, which may still be the raw text. The unit is filled in for accrual fields
// alone. A PIN shared with another employee is not looked for here but in CheckBeforeSave, where
// the rights are known too.
Accepted AcceptField(int field, const QString& text, const QString& currentUnit,
                     const QString& pinNo, const ListContext& employees) {
    Accepted a;
    a.value = text;
    const KeyClass kind = KeyClassOf(field);
    // An empty date is accepted and clears the field. Slashes are removed before the check, so a
    // stored "02/29/24" can be accepted again; "1/2/24" leaves four digits and is refused.
    if (kind == KeyClass::Date && !text.isEmpty()) {
        const Refusal invalid = Refuse(
            QStringLiteral("Invalid Date") + Nl2() + QStringLiteral("Dates are entered as MMDDYY "),
            QStringLiteral("Invalid Date"), kMsgNotice, kEditorBegin);
        QString digits = text;
        digits.remove(QLatin1Char('/'));
        if (digits.size() < 6 || !DateOfDigits(digits).isValid()) {
            a.refusal = invalid;
            return a;
        }
        a.value = digits.left(2) + QLatin1Char('/') + digits.mid(2, 2) + QLatin1Char('/') +
                  digits.right(2);
    }
    if (kind == KeyClass::Accrual) {
        // The amount may have changed since the unit was set, so the ending is made anew: "hrs."
        // becomes "hr." when the amount is now 1. A unit without "hr" counts as minutes.
        a.unit = UnitText(currentUnit.contains(QStringLiteral("hr"), Qt::CaseInsensitive), text);
    }
    const double v = FieldNumber(text);
    if (field == 10 && v < 1) {
        a.refusal = Refuse(
            QStringLiteral("You can not enter 0 in this field. Accepted values are 1 to 24") +
                Nl2() +
                QStringLiteral("If you do not want overtime calculated on a daily basis, enter 24 "
                               "into the Hrs. Per Day Field"),
            QStringLiteral("Invalid Entry"), kMsgNoticeTall, kEditorRefused);
        return a;
    }
    if ((field == 10 || field == 13 || field == kFieldAutoOut) && v > 24) {
        a.refusal = Refuse(QStringLiteral("Maximum value for this field is 24"),
                           QStringLiteral("Max Value Exceeded"), kMsgNotice, kEditorRefused);
        return a;
    }
    if (field == kFieldPin) {
        // The length is that of the trimmed text. Zero is let through on purpose, as blank means
        // no change.
        const qsizetype n = text.trimmed().size();
        if (n >= 1 && n <= 3) {
            a.refusal = Refuse(
                QStringLiteral(
                    "Personal Identification Numbers (PIN) must contain at least 4 digits."),
                QStringLiteral("Personal Identification Number"), kMsgNotice, kEditorRefused);
            return a;
        }
        // The editor starts empty: leaving it blank keeps the stored PIN.
        a.value = n == 0 ? pinNo : text.trimmed();
        return a;
    }
    if (field == kFieldLastName || field == kFieldFirstName || field == kFieldMiddle ||
        field == kFieldNumber) {
        if (auto why = NameProblem(text)) {
            a.refusal = Refuse(*why, QStringLiteral("Invalid Entry"), kMsgNotice, kEditorRefused);
            return a;
        }
    }
    // Comes after NameProblem, so a number with forbidden characters is refused for those before
    // it is compared with others.
    if (field == kFieldNumber) {
        a.refusal = NumberInUse(text, employees);
    }
    return a;
}

// The path follows the window, not the numbers. Forwards it runs 0 to 7, 29, 30, 31, 27, 8 to 11,
// 28, 26 and back to 0; backwards it is the same ring reversed. Fields 12 to 25 lie outside the
// ring: from inside them the number goes up or down by one until the ring is reached. A change to
// one switch needs its counterpart in the other, or the two directions part ways.
int NextField(int field, bool forwards) {
    const int n = field + (forwards ? 1 : -1);
    if (forwards) {
        switch (n) {
            case 8:
                return 29;
            case 12:
                return 28;
            case 27:
                return 0;
            case 28:
                return 8;
            case 29:
                return 26;
            case 32:
                return 27;
            default:
                return n;
        }
    }
    switch (n) {
        // These cases test the number after the subtraction: 7 here means that field 8 is being
        // left, and its predecessor is 27.
        case 7:
            return 27;
        case 25:
            return 28;
        case 26:
            return 31;
        case 27:
            return 11;
        case 28:
            return 7;
        default:
            return n < 0 ? 26 : n;
    }
}

// Returns the first problem found, so the order of the checks decides which message the user sees.
// `openField` is the field whose editor is still open. Its text has not gone through AcceptField,
// which is why the limits for hours are tested again here. The second member of the result is the
// field concerned, or -1 when none is given.
std::optional<SaveRefusal> CheckBeforeSave(int openField, const QString& editorText,
                                           const EmployeeWindowValues& w,
                                           const ListContext& employees) {
    const double open = FieldNumber(editorText);
    if (openField == 10 && open < 1) {
        return SaveRefusal{
            Refuse(
                QStringLiteral("You can not enter 0 in this field. Accepted values are 1 to 24") +
                    Nl2() +
                    QStringLiteral("If you do not want overtime calculated on a daily basis, "
                                   "enter 24 into the Hours Per Day Field"),
                QStringLiteral("Invalid Entry"), kMsgNotice, std::nullopt),
            openField, false};
    }
    if ((openField == 10 || openField == 13 || openField == kFieldAutoOut) && open > 24) {
        return SaveRefusal{Refuse(QStringLiteral("Maximum value for this field is 24."),
                                  QStringLiteral("Max Value Exceeded"), kMsgNotice, std::nullopt),
                           openField, false};
    }
    // A PIN still in the editor counts before the stored one. A blank editor falls back to the
    // stored PIN, and if that is blank too, the length check below refuses the save.
    const QString pin = openField == kFieldPin && !editorText.trimmed().isEmpty()
                            ? editorText.trimmed()
                            : w.PinNo.trimmed();
    if (pin.size() < 4) {
        return SaveRefusal{
            Refuse(
                QStringLiteral("Each employee must have a Personal Identification Number (PIN).") +
                    Nl2() + QStringLiteral("PIN numbers must contain at least 4 digits."),
                QStringLiteral("Personal Identification Number"), kMsgNotice, std::nullopt),
            kFieldPin, false};
    }
    if (openField == kFieldNumber) {
        if (auto used = NumberInUse(editorText, employees)) {
            return SaveRefusal{*used, -1, false};
        }
    }
    // The rights come from the window's values, not from the stored record, so a right granted in
    // this same edit already counts in the search for a shared PIN.
    EmployeeRecord rights;
    SetAccess(rights, w);
    if (auto used = PinInUse(pin, rights, employees)) {
        return SaveRefusal{*used, kFieldPin, false};
    }
    for (int field : {kFieldLastName, kFieldFirstName, kFieldMiddle, kFieldNumber}) {
        if (auto why = NameProblem(w.Label1[field])) {
            return SaveRefusal{
                Refuse(*why, QStringLiteral("Invalid Entry"), kMsgNotice, std::nullopt), field,
                false};
        }
    }
    // The names and the number, as the record keeps them, make the card folder's name.
    EmployeeRecord named;
    named.LastName = w.Label1[kFieldLastName];
    named.FirstName = w.Label1[kFieldFirstName];
    named.MiddleInitial = w.Label1[kFieldMiddle];
    named.EmployeeNumber = w.Label1[kFieldNumber];
    if (const auto why = CardFolderProblem(named)) {
        return SaveRefusal{
            Refuse(QStringLiteral("The names and the employee number together must make the name "
                                  "of the employee's time card folder: ") +
                       *why + Nl2() + QStringLiteral("Please change them."),
                   QStringLiteral("Invalid Entry"), kMsgNoticeTall, std::nullopt),
            kFieldLastName, false};
    }
    // a and b are the overtime rates A and B; ha and hb are the hours after which each is earned.
    const double a = FieldNumber(w.Label1[9]);
    const double b = FieldNumber(w.Label1[12]);
    const double ha = FieldNumber(w.Label1[10]);
    const double hb = FieldNumber(w.Label1[13]);
    // 24 in field 10 is how the window turns daily overtime off. B's hours cannot lie above that,
    // so a B of 12 hours passes here, and the comparison below is skipped.
    const bool passes = hb <= ha && hb > 0 && ha == 24;
    // Zero in a B value means it is not in use and is not compared. Equal values are refused too:
    // with A at 15.00 after 8 hours, a B of 20.00 after 12 passes, while 15.00 after 12 or 20.00
    // after 8 does not.
    if (!passes && ((b <= a && b > 0) || (hb <= ha && hb > 0))) {
        return SaveRefusal{
            Refuse(QStringLiteral("Values entered in the Overtime Rate B section MUST be greater "
                                  "than those entered in the Overtime Rate A section."),
                   QStringLiteral("Overtime Rate Error"), kMsgNotice, std::nullopt),
            -1, true};
    }
    return std::nullopt;
}

void ShowRefusal(const Refusal& refusal) {
    // The message lines are shared with the rest of the program and must be filled before
    // ShowProgramMessage is called.
    MsgLines[1] = refusal.text;
    MsgLines[2] = refusal.title;
    ShowProgramMessage(refusal.preset);
    // DialogCode is set for kEditorBegin alone; after a refusal with a different code, or with
    // none, this function leaves it as it is.
    if (refusal.dialogCodeAfter == kEditorBegin) {
        // word: the employee window's editor reads it: its next key starts the refused date
        // again
        DialogCode = kEditorBegin;
    }
}

}  // namespace pw
