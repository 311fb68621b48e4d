// The card date conflicts dialog as designed: the names of the employee and the new card, the
// count of the cards that share its dates, the three options with their notes, and the two
// buttons.
#include "creation/conflicts_layout.h"

namespace pw {

namespace {

using enum ControlKind;

constexpr uint32_t kCaptionBack = 0xE8EBF0;
constexpr uint32_t kText = 0x5D5D5D;
constexpr uint32_t kNote = 0x808080;

// The position in this list is the index of Option1, and Form6::IconLabel_Click turns the same
// index into the answer: 0 transfers, 1 deletes, 2 skips. A caption moved here without its answer
// would make the dialog do something other than what was pressed.
const char* const kOptions[] = {"Transfer times from existing card to new card",
                                "Delete existing card", "Skip creation of the new card"};

}  // namespace

// Names and indexes have to agree with FORM6_CONTROLS in conflicts_window.h, which binds the
// controls to members; -1 goes with a control that is not part of an array.
ControlTable Form6Controls() {
    const QString w = kForm6Name;
    ControlTable t;
    t.push_back(Control(Label, "CaptionLbl", -1, w, 0, 0, kForm6Width, 375)
                    .Caption("  Card Date Conflicts")
                    .Font(11.25, true)
                    .Back(kCaptionBack)
                    .Fore(0x505050));
    t.push_back(Control(Label, "Label2", 0, w, 240, 600, 1200, 285).Caption("Employee").Font(9.75));
    // The two Label4 controls have no caption here: the Form6 constructor puts the employee in 0
    // and the new card's name in 1.
    t.push_back(Control(Label, "Label4", 0, w, 1500, 600, 4860, 285).Font(9.75, true));
    t.push_back(Control(Label, "Label2", 1, w, 240, 930, 1200, 285).Caption("New Card").Font(9.75));
    t.push_back(Control(Label, "Label4", 1, w, 1500, 930, 4860, 285).Font(9.75, true));
    // The sentence with the number of cards is set at run time, so this label wraps and has room
    // for more than one line.
    t.push_back(Control(Label, "Label3", 0, w, 240, 1380, 6120, 705).Font(9.75).Wrap().Fore(kText));
    t.push_back(
        Control(Label, "Label3", 1, w, 240, 2100, 6120, 480)
            .Caption("Multiple time cards for the same employee cannot contain any matching dates.")
            .Font(9.75)
            .Wrap()
            .Fore(kText));
    t.push_back(Control(Label, "Label3", 2, w, 240, 2640, 6120, 285)
                    .Caption("Select from the following options ")
                    .Font(9.75, true));
    // The steps are uneven to leave room for the notes: the first runs from 3270 to 3720, above
    // the option at 3780, and the second from 4050 to 4335, above the one at 4380.
    const int tops[] = {3000, 3780, 4380};
    for (int i = 0; i < 3; ++i) {
        // Lowering the 225 high picture by 30 centres it in the 285 high row: 30 + 225 + 30.
        t.push_back(Control(Image, "Picture1", i, w, 360, tops[i] + 30, 225, 225));
        t.push_back(Control(Label, "Option1", i, w, 660, tops[i], 5600, 285)
                        .Caption(QString::fromLatin1(kOptions[i]))
                        .Font(9.75));
    }
    t.push_back(Control(Label, "Label3", 3, w, 660, 3270, 5700, 450)
                    .Caption("Only times from matching dates will be transferred and those "
                             "dates will be removed from the existing card.")
                    .Font(8.25)
                    .Wrap()
                    .Fore(kNote));
    t.push_back(Control(Label, "Label3", 4, w, 660, 4050, 5700, 285)
                    .Caption("No times will be transferred to the new card.")
                    .Font(8.25)
                    .Fore(kNote));
    t.push_back(Control(Image, "iconbutton", 0, w, kForm6Width - 450, 0, 450, 375));
    t.push_back(Control(Label, "IconLabel", 0, w, kForm6Width - 450, 30, 450, 330)
                    .Caption("X")
                    .Font(12)
                    .Centre()
                    .Fore(0xAF3434));
    t.push_back(Control(Image, "iconbutton", 1, w, 4680, 4740, 1680, 480));
    t.push_back(Control(Label, "IconLabel", 1, w, 4680, 4830, 1680, 300)
                    .Caption("Continue")
                    .Font(12)
                    .Centre());
    // Placed outside the window, so it can hold the keyboard focus without being seen.
    t.push_back(Control(Button, "FocusBut", -1, w, -3000, -3000, 300, 300));
    return t;
}

}  // namespace pw
