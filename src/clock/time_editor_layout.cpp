// The time editor `TC_Editor`, at the window's left edge while it is open: its title, the
// command bar (Undo, Save, Erase, X), the mode tabs, the time display, the time keypad with the
// entry kind and carry-over choices, and the compensation panel with its categories, balances,
// spinners and "Insert Compensation". Hidden until the editor opens.
#include "clock/clock_layout.h"

#include "dialogs/main_window_design.h"

#include <QRect>

namespace pw {

namespace {

using enum ControlKind;

const QString kEditor = QStringLiteral("TC_Editor");
// A child names its parent as control name, underscore and index, so "Panels_1" is the control
// "Panels" created below with index 1. Changing an index there means changing the string here.
const QString kTabs = QStringLiteral("Panels_1");
const QString kKeypad = QStringLiteral("Panels_2");
const QString kDisplay = QStringLiteral("Panels_3");
const QString kComp = QStringLiteral("Panels_4");

constexpr uint32_t kDigitText = 0x5D5D5D;

// One keypad key. The index is the one ApplyTime takes and is shared by the key's picture and its
// label; row and column are grid cells that the loop below turns into positions.
struct Key {
    int index;
    const char* caption;
    int row;
    int column;
    uint32_t color;
};

// The time keypad in calculator order; Insert takes two columns of the last row.
constexpr Key kKeys[] = {
    {7, "7", 0, 0, kDigitText},  {8, "8", 0, 1, kDigitText},      {9, "9", 0, 2, kDigitText},
    {4, "4", 1, 0, kDigitText},  {5, "5", 1, 1, kDigitText},      {6, "6", 1, 2, kDigitText},
    {1, "1", 2, 0, kDigitText},  {2, "2", 2, 1, kDigitText},      {3, "3", 2, 2, kDigitText},
    {0, "0", 3, 0, kDigitText},  {10, "AM", 3, 1, 0x008000},      {11, "PM", 3, 2, 0x804040},
    {12, "AC", 4, 0, kDarkText}, {13, "Insert", 4, 1, kDarkText}, {14, "CE", 4, 2, kDarkText},
};

// Keypad geometry, relative to the keypad panel. The pitch is key size plus gap: 900 + 150 across
// and 660 + 120 down. The third column ends at 345 + 2 * 1050 + 900 = 3345, inside the panel's
// 3495.
constexpr int kKeyLeft = 345;
constexpr int kKeyTop = 120;
constexpr int kKeyWidth = 900;
constexpr int kKeyHeight = 660;
constexpr int kKeyColumnPitch = 1050;
constexpr int kKeyRowPitch = 780;

// One line of the compensation panel. The index ties together the line's picture, caption and
// option button, and is independent of its place in the list.
struct Category {
    int index;
    const char* caption;
    const char* code;  // empty: no option button
    int balance;       // `Label4` element of the balance; -1 none
};

// The order here is the order on screen. Indexes 8 to 10 must stay unused, because the OpBox
// pictures with those numbers belong to the keypad's entry choices.
constexpr Category kCategories[] = {
    {0, "Paid Sick", "PSL", 0},      {1, "Un-Paid Sick", "SL", 1},
    {2, "Paid Vacation", "PVT", 2},  {3, "Un-Paid Vacation", "VT", 3},
    {4, "Paid Personal", "PPT", 4},  {5, "Un-Paid Personal", "PT", 5},
    {6, " Paid Comp.", "PCT", 6},    {7, "Un-Paid Comp.", "CT", 7},
    {13, "Mileage", "", -1},         {14, "Paid Birthday", "PBT", 12},
    {15, "Paid Holiday", "PHT", -1},
};

}  // namespace

// Builds the whole table top to bottom, with each position relative to the named parent. Several
// places are computed from the key and category tables, so changing a table moves what lies below
// it.
ControlTable TimeEditorControls() {
    ControlTable t;
    t.push_back(
        Control(Panel, kEditor, -1, "MainPanel", 15, 555, 3495, 9540).Back(0xF4F4F4).Hidden());
    t.push_back(Control(Image, "Image7", 4, kEditor, 0, 0, 3495, 300));
    t.push_back(Control(Label, "EditorCaption", -1, kEditor, 105, 15, 2400, 270)
                    .Caption("Card Editor")
                    .Font(9, true)
                    .Fore(kDarkText));
    t.push_back(Control(Image, "ProjBut", -1, kEditor, 2985, 0, 405, 300)
                    .Tip(" Add / Change Projects on this card "));

    // Command bar.
    AddCommandButton(t, 15, kEditor, QRect(105, 390, 780, 450), "Undo");
    // The indexes 15 to 18 on this bar are the engine's command numbers (kCmdUndo, kCmdSave,
    // kCmdErase, kCmdClose) and must stay equal to them.
    AddCommandButton(t, 16, kEditor, QRect(945, 390, 780, 450), "Save");
    AddCommandButton(t, 17, kEditor, QRect(1785, 390, 780, 450), "Erase");
    AddCommandButton(t, 18, kEditor, QRect(2625, 390, 765, 450), "X");
    t.push_back(Control(Label, "EditorHint", -1, kEditor, 105, 930, 3285, 480)
                    .Caption("Select which time entries on this card you want to edit.")
                    .Font(8)
                    .Wrap()
                    .Fore(kDarkText));
    // The keyboard sink lies outside the editor's visible part; the hidden label keeps the
    // text of the selected slot.
    t.push_back(Control(Text, "Text1", -1, kEditor, 3600, 390, 600, 285));
    t.push_back(Control(Label, "Label11", -1, kEditor, 105, 1410, 1500, 255).Hidden());
    t.push_back(Control(ScrollBar, "HScroll1", -1, kEditor, 1800, 1410, 900, 240).Hidden());
    t.push_back(Control(ScrollBar, "VScroll1", -1, kEditor, 2760, 1410, 240, 900).Hidden());

    // Mode tabs with the hidden option pair behind them and the tab marker.
    t.push_back(Control(Panel, "Panels", 1, kEditor, 0, 1500, 3495, 600));
    // The option buttons stay hidden and hold the mode; the two command buttons, 22 and 23, are
    // what the user sees. Those two numbers are not among the commands ApplyTime handles.
    t.push_back(Control(Option, "Option2", 0, kTabs, 600, 90, 300, 300).Hidden());
    t.push_back(Control(Option, "Option2", 1, kTabs, 2100, 90, 300, 300).Hidden());
    AddCommandButton(t, 22, kTabs, QRect(480, 90, 1185, 420), " Time  Entries", 7);
    AddCommandButton(t, 23, kTabs, QRect(1695, 90, 1380, 420), "Other Compensation", 7);
    t.push_back(Control(Image, "Image15", -1, kTabs, 30, 90, 420, 420).Disabled());

    // Time display: hh:mm and the AM/PM text.
    t.push_back(Control(Panel, "Panels", 3, kEditor, 0, 2160, 3495, 720));
    // Digits are 360 wide and touch within each pair. The hour ends at 960 + 360 = 1320 and the
    // minutes start at 1500, which leaves exactly the 180 that the colon label takes.
    const int digitLeft[4] = {600, 960, 1500, 1860};
    for (int i = 0; i < 4; ++i) {
        t.push_back(Control(Label, "Times", i, kDisplay, digitLeft[i], 120, 360, 480)
                        .Caption("_")
                        .Font(20, true)
                        .Fore(kDarkText)
                        .Centre());
    }
    // The underscore captions match what ClearEntry writes for empty positions, so the display
    // looks the same before and after the first reset.
    t.push_back(Control(Label, "Times", 4, kDisplay, 2400, 120, 600, 480)
                    .Caption("__")
                    .Font(20, true)
                    .Fore(kDarkText)
                    .Centre());
    t.push_back(Control(Label, "Times", 5, kDisplay, 1320, 120, 180, 480)
                    .Caption(":")
                    .Font(20, true)
                    .Fore(kDarkText)
                    .Centre());

    // Keypad with the entry kind, carry-over and keyboard help below it.
    t.push_back(Control(Panel, "Panels", 2, kEditor, 0, 2940, 3495, 5400));
    // Each key is a picture and a label on the same rectangle. Key 5, in row 1 and column 1, lands
    // at 345 + 1050 = 1395 across and 120 + 780 = 900 down.
    for (const Key& k : kKeys) {
        const int left = kKeyLeft + kKeyColumnPitch * k.column;
        const int top = kKeyTop + kKeyRowPitch * k.row;
        // Insert adds one column pitch to its width, 900 + 1050 = 1950, so it ends at 3345 in line
        // with the third column and covers the cell of CE.
        const int width = k.index == 13 ? kKeyWidth + kKeyColumnPitch : kKeyWidth;
        ControlSpec face =
            Control(Image, "ibutton34", k.index, kKeypad, left, top, width, kKeyHeight)
                .Back(kButtonGrey);
        ControlSpec key = Control(Label, "Label34", k.index, kKeypad, left, top, width, kKeyHeight)
                              .Caption(k.caption)
                              .Font(14, true)
                              .Fore(k.color)
                              .Centre();
        // CE is reached by the keyboard only.
        if (k.index == 14) {
            face.Hidden();
            key.Hidden();
        }
        t.push_back(face);
        t.push_back(key);
    }
    // The first free line below the five key rows: 120 + 5 * 780 = 4020. The choices and the help
    // line are placed from here and end within the panel's height of 5400.
    const int optionsTop = kKeyTop + 5 * kKeyRowPitch;
    t.push_back(Control(Option, "Option1", 0, kKeypad, 3000, optionsTop, 300, 255).Hidden());
    t.push_back(Control(Option, "Option1", 1, kKeypad, 3000, optionsTop + 330, 300, 255).Hidden());
    t.push_back(Control(Image, "OpBox", 8, kKeypad, 345, optionsTop, 255, 255));
    // This caption and the next start at the same left edge as their pictures, so the leading
    // blanks keep the text clear of the 255-wide picture. The carry-over label starts at 600
    // instead.
    t.push_back(Control(Label, "Label41", 0, kKeypad, 345, optionsTop, 2400, 255)
                    .Caption("       Normal Time")
                    .Font(9, true)
                    .Fore(kDarkText));
    t.push_back(Control(Image, "OpBox", 9, kKeypad, 345, optionsTop + 330, 255, 255));
    t.push_back(Control(Label, "Label41", 1, kKeypad, 345, optionsTop + 330, 2400, 255)
                    .Caption("      Break Time")
                    .Font(9, true)
                    .Fore(kDarkText));
    // Carry-over has a picture but no hidden option button, because it is a separate tick and not
    // one of the two entry kinds.
    t.push_back(Control(Image, "OpBox", 10, kKeypad, 345, optionsTop + 660, 255, 255));
    t.push_back(Control(Label, "Label40", -1, kKeypad, 600, optionsTop + 660, 2400, 255)
                    .Caption("  Carry Over Time")
                    .Font(9, true)
                    .Fore(kDarkText));
    t.push_back(
        Control(Image, "Image5", 3, kKeypad, 345, optionsTop + 1035, 330, 330).Tip(" Show Help "));
    t.push_back(Control(Label, "KeyHelpLbl", -1, kKeypad, 675, optionsTop + 1080, 2400, 255)
                    .Caption("   Using a keyboard")
                    .Font(8)
                    .Fore(kDarkText));

    // Compensation panel: categories with their radio pictures, hidden option buttons and
    // balances; the spinners and the insert command.
    t.push_back(Control(Panel, "Panels", 4, kEditor, 0, 2250, 3495, 7200).Back(0xF4F4F4).Hidden());
    t.push_back(Control(Label, "Label18", 4, kComp, 105, 60, 3285, 285)
                    .Caption("Compensation Available")
                    .Font(10, true)
                    .Fore(kDarkText));
    t.push_back(Control(Label, "Label18", 1, kComp, 2400, 375, 990, 255)
                    .Caption("Available")
                    .Font(8, true)
                    .Fore(kDarkText)
                    .Right());
    int row = 0;
    for (const Category& c : kCategories) {
        // The top follows the running row, not the category index: Mileage has index 13 but is the
        // ninth line, at 690 + 330 * 8 = 3330.
        const int top = 690 + 330 * row++;
        t.push_back(Control(Image, "OpBox", c.index, kComp, 105, top, 255, 255));
        t.push_back(Control(Label, "Label23", c.index, kComp, 420, top, 1950, 255)
                        .Caption(c.caption)
                        .Font(9)
                        .Fore(kDarkText));
        // An empty code, as for Mileage, gives a line with picture and caption but no option
        // button. For the others the code travels as the button's tag.
        if (c.code[0] != '\0') {
            t.push_back(Control(Option, "Option5", c.index, kComp, 3180, top, 255, 255)
                            .WithTag(c.code)
                            .Hidden());
        }
        // Lines with -1 get no balance label at all. The number is the Label4 element, so Paid
        // Birthday uses 12, where the engine's Birthday text is shown.
        if (c.balance >= 0) {
            t.push_back(Control(Label, "Label4", c.balance, kComp, 2400, top, 990, 255)
                            .Caption(c.balance == 7 ? QStringLiteral("0:00") : QString())
                            .Font(9)
                            .Fore(kDarkText)
                            .Right());
        }
    }
    // After the loop row is the number of categories, so eleven lines give 690 + 3630 + 150 =
    // 4470. The note at the bottom then ends at 6885; a twelfth category would push it to 7215,
    // past the panel's 7200.
    const int spinTop = 690 + 330 * row + 150;
    // The amount: hours and minutes, each a display with its spinner beside it.
    for (int k = 0; k < 2; ++k) {
        // Index 0 is hours at 600 and index 1 is minutes at 1950, the order in which the engine
        // names CompHours and CompMinutes. The spinner starts 30 to the right of its 600-wide
        // display.
        const int left = 600 + 1350 * k;
        t.push_back(Control(Label, "SSpanel14", k, kComp, left, spinTop + 90, 600, 420)
                        .Caption("00")
                        .Back(kWhite)
                        .Font(14, true)
                        .Fore(kDarkText)
                        .Centre());
        t.push_back(Control(ScrollBar, "VScroll2", k, kComp, left + 630, spinTop, 255, 600));
    }
    // Index 20 is kCmdInsert, the number on which ApplyTime writes the entry; the keypad's Insert
    // key carries 13.
    AddCommandButton(t, 20, kComp, QRect(300, spinTop + 750, 2895, 450), "Insert Compensation");
    t.push_back(Control(Label, "Label18", 0, kComp, 105, spinTop + 1350, 3285, 255)
                    .Font(8)
                    .Fore(kDarkText));
    // Under it, while no accrual has been calculated, when the balances will count.
    t.push_back(Control(Label, "AccrualNote", -1, kComp, 105, spinTop + 1635, 3285, 780)
                    .Font(8)
                    .Fore(0x804040)
                    .Wrap()
                    .Hidden());
    return t;
}

}  // namespace pw
