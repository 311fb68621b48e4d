// The time editor on the main window as built from its control table: the editor frame, its
// panels (mode tabs, keypad, time display, compensation), the labelled picture buttons
// `Label39`/`ibutton34` (the editor's and those placed on the card face, card back and manager
// panel), the keypad keys, the option pairs and their pictures, and the keyboard sink.
#pragma once

#include "clock/time_editor.h"
#include "dialogs/control_tree_ui.h"

#include <QFrame>
#include <QLineEdit>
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

    // The editor's engine, and what the keypad, the keyboard box and the command bar hand it.
    TimeEditor Engine;

    // A press of keypad key `index` (Label34_MouseDown): Insert goes through the command bar's
    // Insert Compensation; a refused key beeps.
    void PressKey(int index);
    // A command of the command bar (Undo, Erase, Insert Compensation).
    void Command(int index);
    // Shows the engine's entry, live keys, Undo and close looks and balances.
    void ShowEngine();

private:
    void Apply(int index);
};

}  // namespace pw
