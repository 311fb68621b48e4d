/*
 * Builds the table that describes the settings window's controls: name, index, parent, place, size
 * and look, with no behaviour. EmailSettingsControls adds the rows group by group, and two helpers
 * make the captions and icon buttons. A child's position counts from its parent's corner, and each
 * panel's row comes before the rows that name it as parent. Array indices tie related rows
 * together, so they matter as much as the positions.
 */
#include "messages/email_settings_layout.h"

namespace pw {

namespace {

using enum ControlKind;

const QString kWindow = QStringLiteral("Form11");
const QString kPanel = QStringLiteral("Picture1");
constexpr uint32_t kInk = 0x3C3C46;
constexpr uint32_t kPanelBack = 0xF4F6FA;
constexpr uint32_t kWhite = 0xFFFFFF;

// Returns the row instead of adding it, so that a caller can still chain Centre or Hidden. An
// index of -1 marks a control that is not one of an array.
ControlSpec Caption(const char* name, int index, const QString& parent, int l, int t, int w, int h,
                    const char* caption, double points = 9, bool bold = false) {
    return TextLabel(QString::fromLatin1(name), index, parent, l, t, w, h,
                     QString::fromLatin1(caption), points, bold, kInk);
}

// An icon button: its face and the caption lying on it.
void IconButtonRows(ControlTable& t, int index, int l, int top, int w, int h, const char* caption) {
    // The face reaches 60 units beyond the caption on each side. "Apply" at 9105, 8910, sized 1245
    // by 360, gets a face at 9045, 8850, sized 1365 by 480. Both rows carry the same index, which
    // pairs them.
    t.push_back(Control(Image, "iconbutton", index, kPanel, l - 60, top - 60, w + 120, h + 120));
    t.push_back(Control(Label, "IconLabel", index, kPanel, l, top, w, h)
                    .Caption(QString::fromLatin1(caption))
                    .Font(10, true)
                    .Centre());
}

}  // namespace

ControlTable EmailSettingsControls() {
    ControlTable t;
    t.push_back(Control(Label, "CaptionLbl", -1, kWindow, -15, 75, kEmailSettingsWidth, 435)
                    .Caption("Set Email Notification")
                    .Tip(" Drag Bar ")
                    .Fore(kWhite)
                    .Back(0x746761)
                    .Font(12, true)
                    .Centre());
    t.push_back(
        Control(Image, "ResetWindow", -1, kWindow, -15, -15, 390, 390).Tip("  Re-Center Window  "));
    // The panel starts 450 down the window, so a control at 150 in it lies at 600 in window terms.
    t.push_back(Control(Panel, "Picture1", -1, kWindow, 0, 450, 11200, 9525).Back(kPanelBack));
    t.push_back(Caption("Label3", 1, kPanel, 60, 150, 11070, 300,
                        "Receive automatic email notifications about the status of selected "
                        "employees.",
                        11, true)
                    .Centre());
    // employees
    t.push_back(Caption("Label3", 0, kPanel, 255, 900, 4275, 285,
                        "Email a Status Notification about ...", 10, true));
    t.push_back(Control(Panel, "Picture2", -1, kPanel, 360, 1350, 4560, 2565));
    // The list starts at 0, 0 and has the panel's full size, so a change to one size needs the
    // same change to the other.
    t.push_back(Control(List, "List1", -1, "Picture2", 0, 0, 4560, 2565).Font(9));
    // The icon buttons share one run of indices, 3 to 8, across all groups of the window; a new
    // button needs an index outside it.
    IconButtonRows(t, 6, 840, 4200, 1260, 375, "Select All");
    IconButtonRows(t, 7, 2295, 4200, 1260, 360, "Clear");
    IconButtonRows(t, 8, 3720, 4200, 1260, 360, "Reset");
    // recipients
    t.push_back(Caption("Label2", 5, kPanel, 240, 5175, 4125, 270,
                        "Send Notifications to selected recipients.", 10, true));
    t.push_back(Control(Text, "Text1", 0, kPanel, 375, 5565, 4155, 285).Font(9));
    t.push_back(Control(Text, "Text1", 1, kPanel, 390, 6150, 4200, 270).Font(9));
    t.push_back(Control(Text, "Text1", 2, kPanel, 390, 6735, 4200, 270).Font(9));
    // The step of 585 follows the fields above, at 5565, 6150 and 6735, and puts each box 15 below
    // the top of its field. Box k belongs to recipient k. Indices 3 to 5 of the same array are
    // used further down for SSL, SPA and showing the password.
    for (int k = 0; k < 3; ++k) {
        t.push_back(Control(Image, "Box", k, kPanel, 4785, 5580 + 585 * k, 240, 240));
    }
    IconButtonRows(t, 5, 1425, 7260, 2190, 375, "Test Settings");
    // on or off
    t.push_back(Caption("Label4", -1, kPanel, 240, 8910, 4500, 300, "Enable Email Notifications ?",
                        11, true));
    // The images for "Yes" and "No" have indices 2 and 3, but their captions have 0 and 1, so the
    // two arrays cannot be matched by equal index.
    t.push_back(Control(Image, "Image4", 2, kPanel, 4920, 8835, 480, 480));
    t.push_back(Caption("Label11", 0, kPanel, 5445, 8910, 600, 300, "Yes", 11, true));
    t.push_back(Control(Image, "Image4", 3, kPanel, 6255, 8835, 480, 480));
    t.push_back(Caption("Label11", 1, kPanel, 6780, 8910, 600, 300, "No", 11, true));
    // interval
    t.push_back(
        Caption("Label3", 2, kPanel, 5535, 900, 2600, 285, "Send notification every...", 10, true));
    t.push_back(Control(Panel, "Picture3", 1, kPanel, 5640, 1260, 2235, 300));
    // Picture3 has an index, so its child names the parent with it, as "Picture3_1"; Picture2 and
    // Picture4 have none and go by the bare name.
    t.push_back(Control(Combo, "Combo1", -1, "Picture3_1", 0, 0, 2235, 300).Font(9));
    // hours
    t.push_back(
        Caption("Label3", 4, kPanel, 8295, 900, 2700, 285, "During the hours...", 10, true));
    // Start hour, its am or pm, end hour, its am or pm: the same order as the labels in
    // ChooseHour.
    const int hourLefts[] = {8415, 8895, 9870, 10395};
    for (int k = 0; k < 4; ++k) {
        // The white ground extends 45 beyond the label on every side: 405 + 90 is 495 wide, and
        // 285 + 90 is 375 high.
        t.push_back(
            Control(Label, "Label6", k, kPanel, hourLefts[k] - 45, 1245, 495, 375).Back(kWhite));
        t.push_back(Control(Label, "TimeLbl", k, kPanel, hourLefts[k], 1290, 405, 285)
                        .Fore(kInk)
                        .Font(9, true)
                        .Centre());
    }
    t.push_back(Caption("Label3", 5, kPanel, 9540, 1290, 300, 285, "to", 9).Centre());
    // The pickers have indices 0 and 2 because those are the labels ChooseHour accepts; the am and
    // pm labels get no picker.
    t.push_back(Control(Image, "Image2", 0, kPanel, 8340, 1650, 540, 255).Tip(" Choose Hour "));
    t.push_back(Control(Image, "Image2", 2, kPanel, 9795, 1650, 540, 255).Tip(" Choose Hour "));
    // days
    t.push_back(Caption("Label3", 6, kPanel, 5535, 1995, 2600, 285, "On these days.", 10, true));
    const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // The lefts are listed because the spacing is not quite even: steps of 780 from 5775 would put
    // the last two at 9675 and 10455, 15 short of their places. Index 0 is Sunday, as in the
    // form's days.
    const int boxLefts[] = {5775, 6555, 7335, 8115, 8895, 9690, 10470};
    for (int k = 0; k < 7; ++k) {
        t.push_back(Control(Label, "Days", k, kPanel, 5595 + 780 * k, 2370, 615, 615)
                        .Caption(QString::fromLatin1(days[k]))
                        .Fore(kInk)
                        .Font(9, true)
                        .Centre());
        t.push_back(Control(Image, "DBox", k, kPanel, boxLefts[k], 2685, 240, 240));
    }
    // sender
    t.push_back(
        Caption("Label9", -1, kPanel, 5520, 3285, 2160, 285, "Send Notification From ?", 9, true));
    t.push_back(
        Caption("Label3", 3, kPanel, 7755, 3300, 2600, 285, "( Server or Workstation )", 9));
    t.push_back(Control(Panel, "Picture4", -1, kPanel, 5640, 3660, 5250, 315));
    t.push_back(Control(Combo, "Combo2", -1, "Picture4", 0, 0, 5250, 315).Font(9));
    // server
    t.push_back(
        Caption("Label2", 7, kPanel, 5535, 5175, 3200, 270, "SMTP Mail Server Address", 10, true));
    // The Text3 indices do not follow the layout: 0 is the server, 3 the port, 1 the sender's
    // address and 2 the password.
    t.push_back(Control(Text, "Text3", 0, kPanel, 5670, 5565, 3285, 285).Font(9));
    t.push_back(Caption("Label2", 4, kPanel, 9525, 5175, 900, 270, "Port", 10, true));
    t.push_back(Control(Text, "Text3", 3, kPanel, 9315, 5565, 1500, 270).Font(9).Centre());
    t.push_back(Control(Image, "Image3", -1, kPanel, 9000, 5055, 420, 390).Tip(" Port Values "));
    t.push_back(
        Caption("Label2", 2, kPanel, 5535, 6345, 3200, 270, "Sender's Email Address", 10, true));
    t.push_back(Control(Text, "Text3", 1, kPanel, 5670, 6735, 3285, 285).Font(9));
    t.push_back(Caption("Label2", 3, kPanel, 9195, 6345, 1500, 270, "Password", 10, true));
    t.push_back(Control(Text, "Text3", 2, kPanel, 9330, 6735, 1485, 285).Font(9));
    t.push_back(Caption("PassChar", -1, kPanel, 10020, 7170, 990, 255, "Show", 9));
    t.push_back(Control(Image, "Box", 5, kPanel, 10695, 7170, 240, 240));
    t.push_back(Caption("Label8", -1, kPanel, 5535, 7755, 5415, 300,
                        " Mail server requires an encrypted connection (SSL)", 9));
    t.push_back(Control(Image, "Box", 3, kPanel, 10695, 7770, 240, 240));
    // The SPA caption and its box start hidden, and the box is disabled too, though
    // OpenEmailSettings still fills in the stored choice.
    t.push_back(Caption("Label10", -1, kPanel, 5535, 8205, 5415, 300,
                        "Log on using Secure Password Authentication (SPA)", 9)
                    .Hidden());
    t.push_back(Control(Image, "Box", 4, kPanel, 10695, 8220, 240, 240).Hidden().Disabled());
    // closing
    IconButtonRows(t, 4, 9105, 8910, 1245, 360, "Apply");
    IconButtonRows(t, 3, 10545, 8910, 390, 360, "X");
    // Spans -2000 to -1400, wholly left of the window's edge, so it is out of sight without being
    // marked hidden.
    t.push_back(Control(Button, "Command1", -1, kWindow, -2000, 0, 600, 300));
    return t;
}

}  // namespace pw
