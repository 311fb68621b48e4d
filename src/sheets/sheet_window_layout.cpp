// The sheet list fills the upper half; the choices stand below it in two columns, the
// employees and options on the left and the range and overtime on the right, and the commands
// along the bottom.
#include "sheets/sheet_window_layout.h"

namespace pw {

namespace {

using enum ControlKind;

// The title strip and the view button (BrownArrow) both take this background, so a change here
// recolours the two together.
constexpr uint32_t kCaptionBack = 0xE8EBF0;
// Goes with kCaptionBack on the same two controls; the two values have to stay readable against
// each other.
constexpr uint32_t kCaptionText = 0x505050;
// Used for the headings, the option captions, the range and the override value. The two notice
// lines, Label3 and Label12, carry their own colour in the table and do not follow it.
constexpr uint32_t kText = 0x5D5D5D;
// Equal to kText today but used for List1 alone, so the sheet list can be recoloured without
// touching the labels.
constexpr uint32_t kListText = 0x5D5D5D;
// Backs the frame that holds the sheet list and the two visible date labels.
constexpr uint32_t kWhite = 0xFFFFFF;

// Headings are elements of Label5, and so are the From and Thru captions, which the table makes
// directly as 7 and 8. With the headings the numbers in use are 0, 1, 2, 4, 7, 8 and 10; a new
// heading needs another one.
ControlSpec Heading(int index, int left, int top, int width, const QString& text) {
    return TextLabel(QStringLiteral("Label5"), index, kForm8Name, left, top, width, 270, text, 9.75,
                     true, kText);
}

// `top` is the top of the option's box, not of the caption: for 8490 the caption runs from 8460 to
// 8730 around a box from 8490 to 8685. Both start at left 165, so the caption lies across the box,
// and the blanks that open each caption text keep the words clear of it.
ControlSpec OptionCaption(int index, int top, const QString& caption) {
    return TextLabel(QStringLiteral("Label44"), index, kForm8Name, 165, top - 30, 3300, 270,
                     caption, 9.75, false, kText);
}

// The index is the option's constant from the header, and OptionCaption must be given the same
// index and top, since the two are tied together by nothing else.
ControlSpec Box(int index, int top) {
    return Control(Image, QStringLiteral("PBox"), index, kForm8Name, 165, top, 195, 195);
}

// Every command face shares one top and height, so the row runs from 9270 to 9750. The lower
// option rows reach into that band, and their captions end at 165 + 3300 = 3465; a face has to
// start to the right of that, as Create does at 3810.
ControlSpec Face(const QString& name, int index, int left, int width) {
    return Control(Image, name, index, kForm8Name, left, 9270, width, 480);
}

// Takes the same index, left and width as its Face. The caption is 330 high inside a face of 480,
// which leaves 75 above it (9345 - 9270) and 75 below.
ControlSpec FaceCaption(const QString& name, int index, int left, int width, const QString& text) {
    return Control(Label, name, index, kForm8Name, left, 9345, width, 330)
        .Caption(text)
        .Font(11.25)
        .Centre();
}

}  // namespace

// Index -1 marks a control whose name stands alone; the others are numbered elements of a shared
// name. Most controls name the form as their parent, but List1 and ArrowPic name Picture9 and are
// placed from that frame's corner, so moving the frame needs no change to them, while resizing it
// means resizing List1 too.
ControlTable Form8Controls() {
    const QString w = kForm8Name;
    const QString frame = QStringLiteral("Picture9");
    // Much of the layout ends at a common right edge of 10875: the frame (240 + 10635), the
    // notices (4200 + 6675), the scroll bars (10410 + 465) and Finished (9675 + 1200). DateLbl 0
    // and 1 are hidden and share the places of 2 and 3, so each pair must move together. The last
    // option caption ends at 9840 + 270 = 10110, exactly kForm8Height, so another option row needs
    // a taller form. FocusBut, at 10200, lies below that height.
    ControlTable t{
        Control(Label, QStringLiteral("CaptionLbl"), -1, w, 15, 60, 11115, 390)
            .Caption(QStringLiteral("Time Sheet"))
            .Tip(QStringLiteral(" Drag Bar "))
            .Font(12, true)
            .Fore(kCaptionText)
            .Back(kCaptionBack)
            .Centre(),
        Control(Image, QStringLiteral("ResetWindow"), -1, w, 60, 60, 360, 360)
            .Tip(QStringLiteral("  Re-Center Window  ")),
        Control(Panel, frame, -1, w, 240, 645, 10635, 5160).Back(kWhite),
        Control(List, QStringLiteral("List1"), -1, frame, 0, 0, 10635, 5160)
            .Fore(kListText)
            .Font(10),
        Control(Image, QStringLiteral("ArrowPic"), -1, frame, 30, 0, 345, 255).Hidden(),
        Control(Combo, QStringLiteral("Combo3"), -1, w, 240, 5880, 3300, 360).Disabled(),
        // The view button: the hours-only view or the complete sheet.
        Control(Label, QStringLiteral("BrownArrow"), 7, w, 3630, 5880, 480, 360)
            .Tip(QStringLiteral("  Only View Hours Worked  "))
            .Font(9.75, true)
            .Fore(kCaptionText)
            .Back(kCaptionBack)
            .Centre()
            .Disabled(),
        Control(Label, QStringLiteral("Label3"), -1, w, 4200, 5880, 6675, 270)
            .Caption(QStringLiteral("* * *    Any weekly overtime results may be based on hours "
                                    "worked prior to the START date entered."))
            .Fore(0x8B2500)
            .Font(8.25)
            .Hidden(),
        Control(Label, QStringLiteral("Label12"), -1, w, 4200, 6150, 6675, 270)
            .Fore(0x8B2500)
            .Font(9.75, true),
        // The employees and the project.
        Control(Image, QStringLiteral("EmpSel"), -1, w, 150, 6435, 420, 315)
            .Tip(QStringLiteral(" Active or In-Active Employees ")),
        Heading(0, 645, 6465, 4155, QStringLiteral("Active Employees")),
        Control(Combo, QStringLiteral("Combo1"), -1, w, 210, 6855, 4710, 360),
        Heading(1, 225, 7335, 4575, QStringLiteral(" Projects")),
        Control(Combo, QStringLiteral("Combo2"), -1, w, 210, 7695, 4830, 360),
        // The display options.
        Heading(10, 150, 8175, 2700, QStringLiteral("Displayed Information")),
        Box(kShowEarnings, 8490),
        OptionCaption(kShowEarnings, 8490, QStringLiteral("     Show Earnings")),
        Box(kShowEmpty, 8835),
        OptionCaption(kShowEmpty, 8835, QStringLiteral("     Show Empty Cards")),
        Box(kItemize, 9180),
        OptionCaption(kItemize, 9180, QStringLiteral("     Itemize Projects")),
        Box(kOmitId, 9525),
        OptionCaption(kOmitId, 9525, QStringLiteral("     Omit SSN No.")),
        Box(kFullId, 9870),
        OptionCaption(kFullId, 9870, QStringLiteral("     Show Full ID No.")),
        // The range.
        Heading(2, 7320, 6465, 3555, QStringLiteral("Pay Period")),
        Control(Label, QStringLiteral("Label5"), 7, w, 7365, 6885, 700, 255)
            .Caption(QStringLiteral("From"))
            .Fore(kText)
            .Font(9.75),
        Control(Label, QStringLiteral("Label5"), 8, w, 7365, 7275, 700, 255)
            .Caption(QStringLiteral("Thru"))
            .Fore(kText)
            .Font(9.75),
        Control(Label, QStringLiteral("DateLbl"), 0, w, 8145, 6885, 2235, 255).Hidden(),
        Control(Label, QStringLiteral("DateLbl"), 1, w, 8145, 7275, 2235, 255).Hidden(),
        Control(Label, QStringLiteral("DateLbl"), 2, w, 8145, 6885, 2235, 255)
            .Fore(kText)
            .Back(kWhite)
            .Font(9.75),
        Control(Label, QStringLiteral("DateLbl"), 3, w, 8145, 7275, 2235, 255)
            .Fore(kText)
            .Back(kWhite)
            .Font(9.75),
        Control(Image, QStringLiteral("CalBut"), 0, w, 6660, 6990, 480, 480)
            .Caption(QStringLiteral("\u2637"))
            .Tip(QStringLiteral(" Calendar ")),
        Control(ScrollBar, QStringLiteral("HScroll3"), 0, w, 10410, 6855, 465, 255),
        Control(ScrollBar, QStringLiteral("HScroll3"), 1, w, 10410, 7245, 465, 255),
        // The weekly overtime.
        Heading(4, 7305, 7740, 3585, QStringLiteral("Weekly Overtime Basis")),
        Control(Text, QStringLiteral("Text1"), 2, w, 7290, 8055, 2880, 330).Font(9.75),
        Control(ScrollBar, QStringLiteral("HScroll1"), -1, w, 10290, 8070, 585, 300),
        Control(Label, QStringLiteral("Label10"), -1, w, 7290, 8490, 1700, 270)
            .Caption(QStringLiteral("Override Value"))
            .Fore(kText)
            .Font(9.75),
        Control(Label, QStringLiteral("ORV"), -1, w, 9000, 8490, 1200, 270)
            .Caption(QStringLiteral("None"))
            .Fore(kText)
            .Font(9.75, true),
        Control(ScrollBar, QStringLiteral("HScroll2"), -1, w, 10290, 8475, 585, 300).Disabled(),
        Control(Image, QStringLiteral("Image4"), -1, w, 6660, 8190, 480, 480)
            .Caption(QStringLiteral("?"))
            .Tip(QStringLiteral(" Calculating Weekly Overtime ")),
        // The commands.
        Face(QStringLiteral("Image2"), -1, 3810, 1200),
        FaceCaption(QStringLiteral("Image2Lbl"), -1, 3810, 1200, QStringLiteral("Create")),
        Face(QStringLiteral("Image3"), 1, 5130, 1200),
        FaceCaption(QStringLiteral("Image3Lbl"), 1, 5130, 1200, QStringLiteral("Print")),
        Face(QStringLiteral("Image3"), 2, 6450, 1650),
        FaceCaption(QStringLiteral("Image3Lbl"), 2, 6450, 1650, QStringLiteral("Export as CSV"))
            .Tip(QStringLiteral("  Comma Separated Values Format  ")),
        Face(QStringLiteral("Image3"), 0, 9675, 1200),
        FaceCaption(QStringLiteral("Image3Lbl"), 0, 9675, 1200, QStringLiteral("Finished")),
        Control(Button, QStringLiteral("FocusBut"), -1, w, 0, 10200, 120, 120),
    };
    // Each call builds the table afresh and hands it over by value.
    return t;
}

}  // namespace pw
