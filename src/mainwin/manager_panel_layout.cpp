// The manager's card panel `MgrPanel` at the window's left edge: title, employee selector with
// its active/in-active switch, project and department selector, the date range with its
// spinners, the commands with their captions, the results list with its scroller and counter,
// the picture shown while no card is listed, and its hidden working lists and labels. Designed
// out of sight to the right of the window; opening the panel moves it in.
#include "mainwin/main_window_layout.h"

namespace pw {

namespace {

using enum ControlKind;

const QString kPanel = QStringLiteral("MgrPanel");

// A command: the picture `MgrCommand`(index) with its caption `MgrCommandLbl`(index) over it.
void AddCommand(ControlTable& t, int index, int left, int top, int width, const QString& caption,
                bool shown) {
    AddLabelledButton(t, QStringLiteral("MgrCommand"), QStringLiteral("MgrCommandLbl"), index,
                      kPanel, QRect(left, top, width, 360), caption, 8, shown);
}

}  // namespace

ControlTable ManagerPanelControls() {
    ControlTable t;
    t.push_back(Control(Panel, kPanel, -1, "MainPanel", kMgrPanelDesignLeft, 540, 3570, 9480)
                    .Back(0xF0F0F0));
    t.push_back(Control(Image, "Image7", 5, kPanel, 0, 0, 3570, 300));
    t.push_back(Control(Label, "Label6", 7, kPanel, 255, 45, 3060, 255)
                    .Caption("Card Management")
                    .Font(10, true)
                    .Fore(kDarkText));

    t.push_back(Control(Image, "EmpSel", -1, kPanel, 255, 450, 255, 255));
    t.push_back(Control(Label, "Label6", 5, kPanel, 555, 450, 2760, 255)
                    .Caption("Active Employees")
                    .Font(8, true)
                    .Fore(kDarkText));
    t.push_back(Control(Combo, "Combo1", -1, kPanel, 255, 735, 3165, 315));
    t.push_back(Control(Label, "Label6", 8, kPanel, 255, 1125, 3165, 255)
                    .Caption("Projects / Departments")
                    .Font(8, true)
                    .Fore(kDarkText));
    t.push_back(Control(Combo, "Combo2", -1, kPanel, 255, 1395, 3165, 315));

    // Date range: each date under its command, with its one-day spinner.
    AddCommand(t, 9, 255, 1830, 1530, "Start Date", true);
    AddCommand(t, 8, 1890, 1830, 1530, "End Date", true);
    t.push_back(
        Control(Label, "Mgr_DateLabel", 0, kPanel, 255, 2250, 1140, 285).Font(8).Fore(kDarkText));
    t.push_back(Control(Panel, "BrownScroll", 0, kPanel, 1380, 2235, 420, 315).Back(0x8B5A2B));
    t.push_back(Control(ScrollBar, "HScroll2", 0, "BrownScroll_0", 15, 15, 390, 285));
    t.push_back(
        Control(Label, "Mgr_DateLabel", 1, kPanel, 1890, 2250, 1140, 285).Font(8).Fore(kDarkText));
    t.push_back(Control(Panel, "BrownScroll", 1, kPanel, 3015, 2235, 420, 315).Back(0x8B5A2B));
    t.push_back(Control(ScrollBar, "HScroll2", 1, "BrownScroll_1", 15, 15, 390, 285));

    AddCommand(t, 7, 255, 2670, 1530, "Show Cards", true);
    AddCommand(t, 0, 1890, 2670, 1530, "     Finished     ", true);
    t.push_back(Control(Label, "MgrCommandLbl", 11, kPanel, 255, 3105, 3165, 255)
                    .Caption("Results 0")
                    .Font(8, true)
                    .Fore(kDarkText));
    t.push_back(Control(Label, "Label6", 0, kPanel, 1890, 3105, 1530, 255)
                    .Caption("Compiling ....")
                    .Font(8, true)
                    .Fore(0xC00000)
                    .Hidden());

    // Results, three rows a card, and the scroller beside them.
    t.push_back(Control(List, "List3", -1, kPanel, 255, 3390, 2895, 3660));
    t.push_back(Control(ScrollBar, "HScroll2", 2, kPanel, 3165, 3390, 255, 3660));

    // Commands on the selected card, hidden while no card is listed; the picture shown then.
    AddCommand(t, 3, 255, 7155, 1020, "Edit", false);
    AddCommand(t, 4, 1327, 7155, 1020, "Status", false);
    AddCommand(t, 5, 2400, 7155, 1020, " Print/Export", false);
    AddCommand(t, 2, 255, 7575, 1020, "Delete", false);
    AddCommand(t, 6, 1327, 7575, 1020, "Transport", true);
    AddCommand(t, 10, 2400, 7575, 1020, "Email Cards", false);
    // The picture shown in place of the commands of a listed card takes their first row only:
    // Transport, in the second, stays shown beside it.
    t.push_back(Control(Image, "Image6", -1, kPanel, 195, 7155, 3240, 390));
    AddCommand(t, 1, 255, 8040, 1530, "Timesheet", true);
    AddCommandButton(t, 24, kPanel, QRect(1890, 8040, 1530, 360), "Generate List");
    t.push_back(
        Control(Label, "Label12", -1, kPanel, 255, 8520, 3165, 255).Font(8).Fore(kDarkText));

    // Hidden working controls.
    t.push_back(Control(Label, "Label38", -1, kPanel, 255, 8820, 1500, 255).Hidden());
    t.push_back(Control(Label, "Label19", -1, kPanel, 1890, 8820, 1530, 255)
                    .Caption("Label19 - do not remove")
                    .Hidden());
    t.push_back(Control(List, "List4", -1, kPanel, 255, 3390, 1500, 600).Hidden());
    t.push_back(Control(List, "List2", -1, kPanel, 1890, 3390, 1500, 600).Hidden());
    t.push_back(Control(Button, "Mgr_FocusBut", -1, kPanel, -1500, 0, 600, 300));
    return t;
}

}  // namespace pw
