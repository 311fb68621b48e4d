// The Create Time Cards window as designed: the settings panels in the left and middle columns,
// the holiday editor and the card scan panel over the holiday panel while they are open, the
// employee and project lists in the right column, and the commands under them.
#include "creation/create_cards_layout.h"

#include "core/card_create_settings.h"
#include "creation/pay_periods.h"

namespace pw {

namespace {

using enum ControlKind;

constexpr uint32_t kPanelBack = 0xF4F4F4;
constexpr uint32_t kCaptionBack = 0x746761;
constexpr uint32_t kHeading = 0x5D4037;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kRow = 285;

const QString kWindow = kForm4Name;

// A panel with its heading.
void HeadedPanel(ControlTable& t, int index, const QString& heading, int left, int top, int width,
                 int height, const QString& name = QStringLiteral("Picture10")) {
    // The panel goes into the table before its heading, because the heading names the panel as its
    // parent.
    t.push_back(Control(ControlKind::Panel, name, index, kWindow, left, top, width, height)
                    .Back(kPanelBack));
    // The parent is the object name made from the panel's name and index, and the heading's
    // position counts from the panel's own corner. The heading is as wide as the panel and takes
    // the index of its panel, so Picture10(4) gets Picture10Head(4).
    t.push_back(Control(Label, name + QStringLiteral("Head"), index, ControlObjectName(name, index),
                        0, 0, width, 300)
                    .Caption(QStringLiteral(" ") + heading)
                    .Font(9.75, true)
                    .Fore(kWhite)
                    .Back(kHeading));
}

// An option or box: the indicator picture Picture2(mark) and its caption.
void Choice(ControlTable& t, const QString& parent, int mark, const QString& name, int index,
            int left, int top, int width, const QString& caption) {
    // The Picture2 indexes are shared by the whole window, whatever the parent, so a mark must not
    // fall in a range that create_cards_layout.h gives to another group. The 30 centres the 225
    // high picture in the row of 285.
    t.push_back(Control(Image, "Picture2", mark, parent, left, top + 30, 225, 225));
    // The caption starts 300 to the right of the picture's left edge, which leaves a gap of 75
    // after its 225 width.
    t.push_back(
        Control(Label, name, index, parent, left + 300, top, width, kRow).Caption(caption).Font(9));
}

}  // namespace

// Names and indexes are what Form4 binds its members by, and its handlers rely on the index as the
// meaning of a choice. Positions are relative to the parent named in the third argument or, for
// the panels, to the window.
ControlTable Form4Controls() {
    ControlTable t;
    t.push_back(Control(Label, "CaptionLbl", -1, kWindow, 0, 0, kForm4Width, 375)
                    .Caption("  Create Time Cards")
                    .Tip(" Drag Bar ")
                    .Font(12, true)
                    .Fore(kWhite)
                    .Back(kCaptionBack));
    t.push_back(Control(Image, "ResetWindow", -1, kWindow, kForm4Width - 900, 60, 255, 255)
                    .Tip("  Re-Center Window  "));
    t.push_back(
        Control(Image, "Image2", 0, kWindow, kForm4Width - 1250, 60, 255, 255).Tip(" Show Help "));

    // Pay period type, with the start-day lists.
    const QString p4 = ControlObjectName("Picture10", 4);
    HeadedPanel(t, 4, "Pay Period Type", 120, 480, 3600, 2460);
    // Fills two columns of five rows. Type 7 falls in column 7 / 5 = 1 and row 7 % 5 = 2, so it
    // lies at left 120 + 1750 = 1870 and top 390 + 600 = 990. The marks start at 0 and the
    // rounding marks at 10, so more than ten types would run into them.
    for (int i = 0; i < kPayPeriodTypes; ++i) {
        Choice(t, p4, kPeriodMarks + i, "Option2", i, 120 + (i / 5) * 1750, 390 + (i % 5) * 300,
               1300, PayPeriodCaption(i));
    }
    // Both rows start disabled; Form4::Option2_Click enables the first for bi-monthly and monthly
    // periods and the second for bi-monthly ones. It also fills the lists, since the days on offer
    // depend on the type.
    for (int i = 0; i < 2; ++i) {
        const int top = 1920 + i * 240;
        t.push_back(Control(Label, "Label9", i, p4, 120, top, 1500, 240)
                        .Caption(i == 0 ? "Period 1 Begins " : "Period 2 Begins")
                        .Font(8.25)
                        .Disabled());
        t.push_back(Control(Combo, "Combo1", i, p4, 1680, top - 20, 900, 240)
                        .Tip(i == 0 ? " Start Day For Period 1 " : " Start Day For Period 2 ")
                        .Font(8.25)
                        .Disabled());
        // Form4::BeginDay reads the start day back from this text, so it has to begin with the
        // day's digits.
        t.push_back(Control(Label, "Label22", i, p4, 2700, top, 800, 240)
                        .Caption(i == 0 ? "1st" : "15th")
                        .Font(8.25, true)
                        .Disabled());
    }

    // Clock rounding.
    const QString p5 = ControlObjectName("Picture10", 5);
    HeadedPanel(t, 5, "Clock Rounding", 120, 3000, 3600, 1620);
    // The order is the value stored as RoundChoice. The last caption is a placeholder that
    // Form4::HScroll_Change replaces with the fraction set on HScroll1.
    const char* const rounds[] = {" None", " 15 Minutes Prior", " 30 Minutes Prior",
                                  " Nearest 1/4 Hr."};
    for (int i = 0; i < 4; ++i) {
        Choice(t, p5, kRoundMarks + i, "RoundOption", i, 120, 360 + i * 280, 2200,
               QString::fromLatin1(rounds[i]));
    }
    // Starts disabled, since it applies to the fourth rounding choice; RoundOption_Click switches
    // it.
    t.push_back(Control(ScrollBar, "HScroll1", -1, p5, 2400, 1230, 1080, 240).Disabled());

    // Employee breaks.
    const QString p6 = ControlObjectName("Picture10", 6);
    HeadedPanel(t, 6, "Employee Breaks", 120, 4680, 3600, 1000);
    Choice(t, p6, kBreakMarks, "Option1", 0, 120, 360, 1500, " Un-Paid Breaks");
    Choice(t, p6, kBreakMarks + 1, "Option1", 1, 120, 640, 1500, " Paid Breaks");
    // Belongs to the paid breaks and lies on their row; Option1_Click enables it when they are
    // chosen.
    t.push_back(Control(ScrollBar, "HScroll2", -1, p6, 1920, 650, 780, 240).Disabled());
    t.push_back(
        Control(Label, "Label2", -1, p6, 2760, 650, 800, 240).Caption("5 Minutes").Font(8.25));

    // Miscellaneous settings.
    const QString p8 = ControlObjectName("Picture10", 8);
    HeadedPanel(t, 8, "Miscellaneous Settings", 120, 5740, 3600, 2340);
    // These two boxes have captions with no index, but their pictures are still elements of
    // Picture2, at 34 and 35.
    Choice(t, p8, kCarryOverMark, "Label7", -1, 120, 360, 2800, "Allow Shift Carry Over");
    Choice(t, p8, kShiftAdjustMark, "Label11", -1, 120, 660, 2800, "Shift Adjustment");
    t.push_back(Control(Label, "Label10", 0, p8, 300, 960, 2020, 240)
                    .Caption("When a Shift Worked is > =")
                    .Font(8.25));
    t.push_back(Control(ScrollBar, "HScroll3", -1, p8, 2340, 960, 600, 240).Disabled());
    t.push_back(Control(Label, "Label6", -1, p8, 2980, 960, 600, 240)
                    .Caption("1 Hr.")
                    .Tip(" automatic shift reduction ")
                    .Font(8.25));
    // The two circles share one row and use marks 16 and 17. Form4::Check3_Click enables them
    // together with the bars HScroll3 and HScroll5 when the shift adjustment is on.
    Choice(t, p8, kAddMarks, "Option3", 0, 420, 1250, 700, "Add");
    Choice(t, p8, kAddMarks + 1, "Option3", 1, 1420, 1250, 1100, "Subtract");
    t.push_back(Control(ScrollBar, "HScroll5", -1, p8, 2340, 1560, 600, 240).Disabled());
    t.push_back(
        Control(Label, "Label5", 0, p8, 2980, 1560, 600, 240).Caption("5 Mins.").Font(8.25));
    Choice(t, p8, kOneDayMark, "Label4", -1, 120, 1920, 3000, "     Auto-Create Missing Card");

    // Holiday credit, with the editor lying over it while it is open.
    const QString p3 = ControlObjectName("Picture10", 3);
    HeadedPanel(t, 3, "Holiday Credit", 3840, 480, 3600, 4560);
    // The holiday marks start at 20 and the carry-over mark is 34, so more than 14 shown rows
    // would run into it. Rows are 295 apart: row 2 has its box at 390 + 590 = 980 and its texts at
    // 950.
    for (int i = 0; i < CardCreateSettings::kShownHolidayRows; ++i) {
        t.push_back(
            Control(Image, "Picture2", kHolidayMarks + i, p3, 120, 390 + i * 295, 225, 225));
        // Name and date text stay empty here; Form4::ShowHolidayRow fills them from the settings.
        t.push_back(Control(Label, "Holidays", i, p3, 420, 360 + i * 295, 1300, kRow).Font(9));
        t.push_back(Control(Label, "HolidayText", i, p3, 1740, 360 + i * 295, 1800, kRow)
                        .Font(8.25)
                        .Fore(0x606060));
    }
    const QString ed = ControlObjectName("Picture5", 0);
    // Same place and size as the holiday panel, but a child of the window and not of Picture10(3).
    // That matters when Form4::DisableForm locks the panel beneath: a child of it would be locked
    // too, and the editor could not be used.
    t.push_back(Control(ControlKind::Panel, "Picture5", 0, kWindow, 3840, 480, 3600, 4560)
                    .Back(0xFFFFF0)
                    .Hidden());
    t.push_back(Control(Label, "EditHead", -1, ed, 0, 0, 3600, 300)
                    .Caption(" Edit Paid Holiday")
                    .Font(9.75, true)
                    .Fore(kWhite)
                    .Back(kHeading));
    // The five arrays are read together by field number: 0 name, 1 month, 2 day, 3 hours, 4
    // minutes. Field 2 has its caption at 2100, 780 and its box at 2640, 750 with a width of 420.
    // Form4 uses the same numbers for Text1, so the order must not change here alone.
    const char* const fields[] = {"Holiday Name", "Month", "Day", "Credit Hours", ":"};
    const int fieldLeft[] = {1320, 1320, 2640, 1320, 2400};
    const int fieldTop[] = {420, 780, 780, 2040, 2040};
    const int fieldWidth[] = {2100, 420, 420, 420, 420};
    const int captionLeft[] = {120, 120, 2100, 120, 2220};
    for (int i = 0; i < 5; ++i) {
        // The caption comes before its box because the two can overlap: the ":" caption runs from
        // 2220 to 3420 and the minutes box starts at 2400. Built later, the box lies on top.
        t.push_back(Control(Label, "Label1", i, ed, captionLeft[i], fieldTop[i], 1200, kRow)
                        .Caption(QString::fromLatin1(fields[i]))
                        .Font(8.25));
        t.push_back(
            Control(Text, "Text1", i, ed, fieldLeft[i], fieldTop[i] - 30, fieldWidth[i], 300)
                .Font(9));
    }
    t.push_back(
        Control(Label, "Label1", 5, ed, 120, 1140, 1200, kRow).Caption("Date Type").Font(8.25));
    Choice(t, ed, kDateTypeMarks, "Label13", 0, 1320, 1140, 800, "    Static");
    Choice(t, ed, kDateTypeMarks + 1, "Label13", 1, 2340, 1140, 960, "    Floating");
    // The two lists choose the ordinal and the weekday of a floating date, and stay disabled until
    // Form4::Label13_Click selects that type.
    t.push_back(Control(Combo, "Combo2", -1, ed, 1320, 1560, 900, 300).Font(8.25).Disabled());
    t.push_back(Control(Combo, "Combo3", -1, ed, 2340, 1560, 900, 300).Font(8.25).Disabled());
    t.push_back(
        Control(Label, "Label1", 6, ed, 120, 2460, 1200, kRow).Caption("Exempt From").Font(8.25));
    // Sunday is 0, which is also the index into the editor's exempt flags and the order of the
    // weekdays in Combo3.
    const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int w = 0; w < 7; ++w) {
        // The 225 wide box and the 420 wide caption below it share a centre: for Sunday 180 + 112
        // and 80 + 210, both about 290. The last box ends at 180 + 6 * 480 + 225 = 3285, inside
        // the 3600 of the panel.
        t.push_back(Control(Image, "Picture9", w, ed, 180 + w * 480, 2780, 225, 225));
        t.push_back(Control(Label, "Label16", w, ed, 80 + w * 480, 3020, 420, 240)
                        .Caption(QString::fromLatin1(days[w]))
                        .Font(8.25)
                        .Centre());
    }
    // Hidden from the user; Form4::OpenEditor writes the number of the edited row into it.
    t.push_back(Control(Label, "Label3", -1, ed, 3300, 420, 200, 240).Hidden());
    // IconLabel numbers run across two picture arrays: 0 and 1 go with iconbutton, while 4, 5 and
    // 7 go with ibutton. Form4 pairs picture and caption by that number, so they have to match.
    t.push_back(Control(Image, "ibutton", 4, ed, 480, 3720, 1200, 420));
    t.push_back(Control(Label, "IconLabel", 4, ed, 480, 3780, 1200, 300)
                    .Caption("Apply")
                    .Font(10)
                    .Centre());
    t.push_back(Control(Image, "ibutton", 5, ed, 1920, 3720, 1200, 420));
    t.push_back(Control(Label, "IconLabel", 5, ed, 1920, 3780, 1200, 300)
                    .Caption("Hide")
                    .Font(10)
                    .Centre());

    // Start date and the number of periods.
    const QString p9 = ControlObjectName("Picture10", 9);
    HeadedPanel(t, 9, "Start Date", 3840, 5100, 3600, 1500);
    t.push_back(Control(Label, "DayWeek", 0, p9, 120, 390, 2400, kRow).Font(9.75, true));
    t.push_back(Control(Label, "TheDate", 0, p9, 120, 690, 2800, kRow).Font(9.75));
    // Works as a pair of step buttons: Form4 gives it the range 0 to 2, reads a move away from 1
    // as one day back or forward, and returns it to 1.
    t.push_back(Control(ScrollBar, "HScroll6", -1, p9, 120, 1080, 720, 240));
    t.push_back(Control(Image, "CalBut", 0, p9, 2940, 390, 480, 480).Tip("   Show Calendar   "));
    const QString p11 = ControlObjectName("Picture10", 11);
    HeadedPanel(t, 11, "Pay Periods to Create", 3840, 6660, 3600, 1000);
    // Its maximum depends on the pay period type and is set by Form4::Option2_Click.
    t.push_back(Control(ScrollBar, "HScroll4", -1, p11, 120, 450, 2400, 240));
    t.push_back(
        Control(Label, "Label17", -1, p11, 2700, 420, 600, kRow).Caption("1").Font(11, true));

    // Employees, who, and projects.
    const QString p2 = ControlObjectName("Picture10", 2);
    HeadedPanel(t, 2, "Employee List", 7560, 480, 3540, 4080);
    t.push_back(Control(List, "List1", -1, p2, 60, 360, 3420, 2520).Font(8.25));
    // The tip is the one for a list with no marks set; Form4::Label15_Click swaps it as the
    // command changes between marking and clearing.
    t.push_back(Control(Label, "Label15", 0, p2, 120, 2940, 1000, 240)
                    .Caption("Check All")
                    .Tip("  Check Mark All  ")
                    .Font(8.25));
    t.push_back(Control(Label, "Label15", 1, p2, 1200, 2940, 900, 240)
                    .Caption("Uncheck")
                    .Tip("  Uncheck Selections  ")
                    .Font(8.25));
    // Elements 2 and 3 of iconbutton are plain text commands, unlike 0 and 1, which are pictures
    // with an IconLabel over them. They therefore have no IconLabel of their own.
    t.push_back(Control(Label, "iconbutton", 3, p2, 2280, 2940, 1140, 240)
                    .Caption("Scan Cards")
                    .Font(8.25, true));
    const QString p7 = ControlObjectName("Picture10", 7);
    // Lies inside the employee panel and needs no heading, so it is added directly and not through
    // HeadedPanel. Locking Picture10(2) locks it as well.
    t.push_back(
        Control(ControlKind::Panel, "Picture10", 7, p2, 60, 3240, 3420, 780).Back(kPanelBack));
    Choice(t, p7, kWhoMarks, "Option4", 0, 0, 80, 2800, "Selected Employees Only");
    Choice(t, p7, kWhoMarks + 1, "Option4", 1, 0, 400, 2800, "All Employees Listed");
    const QString p1 = ControlObjectName("Picture10", 1);
    HeadedPanel(t, 1, "Projects", 7560, 4620, 3540, 2520);
    t.push_back(Control(List, "List2", -1, p1, 60, 360, 3420, 1800).Font(8.25));
    t.push_back(Control(Label, "Label12", 0, p1, 120, 2220, 800, 240).Caption("Clear").Font(8.25));
    t.push_back(Control(Label, "iconbutton", 2, p1, 1800, 2220, 1620, 240)
                    .Caption("Edit Project List")
                    .Tip("  Edit Project List  ")
                    .Font(8.25, true));

    // The commands.
    t.push_back(Control(Image, "iconbutton", 0, kWindow, 7560, 7260, 1680, 540));
    t.push_back(Control(Label, "IconLabel", 0, kWindow, 7560, 7380, 1680, 300)
                    .Caption("Finished")
                    .Font(11)
                    .Centre());
    t.push_back(Control(Image, "iconbutton", 1, kWindow, 9420, 7260, 1680, 540));
    t.push_back(Control(Label, "IconLabel", 1, kWindow, 9420, 7380, 1680, 300)
                    .Caption("Create Cards")
                    .Font(11)
                    .Centre());

    // The card scan panel and the working panel of a run.
    const QString p6s = QStringLiteral("Picture6");
    // One panel serves two purposes: Form4::ShowScanPanel gives it this full size with the list
    // and button, and ShowWorkingPanel cuts it to a height of 645 with the text alone. Like the
    // editor it is a child of the window, so it stays usable over the locked panels.
    t.push_back(Control(ControlKind::Panel, "Picture6", -1, kWindow, 3840, 480, 3600, 4065)
                    .Back(kWhite)
                    .Hidden());
    t.push_back(Control(Label, "Label20", -1, p6s, 60, 60, 3480, 600).Font(9, true).Wrap());
    t.push_back(Control(List, "List4", -1, p6s, 60, 700, 3480, 2700).Font(8.25));
    t.push_back(Control(Image, "ibutton", 7, p6s, 1200, 3480, 1200, 420));
    t.push_back(Control(Label, "IconLabel", 7, p6s, 1200, 3540, 1200, 300)
                    .Caption("Hide")
                    .Font(10)
                    .Centre());
    // Lies outside the window; the handlers send the focus here to take it off the lists.
    t.push_back(Control(Button, "FocusBut", -1, kWindow, -3000, -3000, 300, 300));
    return t;
}

}  // namespace pw
