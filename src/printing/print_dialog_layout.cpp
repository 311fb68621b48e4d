// The print choices fill the left column; the project choice and the two switches of what a
// card shows stand in the right column, where every layout can reach them. The export panel
// lies over the left column and hides the print choices when it is shown.
#include "printing/print_dialog_layout.h"

#include "dialogs/main_window_design.h"

#include <QRect>

namespace pw {

namespace {

using enum ControlKind;

constexpr uint32_t kCaptionBack = 0xE8EBF0;
constexpr uint32_t kCaptionText = 0x505050;
// Caption applies this colour by itself; controls built directly with Control have to ask for it
// through Fore.
constexpr uint32_t kText = 0x5D5D5D;
// Used for the export panel alone, which has to cover the print choices lying beneath it.
constexpr uint32_t kPanelWhite = 0xFFFFFF;

// The parent of every control that stands directly on the window. Controls inside a panel name
// that panel instead, and their positions count from its corner.
const QString kWindow = kForm17Name;

// A one-line text of fixed height 285, size and colour. Texts that wrap are built with Control
// instead, since they need a height of their own. An index of -1 marks a name used without one;
// elsewhere name and index together tell controls apart.
ControlSpec Caption(const QString& name, int index, const QString& parent, int left, int top,
                    int width, const QString& text, bool bold = false) {
    return TextLabel(name, index, parent, left, top, width, 285, text, 9.75, bold, kText);
}

// A square of 240 that goes with a Caption placed 20 units higher. With the marker at 840 and the
// text at 820, their middles fall at 960 and 962.5, so the two look level. Move both together.
ControlSpec Marker(const QString& name, int index, const QString& parent, int left, int top) {
    return Control(Image, name, index, parent, left, top, 240, 240);
}

}  // namespace

// Builds a new table on each call: first the window with its print and export controls, then the
// contents of the transport panel. Each panel is entered before the controls that name it as
// parent; keep that order when adding to the table.
ControlTable Form17Controls() {
    const QString w = kWindow;
    // A panel's name is used for its own entry and again as the parent of its controls, so one
    // string keeps the two the same.
    const QString panel5 = QStringLiteral("Panel5");
    const QString panel2 = QStringLiteral("Panel2");
    // The export panel spans 315 to 3885 across (315 + 3570) and 495 to 4410 down, which covers
    // the texts and fields of the left column; the right column starts at 4200 and stays clear.
    // Option1 follows the order of ProjectChoice: total hours, all projects, displayed project.
    // The two Box captions start at the same left edge as their markers, so their leading spaces
    // keep the words off the square. Each iconbutton shares its index with its IconLabel: 1 is
    // Print, 0 is the X.
    ControlTable t{
        Control(Label, QStringLiteral("CaptionLbl"), -1, w, 75, 75, 7290, 330)
            .Caption(QStringLiteral("Print Time Cards"))
            .Font(11.25, true)
            .Fore(kCaptionText)
            .Back(kCaptionBack),
        // The left column: what is printed.
        Caption(QStringLiteral("Label1"), 5, w, 315, 510, 3000, QStringLiteral("Print Selection"),
                true),
        Marker(QStringLiteral("Picture8"), 0, w, 315, 840),
        Caption(QStringLiteral("Label1"), 3, w, 615, 820, 2800, QStringLiteral("Actual Cards ")),
        Marker(QStringLiteral("Picture8"), 1, w, 315, 1170),
        Caption(QStringLiteral("Label1"), 4, w, 615, 1150, 2800,
                QStringLiteral("Card Results Only ")),
        Caption(QStringLiteral("Label1"), 2, w, 315, 1545, 3000, QStringLiteral("Omit Blank Cards"),
                true),
        Marker(QStringLiteral("Picture2"), 3, w, 615, 1860),
        Caption(QStringLiteral("Label5"), 0, w, 915, 1840, 900, QStringLiteral("Yes")),
        Marker(QStringLiteral("Picture2"), 4, w, 615, 2175),
        Caption(QStringLiteral("Label5"), 1, w, 915, 2155, 900, QStringLiteral("No")),
        Control(Panel, panel5, -1, w, 195, 2580, 3555, 915),
        Caption(QStringLiteral("Label1"), 0, panel5, 120, 60, 1700,
                QStringLiteral("Cards Per Page"), true),
        Control(Option, QStringLiteral("Option4"), 0, panel5, 1950, 30, 700, 315)
            .Caption(QStringLiteral(" 1"))
            .Fore(kText),
        Control(Option, QStringLiteral("Option4"), 1, panel5, 2700, 30, 700, 315)
            .Caption(QStringLiteral(" 2 "))
            .Fore(kText),
        Caption(QStringLiteral("Label3"), 0, panel5, 120, 585, 3000,
                QStringLiteral("Select Printer"), true),
        Caption(QStringLiteral("Label1"), 6, w, 375, 3630, 1500, QStringLiteral("Printer")),
        Control(Combo, QStringLiteral("Combo1"), -1, w, 375, 3975, 3390, 300),
        // The right column: which pages and what a card shows.
        Caption(QStringLiteral("Label7"), 0, w, 4200, 510, 3000, QStringLiteral("Card Pages"),
                true),
        Control(Option, QStringLiteral("Option1"), 0, w, 4350, 840, 2900, 315)
            .Caption(QStringLiteral(" Total Hours"))
            .Fore(kText),
        Control(Option, QStringLiteral("Option1"), 1, w, 4350, 1170, 2900, 315)
            .Caption(QStringLiteral(" All Projects"))
            .Fore(kText),
        Control(Option, QStringLiteral("Option1"), 2, w, 4350, 1500, 2900, 315)
            .Caption(QStringLiteral(" Displayed Project"))
            .Fore(kText),
        Caption(QStringLiteral("Label7"), 1, w, 4200, 1980, 3000, QStringLiteral("Card Contents"),
                true),
        Marker(QStringLiteral("Box"), 2, w, 4350, 2310),
        Caption(QStringLiteral("Label22"), -1, w, 4350, 2290, 3000,
                QStringLiteral("     Omit Earnings & Pay Rates")),
        Marker(QStringLiteral("Box"), 3, w, 4350, 2640),
        Caption(QStringLiteral("Label23"), -1, w, 4350, 2620, 3000,
                QStringLiteral("     Show Full ID Numbers")),
        // The export panel over the left column.
        Control(Panel, panel2, -1, w, 315, 495, 3570, 3915).Hidden().Back(kPanelWhite),
        Caption(QStringLiteral("Label4"), 0, panel2, 120, 60, 3300,
                QStringLiteral("Enter Export File Name"), true),
        Control(Text, QStringLiteral("Text1"), -1, panel2, 90, 360, 3390, 315),
        Caption(QStringLiteral("Label4"), 1, panel2, 120, 840, 3300,
                QStringLiteral("Select Export Location"), true),
        Control(Combo, QStringLiteral("Drive1"), -1, panel2, 150, 1140, 3285, 300),
        Control(Label, QStringLiteral("Label4"), 2, panel2, 120, 1620, 3330, 900)
            .Caption(QStringLiteral("A folder named Pwl Export Data will be created on the "
                                    "selected storage device and the export file will be saved "
                                    "to this folder."))
            .Fore(kText)
            .Font(8.25)
            .Wrap(),
        Control(Label, QStringLiteral("Label4"), 3, panel2, 120, 2580, 3330, 1200)
            .Caption(QStringLiteral("You can export as a CSV file that can be imported into most "
                                    "spreadsheets or a simple text file that can be loaded into "
                                    "a text editor.\n\nCSV - Comma Separated Value"))
            .Fore(kText)
            .Font(8.25)
            .Wrap(),
        // The transport panel: its controls follow the table.
        Control(Panel, QStringLiteral("TransportToPanel"), -1, w, 0, 450, kTransportPanelWidth,
                kTransportPanelHeight)
            .Hidden(),
        // The buttons.
        Control(Image, QStringLiteral("iconbutton"), 1, w, 4200, 4785, 1440, 450),
        Control(Label, QStringLiteral("IconLabel"), 1, w, 4200, 4845, 1440, 330)
            .Caption(QStringLiteral("Print"))
            .Font(12)
            .Centre(),
        Control(Image, QStringLiteral("iconbutton"), 0, w, 5850, 4785, 1440, 450),
        Control(Label, QStringLiteral("IconLabel"), 0, w, 5850, 4845, 1440, 330)
            .Caption(QStringLiteral("X"))
            .Font(12)
            .Fore(0xAF3434)
            .Centre(),
        Control(Button, QStringLiteral("FocBut"), -1, w, 0, 5700, 120, 120),
    };
    // The transport panel: the storage device, the set name (transport out) or the set list
    // (transport in, in the name's place), what happens, and the panel's own buttons.
    const QString tp = QStringLiteral("TransportToPanel");
    // Leaves 180 units free on each side, as the controls using this width start at 180.
    const int inner = kTransportPanelWidth - 360;
    t.push_back(Caption(QStringLiteral("Label8"), 0, tp, 180, 120, inner,
                        QStringLiteral("Select Storage Device"), true));
    t.push_back(Control(Combo, QStringLiteral("Drive2"), -1, tp, 180, 420, inner, 315));
    // Heads the field at 1200, 300 units below, the same step as from the device caption to its
    // combo.
    t.push_back(Caption(QStringLiteral("Label8"), 1, tp, 180, 900, inner,
                        QStringLiteral("Enter name for transport file"), true));
    t.push_back(Control(Text, QStringLiteral("Text2"), -1, tp, 180, 1200, inner, 345).Font(9.75));
    // Takes the same place as Text2 and starts hidden, so only one of the two should show at a
    // time. It reaches down to 2400 (1200 + 1200) and so also covers the next label, which runs
    // from 1740 to 2400.
    t.push_back(
        Control(List, QStringLiteral("List2"), -1, tp, 180, 1200, inner, 1200).Font(9.75).Hidden());
    t.push_back(Control(Label, QStringLiteral("Label8"), 2, tp, 180, 1740, inner, 660)
                    .Caption(QStringLiteral("Transported time cards can be transferred from the "
                                            "storage device onto an offsite computer."))
                    .Fore(kText)
                    .Font(8.25)
                    .Wrap());
    // Starts at 2460, 60 below the end of the list, and ends at 3780, leaving 120 before the
    // buttons at 3900. Longer wording has to fit in that height.
    t.push_back(Control(Label, QStringLiteral("Label8"), 3, tp, 180, 2460, inner, 1320)
                    .Caption(QStringLiteral("A folder named Pwl Transport will be created on the "
                                            "selected storage device. All time cards in the Card "
                                            "Scan list will be copied to this folder."))
                    .Fore(kText)
                    .Font(8.25)
                    .Wrap());
    // These names differ from the window's iconbutton and IconLabel, so indexes 0 and 1 can be
    // used again. Mind their meaning: here 1 is Cancel and 0 starts the transport.
    AddLabelledButton(t, QStringLiteral("iconbut"), QStringLiteral("Iconlbl"), 2, tp,
                      QRect(150, 3900, 1000, 450), QStringLiteral("Delete"), 10, false);
    // The three buttons stand 80 apart: Delete ends at 1150 and this one starts at 1230, then ends
    // at 2370 with the next at 2450. Widening one means moving those to its right.
    AddLabelledButton(t, QStringLiteral("iconbut"), QStringLiteral("Iconlbl"), 1, tp,
                      QRect(1230, 3900, 1140, 450), QStringLiteral("Cancel"), 10);
    // The panel begins in its transport out form: this caption, the name field showing and the set
    // list hidden. The right edge, 4010, has to stay within kTransportPanelWidth.
    AddLabelledButton(t, QStringLiteral("iconbut"), QStringLiteral("Iconlbl"), 0, tp,
                      QRect(2450, 3900, 1560, 450), QStringLiteral("Transport Out"), 10);
    return t;
}

}  // namespace pw
