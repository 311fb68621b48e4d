// The time editor on the main window as built from its control table: the editor frame, its
// panels (mode tabs, keypad, time display, compensation), the labelled picture buttons
// `Label39`/`ibutton34` (the editor's and those placed on the card face, card back and manager
// panel), the keypad keys, the option pairs and their pictures, and the keyboard sink; and the
// editor's frame on the card face: opening, the slot cursor, the modes, save and close.
//
// Openers: the action ribbon's Edit and Comp. reach OpenForCard(false) and OpenForCard(true)
// through Hooks.OpenCard.OpenEditor, on the card open from the rack (its lock stays with the
// ribbon, which Hooks.OpenCard.LockRibbon locks while the editor is open); the manager panel's
// Edit (MgrCommand 3) calls OpenForManager, which takes the card chosen in List3/List4.
#pragma once

#include "clock/editor_frame.h"
#include "clock/editor_save.h"
#include "clock/time_editor.h"
#include "dialogs/control_tree_ui.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include <array>

namespace pw {

class TimeEditorView {
public:
    explicit TimeEditorView(const ControlTree& tree);

    QFrame* TC_Editor = nullptr;
    std::array<QFrame*, 5> Panels{};  // 1 tabs, 2 keypad, 3 time display, 4 compensation
    std::array<ClickLabel*, 25> ibutton34{};
    std::array<ClickLabel*, 25> Label39{};
    std::array<ClickLabel*, 15> Label34{};    // keypad keys
    std::array<ClickLabel*, 6> Times{};       // hh mm digits, AM/PM, ":"
    std::array<QRadioButton*, 2> Option1{};   // 0 Normal Time, 1 Break Time
    std::array<QRadioButton*, 2> Option2{};   // 0 time entries, 1 other compensation
    std::array<QRadioButton*, 16> Option5{};  // compensation categories; tag = code
    std::array<ClickLabel*, 16> OpBox{};
    std::array<ClickLabel*, 16> Label23{};  // category captions
    std::array<ClickLabel*, 13> Label4{};   // balances; 12 the birthday
    std::array<ClickLabel*, 5> Label18{};
    std::array<ClickLabel*, 2> Label41{};
    ClickLabel* Label40 = nullptr;        // "  Carry Over Time"
    std::array<ClickLabel*, 4> Image5{};  // 0 quick view (rack), 3 keyboard help
    ClickLabel* Image15 = nullptr;        // tab marker
    ClickLabel* ProjBut = nullptr;
    ClickLabel* Label11 = nullptr;
    QLineEdit* Text1 = nullptr;
    // Carriers of the arrow keys: three positions, resting at 2.
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    std::array<QScrollBar*, 2> VScroll2{};   // spinners: 0 hours (0-24), 1 minutes (0-59)
    std::array<ClickLabel*, 2> SSpanel14{};  // their displays

    // The card face, the ribbon and the manager panel, as far as the editor works on them.
    QFrame* Panel1 = nullptr;  // the card face
    std::array<ClickLabel*, 96> TimeLabel{};
    std::array<ClickLabel*, 14> OtherHrs{};
    std::array<ClickLabel*, 7> EnterTip{};
    std::array<ClickLabel*, 21> Label50{};
    std::array<ClickLabel*, 2> EmpName{};
    std::array<ClickLabel*, 7> Label14{};  // the day rows' dates
    std::array<ClickLabel*, 2> Label5{};
    std::array<QFrame*, 8> Panel{};     // 5 the adjacent-day overlay
    std::array<QFrame*, 6> Picture2{};  // 3 the note panel
    QFrame* SSPanel9 = nullptr;         // the action ribbon: shown while a rack card is open
    QFrame* MgrPanel = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List4 = nullptr;
    std::array<ClickLabel*, 11> MgrCommand{};
    std::array<ClickLabel*, 12> MgrCommandLbl{};
    ClickLabel* CardOverButton = nullptr;

    // The editor's engine, and what the keypad, the keyboard box and the command bar hand it.
    TimeEditor Engine;
    // Which slots and rows may be chosen, the highlight, and what the editor was opened on.
    EditorFrame Frame;
    EditSession Session;

    // Opens the editor on the card open from the rack: time entries, or other compensation.
    void OpenForCard(bool otherComp);
    // The manager panel's Edit: the card chosen in the card list, for a manager's edit. False
    // when it was refused (with a message).
    bool OpenForManager();

    void TimeLabel_Click(int index);
    void OtherHrs_Click(int index);
    void PosEditor();
    void HideEditor();
    void Label39_Click(int index);
    void Label40_Click();
    void Label41_Click(int index);
    void Label23_Click(int index);
    // The arrow keys' cursor moves (HScroll1 and VScroll1 values 1 and 3).
    void MoveCursor(TypedEditorKey::Kind direction);
    // Shows the marks and highlights of the frame on the card face.
    void ShowFrame();

    // A press of keypad key `index` (Label34_MouseDown): Insert goes through the command bar's
    // Insert Compensation; a refused key beeps.
    void PressKey(int index);
    // A command of the command bar (Undo, Erase, Insert Compensation).
    void Command(int index);
    // Shows the engine's entry, live keys, Undo and close looks and balances.
    void ShowEngine();

private:
    void Apply(int index);
    void ConnectFrame(const ControlTree& tree);
    // A tips or miles caption taken back by "Undo Last Edit"; an open rack card's page gets it
    // too.
    void PutBackFaceEntry(const UndoEntry& entry);
    void Open(EditOrigin origin, const QString& cardPath, int16_t empSlot,
              std::function<void()> releaseLock);
    void EndEdit(bool saved);
    int LastDayIndex() const;
    bool RibbonShown() const { return SSPanel9 != nullptr && !SSPanel9->isHidden(); }
};

}  // namespace pw
