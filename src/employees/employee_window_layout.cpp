// The employee window as designed. The field panel `EditPanel` spans the window below the lists;
// the overtime B group and two toolbar buttons lie right of the window's visible width, as
// designed. Rows are in build order, which is the stacking order too.
#include "employees/employee_window_layout.h"

#include "core/bounded_array.h"
#include "employees/field_editor.h"

#include <QRect>

#include <algorithm>
#include <utility>

namespace pw {

namespace {

using enum ControlKind;

const QString kPanel = QStringLiteral("EditPanel");
const QString kResults = QStringLiteral("Picture20");

constexpr uint32_t kCaptionBack = 0x746761;  // the caption band, and the toolbar's captions
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kPaleYellow = 0xFFFFE1;  // the filing status legend and the clock panel
constexpr uint32_t kDisabledCaption = 0x404040;

// Where each field's frame `tpos` lies on the field panel: left, top, width; and the caption
// `Label7` beside it (none for an empty caption).
struct FieldPlace {
    int left, top, width;
    const char* caption;
};
constexpr BoundedArray<FieldPlace, 0, 31> kFieldPlaces = {{{
    {2160, 480, 2400, "Last Name"},
    {2160, 810, 1900, "First Name"},
    {4200, 810, 420, ""},
    {2160, 1140, 1800, "S.S.N."},
    {2160, 1470, 1400, "Employee #"},
    {2160, 1800, 1400, "Personal ID # (PIN)"},
    {2160, 2130, 500, " Exemptions"},
    {2160, 2460, 500, "Filing Status"},
    {6200, 480, 1000, "Hourly Pay Rate"},
    {6200, 810, 1000, "Overtime Rate"},
    {6200, 1140, 700, "Earned After"},
    {6200, 1470, 700, "Earned After"},
    {14355, 810, 1000, "Overtime Rate ' B '"},
    {14355, 1140, 700, "Earned After"},
    {2160, 5700, 800, "Employee Earns"},
    {2160, 6030, 800, "Each Time They Work"},
    {2160, 6360, 800, "Plus This Preset Amount"},
    {2160, 6690, 800, "But Not to Exceed"},
    {4500, 5700, 800, ""},
    {4500, 6030, 800, ""},
    {4500, 6360, 800, ""},
    {4500, 6690, 800, ""},
    {6840, 5700, 800, ""},
    {6840, 6030, 800, ""},
    {6840, 6360, 800, ""},
    {6840, 6690, 800, ""},
    {2160, 2790, 2700, "Department"},
    {6200, 1800, 700, "Auto Clock Out After"},
    {6200, 2130, 1000, "Mileage Pay Rate"},
    {2160, 3120, 1300, "Date Started"},
    {2160, 3450, 1300, "Ended"},
    {2160, 3780, 1300, "Birthdate"},
}}};

// A caption of the field panel in the window's 9 point type.
ControlSpec LabelRow(const QString& name, int index, const QString& parent, int left, int top,
                     int width, const QString& caption, double points = 9, bool bold = false) {
    return TextLabel(name, index, parent, left, top, width, 255, caption, points, bold, kNoColor);
}

// An option picture `PBox`(index) at `left`, `top` (the top of the caption beside it).
ControlSpec OptionBox(int index, int left, int top) {
    return Control(Label, "PBox", index, kPanel, left, top + 30, 225, 225).Font(9);
}

// A picture-and-label button: the face `faceName`(index) at `face` and the caption
// `captionName`(index) over it from `captionTop` (relative to the container) to 45 twips above
// the face's bottom.
void AddIconButton(ControlTable& t, const QString& faceName, const QString& captionName, int index,
                   const QString& parent, const QRect& face, int captionTop, const QString& caption,
                   double points) {
    t.push_back(
        Control(Image, faceName, index, parent, face.x(), face.y(), face.width(), face.height()));
    const int height = std::max(face.y() + face.height() - captionTop - 45, 240);
    t.push_back(
        Control(Label, captionName, index, parent, face.x(), captionTop, face.width(), height)
            .Caption(caption)
            .Font(points));
}

}  // namespace

ControlTable EmployeeListControls() {
    ControlTable t;
    t.push_back(Control(Label, "CaptionLbl", -1, kForm3Name, 0, 0, kForm3Width, 330)
                    .Caption("Employee Database")
                    .Font(12, true)
                    .Centre()
                    .Back(kCaptionBack)
                    .Fore(kWhite));
    // The re-center picture in the caption's top left corner.
    t.push_back(Control(Image, "ResetWindow", -1, kForm3Name, -15, -15, 390, 390)
                    .Tip("  Re-Center Window  "));
    t.push_back(Control(Combo, "Combo1", -1, kForm3Name, 300, 450, 4600, 330));
    t.push_back(Control(ScrollBar, "HScroll2", -1, kForm3Name, 5000, 480, 1800, 270));
    t.push_back(Control(Label, "Label4", 6, kForm3Name, 6900, 480, 1400, 270)
                    .Caption("Current 000")
                    .Font(9));
    const QString box = QStringLiteral("Picture16_0");
    t.push_back(Control(Panel, "Picture16", 0, kForm3Name, 8400, 390, 2700, 900));
    t.push_back(Control(Combo, "Combo2", -1, box, 0, 480, 2700, 330));
    t.push_back(
        Control(Button, "Command1", 0, box, 0, 0, 1320, 420).Caption("Make In-Active").Font(8));
    t.push_back(
        Control(Button, "Command1", 1, box, 1380, 0, 1320, 420).Caption("Re-Activate").Font(8));
    return t;
}

ControlTable EmployeeFieldControls() {
    ControlTable t;
    t.push_back(Control(Panel, kPanel, -1, kForm3Name, 0, 1350, kForm3Width, 7500));
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldPlace& p = kFieldPlaces[i];
        t.push_back(
            Control(Label, "tpos", i, kPanel, p.left, p.top, p.width, 300).Font(9).Back(kWhite));
        t.push_back(Control(Label, "Label1", i, kPanel, p.left + 45, p.top + 30, p.width - 90, 240)
                        .Font(9, true)
                        .WithTag(QString::number(FieldWidth(i))));
        if (*p.caption != '\0') {
            // The caption ends 60 twips before its frame and starts after the frames left of
            // it in the same row.
            int start = p.left - 2100;
            for (const FieldPlace& other : kFieldPlaces) {
                if (other.top == p.top && other.left < p.left) {
                    start = std::max(start, other.left + other.width + 60);
                }
            }
            t.push_back(LabelRow("Label7", i, kPanel, start, p.top + 30, p.left - 60 - start,
                                 QString::fromLatin1(p.caption))
                            .Right());
        }
    }
    t.push_back(LabelRow("Label9", 0, kPanel, 6950, 1170, 1400, "Hours Per Day"));
    t.push_back(LabelRow("Label9", 1, kPanel, 6950, 1500, 1400, "Hours Per Week"));
    t.push_back(LabelRow("Label10", 0, kPanel, 6950, 1830, 800, "Hours"));
    t.push_back(LabelRow("Label10", 1, kPanel, 7250, 2160, 1000, "Per Mile"));
    // What overtime earns, beside both overtime rates, and the pay rate adjustments' amounts.
    t.push_back(LabelRow("Label15", 0, kPanel, 7250, 840, 1300, "As Wages"));
    t.push_back(LabelRow("Label15", 1, kPanel, 15400, 840, 1500, "As Wages"));
    t.push_back(LabelRow("Label15", 3, kPanel, 13300, 1500, 1000, "0.00     ").Hidden());
    t.push_back(LabelRow("Label15", 4, kPanel, 13300, 1800, 1000, "0.00     ").Hidden());
    t.push_back(Control(Label, "PinNo", -1, kPanel, 0, 0, 10, 10).Font(9).Hidden());
    // The editor is laid over the frame of the field it edits when editing begins.
    t.push_back(Control(Text, "Text1", -1, kPanel, 0, 0, 1500, 450).Font(9, true).Hidden());

    const QString legend = QStringLiteral("Picture12");
    t.push_back(Control(Panel, legend, -1, kPanel, 0, 0, 2300, 1200).Back(kPaleYellow).Hidden());
    const BoundedArray<std::pair<const char*, const char*>, 0, 3> meanings = {
        {{{"S", "-  Single"},
          {"M", "-  Married"},
          {"H", "-  Head of Household"},
          {"E", "-  Exempt Status"}}}};
    for (int i = 0; i < 4; ++i) {
        t.push_back(LabelRow("LegendKey", i, legend, 90, 60 + 270 * i, 300,
                             QString::fromLatin1(meanings[i].first), 9, true));
        t.push_back(LabelRow("LegendText", i, legend, 390, 60 + 270 * i, 1900,
                             QString::fromLatin1(meanings[i].second)));
    }
    return t;
}

ControlTable EmployeeOptionControls() {
    ControlTable t;
    t.push_back(
        LabelRow("OptionTitle", 0, kPanel, 8300, 480, 2700, "Holiday Pay Eligible", 9, true));
    for (int i = 0; i < 2; ++i) {
        t.push_back(OptionBox(i, 8300 + 1100 * i, 780));
        t.push_back(
            LabelRow("Label23", i, kPanel, 8560 + 1100 * i, 780, 700, i == 0 ? "Yes" : "No"));
    }
    t.push_back(
        LabelRow("OptionTitle", 1, kPanel, 8300, 1110, 2700, "Self Edit Time Card", 9, true));
    const BoundedArray<const char*, 0, 2> selfEdit = {"No", "Other Compensation Only",
                                                      "Time Entries & Other Compensation"};
    for (int i = 0; i < 3; ++i) {
        t.push_back(OptionBox(3 + i, 8300, 1380 + 270 * i));
        // A size below the other captions: the longest runs up to the window's edge at 8.
        t.push_back(LabelRow("Label24", i, kPanel, 8560, 1380 + 270 * i, 2640,
                             QString::fromLatin1(selfEdit[i]), 7.5));
    }
    t.push_back(LabelRow("OptionTitle", 2, kPanel, 8300, 2250, 2700, "Earn Overtime as", 9, true));
    for (int i = 0; i < 2; ++i) {
        t.push_back(OptionBox(9 + i, 8300 + 1100 * i, 2520));
        t.push_back(LabelRow("Label25", i, kPanel, 8560 + 1100 * i, 2520, 1000,
                             i == 0 ? "Wages" : "Comp. Time"));
    }
    t.push_back(OptionBox(2, 5000, 2790));
    t.push_back(
        LabelRow("Label13", -1, kPanel, 5000, 2790, 3000, "      Require 2nd Authentication"));

    // The allowed clock window: its switch, the times, "Access 24 Hours" over the times while
    // it is off; the panel of spinners that sets the times follows the workstation row.
    t.push_back(OptionBox(11, 5000, 3120).Tip("  Enable / Disable this Option  "));
    t.push_back(LabelRow("Label16", 6, kPanel, 5260, 3120, 1100, "Limit Access"));
    t.push_back(LabelRow("Label33", 0, kPanel, 6600, 3120, 900, "12:00 am"));
    t.push_back(LabelRow("Label33", 2, kPanel, 7500, 3120, 150, "-"));
    t.push_back(LabelRow("Label33", 1, kPanel, 7605, 3120, 900, "11:59 pm"));
    t.push_back(
        LabelRow("Label34", -1, kPanel, 6600, 3120, 1950, "Access 24 Hours").Back(kForm3Back));
    t.push_back(Control(Label, "BrownArrow", 1, kPanel, 8400, 3150, 225, 225).Font(9));
    t.push_back(Control(Label, "BrownArrow", 4, kPanel, 8400, 3480, 225, 225).Font(9));

    // The workstation the employee's cards are bound to, with its help and its list.
    t.push_back(LabelRow("Label16", 8, kPanel, 5260, 3450, 1300, "View Cards On"));
    t.push_back(Control(Label, "Image5", 2, kPanel, 5000, 3450, 225, 225)
                    .Caption("?")
                    .Font(9)
                    .Tip(" Show Help "));
    t.push_back(LabelRow("Label36", -1, kPanel, 6600, 3450, 1750, "Any Workstation"));
    t.push_back(Control(Combo, "Combo3", -1, kPanel, 6600, 3750, 2300, 315).Hidden());
    // The panel opens over the workstation row: made after it, it lies on top.
    const QString spinners = QStringLiteral("SetTimePanel");
    t.push_back(
        Control(Panel, spinners, -1, kPanel, 6600, 3420, 2000, 600).Back(kPaleYellow).Hidden());
    // Hour, minute and am/pm of the start, then of the end.
    for (int i = 0; i < 6; ++i) {
        t.push_back(Control(ScrollBar, "VScroll1", i, spinners, 60 + 330 * i, 30, 240, 540));
    }
    return t;
}

ControlTable EmployeeAccrualControls() {
    ControlTable t;
    t.push_back(Control(Label, "Label21", 0, kPanel, 300, 4950, 3000, 285)
                    .Caption(" Accrue Time Formula ")
                    .Font(10, true));
    for (int i = 0; i < 3; ++i) {
        t.push_back(
            Control(Label, "Label20", i, kPanel, 2160 + 2340 * i, 5340, 1600, 285).Font(9, true));
        t.push_back(OptionBox(6 + i, 2160 + 2340 * i, 6990));
        t.push_back(LabelRow("PaidLbl", i, kPanel, 2420 + 2340 * i, 7000, 800, "Paid"));
    }
    // The unit of each amount of the formula (fields 14 to 25), right of its frame.
    for (int j = 0; j < 12; ++j) {
        const FieldPlace& p = kFieldPlaces[14 + j];
        t.push_back(LabelRow("Label8", j, kPanel, p.left + p.width + 60, p.top + 30, 700, "hrs."));
    }

    t.push_back(Control(Panel, "Picture21", -1, kForm3Name, 8700, 6300, 2200, 900));
    AddIconButton(t, "Button1", "Button1Lbl", 0, "Picture21", QRect(0, 0, 2100, 450), 90,
                  "Show Accrued Time", 9);

    // The results panel, in the formula's place while shown: the results list under its column
    // headings (placed over the list's tab stops when the window is built), the accrual period
    // with its calendar button, and its two buttons.
    t.push_back(
        Control(Panel, kResults, -1, kForm3Name, 4845, 5280, 6200, 3135).Back(0xFAFAFA).Hidden());
    t.push_back(Control(List, "List1", -1, kResults, 60, 540, 6080, 1300).Font(8));
    const BoundedArray<const char*, 0, 5> heads = {"Earned  ", "Used", "Bal.",
                                                   "Earned  ", "Used", "Bal."};
    for (int k = 1; k <= 6; ++k) {
        t.push_back(LabelRow("ColumnLbl", k, kResults, 0, 270, 0, heads[k - 1], 8).Right());
    }
    t.push_back(LabelRow("GroupLbl", 0, kResults, 0, 30, 0, " Paid Time ", 8, true).Centre());
    t.push_back(LabelRow("GroupLbl", 1, kResults, 0, 30, 0, " Un-Paid Time ", 8, true).Centre());
    t.push_back(LabelRow("Label11", 0, kResults, 1200, 1920, 1500, ""));
    t.push_back(LabelRow("Label11", 1, kResults, 3700, 1920, 1500, ""));
    t.push_back(LabelRow("PeriodLbl", 0, kResults, 60, 1920, 1100, "Accrue From"));
    t.push_back(LabelRow("PeriodLbl", 1, kResults, 2750, 1920, 900, "Accrue To"));
    t.push_back(
        Control(Label, "CalBut", 0, kResults, 5300, 1890, 600, 300).Caption("Cal.").Font(9));
    AddIconButton(t, "Button1", "Button1Lbl", 1, kResults, QRect(3200, 2400, 2000, 450), 2490,
                  "Calculate Accrued", 9);
    AddIconButton(t, "Button1", "Button1Lbl", 2, kResults, QRect(600, 2400, 2000, 450), 2490,
                  "Show Formula", 9);

    t.push_back(LabelRow("Label14", 5, kForm3Name, 300, 8550, 8000, "", 8));
    AddIconButton(t, "Button1", "Button1Lbl", 3, kPanel, QRect(5000, 3840, 1100, 420), 3900,
                  "Access", 9);
    return t;
}

ControlTable EmployeeToolbarControls() {
    struct Tool {
        int left, top, width, height, captionLeft, captionWidth;
        const char* caption;
    };
    // Save and Cancel lie where Edit and New lie; Message Center and New Cards lie right of
    // the visible width.
    constexpr BoundedArray<Tool, 0, 10> tools = {{{
        {10140, 9000, 720, 720, 10050, 960, "Finished"},
        {7770, 8910, 900, 900, 7935, 615, "Edit"},
        {7875, 9105, 720, 720, 7860, 720, "Save"},
        {6795, 9030, 720, 720, 6795, 705, "Print"},
        {5640, 9030, 720, 720, 5670, 615, "Delete"},
        {9030, 8985, 720, 720, 8835, 1095, "New"},
        {9015, 9075, 720, 720, 9060, 615, "Cancel"},
        {15120, 9285, 630, 600, 14670, 1575, "Message Center"},
        {16110, 9195, 630, 600, 15870, 1140, "New Cards"},
        {270, 9150, 720, 630, 285, 780, "Restore"},
        {1320, 9135, 720, 630, 1320, 660, "Copy"},
    }}};
    ControlTable t;
    for (int i = 0; i < 11; ++i) {
        const Tool& b = tools[i];
        ControlSpec face =
            Control(Image, "Image1", i, kForm3Name, b.left, b.top - 300, b.width, b.height);
        ControlSpec caption =
            Control(Label, "Image1Lbl", i, kForm3Name, b.captionLeft, 9720, b.captionWidth, 285)
                .Caption(b.caption)
                .Font(9.75)
                .Fore(i == 7 || i == 8 ? kDisabledCaption : kCaptionBack);
        if (i == 2 || i == 6) {
            face.Hidden();
            caption.Hidden();
        } else if (i == 7 || i == 8) {
            face.Disabled();
            caption.Disabled();
        }
        t.push_back(face);
        t.push_back(caption);
    }
    t.push_back(Control(Button, "FocusBut", -1, kForm3Name, -3000, -3000, 300, 300));
    return t;
}

ControlTable Form3Controls() {
    ControlTable t;
    Append(t, EmployeeListControls());
    Append(t, EmployeeFieldControls());
    Append(t, EmployeeOptionControls());
    Append(t, EmployeeAccrualControls());
    Append(t, EmployeeToolbarControls());
    return t;
}

const std::vector<Form3TimerSpec>& Form3Timers() {
    static const std::vector<Form3TimerSpec> timers = {{1, 150, true}, {2, 200, false}};
    return timers;
}

}  // namespace pw
