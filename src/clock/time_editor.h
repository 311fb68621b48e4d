// The card editor's engine without its window: the keypad's live keys, the time being typed,
// the writing, clearing and erasing of a time slot or other-hours row of the open page, the
// leave-bank movements of other hours, and the two ways back (the command bar's Undo and
// "Undo Last Edit"). The window mirrors what this holds and hands every key and command to
// ApplyTime.
#pragma once

#include "core/bounded_array.h"
#include "core/open_card.h"
#include "core/undo_log.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// Keypad and command indexes of ApplyTime.
inline constexpr int kKeyAM = 10;
inline constexpr int kKeyPM = 11;
inline constexpr int kKeyAC = 12;
inline constexpr int kKeyInsert = 13;
inline constexpr int kKeyCE = 14;
inline constexpr int kCmdUndo = 15;
inline constexpr int kCmdSave = 16;
inline constexpr int kCmdErase = 17;
inline constexpr int kCmdClose = 18;
inline constexpr int kCmdInsert = 20;

inline constexpr int kTimeSlots = 84;
inline constexpr int kOtherRows = 14;

// What the window does after ApplyTime.
enum class EditorStep {
    Done,   // show the new state and give the focus back
    Beep,   // sound a beep; nothing changed
    Save,   // save the card, then close the editor
    Close,  // close the editor without saving
};

class TimeEditor {
public:
    // The engine edits the page shown of `card` and moves the leave minutes of its employee
    // (CurEmp); the card outlives the engine.
    explicit TimeEditor(OpenCard& card) : card_(&card) {}

    OpenCard& Card() const { return *card_; }

    // The working copy of the page's controls: slot texts and dates (TimeLabel captions and
    // tool tips) and the other-hours rows (OtherHrs).
    BoundedArray<QString, 0, kTimeSlots - 1> TimeLabel{};
    BoundedArray<QString, 0, kTimeSlots - 1> TimeTip{};
    BoundedArray<QString, 0, kOtherRows - 1> OtherHrs{};
    BoundedArray<QString, 0, kOtherRows - 1> OtherTip{};

    // The entry display: 0-3 the digits ("_" empty), 4 AM/PM ("__" empty), 5 ":".
    BoundedArray<QString, 0, 5> Times{};
    // Live keypad keys (Label34 enabled).
    BoundedArray<bool, 0, 14> KeyEnabled{};

    bool OtherComp = false;   // Option2: other compensation mode
    bool BreakTime = false;   // Option1: Break Time chosen
    bool CarryOver = false;   // "Carry Over Time" ticked
    bool Management = false;  // the manager panel is at work (MgrPanel enabled)
    int16_t OtherHrsRow = 0;  // the chosen other-hours row
    int Option5 = -1;         // the chosen category; -1 none yet (taken as Paid Sick)
    int32_t CompHours = 0;    // SSpanel14(0)
    int32_t CompMinutes = 0;  // SSpanel14(1)
    QString Label11;          // the chosen slot's or row's text when it was chosen
    QString FirstDate;        // the card's first date (Label5(0))
    BoundedArray<int32_t, 0, 2> LastBankMove{};  // 1 the code, 2 the minutes taken
    // The refund of the entry the last Insert replaced: 0 the code, 1 the minutes taken
    // (negative); the command bar's Undo reverses it with LastBankMove.
    BoundedArray<int32_t, 0, 1> LastRefund{-1, 0};

    // The edited state's looks.
    bool UndoEnabled = false;        // command bar "Undo"
    bool CloseMenuLook = false;      // "X" shows the undo menu
    bool RibbonUndoEnabled = false;  // the ribbon's Undo

    // A tips or miles entry the close menu's "Undo Last Edit" took back: the card face puts
    // its caption back and clears this.
    std::optional<UndoEntry> FaceUndo;

    // Balances shown in Label4(0) to (6).
    BoundedArray<QString, 0, 6> Balances{};
    QString Birthday;  // Label4(12)

    // Takes the card's page shown (PageIndex) into the working copy, clears the entry and
    // leaves the edited state, as the editor opening does.
    void Load();

    // The editor's engine: a key (0-12, 14) or a command (15-18, 20).
    EditorStep ApplyTime(int index);

    // Enables the keys that may follow the digit put into position pos.
    void SetButs(int pos);

    // The first-digit state (AC).
    void ClearEntry();

    // Chooses time slot `slot` (the card's SlotIndex) or other-hours row `row`, keeping its text
    // for Undo; a slot's entry kind (BreakTime) is that of the punch it holds.
    void SelectSlot(int slot);
    void SelectRow(int row);

    // Shows the balances of the card's employee (CurEmp).
    void ShowBal();

    // "Undo Last Edit" of the close button's menu. A tips or miles entry is handed back for
    // the card face to put back.
    std::optional<UndoEntry> UndoLastEdit();

    // The slot text the entry makes, and the date of a slot or row's day.
    QString SlotText() const;
    QString DayDate(int day) const;

private:
    CardPage& OpenPage() const;
    void EnterEditedState();
    void ClearTimeSlot(int slot);
    EditorStep InsertTime();
    EditorStep EraseTime();
    EditorStep InsertOther();
    EditorStep EraseOther();
    void Undo();
    void SetRow(int row, const QString& text, const QString& date);

    OpenCard* card_;
};

}  // namespace pw

namespace pw {

// What a key typed into the editor's keyboard box does.
struct TypedEditorKey {
    enum Kind { None, Key, Down, Up, Left, Right } kind = None;
    int index = -1;  // the keypad key pressed, for Kind Key
};

// The editor's keyboard map over the window system's key codes: digits of the main row (48-57)
// and the numeric pad (96-105), "=+" (187) and pad "+" (107) AM, "-" (189) and pad "-" (109) PM,
// Backspace (8), Delete (46) and the pad's decimal point (110) CE, Enter (13) Insert, and the
// four arrows (37-40).
TypedEditorKey EditorKeyFor(int keyCode);

// The window system's key code of a Qt key: the code of the key itself whatever Shift made of
// it (Shift with 8 is still the 8 key), the numeric pad's keys when `keypad`; 0 for a key the
// editor does not know.
int KeyCodeOfQtKey(int qtKey, bool keypad);

}  // namespace pw
