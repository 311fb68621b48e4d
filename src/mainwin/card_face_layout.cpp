// The card face: the frame and shadow around it, the header with the employee's name and number
// and the card's period, the day rows (weekday, date, note button, shift adjustment), the time
// grid of 84 slots, the other-hours cells, daily regular and overtime hours, tips and miles per
// day, the totals at the bottom, the overlay of an adjacent day, the note panel, and the buttons
// placed beside the card (project selector, legend, turn-over and day buttons). Hidden until a
// card is shown.
#include "mainwin/main_window_layout.h"

namespace pw {

namespace {

using enum ControlKind;

const QString kMain = QStringLiteral("MainPanel");
const QString kFace = QStringLiteral("Panel1");

// Columns right of the time grid.
constexpr int kOtherLeft = 5520;
constexpr int kOtherWidth = 840;
constexpr int kHoursLeft = 6420;
constexpr int kHoursWidth = 900;

// The day buttons beside the card: yesterday near its top, tomorrow near its bottom.
constexpr int kDayButtonLeft = kCardLeft + 5160;
constexpr int kYesterdayTop = kCardTop + 1095;
constexpr int kTomorrowTop = kCardTop + 7895;

const char* const kWeekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

int RowTop(int row) {
    return kGridTop + kDayRowPitch * row;
}

}  // namespace

ControlTable CardFaceControls() {
    ControlTable t;
    t.push_back(Control(Panel, "SSPanel7", -1, kMain, kCardLeft + 60, kCardTop + 30,
                        kCardWidth - 75, kCardHeight - 30)
                    .Back(0x909090)
                    .Hidden());
    t.push_back(Control(Image, "Image8", -1, kMain, kCardLeft + 60 + 645, kCardTop + 45, 5400, 90)
                    .Hidden());
    t.push_back(Control(Panel, kFace, -1, kMain, kCardLeft, kCardTop, kCardWidth, kCardHeight)
                    .Back(kWhite)
                    .Hidden());
    t.push_back(Control(Shape, "Shape8", 10, kFace, 0, 0, kCardWidth - 30, kCardHeight - 30));

    // Header: name and number, the period.
    t.push_back(
        Control(Label, "EmpName", 0, kFace, 150, 105, 4800, 315).Font(12, true).Fore(kDarkText));
    t.push_back(Control(Label, "EmpName", 1, kFace, 5040, 105, 2220, 315)
                    .Font(10, true)
                    .Fore(kDarkText)
                    .Right());
    // The card's period as the face shows it: first date "thru" last date.
    t.push_back(
        Control(Label, "Label5", 0, kFace, 4020, 450, 1365, 255).Font(9).Fore(kDarkText).Right());
    t.push_back(Control(Label, "FaceThruLbl", -1, kFace, 5400, 450, 480, 255)
                    .Caption("thru")
                    .Font(9)
                    .Centre());
    t.push_back(Control(Label, "Label5", 1, kFace, 5895, 450, 1365, 255).Font(9).Fore(kDarkText));
    t.push_back(Control(Label, "Label51", 0, kFace, 150, 8985, 1500, 255).Hidden());
    t.push_back(Control(Label, "Label51", 1, kFace, 1680, 8985, 1500, 255).Hidden());
    t.push_back(Control(Label, "Label36", 0, kFace, 2640, RowTop(7) + 780, 2400, 210)
                    .Caption("Edited by  * Management   ** Employee")
                    .Font(7)
                    .Fore(kDarkText));

    // Column heads over the other-hours and hours columns.
    t.push_back(Control(Label, "OtherHead", -1, kFace, kOtherLeft, 840, kOtherWidth, 240)
                    .Caption("Other")
                    .Font(7, true)
                    .Centre());
    t.push_back(Control(Label, "HoursHead", -1, kFace, kHoursLeft, 840, kHoursWidth, 240)
                    .Caption("Reg / OT")
                    .Font(7, true)
                    .Centre());

    // Today's row marker, then the day rows.
    t.push_back(Control(Image, "Image26", -1, kFace, 15, RowTop(0) - 105, 1125, 90)
                    .Back(0x00A000)
                    .Hidden());
    for (int r = 0; r < 7; ++r) {
        const int top = RowTop(r);
        const int w = r + 1;
        t.push_back(Control(Label, "Days", w, kFace, 60, top, 1080, 300)
                        .Caption(kWeekdays[r])
                        .Font(11, true)
                        .Fore(kDarkText)
                        .WithTag(QString::number(r)));
        t.push_back(
            Control(Label, "Label14", r, kFace, 60, top + 315, 1080, 255).Font(8).Fore(kDarkText));
        t.push_back(Control(Image, "CardNote", w, kFace, 60, top + 600, 1080, 255)
                        .Caption("  Notes  ")
                        .Font(7));
        t.push_back(
            Control(Label, "ASRLabel", r, kFace, 60, top + 855, 1080, 165).Font(6).Hidden());
    }

    // The time grid: slot = 28 x column + 4 x day row + position; In slots dark grey, Out
    // slots dull red.
    for (int slot = 0; slot < 84; ++slot) {
        const int column = slot / 28;
        const int rowInColumn = slot % 28;
        t.push_back(Control(Label, "TimeLabel", slot, kFace, kGridLeft + kSlotColumnPitch * column,
                            kGridTop + kSlotRowPitch * rowInColumn, kSlotWidth, kSlotHeight)
                        .Back(kWhite)
                        .Fore(slot % 2 == 0 ? kDarkText : kOutText)
                        .Font(9)
                        .Centre());
    }

    // Per day: two other-hours cells, tips, regular and overtime hours, miles, and the small
    // "Tips" and "Miles" captions.
    for (int r = 0; r < 7; ++r) {
        const int top = RowTop(r);
        for (int k = 0; k < 2; ++k) {
            t.push_back(Control(Label, "OtherHrs", 2 * r + k, kFace, kOtherLeft, top + 255 * k,
                                kOtherWidth, 255)
                            .Back(kWhite)
                            .Font(8)
                            .Centre());
        }
        t.push_back(Control(Label, "EnterTip", r, kFace, kOtherLeft, top + 510, kOtherWidth, 255)
                        .Caption("0.00")
                        .Font(8)
                        .Centre());
        t.push_back(
            Control(Label, "Label50", 14 + r, kFace, kOtherLeft, top + 765, kOtherWidth, 225)
                .Caption("Tips")
                .Font(6)
                .Centre());
        t.push_back(Control(Label, "RegHours", r, kFace, kHoursLeft, top, kHoursWidth, 255)
                        .Font(8, true)
                        .Fore(kDarkText)
                        .Centre());
        t.push_back(Control(Label, "OTHours", r, kFace, kHoursLeft, top + 255, kHoursWidth, 255)
                        .Font(8, true)
                        .Fore(kOutText)
                        .Centre());
        t.push_back(Control(Label, "Label50", 7 + r, kFace, kHoursLeft, top + 510, kHoursWidth, 255)
                        .Caption("000")
                        .Font(8)
                        .Centre());
        t.push_back(Control(Label, "Label50", r, kFace, kHoursLeft, top + 765, kHoursWidth, 225)
                        .Caption("Miles")
                        .Font(6)
                        .Centre());
    }

    // Totals under the grid.
    const int totalsTop = RowTop(7) + 30;
    for (int k = 0; k < 3; ++k) {
        t.push_back(Control(Label, "TotalHours", k, kFace, kGridLeft + kSlotColumnPitch * k,
                            totalsTop, kSlotWidth, 285)
                        .Caption("0:00")
                        .Font(10, true)
                        .Fore(kDarkText)
                        .Centre());
    }
    t.push_back(Control(Label, "Label29", 1, kFace, kOtherLeft, totalsTop, kOtherWidth, 285)
                    .Caption("0.00")
                    .Font(9, true)
                    .Centre());
    t.push_back(Control(Label, "Label20", 7, kFace, kHoursLeft, totalsTop, kHoursWidth, 285)
                    .Caption("0000")
                    .Font(9, true)
                    .Centre());
    // Captions under the period totals, the miles line, and the all-projects picture.
    const char* const totalCaptions[] = {"Regular", "Overtime", "Other"};
    for (int k = 0; k < 3; ++k) {
        t.push_back(Control(Label, "PeriodLbl", k, kFace, kGridLeft + kSlotColumnPitch * k,
                            totalsTop + 285, kSlotWidth, 195)
                        .Caption(totalCaptions[k])
                        .Font(6)
                        .Centre());
    }
    t.push_back(Control(Label, "PeriodLbl", 3, kFace, kOtherLeft, totalsTop + 285, kOtherWidth, 195)
                    .Caption("Tips")
                    .Font(6)
                    .Centre());
    t.push_back(Control(Label, "PeriodLbl", 4, kFace, kHoursLeft, totalsTop + 285, kHoursWidth, 195)
                    .Caption("Miles")
                    .Font(6)
                    .Centre());
    t.push_back(Control(Label, "Label29", 3, kFace, 2640, totalsTop + 510, 4710, 240).Font(8));
    t.push_back(Control(Image, "Image33", -1, kFace, 150, totalsTop, 990, 480).Hidden());
    t.push_back(Control(Label, "Label36", 1, kFace, 5100, totalsTop + 750, 2250, 210)
                    .Caption("Shift Adjustments (SA) are in Minutes")
                    .Font(7)
                    .Hidden());
    t.push_back(Control(Label, "Trimmer", -1, kFace, 150, 8985, 1000, 255).Hidden());
    t.push_back(Control(List, "List14", -1, kFace, 150, 8400, 1000, 500).Hidden());

    // The overlay of an adjacent day, in the main panel (the face is disabled while it shows),
    // left of and above its day button, with a 15-twip frame around it.
    // Its slot columns stand over the card's own columns.
    const int overlayLeft = kDayButtonLeft - 4800;
    const int linkLeft = kCardLeft + kGridLeft - overlayLeft;
    const int overlayWidth = linkLeft + 2 * kSlotColumnPitch + kSlotWidth + 15;
    constexpr int kOverlayHeight = 1140;
    const int overlayTop = kYesterdayTop - 300;
    t.push_back(Control(Panel, "Panel", 6, kMain, overlayLeft - 15, overlayTop - 15,
                        overlayWidth + 30, kOverlayHeight + 30)
                    .Back(0x909090)
                    .Hidden());
    t.push_back(
        Control(Panel, "Panel", 5, kMain, overlayLeft, overlayTop, overlayWidth, kOverlayHeight)
            .Back(0xFFFFE0)
            .Hidden());
    t.push_back(
        Control(Label, "Label25", 0, "Panel_5", 30, 60, 480, 300).Font(11, true).Fore(kDarkText));
    t.push_back(Control(Label, "Label25", 1, "Panel_5", 30, 375, 480, 255).Font(7).Fore(kDarkText));
    t.push_back(
        Control(Image, "Picture7", 1, "Panel_5", 120, 705, 330, 330).Tip(" Hide Time Slots "));
    for (int j = 0; j < 4; ++j) {
        t.push_back(Control(Label, "InOutLbl", 28 + j, "Panel_5", linkLeft - 300,
                            60 + kSlotRowPitch * j, 285, kSlotRowPitch)
                        .Caption(j % 2 == 0 ? "In" : "Out")
                        .Font(6));
    }
    for (int b = 0; b < 3; ++b) {
        for (int j = 0; j < 4; ++j) {
            t.push_back(Control(Label, "TimeLabel", 84 + 4 * b + j, "Panel_5",
                                linkLeft + kSlotColumnPitch * b, 60 + kSlotRowPitch * j, kSlotWidth,
                                kSlotHeight)
                            .Back(kWhite)
                            .Fore(j % 2 == 0 ? kDarkText : kOutText)
                            .Font(9)
                            .Centre());
        }
    }

    // The day-note panel with the employee's and the manager's note; it opens beside the note
    // button of its day, in the main panel.
    t.push_back(Control(Panel, "Picture2", 3, kMain, kCardLeft + 1295, kCardTop + 1800, 4800, 2100)
                    .Back(0xFFFFF0)
                    .Hidden());
    t.push_back(Control(Label, "Label56", 0, "Picture2_3", 105, 60, 2000, 255)
                    .Caption("Employee")
                    .Font(8, true));
    t.push_back(Control(Panel, "Picture2", 4, "Picture2_3", 105, 330, 4590, 600));
    t.push_back(Control(Text, "Text2", 0, "Picture2_4", 0, 0, 4590, 600));
    t.push_back(Control(Label, "Label56", 1, "Picture2_3", 105, 1005, 2000, 255)
                    .Caption("Manager")
                    .Font(8, true));
    t.push_back(Control(Panel, "Picture2", 5, "Picture2_3", 105, 1275, 4590, 600));
    t.push_back(Control(Text, "Text2", 1, "Picture2_5", 0, 0, 4590, 600));
    t.push_back(Control(Image, "CardNote", 20, "Picture2_3", 3600, 30, 1080, 270)
                    .Caption("  Hide  ")
                    .Font(8));

    // Controls placed beside the card, in the main panel: the project selector, the legend, the
    // turn-over button and the two day buttons. "Hide Quick View" lies on the face where the
    // turn-over button lies, which a quick view hides.
    AddCommandButton(t, 19, kFace, QRect(120, kCardHeight - 330 - 90, 2400, 330), "Hide Quick View",
                     8, false);
    t.push_back(Control(Panel, "SSPanel23", -1, kMain, kCardLeft + 45, kCardTop + 730, 3060, 330)
                    .Back(0xEEEEEE)
                    .Hidden());
    t.push_back(Control(Label, "Label54", -1, "SSPanel23", 60, 30, 2580, 270)
                    .Tip("  Select Project  ")
                    .Font(9, true)
                    .Fore(kDarkText));
    t.push_back(Control(Image, "Image2", 2, "SSPanel23", 2700, 15, 300, 300)
                    .Tip("  Change Project Name - Edit Mode Only  "));
    t.push_back(
        Control(Label, "EditedTimes", -1, kMain, kCardLeft + 3985, kCardTop + 730, 1200, 330)
            .Caption("Legend")
            .Font(8, true)
            .Centre()
            .Hidden());
    t.push_back(Control(Image, "CardOverButton", -1, kMain, kCardLeft + 120,
                        kCardTop + kCardHeight - 330 - 90, 2400, 330)
                    .Tip("  Show Card Backside  ")
                    .Hidden());
    t.push_back(Control(Image, "Over", -1, "CardOverButton", 0, 0, 2400, 330)
                    .Caption("  Show Card Backside  ")
                    .Font(8, true)
                    .Centre());
    t.push_back(Control(Image, "Picture7", 0, kMain, kDayButtonLeft, kTomorrowTop, 330, 330)
                    .Tip(" Show Tomorrow's Time Slots ")
                    .Hidden());
    t.push_back(Control(Image, "Picture7", 2, kMain, kDayButtonLeft, kYesterdayTop, 330, 330)
                    .Tip(" Show Yesterday's Time Slots ")
                    .Hidden());
    return t;
}

}  // namespace pw
