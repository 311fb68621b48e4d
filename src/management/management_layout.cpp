/*
 * Describes the two management windows as data: rows that give a control's kind, name, array
 * index, parent, rectangle and starting look. Helpers append the caption band and one panel after
 * another to the table they are handed, while Form23Controls writes its own panels out in place. A
 * control names its parent, and its position counts from that parent's corner, so a panel's row
 * stands ahead of its children's. The names and indices must agree with the members the window
 * code declares, as FORM22_CONTROLS does for Form22. Nothing here reacts to input; hidden rows
 * wait for the window code.
 */
#include "management/management_layout.h"

#include "dialogs/main_window_design.h"
#include "management/alarm_settings.h"
#include "management/manage_modes.h"

#include <QRect>

namespace pw {

namespace {

using enum ControlKind;

constexpr uint32_t kText = 0x404040;
constexpr uint32_t kCaptionBack = 0xE8EBF0;
constexpr uint32_t kPanelBack = 0xF8F8F8;
// Takes the place of kText on the alarm panel's small hint labels.
constexpr uint32_t kLinkText = 0x8B4513;

// The band ends at 60 + 360 = 420, and the panels of both forms start below that. The width is
// passed in because Form23 puts the band over its project area only, not over its full designed
// width.
void Caption(ControlTable& t, const QString& form, int width) {
    t.push_back(Control(Label, "CaptionLbl", -1, form, 15, 60, width, 360)
                    .Tip(" Drag Bar ")
                    .Font(11.25, true)
                    .Back(kCaptionBack)
                    .Fore(0x505050));
}

// Starts each label in plain weight and kText; a caller that wants bold, another colour or a
// background chains it onto the result. Font sets size and weight together, so the bold headings
// repeat their size.
ControlSpec Words(const QString& name, int index, const QString& parent, int left, int top,
                  int width, int height, const QString& caption, double points = 9) {
    return TextLabel(name, index, parent, left, top, width, height, caption, points, false, kText);
}

// Shares the form with the other purpose panels, which overlap it, so it starts hidden and just
// the panel wanted should be shown.
void PrintOptionsPanel(ControlTable& t, const QString& form) {
    t.push_back(Control(Panel, "Panel1", -1, form, 15, 525, 3880, 2400).Hidden().Back(kPanelBack));
    t.push_back(Words("Label222", -1, "Panel1", 120, 60, 1200, 255, "Printer", 9).Font(9, true));
    t.push_back(Control(Combo, "Combo1", -1, "Panel1", 120, 330, 3600, 315).Font(9));
    t.push_back(Words("Label2", 0, "Panel1", 120, 780, 1800, 255, "Print . . .").Font(9, true));
    // Picture2 and Option1 are paired by index: mark 0 belongs to text 0. The mark is 240 high
    // beside a text of 270, so it sits 15 lower (1080 against 1065) to be centred on it.
    t.push_back(Control(Image, "Picture2", 0, "Panel1", 240, 1080, 240, 240));
    t.push_back(Words("Option1", 0, "Panel1", 540, 1065, 3200, 270, "Complete Employee List"));
    t.push_back(Control(Image, "Picture2", 1, "Panel1", 240, 1410, 240, 240));
    t.push_back(Words("Option1", 1, "Panel1", 540, 1395, 3200, 270, "Selected Employee"));
    t.push_back(Words("Label2", 2, "Panel1", 120, 1800, 1800, 255, "Include . . .").Font(9, true));
    // The mark that goes with Check1. It carries index 2 of the Box array, so code that draws the
    // tick must address Box 2, not Box 0.
    t.push_back(Control(Image, "Box", 2, "Panel1", 240, 2085, 240, 240));
    t.push_back(
        Words("Check1", -1, "Panel1", 540, 2070, 3200, 270, "Sick,Vacation,Personal etc..."));
}

// Label3 is one array spread over two panels: 0 and 1 are here, 2 to 4 in RestorePanel. A new
// label needs an index that neither panel uses, and the array size in FORM22_CONTROLS has to grow
// with it.
void PrinterPanel(ControlTable& t, const QString& form) {
    t.push_back(Control(Panel, "Panel3", -1, form, 0, 465, 5895, 2500).Hidden().Back(kPanelBack));
    t.push_back(
        Words("Label3", 0, "Panel3", 240, 60, 3000, 270, "Available Printers").Font(9, true));
    t.push_back(Control(List, "List1", -1, "Panel3", 240, 360, 5400, 1700).Font(9));
    t.push_back(Words("Label3", 1, "Panel3", 240, 2130, 5400, 270, "Current Printer :"));
}

// The list ends at 1740 + 2220 = 3960 and the buttons start at 4140, so the list can grow by less
// than 180 before it touches them.
void RestorePanel(ControlTable& t, const QString& form) {
    t.push_back(
        Control(Panel, "RebuildPanel", -1, form, 0, 450, 5895, 4710).Hidden().Back(kPanelBack));
    t.push_back(Words("Label3", 2, "RebuildPanel", 240, 90, 5400, 720,
                      "If the employee database currently loaded has been corrupted or data in it "
                      "accidently deleted you can use one of the copies to rebuild it.")
                    .Wrap());
    t.push_back(Words("Label3", 3, "RebuildPanel", 240, 840, 5400, 510,
                      "As a precaution a copy of the current employee database file is created "
                      "each day.")
                    .Wrap());
    t.push_back(
        Words("Label3", 4, "RebuildPanel", 240, 1440, 4000, 270, "Available Database Copies")
            .Font(9, true));
    t.push_back(Control(List, "List2", -1, "RebuildPanel", 240, 1740, 5400, 2220).Font(9));
    t.push_back(Control(List, "List3", -1, "RebuildPanel", 0, 0, 600, 300).Hidden());
    // The index is what IconLabel_Click receives: 3 is Restore and 2 is this panel's X. The
    // numbers run through all panels of the form, so renumbering a button here means changing that
    // method too.
    AddLabelledButton(t, "iconbutton", "IconLabel", 3, "RebuildPanel", QRect(3120, 4140, 1260, 375),
                      "Restore", 9);
    AddLabelledButton(t, "iconbutton", "IconLabel", 2, "RebuildPanel", QRect(5100, 4140, 450, 375),
                      "X", 10);
}

// Rows, day boxes and the silence box share the ABox array: 0 to 8 are the alarm rows, 9 to 15 the
// days from Sunday, 16 the silence box. A tenth alarm row would collide with Sunday's box.
void AlarmPanel(ControlTable& t, const QString& form) {
    const QString p = QStringLiteral("AlarmPanel");
    t.push_back(Control(Panel, p, -1, form, 0, 450, kAlarmPanelWidth, kAlarmPanelHeight)
                    .Hidden()
                    .Back(kPanelBack));
    t.push_back(Words("Label5", 1, p, 1560, 420, 1000, 255, "Click to Set", 8).Fore(kLinkText));
    t.push_back(Words("Label5", 3, p, 2700, 420, 2000, 255, "Short Message", 8).Fore(kLinkText));
    t.push_back(Words("Label5", 0, p, 6250, 420, 1500, 255, "Click to Set", 8).Fore(kLinkText));
    for (int k = 0; k < kAlarmRows; ++k) {
        const int top = AlarmRowTop(k);
        t.push_back(Control(Image, "ABox", k, p, 120, top + 15, 240, 240));
        // Each row owns a block of five Label33 indices and fills the last four: state, time, the
        // word "Sound :" and the sound name. Row 2 has top 735 + 840 = 1575 and labels 11 to 14.
        // Index / 5 gives the row back and index % 5 the column, so label 17 is the time of row 3.
        t.push_back(Words("Label33", 5 * k + 1, p, 420, top, 1050, 285, "Alarm Off"));
        t.push_back(Words("Label33", 5 * k + 2, p, 1560, top, 1000, 285, "07:00 am")
                        .Font(9, true)
                        .Back(0xFFFFFF));
        // The edit field is 30 higher than the labels, so it starts 15 above them to stay centred
        // on the row.
        t.push_back(Control(ControlKind::Text, "Text1", k, p, 2700, top - 15, 2700, 315).Font(9));
        t.push_back(Words("Label33", 5 * k + 3, p, 5520, top, 700, 285, "Sound :"));
        t.push_back(Words("Label33", 5 * k + 4, p, 6250, top, 1900, 285, "None")
                        .Font(9, true)
                        .Back(0xFFFFFF));
    }
    t.push_back(
        Words("Label5", 2, p, 6250, 4560, 1900, 255, "Right Click to Play", 8).Fore(kLinkText));
    t.push_back(
        Words("Label7", 1, p, 120, 4620, 3000, 270, "Sound Alarms on Selected Days").Font(9, true));
    const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int d = 0; d < 7; ++d) {
        // Day d has its box at ABox 9 + d and its name at Days d. Wednesday is d = 3: box 12 at
        // left 2640, name 3 at left 2920.
        t.push_back(Control(Image, "ABox", 9 + d, p, 120 + d * 840, 4950, 240, 240));
        t.push_back(Words("Days", d, p, 400 + d * 840, 4935, 450, 270, days[d]));
    }
    t.push_back(Words("Label7", 0, p, 120, 5430, 2900, 270, "Number of Times to Sound Alarm "));
    t.push_back(Words("Label8", -1, p, 3060, 5430, 500, 270, "1").Font(9, true));
    t.push_back(Control(ScrollBar, "VScroll2", -1, p, 3600, 5370, 255, 390));
    t.push_back(Control(Image, "ABox", 16, p, 4080, 5445, 240, 240));
    // The label begins at 4320, exactly where box 16 ends (4080 + 240), so the two leading spaces
    // make the gap between them.
    t.push_back(Words("Label7", 2, p, 4320, 5430, 2400, 270, "  Allow Users to Silence Alarm"));
    AddLabelledButton(t, "iconbutton", "IconLabel", 8, p, QRect(6840, 5370, 900, 375), "Apply", 9);
    AddLabelledButton(t, "iconbutton", "IconLabel", 9, p, QRect(7860, 5370, 420, 375), "X", 10);
    // The time picker and the sound list, hidden until a label is clicked.
    t.push_back(Control(Panel, "AlarmSet", -1, p, 1795, 0, 1140, 420).Hidden().Back(0xE0E0E0));
    for (int i = 0; i < 3; ++i) {
        t.push_back(Control(ScrollBar, "VScroll1", i, "AlarmSet", 60 + i * 360, 30, 255, 360));
    }
    // Reaches past SoundBar by 42 at the left, 38 at the right and 80 at the bottom, which leaves
    // an edge round the sound list. Moving or showing one calls for the same with the other.
    t.push_back(Control(Shape, "Shape1", -1, p, 5728, 0, 2000, 1700).Hidden());
    t.push_back(Control(Panel, "SoundBar", -1, p, 5770, 0, 1920, 1620).Hidden().Back(0xFFFFFF));
    t.push_back(Control(List, "List4", -1, "SoundBar", 0, 0, 1920, 1620).Font(9));
}

// The answer texts start empty and have to be filled when the panel is set up. PBox i marks
// WhatIDid i, with i being the action number used in missing_card.cpp.
void MissingCardPanel(ControlTable& t, const QString& form) {
    const QString p = QStringLiteral("AlertMgr");
    t.push_back(Control(Panel, p, -1, form, 0, 450, 4635, 3975).Hidden().Back(kPanelBack));
    t.push_back(
        Words("Label4", 0, p, 360, 135, 3570, 330, "Alert Management", 12).Font(12, true).Centre());
    t.push_back(
        Words("Label4", 1, p, 375, 465, 3660, 330, "Time card could not be found. ", 10).Centre());
    t.push_back(Words("Label4", 5, p, 345, 975, 1080, 315, "Time").Font(9, true));
    t.push_back(Words("Label4", 4, p, 1590, 975, 2805, 345, "Date").Font(9, true));
    const int tops[] = {1380, 1710, 2025, 2370, 2700};
    for (int i = 0; i < 5; ++i) {
        const int left = i == 4 ? 1560 : 1575;
        // The box lies over the left end of its own label, from 60 to 270 within it, so the
        // label's text must begin with enough space to clear it.
        t.push_back(Control(Image, "PBox", i, p, left + 60, tops[i] + 30, 210, 210));
        t.push_back(Words("WhatIDid", i, p, left, tops[i], 2700, 300, "").Font(9.75));
    }
    AddLabelledButton(t, "iconbutton", "IconLabel", 0, p, QRect(285, 1995, 1005, 330), "Send", 9);
    t.push_back(Words("Label4", 2, p, 135, 2400, 1380, 345, "PIN Required", 8).Centre());
    AddLabelledButton(t, "iconbutton", "IconLabel", 1, p, QRect(3795, 3390, 375, 330), "X", 10);
    // The one button of this panel that passes a final false. OneDayCardOffered in
    // missing_card.cpp tells whether the settings offer such a card.
    AddLabelledButton(t, "iconbutton", "IconLabel", 6, p, QRect(285, 3390, 1900, 330),
                      "Create 1 Day Card", 8, false);
}

}  // namespace

// Controls placed directly on the form come first, then the five purpose panels, all in one table.
// Every call returns a fresh table.
ControlTable Form22Controls() {
    const QString form = QStringLiteral("Form22");
    ControlTable t;
    Caption(t, form, kForm22Width);
    t.push_back(Control(Image, "Image1", -1, form, 105, 690, 720, 720));
    t.push_back(Words("Label1", -1, form, 945, 735, 3000, 285, "", 9.75));
    // "OK" is only the starting caption: the same button 5 also serves as Print and Select.
    AddLabelledButton(t, "iconbutton", "IconLabel", 5, form, QRect(1800, 1200, 1000, 375), "OK", 9);
    AddLabelledButton(t, "iconbutton", "IconLabel", 4, form,
                      QRect(kForm22Width - 450, 30, 420, 330), "X", 10);
    PrintOptionsPanel(t, form);
    PrinterPanel(t, form);
    RestorePanel(t, form);
    AlarmPanel(t, form);
    MissingCardPanel(t, form);
    // Lies wholly left of the form (-1500 + 600 = -900), so it exists as a control without being
    // seen.
    t.push_back(Control(Button, "FocBut", -1, form, -1500, 0, 600, 300));
    return t;
}

ControlTable Form23Controls() {
    const QString form = QStringLiteral("Form23");
    ControlTable t;
    Caption(t, form, kProjectAreaWidth);
    // t.back() is the caption band only while this directly follows Caption(); a row pushed in
    // between would get the title instead.
    t.back().Caption(QStringLiteral("Project List"));
    t.push_back(Words("Label1", 0, form, 255, 600, 4440, 255,
                      "You can enter 100 project names into this list."));
    t.push_back(Words("Label1", 1, form, 255, 945, 4680, 255,
                      "A maximum of 10 projects can be included from this"));
    t.push_back(
        Words("Label1", 2, form, 240, 1170, 4680, 255, "list on each time card you create."));
    t.push_back(Words("Label2", -1, form, 255, 1785, 1755, 300, "Project Name").Font(9.75, true));
    t.push_back(Words("Label3", -1, form, 3120, 1785, 1650, 255, "Available  100").Right());
    t.push_back(Control(Panel, "Picture3", -1, form, 375, 2220, 4290, 2805));
    t.push_back(Control(List, "List1", -1, "Picture3", 0, 0, 4290, 2805).Font(11.25));
    // Hidden over the top line of the list, in the list's own font size so that both texts match.
    t.push_back(
        Control(ControlKind::Text, "Text1", -1, "Picture3", 30, 0, 4230, 285).Font(11.25).Hidden());
    AddLabelledButton(t, "iconbut", "Iconlbl", 6, form, QRect(750, 5415, 975, 360), "Delete", 9);
    AddLabelledButton(t, "iconbut", "Iconlbl", 8, form, QRect(1935, 5415, 1005, 360), "Edit", 9);
    AddLabelledButton(t, "iconbut", "Iconlbl", 7, form, QRect(3165, 5415, 1020, 360), "New", 9);
    // Save has exactly the rectangle of New, and the second X (11) covers the first (9), so window
    // code must show one of each pair at a time.
    AddLabelledButton(t, "iconbut", "Iconlbl", 10, form, QRect(3165, 5415, 1020, 360), "Save", 9,
                      false);
    AddLabelledButton(t, "iconbut", "Iconlbl", 9, form, QRect(4350, 5415, 390, 360), "X", 10);
    AddLabelledButton(t, "iconbut", "Iconlbl", 11, form, QRect(4335, 5415, 405, 360), "X", 10,
                      false);
    t.push_back(Control(Image, "Image2", -1, form, 255, 6825, 360, 360).Tip(" Show Help "));
    // The card-projects panel over the help lines.
    t.push_back(
        Control(Panel, "Picture2", -1, form, 240, 495, 4590, 1290).Hidden().Back(kPanelBack));
    t.push_back(Words("Label5", -1, "Picture2", 60, 90, 4440, 555,
                      "You can add a new project to the current card or replace an exsiting one "
                      "with a new one.")
                    .Wrap());
    AddLabelledButton(t, "iconbut", "Iconlbl", 1, "Picture2", QRect(1245, 810, 1260, 360), "Add",
                      9);
    AddLabelledButton(t, "iconbut", "Iconlbl", 2, "Picture2", QRect(2715, 810, 1230, 360),
                      "Replace", 9);
    AddLabelledButton(t, "iconbut", "Iconlbl", 0, "Picture2", QRect(4125, 810, 390, 375), "X", 10);
    // The change-name panels.
    t.push_back(
        Control(Panel, "Picture4", -1, form, 170, 555, 4695, 1530).Hidden().Back(kPanelBack));
    // The panel ends at 555 + 1530 = 2085, level with the bottom of the "Project Name" heading. It
    // covers the help lines and leaves the list at 2220 in view, which its text calls the list
    // below.
    t.push_back(Words("Label6", -1, "Picture4", 60, 60, 4575, 1410,
                      "You can change the current project name to a project name in the list "
                      "below.\n\nIf you want to add a new project name you must 1st use the Edit "
                      "Project List function in the Settings Menu.")
                    .Wrap());
    // Spans 5175 to 6015 and so covers the whole button row at 5415 while a project name is being
    // changed.
    t.push_back(
        Control(Panel, "Picture1", -1, form, 270, 5175, 4530, 840).Hidden().Back(kPanelBack));
    AddLabelledButton(t, "iconbut", "Iconlbl", 14, "Picture1", QRect(2490, 255, 1260, 360),
                      "Change", 9);
    AddLabelledButton(t, "iconbut", "Iconlbl", 13, "Picture1", QRect(3960, 255, 360, 360), "X", 10);
    // The alerts panel, right of the project area until the viewer lays it over it.
    const QString a = QStringLiteral("Picture5");
    // The left edge, 5055 + 600 = 5655, keeps the panel clear of the project area. Taking the top
    // of 465 off the height puts its bottom at kAlertsHeight.
    t.push_back(
        Control(Panel, a, -1, form, kProjectAreaWidth + 600, 465, kAlertsWidth, kAlertsHeight - 465)
            .Hidden()
            .Back(kPanelBack));
    t.push_back(Control(Panel, "Picture6", -1, a, 180, 180, 10395, 2925));
    // Overhangs Picture6 by 30 on all four sides, so the panel clips away the list's own border.
    t.push_back(Control(List, "List2", -1, "Picture6", -30, -30, 10455, 2985).Font(9));
    t.push_back(Words("Label4", 0, a, 180, 3180, 3645, 270, "Alerts are shown newest to oldest."));
    // The 200 here, like the 100 projects and 3 search characters in other labels, is wording
    // only; changing it changes no limit.
    t.push_back(
        Words("Label4", 1, a, 180, 3945, 6210, 735,
              "A maximum of 200 alerts can be stored. Once maximum is exceeded, older alerts "
              "are deleted to make room for new ones.")
            .Wrap());
    t.push_back(Words("Label4", 2, a, 8160, 3300, 825, 270, "Search"));
    t.push_back(Control(ControlKind::Text, "Text2", -1, a, 9030, 3300, 1545, 300).Font(9));
    t.push_back(Words("Label4", 3, a, 9000, 3660, 1680, 270, "Minimum 3 Characters", 8));
    AddLabelledButton(t, "iconbut", "Iconlbl", 5, a, QRect(7290, 4065, 1230, 375), "Print", 9);
    AddLabelledButton(t, "iconbut", "Iconlbl", 4, a, QRect(8760, 4050, 1230, 360), "Delete", 9);
    AddLabelledButton(t, "iconbut", "Iconlbl", 3, a, QRect(10200, 4050, 375, 360), "X", 10);
    t.push_back(Control(Button, "Command3", -1, form, -1500, 0, 600, 300));
    return t;
}

}  // namespace pw
