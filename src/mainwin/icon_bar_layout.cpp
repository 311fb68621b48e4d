// The icon bar: the picture box `Panel4` with the manager and employee icons `iconbutton` and
// their captions `Label58`, the management pictures and the alert line; and the three icons
// outside it (guide, alert to management, time off) with the alarm bell. Laid out with the
// management functions shown; `ShowMgrFunctions` rearranges it when they are not. The schedule
// and time-off icons are built but never shown: there is no schedule or time-off screen.
#include "mainwin/main_window_layout.h"

namespace pw {

namespace {

using enum ControlKind;

const QString kMain = QStringLiteral("MainPanel");
const QString kBar = QStringLiteral("Panel4");

ControlSpec Icon(int index, const QString& parent, int left, int top, int width = 600) {
    return Control(Image, "iconbutton", index, parent, left, top, width, 600);
}

ControlSpec IconCaption(int index, int left, int top, int width, const QString& caption) {
    return TextLabel("Label58", index, kBar, left, top, width, 255, caption, 8, true, kDarkText)
        .Centre();
}

}  // namespace

ControlTable IconBarControls() {
    ControlTable t;
    t.push_back(Control(Panel, kBar, -1, kMain, 105, 360, 3330, 6150).Back(0xF0F0F0));
    t.push_back(Control(Shape, "Shape4", 2, kBar, 30, 30, 3270, 5940));
    t.push_back(Control(Shape, "Shape4", 1, kBar, 45, 45, 3240, 5910));
    t.push_back(Control(Image, "Image7", 2, kBar, 60, 150, 3210, 240));
    t.push_back(Control(Label, "Label22", 2, kBar, 60, 405, 3210, 255)
                    .Caption("Management Functions")
                    .Font(8, true)
                    .Fore(kDarkText)
                    .Centre());

    t.push_back(Icon(3, kBar, 345, 660));
    t.push_back(IconCaption(3, 105, 1395, 1080, "Settings"));
    // The schedule icon opens no window in this system: it stays out of sight.
    t.push_back(Icon(1, kBar, 1020, 660, 480).Hidden());
    t.push_back(IconCaption(1, 900, 1395, 720, "?").Hidden());
    t.push_back(Icon(2, kBar, 2205, 660));
    t.push_back(IconCaption(2, 1905, 1395, 1200, "Employee Info"));
    t.push_back(Icon(4, kBar, 345, 1995));
    t.push_back(IconCaption(4, 45, 2730, 1200, "Create Cards"));
    t.push_back(Icon(6, kBar, 2205, 1995));
    t.push_back(IconCaption(6, 1905, 2730, 1200, "Manage Cards"));
    t.push_back(IconCaption(5, 105, 3240, 3120, "Security On"));

    // Employee alerts for management, with its switch.
    t.push_back(Control(Image, "Image22", 0, kBar, 150, 3660, 330, 300));
    t.push_back(Control(Label, "MsgLabel", 0, kBar, 480, 3690, 2430, 255)
                    .Caption("         (0) Employee Alerts")
                    .Tip("  View Employee Messages  ")
                    .Fore(kDarkText));
    t.push_back(AlertSwitch(4, kBar, 2940, 3660).Hidden().Disabled());

    // Management pictures: message center with its new-mail mark, birthdays, status board,
    // bulletin editor.
    t.push_back(
        Control(Image, "Image13", 2, kBar, 345, 4260, 450, 450).Tip(" Management Message Center "));
    t.push_back(Control(Image, "Image13", 0, kBar, 345, 4260, 450, 450).Hidden().Disabled());
    t.push_back(Control(Image, "Image7", 0, kBar, 1020, 4260, 450, 450)
                    .Tip(" Check for employee birthdays "));
    t.push_back(Control(Image, "Image7", 1, kBar, 1485, 4260, 300, 300)
                    .Tip(" Check for employee birthdays ")
                    .Hidden()
                    .Disabled());
    t.push_back(Control(Image, "Image29", -1, kBar, 1830, 4260, 450, 450)
                    .Tip(" Check Employee Status ")
                    .Hidden());
    t.push_back(Control(Image, "Image3", 2, kBar, 2550, 4260, 450, 450)
                    .Tip(" Edit Bulletin - Management Only "));

    // Icons outside the bar: guide, alert to management, time off, and the alarm bell.
    t.push_back(Icon(0, kMain, 150, 7230).Tip(" Program Guide "));
    t.push_back(Icon(7, kMain, 900, 7230).Tip(" Send Management an Alert "));
    // The time-off icon: there is no time-off screen, so it stays out of sight.
    t.push_back(Icon(8, kMain, 1650, 7230).Tip(" View / Request Time Off  ").Hidden());
    t.push_back(Icon(5, kMain, 2700, 7230).Tip(" Cancel Alarm ").Hidden().Disabled());
    return t;
}

}  // namespace pw
