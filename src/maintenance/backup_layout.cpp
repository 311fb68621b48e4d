/*
 * Builds the control tables of the backup and restore windows as plain data, anew on each call.
 * Both start from AddCommon, which puts in the caption band, the device box, the option buttons
 * and the X, and then append what is their own. Rows are placed by fixed numbers, so moving one
 * means checking its neighbours. A name used once on a form has index -1; a repeated one is told
 * apart by 0, 1, 2 and so on.
 */
#include "maintenance/backup_layout.h"

#include "dialogs/main_window_design.h"

#include <QRect>

namespace pw {

namespace {

using enum ControlKind;

constexpr uint32_t kText = 0x5D5D5D;
constexpr uint32_t kCaptionBack = 0xE8EBF0;
constexpr uint32_t kNote = 0x7A4A10;

// The place in this list becomes the index of Option1, so the first three must keep the order of
// DataChoice: 0 Cards, 1 Employees, 2 All.
const char* const kChoices[] = {" Time Card Data", " Employee Information Data", " All Data Files",
                                "Archived Time Cards"};

// The caption band, the storage device box and the four data choices, the same in both
// windows.
void AddCommon(ControlTable& t, const QString& form, const QString& caption, int width,
               int choicesTop) {
    t.push_back(Control(Label, "CaptionLbl", -1, form, 0, 0, width, 375)
                    .Caption(caption)
                    .Font(11.25, true)
                    .Back(kCaptionBack)
                    .Fore(0x505050));
    t.push_back(Control(Combo, "Drive1", -1, form, 180, 840, width - 360, 315));
    for (int i = 0; i < 4; ++i) {
        // Rows are 330 apart and 300 high. From 1620 on Form14 they start at 1620, 1950, 2280 and
        // 2610; the third ends at 2580, clear of the note at 2700, but the fourth would run into
        // it if it were shown.
        ControlSpec option =
            Control(Option, "Option1", i, form, 360, choicesTop + i * 330, 3600, 300)
                .Caption(kChoices[i])
                .Font(9.75)
                .Fore(kText);
        // Index 3 has no DataChoice value, so this button must not become the chosen one.
        if (i == 3) {
            option.Hidden().Disabled();
        }
        t.push_back(option);
    }
    // As high as the caption band and flush with its right end: at width 5400 it spans 4950 to
    // 5400. It takes index 1 in both windows, which leaves 0 and 2 for the forms' own buttons.
    AddLabelledButton(t, "iconbutton", "IconLabel", 1, form, QRect(width - 450, 0, 450, 375), "X",
                      12);
}

}  // namespace

ControlTable Form14Controls() {
    const QString form = QStringLiteral("Form14");
    ControlTable t;
    AddCommon(t, form, QStringLiteral("  Back-Up Data"), kForm14Width, 1620);
    t.push_back(Control(Label, "Label2", 0, form, 180, 540, 4500, 285)
                    .Caption("Select storage device ...")
                    .Font(9.75, true)
                    .Fore(kText));
    t.push_back(Control(Label, "Label2", 1, form, 180, 1320, 4500, 285)
                    .Caption("Select data to backup ...")
                    .Font(9.75, true)
                    .Fore(kText));
    t.push_back(Control(Label, "Label4", 3, form, 180, 2700, kForm14Width - 360, 780)
                    .Caption("A folder named Pwl Backup will be created on the selected storage "
                             "device and the backup file will be saved to this folder.")
                    .Font(8.25)
                    .Fore(kNote)
                    .Wrap());
    AddLabelledButton(t, "iconbutton", "IconLabel", 0, form, QRect(3780, 3660, 1440, 450), "Start",
                      10);
    // The export file name picker's panel, over the data choices.
    t.push_back(Control(Panel, "Panel2", -1, form, 90, 1290, kForm14Width - 180, 2280).Hidden());
    // The panel covers 1290 to 3570, so the device box above it and Start at 3660 stay in view.
    // The controls in it are placed from its own corner: the lowest ends at 1950 + 285 = 2235,
    // within its height of 2280. Some carry a Hidden of their own besides the panel's.
    t.push_back(Control(Label, "Label4", 1, "Panel2", 3330, 60, 1800, 285)
                    .Caption("Pwl Timesheets")
                    .Font(9.75, true)
                    .Fore(kText)
                    .Hidden());
    t.push_back(
        Control(Text, "Text1", -1, "Panel2", 90, 390, kForm14Width - 360, 345).Font(9.75).Hidden());
    t.push_back(Control(Label, "Label4", 2, "Panel2", 90, 840, kForm14Width - 360, 780)
                    .Caption("A folder named Pwl Export Data will be created on the selected "
                             "storage device and the exported file will be saved to this folder.")
                    .Font(8.25)
                    .Fore(kNote)
                    .Wrap());
    t.push_back(Control(Label, "Label4", 0, "Panel2", 90, 1650, 2500, 285)
                    .Caption("Data will be saved at location ...")
                    .Font(8.25)
                    .Fore(kText)
                    .Hidden());
    t.push_back(Control(Label, "Label3", -1, "Panel2", 90, 1950, kForm14Width - 360, 285)
                    .Font(8.25, true)
                    .Fore(kText));
    t.push_back(Control(List, "List1", -1, form, 0, 0, 600, 300).Hidden());
    // Not hidden but placed from -1500 to -900, wholly left of the form's edge, so it is out of
    // sight.
    t.push_back(Control(Button, "FocusBut", -1, form, -1500, 0, 600, 300));
    return t;
}

ControlTable Form15Controls() {
    const QString form = QStringLiteral("Form15");
    ControlTable t;
    AddCommon(t, form, QStringLiteral("  Restore Data"), kForm15Width, 3600);
    t.push_back(Control(Label, "Label2", 0, form, 180, 540, 4500, 285)
                    .Caption("Browse for backup files ....")
                    .Font(9.75, true)
                    .Fore(kText));
    t.push_back(Control(Label, "Label2", 1, form, 180, 1260, 4500, 285)
                    .Caption(" Select a file to show data content ...")
                    .Font(9.75, true)
                    .Fore(kText));
    t.push_back(Control(List, "List1", -1, form, 180, 1560, kForm15Width - 360, 1680).Font(9.75));
    t.push_back(Control(Label, "Label2", 2, form, 180, 3300, 4500, 285)
                    .Caption("Select data to restore ...")
                    .Font(9.75, true)
                    .Fore(kText));
    // Delete has index 2 and Restore index 0, the index Start has on Form14. Their row at 4950
    // clears even the hidden fourth choice, which ends at 3600 + 990 + 300 = 4890.
    AddLabelledButton(t, "iconbutton", "IconLabel", 2, form, QRect(180, 4950, 1440, 450), "Delete",
                      10);
    AddLabelledButton(t, "iconbutton", "IconLabel", 0, form, QRect(3780, 4950, 1440, 450),
                      "Restore", 10);
    t.push_back(Control(List, "File1", -1, form, 0, 0, 600, 300).Hidden());
    t.push_back(Control(Button, "FocusBut", -1, form, -1500, 0, 600, 300));
    return t;
}

}  // namespace pw
