// The main panel and the window's chrome: the drag bar along the top with the version, minimise
// and close pictures, the clock, the alert and notification lines, the small picture buttons of
// the manager and employee functions, the bulletin strip and the hidden working controls.
#include "mainwin/main_window_layout.h"

#include "core/program_font.h"

namespace pw {

namespace {

using enum ControlKind;

const QString kMain = QStringLiteral("MainPanel");

constexpr uint32_t kPanelGrey = 0xE7E7E7;

}  // namespace

ControlTable CaptionStripControls() {
    ControlTable t;
    t.push_back(
        Control(Panel, kMain, -1, kForm1Name, 0, 0, kForm1Width, kForm1Height).Back(kPanelGrey));

    // Drag bar along the top: the band picture, the drag label over it, the version, and the
    // minimise and close pictures at the right.
    t.push_back(Control(Image, "Image9", 2, kMain, 0, 0, kForm1Width, 495).Back(0x5A6E8C));
    t.push_back(Control(Label, "Label30", -1, kMain, 0, 0, kForm1Width, 495).Caption("Drag Bar"));
    t.push_back(Control(Label, "Label22", 1, kMain, 150, 135, 2700, 255)
                    .Caption("Version")
                    .Fore(0xFFFFFF)
                    .Font(8, true));
    t.push_back(Control(Image, "Image9", 0, kMain, 9660, 60, 375, 375).Disabled());
    t.push_back(Control(Image, "MinBut", -1, kMain, 10140, 60, 375, 375)
                    .Tip(" Minimize Button - Right Click to Set  "));
    t.push_back(Control(Image, "Image27", -1, kMain, 10620, 60, 375, 375).Tip(" Close Program "));
    t.push_back(Control(Line, "Line4", 8, kMain, 0, 510, kForm1Width - 30, 15));

    // Company strip over the rack (hidden while a card is open).
    t.push_back(Control(Panel, "SSPanel19", -1, kMain, 3600, 540, kCardWidth, 420).Back(0xF8F8F8));
    t.push_back(Control(Image, "Image23", 0, "SSPanel19", 60, 45, 330, 330));
    t.push_back(Control(Label, "Label46", -1, "SSPanel19", 450, 60, 6525, 300)
                    .Caption("Software Company")
                    .Font(12, true)
                    .Fore(kDarkText)
                    .Centre());
    t.push_back(Control(Image, "Image23", 1, "SSPanel19", 7035, 45, 330, 330));
    // The window's information picture beside the strip has no tip and no work of its own: it
    // is left out, never shown, so that no picture above the rack looks like a button that does
    // nothing.
    t.push_back(Control(Image, "Image1", 33, kMain, 3150, 600, 330, 330).Hidden());

    // The clock: weekday, date and the time drawn into Picture4 beside the weekday; the time
    // label itself lies outside the visible area.
    // The window's small picture buttons (always shown) under the icon bar; the help picture
    // of the card screens lies below the action ribbon.
    t.push_back(Control(Image, "Image10", -1, kMain, 150, 6690, 375, 375)
                    .Tip(" Security and Data Settings "));
    t.push_back(Control(Image, "Image19", -1, kMain, 600, 6690, 375, 375).Tip(" Show Help "));
    t.push_back(
        Control(Image, "Image30", -1, kMain, 1050, 6690, 375, 375).Tip(" Organize Card racks "));
    t.push_back(Control(Image, "Image31", -1, kMain, 1500, 6690, 375, 375)
                    .Tip(" Employee Message Center "));
    t.push_back(
        Control(Image, "Image20", -1, kMain, 3060, 9120, 375, 375).Tip(" Show Help ").Hidden());

    // The clock, below the action ribbon's place: weekday, date and the time drawn into
    // Picture4 beside the weekday; the time label itself lies outside the visible area.
    t.push_back(
        Control(Label, "DateLabel", 2, kMain, 150, 8190, 1755, 420).Font(14, true).Fore(kDarkText));
    t.push_back(Control(Image, "Picture4", -1, kMain, 2100, 8190, 1305, 420).Back(0xFFFFFF));
    t.push_back(
        Control(Label, "DateLabel", 1, kMain, 150, 8625, 2850, 300).Font(10).Fore(kDarkText));
    t.push_back(Control(Label, "DateLabel", 0, kMain, -2400, 8190, 1500, 300).Font(10));

    // Alarm, notification failure and the alert switch of the card screen.
    t.push_back(Control(Label, "AlarmMsgLbl", -1, kMain, 150, 9225, 2850, 255)
                    .Fore(0xC00000)
                    .Font(8, true)
                    .Hidden());
    t.push_back(Control(Label, "NotifyFail", -1, kMain, 150, 9540, 2850, 255)
                    .Caption("Email Notification Failed")
                    .Tip("  Click to hide  ")
                    .Fore(0xC00000)
                    .Hidden());
    // Alert switches: 0 shown but disabled, 2 hidden but enabled, 3 and 5 hidden and disabled
    // (1 lies in the rack, 4 in the icon bar).
    t.push_back(AlertSwitch(0, kMain, 3060, 9510).Disabled());
    t.push_back(AlertSwitch(2, kMain, 3060, 9180).Hidden());
    t.push_back(AlertSwitch(3, kMain, 2700, 9180).Hidden().Disabled());
    t.push_back(AlertSwitch(5, kMain, 2700, 9510).Hidden().Disabled());

    // Bulletin strip under the rack: the marquee moves the strip Picture8, which carries the
    // label, across the panel; the strip wears the panel's colour, so only the text is seen.
    t.push_back(Control(Panel, "Panel", 7, kMain, kCardLeft, 9600, kCardWidth, 390).Back(0xFFFFE0));
    t.push_back(Control(Image, "Picture8", -1, "Panel_7", 0, 0, kCardWidth, 390).Back(0xFFFFE0));
    t.push_back(Control(Label, "Bulletin", -1, "Picture8", kBulletinRestLeft, 60, 7185, 270)
                    .Caption("No Bulletins")
                    .Font(9, true)
                    .Fore(kDarkText));
    // The lower divider is the window's last row: a band of panel beneath it would read as a
    // strip cut off by the window's edge.
    t.push_back(Control(Line, "Line4", 9, kMain, 0, kForm1Height - 15, kForm1Width - 30, 15));

    // Hidden pictures and working controls.
    t.push_back(Control(Image, "Image21", -1, kMain, 0, 600, 480, 480).Hidden());
    t.push_back(Control(Label, "IsFontAvailable", -1, kMain, 0, 1200, 1200, 255)
                    .Caption(QString::fromLatin1(kProgramFontFamily))
                    .Hidden());
    t.push_back(Control(Button, "DummyButton", -1, kMain, -1500, 0, 1200, 375).Caption("Command1"));
    t.push_back(Control(Button, "Command2", -1, kMain, -1500, 450, 1200, 375).Caption("Command2"));
    t.push_back(Control(List, "List15", -1, kMain, 0, 3300, 1500, 600).Hidden());
    t.push_back(Control(List, "List11", -1, kMain, 0, 1500, 1500, 600).Hidden());
    t.push_back(Control(List, "List12", -1, kMain, 0, 2100, 1500, 600).Hidden());
    t.push_back(Control(List, "List13", -1, kMain, 0, 2700, 1500, 600).Hidden());
    return t;
}

}  // namespace pw
