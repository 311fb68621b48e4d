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
#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

namespace pw {

// The card face, the ribbon and the manager panel, as far as the editor works on them: the main
// window hands them to the editor when it builds it.
struct EditorSurroundings {
    QFrame* Panel1 = nullptr;  // the card face
    BoundedArray<ClickLabel*, 0, 95> TimeLabel{};
    BoundedArray<ClickLabel*, 0, 13> OtherHrs{};
    BoundedArray<ClickLabel*, 0, 6> EnterTip{};
    BoundedArray<ClickLabel*, 0, 20> Label50{};
    BoundedArray<ClickLabel*, 0, 1> EmpName{};
    BoundedArray<ClickLabel*, 0, 6> Label14{};  // the day rows' dates
    BoundedArray<ClickLabel*, 0, 1> Label5{};
    BoundedArray<QFrame*, 0, 7> Panel{};     // 5 the adjacent-day overlay
    BoundedArray<QFrame*, 0, 5> Picture2{};  // 3 the note panel
    QFrame* SSPanel9 = nullptr;              // the action ribbon: shown while a rack card is open
    QFrame* MgrPanel = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List4 = nullptr;
    BoundedArray<ClickLabel*, 0, 10> MgrCommand{};
    BoundedArray<ClickLabel*, 0, 11> MgrCommandLbl{};
    ClickLabel* CardOverButton = nullptr;
    ClickLabel* EditedTimes = nullptr;  // the legend of edited times
};

#define TIME_EDITOR_VIEW_CONTROLS(ONE, ARRAY)                                                  \
    ONE(QFrame, TC_Editor)                                                                     \
    ARRAY(QFrame, Panels, 5) /* 1 tabs, 2 keypad, 3 time display, 4 compensation */            \
    ARRAY(ClickLabel, ibutton34, 25)                                                           \
    ARRAY(ClickLabel, Label39, 25)                                                             \
    ARRAY(ClickLabel, Label34, 15)   /* keypad keys */                                         \
    ARRAY(ClickLabel, Times, 6)      /* hh mm digits, AM/PM, ":" */                            \
    ARRAY(QRadioButton, Option1, 2)  /* 0 Normal Time, 1 Break Time */                         \
    ARRAY(QRadioButton, Option2, 2)  /* 0 time entries, 1 other compensation */                \
    ARRAY(QRadioButton, Option5, 16) /* compensation categories; tag = code */                 \
    ARRAY(ClickLabel, OpBox, 16)                                                               \
    ARRAY(ClickLabel, Label23, 16) /* category captions */                                     \
    ARRAY(ClickLabel, Label4, 13)  /* balances; 12 the birthday */                             \
    ARRAY(ClickLabel, Label18, 5)                                                              \
    ONE(ClickLabel, AccrualNote) /* when the balances count, while none are calculated */      \
    ARRAY(ClickLabel, Label41, 2)                                                              \
    ONE(ClickLabel, Label40)     /* "  Carry Over Time" */                                     \
    ARRAY(ClickLabel, Image5, 4) /* 0 quick view (rack), 3 keyboard help */                    \
    ONE(ClickLabel, Image15)     /* tab marker */                                              \
    ONE(ClickLabel, ProjBut)                                                                   \
    ONE(ClickLabel, Label11)                                                                   \
    ONE(QLineEdit, Text1)                                                                      \
    ONE(QScrollBar, HScroll1)       /* arrow keys left and right: 3 positions, resting at 2 */ \
    ONE(QScrollBar, VScroll1)       /* the same, up and down */                                \
    ARRAY(QScrollBar, VScroll2, 2)  /* spinners: 0 hours (0-24), 1 minutes (0-59) */           \
    ARRAY(ClickLabel, SSpanel14, 2) /* their displays */

class TimeEditorView : public EditorSurroundings {
public:
    // The editor works on `card`, the card open on the main window.
    TimeEditorView(const ControlTree& tree, OpenCard& card);

    PW_CONTROL_MEMBERS(TIME_EDITOR_VIEW_CONTROLS)

    // The editor's engine, and what the keypad, the keyboard box and the command bar hand it.
    TimeEditor Engine;
    // Which slots and rows may be chosen, the highlight, and what the editor was opened on.
    EditorFrame Frame;
    EditSession Session;

    // Opens the editor on the card open from the rack: time entries, or other compensation.
    // False (with a message) while no single project page is shown.
    bool OpenForCard(bool otherComp);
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
    // Takes the face, ribbon and panel controls the editor works on, connects the face's slots,
    // other hours and legend to the editor and installs the open card's editor hooks. The
    // manager panel's Edit and Generate List are the window's to connect: the panel is built
    // before the editor.
    void ConnectFrame(const EditorSurroundings& around);
    // The card editor's project button: the card's project list.
    void ProjBut_Click();
    // The arrow keys' cursor moves (HScroll1 and VScroll1 values 1 and 3).
    void MoveCursor(TypedEditorKey::Kind direction);
    // Shows the marks and highlights of the frame on the card face.
    void ShowFrame();

    // A press of keypad key `index` (Label34_MouseDown): Insert goes through the command bar's
    // Insert Compensation; a refused key beeps.
    void PressKey(int index);
    // Shows the engine's entry, live keys, Undo and close looks and balances.
    void ShowEngine();

private:
    void Apply(int index);
    // A tips or miles caption taken back by "Undo Last Edit"; an open rack card's page gets it
    // too.
    void PutBackFaceEntry(const UndoEntry& entry);
    void Open(EditOrigin origin, const QString& cardPath, CardRoom room, int16_t empSlot,
              std::function<void()> releaseLock);
    void EndEdit(bool saved);
    int LastDayIndex() const;
    bool RibbonShown() const { return SSPanel9 != nullptr && !SSPanel9->isHidden(); }
};

}  // namespace pw
