// The rules of the employee window's in-place field editor: which keys each field takes,
// the quarter-hour and five-minute steps of the "." key, the checks a value must pass when
// it is accepted, where editing moves next, and the checks of Save.
#pragma once

#include "core/codes.h"
#include "core/list_entry.h"
#include "employees/employee_form_values.h"
#include "store/employee_store.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pw {

// Field numbers the editor and the window name.
inline constexpr int kFieldLastName = 0;
inline constexpr int kFieldFirstName = 1;
inline constexpr int kFieldMiddle = 2;
inline constexpr int kFieldId = 3;
inline constexpr int kFieldNumber = 4;
inline constexpr int kFieldPin = 5;
inline constexpr int kFieldStatus = 7;
inline constexpr int kFieldDepartment = 26;
inline constexpr int kFieldAutoOut = 27;
inline constexpr int kFieldCount = 32;

enum class KeyClass { Text, TextDash, Status, Money, Hours, ClockOutHours, Accrual, Free, Date };
KeyClass KeyClassOf(int field);

// The editor's maximum input length of a field (the label's tag); fields 9 and 12 depend on
// whether they hold rates (6) or comp factors (4).
int FieldWidth(int field, bool compFactors = false);

// The editor as a key sees it.
struct EditorText {
    QString text;
    int caret = 0;      // 0 .. text length
    int limit = 32767;  // the editor's length (QLineEdit's maxLength)
};

inline constexpr QChar kBackspace = QChar(8);
inline constexpr QChar kTabKey = QChar(9);
inline constexpr QChar kEnterKey = QChar(13);
inline constexpr QChar kCtrlT = QChar(20);

enum class KeyAction {
    Insert,    // the key reaches the editor as `insert`
    Drop,      // dropped silently (the caret may have moved)
    Beep,      // dropped with a beep
    Replaced,  // the editor's text and caret were changed here
    Accept,    // accept the value (and move on)
};
struct KeyOutcome {
    KeyAction action = KeyAction::Drop;
    QChar insert;
};

// Filters one character typed into field `field`. For the accrual grid's "H" and "M" keys
// `unit` receives the new unit text and the outcome is Accept. In the amounts and the hours the
// decimal separator of the user's language acts as "." and goes into the text as ".". A
// separator that would not change the text (an amount's second point, a fraction the hours'
// steps do not know), a point or digit that would leave three digits behind the point, and a
// key the full editor has no room for beep. (The digits typed after a refused separator:
// WholeNumberKeys in the accrual grid's whole numbers, HeldDigits in the fields AmountField
// names.)
KeyOutcome FilterKey(int field, EditorText& editor, QChar key, QString* unit = nullptr);

// True for the fields of amounts and hours (the rates, the overtime hours, the automatic
// clock-out hours): a separator they refuse holds back the digits typed after it.
bool AmountField(int field);

// A text pasted or dropped into the editor of field `field` at the caret of `editor` (whose
// selection, if any, was taken out first). It passes when the keys typed one after another would
// have put it into the editor as it stands, with the user's decimal separator as the point of
// the amounts and the hours; in the hours a pasted point must bring a fraction the "." key
// steps to (".25", or ".08" in the automatic clock-out hours). The editor then holds the text
// with the caret behind it; nullopt when the text is refused as a whole (a line break or tab, a
// key the field beeps at or that would accept it, or more than the editor holds).
std::optional<EditorText> PasteIntoField(int field, const EditorText& editor,
                                         const QString& pasted);

// The "." key of the hours fields (10, 11, 13: quarter hours) and of the automatic clock-out
// hours (27: five minutes): the next fraction of `text`.
QString FractionStep(int field, const QString& text);

// Delete with the caret right of a point cuts the point and what follows; true when it did.
bool CutFraction(EditorText& editor);

// A unit label ("hr" or "min" with "." for exactly 1, "s." otherwise).
QString UnitText(bool hours, const QString& amount);

// A message the editor or the save shows, with what the editor does after it:
// kEditorBegin, a refused date, starts the field again at the next key (ShowRefusal leaves it
// in DialogCode for that key); kEditorRefused, a range or PIN check, keeps a click on the
// field; nullopt neither.
struct Refusal {
    QString text;
    QString title;
    int16_t preset = kMsgNotice;
    std::optional<int16_t> dialogCodeAfter;
};

// The active employees the number check compares with, and the selected entry (skipped).
struct ListContext {
    const std::vector<ListEntry>* list = nullptr;
    int selected = -1;
};

// Result of accepting the editor's text into field `field`.
struct Accepted {
    std::optional<Refusal> refusal;
    QString value;  // the text the field label takes (dates normalised)
    QString unit;   // accrual grid: the unit label's new text
};

// `pinNo` is the stored PIN the window holds: an empty PIN entry keeps it.
Accepted AcceptField(int field, const QString& text, const QString& currentUnit,
                     const QString& pinNo, const ListContext& employees);

// True for a character the employee record keeps as it was typed: a printable character of
// Latin-1, the record's one byte a character. Any other is stored as "?" (or, a control or the
// soft hyphen, as a byte no reader shows).
bool RecordKeeps(char32_t c);

// In the fields whose keys let any character through (the names, the employee number and id, the
// PIN, the department): a refusal naming the first character of `text` beyond the control keys
// that the record could not keep, by its form and code point ("Ł" (U+0141), or the invisible
// character U+200F). `whole`: the text came at once (a paste, a drop, an input method's commit)
// and is refused as a whole. Nullopt when every character is kept or the field is another.
std::optional<Refusal> UnkeptCharacter(int field, const QString& text, bool whole);

// A name or number that may become part of a card folder name: no path separators, no
// wildcard or control characters, no "^", no leading or trailing dot. The reason when not.
std::optional<QString> NameProblem(const QString& text);

// The field that editing moves to from `field`.
int NextField(int field, bool forwards);

// The field the editor opens on: a new employee's form from its first field, the last name; an
// employee's Edit on the department.
inline int FirstEditField(bool adding) {
    return adding ? kFieldLastName : kFieldDepartment;
}

// Save's checks (the open field, the PIN, the employee number, the overtime rules).
struct SaveRefusal {
    Refusal refusal;
    int editField = -1;          // where the editor is placed afterwards (-1: stays)
    bool moveToField12 = false;  // the overtime rule: the editor moves to field 12
};
std::optional<SaveRefusal> CheckBeforeSave(int openField, const QString& editorText,
                                           const EmployeeWindowValues& w,
                                           const ListContext& employees);

// Shows a refusal in the program's message box; MsgCode is 0 afterwards, and after a refused
// date DialogCode holds kEditorBegin.
void ShowRefusal(const Refusal& refusal);

}  // namespace pw
