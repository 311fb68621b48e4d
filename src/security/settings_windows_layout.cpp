// The rows of the three windows. Every button is a face picture `iconbutton` (or `iconbut`)
// with its caption `IconLabel` (or `Iconlbl`) of the same index over it.
#include "security/settings_windows_layout.h"

#include "security/security_settings.h"

#include <QRect>

namespace pw {

namespace {

using enum ControlKind;

constexpr uint32_t kBack = 0xF4F6FA;
constexpr uint32_t kText = 0x464650;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kCaptionBack = 0x746761;

// The caption starts 90 below the top of the picture and ends 30 above its bottom: a button 450
// high gets a caption 330 high, and one of 120 or less would leave it no height. Both controls
// take the same index, so it must be unused in both arrays of the window.
void AddButton(ControlTable& t, const char* face, const char* caption, int index,
               const QString& parent, const QRect& r, const QString& text, double points = 10) {
    t.push_back(
        Control(Image, QLatin1String(face), index, parent, r.x(), r.y(), r.width(), r.height()));
    t.push_back(Control(Label, QLatin1String(caption), index, parent, r.x(), r.y() + 90, r.width(),
                        r.height() - 120)
                    .Caption(text)
                    .Font(points, true)
                    .Centre());
}

// The bar is 420 high over the full window width. The builders start their own rows below that and
// put only the help picture and the X button on it. Index -1 goes to a name that stands alone in
// its window, numbers from 0 to the members of an array.
void AddCaption(ControlTable& t, const QString& window, int width, const QString& text) {
    t.push_back(Control(Label, "CaptionLbl", -1, window, 0, 0, width, 420)
                    .Caption(text)
                    .Font(12, true)
                    .Centre()
                    .Back(kCaptionBack)
                    .Fore(kWhite)
                    .Tip(" Drag Bar "));
}

// Gives the rows one shared text colour and weight. A row that needs another look chains Font,
// Fore or an alignment after the call, which then replaces what was set here.
ControlSpec TextRow(const QString& name, int index, const QString& parent, int left, int top,
                    int width, int height, const QString& caption, double points = 9) {
    return TextLabel(name, index, parent, left, top, width, height, caption, points, false, kText);
}

}  // namespace

ControlTable Form20Controls() {
    const QString w = kForm20Name;
    ControlTable t;
    AddCaption(t, w, kForm20Width, "Security & Data Settings");
    t.push_back(Control(Image, "Help", -1, w, 6360, 45, 330, 330).Tip(" Show Help "));
    AddButton(t, "iconbutton", "IconLabel", 1, w, QRect(6795, 30, 420, 360), "X", 11);
    // Starts empty and hidden because it shares its place with the instructions that follow: it
    // covers 480 to 765, they begin at 510.
    t.push_back(TextRow("Label8", -1, w, 120, 480, 7080, 285, "", 10).Hidden());
    t.push_back(TextRow("Label2", 0, w, 240, 510, 6840, 660,
                        "To allow users on the network to access this program on the host / server "
                        "you must share the program folder. You must be logged onto this computer "
                        "with administrator rights.")
                    .Wrap());
    t.push_back(TextRow("Label4", -1, w, 240, 1200, 1860, 285, "  Folder Share Name :", 9));
    t.push_back(TextRow("Label12", -1, w, 2160, 1200, 4920, 285, "Not Set").Font(9, true));
    AddButton(t, "iconbutton", "IconLabel", 0, w, QRect(240, 1560, 1500, 450), "Share It");

    // The master password: the box under its bullet strip, and the show-characters toggle.
    t.push_back(TextRow("Label2", 2, w, 240, 2235, 1860, 285, "Master Password", 9).Font(9, true));
    // The controls inside count their positions from this panel's corner, not the window's. The
    // text box at 15,15 with 2370 by 330 leaves an even margin of 15 within 2400 by 360, so
    // resizing one means resizing the other.
    t.push_back(Control(Panel, "Picture3", -1, w, 2160, 2175, 2400, 360).Back(kWhite));
    t.push_back(Control(Text, "Text1", -1, "Picture3", 15, 15, 2370, 330).Font(11));
    t.push_back(Control(Label, "Picture4", -1, "Picture3", 30, 60, 15, 240).Back(kWhite));
    t.push_back(Control(Image, "Picture2", -1, w, 4740, 2220, 240, 240));
    // The caption's leading blanks leave room for the tick box; it starts a little right of the
    // box so that the text clears it at every screen size.
    t.push_back(
        TextRow("PassChar", -1, w, 4890, 2220, 2370, 285, "     Show Password Characters", 8));
    // Besides being hidden, it lies at 7400, past the window width of 7320.
    t.push_back(Control(Check, "Check1", -1, w, 7400, 2220, 200, 200).Hidden());

    // The option rows; the row for other programs lies under the synchronisation row, hidden.
    int place = 0;
    for (const SettingsRowControls& row : kSettingsRowControls) {
        const bool hidden = row.row == SettingsRow::OtherPrograms;
        // The hidden row takes the fifth place without advancing the counter, since only visible
        // rows reach `place++`. Visible rows fall at 2760, 3180, 3600, 4020 and 4440; a sixth
        // would start at 4860 and run into the host name box at 4935.
        const int top = 2760 + (hidden ? 4 : place++) * 420;
        // The caption's index is the value of the enum itself, while the marks and answers take
        // theirs from the row table. Renumbering the enum therefore renames the captions but not
        // the other four controls.
        const int index = static_cast<int>(row.row);
        ControlSpec caption =
            TextRow("Label1", index, w, 240, top, 4500, 285, QString::fromLatin1(row.caption));
        // Each mark ends exactly where its answer text begins (4800 + 240 = 5040, 6000 + 240 =
        // 6240); the blanks that lead the answer keep its words off the mark.
        ControlSpec yesMark = Control(Image, "PBox", row.yesMark, w, 4800, top, 240, 240);
        ControlSpec yes =
            TextRow("Label3", row.yesAnswer, w, 5040, top, 900, 285, "     Yes").Fore(kAnswerColor);
        ControlSpec noMark = Control(Image, "PBox", row.noMark, w, 6000, top, 240, 240);
        ControlSpec no =
            TextRow("Label3", row.noAnswer, w, 6240, top, 900, 285, "     No").Fore(kAnswerColor);
        // The loop goes through pointers so that Hidden changes the controls themselves before
        // they are copied into the table.
        for (ControlSpec* s : {&caption, &yesMark, &yes, &noMark, &no}) {
            if (hidden) {
                s->Hidden();
            }
            t.push_back(*s);
        }
    }
    // Indexes are names, not positions: down the window this array runs 0, 2, 1.
    t.push_back(TextRow("Label2", 1, w, 240, 4995, 1860, 285, "Host/Server Name", 9).Font(9, true));
    t.push_back(Control(Text, "Text2", -1, w, 2160, 4935, 3000, 360).Font(10).Disabled());
    AddButton(t, "iconbutton", "IconLabel", 3, w, QRect(5400, 4890, 1500, 450), "Verify");
    t.push_back(Control(Line, "Line1", -1, w, 120, 5580, 7080, 15));
    // The two buttons leave 600 free at either side: the right one ends at 4020 + 2700 = 6720 of
    // 7320.
    AddButton(t, "iconbutton", "IconLabel", 4, w, QRect(600, 5880, 2700, 540),
              "Workstation Access");
    AddButton(t, "iconbutton", "IconLabel", 2, w, QRect(4020, 5880, 2700, 540), "Record Settings");

    // The workstation list panel, outside the window until the load lays it over the view.
    const QString p = QStringLiteral("Picture1");
    // As wide as the window and 7005 - 450 = 6555 high, the panel covers everything below the
    // caption bar once it is moved to the left edge, and leaves the bar and its X button in view.
    t.push_back(Control(Panel, p, -1, w, kForm20Width + 200, kForm20ListTop, kForm20Width,
                        kForm20Height - kForm20ListTop)
                    .Back(kBack)
                    .Hidden());
    t.push_back(
        TextRow("Label5", -1, p, 240, 150, 6840, 330, "Workstations that can access Punchwell", 11)
            .Font(11, true)
            .Centre());
    t.push_back(Control(List, "List1", -1, p, 960, 600, 5400, 3000).Font(10));
    // The buttons on the panel belong to the same arrays as those of the window, so they go on
    // from 5 where the window stops at 4. The three under the list are spaced to end at its right
    // edge, 6360.
    AddButton(t, "iconbutton", "IconLabel", 8, p, QRect(960, 3780, 1620, 480), "Show");
    AddButton(t, "iconbutton", "IconLabel", 7, p, QRect(2850, 3780, 1620, 480), "Delete");
    AddButton(t, "iconbutton", "IconLabel", 6, p, QRect(4740, 3780, 1620, 480), "Change");
    // Same numbers as the X button of the window, but counted from the panel, so it shows 450
    // lower and does not cover the other. Index 5 is what tells the two apart.
    AddButton(t, "iconbutton", "IconLabel", 5, p, QRect(6795, 30, 420, 360), "X", 11);
    t.push_back(TextRow("Label6", 1, p, 960, 4440, 5400, 285, "Click here for brief instructions.")
                    .Fore(0x0000C0)
                    .Centre());
    t.push_back(TextRow("Label6", 0, p, 600, 4860, 6120, 600,
                        "If you do not see a workstation in the list above then no Security & "
                        "Data Settings file has been created for that workstation.")
                    .Wrap()
                    .Centre());
    return t;
}

ControlTable Form16Controls() {
    const QString w = kForm16Name;
    ControlTable t;
    AddCaption(t, w, kForm16Width, "Edit Program Defaults");
    // `width` is that of the entry box; the note's place is worked out from it.
    const struct {
        int top;
        const char* caption;
        const char* note;
        int width;
    } boxes[] = {
        {600, "Company Name", "Name will be included on any printouts produced by this program.",
         5400},
        {1500, "Employee Identification Caption", "S.S.N. , I.D. # etc.", 2400},
        {2280, "Currency Indicator", "$ - Dollar ,  R - Rand etc....", 600},
    };
    // The bound must match the number of entries in `boxes`. The index ties caption, entry box and
    // note of one setting together.
    for (int i = 0; i < 3; ++i) {
        const auto& b = boxes[i];
        t.push_back(TextRow("Label1", i, w, 360, b.top, 4000, 255, b.caption).Font(9, true));
        t.push_back(Control(Text, "Text1", i, w, 360, b.top + 270, b.width, 330).Font(10));
        // The first box is too wide for a note beside it: 360 + 5400 + 180 = 5940 would leave 315
        // of the window, so its note goes below, at 1230. The others sit to the right, the second
        // at 360 + 2400 + 180 = 2940.
        t.push_back(TextRow("Label2", i, w, i == 0 ? 360 : 360 + b.width + 180,
                            i == 0 ? b.top + 630 : b.top + 300, i == 0 ? 5400 : 3000, 255, b.note,
                            8));
    }
    // The tick boxes and options, each under the picture that shows its state.
    t.push_back(Control(Check, "Check1", -1, w, 600, 3150, 3000, 285)
                    .Caption("Show Partial Hours In Fractions  ")
                    .Font(9));
    // The four pictures are numbered down the window: 0 fractions, 1 AM/PM, 2 24-hour, 3
    // auto-close. Each is 240 wide and ends where its tick box or option starts.
    t.push_back(Control(Image, "PBox", 0, w, 360, 3165, 240, 240));
    t.push_back(
        TextRow("Label3", 0, w, 3600, 3165, 2600, 255, "4 hrs. and 15 mins =  4.25 hrs.", 7.5));
    t.push_back(TextRow("Label4", -1, w, 360, 3555, 1200, 255, "Time Format", 9).Font(9, true));
    t.push_back(Control(Option, "Option1", 0, w, 1920, 3540, 1200, 285).Caption(" AM/PM").Font(9));
    t.push_back(Control(Image, "PBox", 1, w, 1680, 3555, 240, 240));
    t.push_back(
        Control(Option, "Option1", 1, w, 3600, 3540, 1800, 285).Caption(" 24-Hour Format").Font(9));
    t.push_back(Control(Image, "PBox", 2, w, 3360, 3555, 240, 240));
    t.push_back(Control(Check, "Check2", -1, w, 600, 3930, 2400, 285)
                    .Caption("Auto-Close Time Card")
                    .Font(9));
    t.push_back(Control(Image, "PBox", 3, w, 360, 3945, 240, 240));
    t.push_back(TextRow("Label3", 1, w, 3000, 3945, 3000, 255, "After 1 Minute of In-Activity", 8));
    t.push_back(Control(Image, "Image1", -1, w, 360, 4440, 420, 420).Tip(" Show Help "));
    // Here X is 0 and the action button 1; in the share dialog it is the other way round, so an
    // index cannot be carried from one window to another.
    AddButton(t, "iconbutton", "IconLabel", 1, w, QRect(3000, 4380, 1500, 480), "Apply");
    AddButton(t, "iconbutton", "IconLabel", 0, w, QRect(5760, 30, 420, 360), "X", 11);
    return t;
}

ControlTable Form2Controls() {
    const QString w = kForm2Name;
    ControlTable t;
    AddCaption(t, w, kForm2Width, "Share Program Folder");
    const char* captions[] = {"Host / Server Name :", "Folder to Share :", "Enter Share Name :"};
    for (int i = 0; i < 3; ++i) {
        const int top = 660 + i * 450;
        t.push_back(TextRow("Label1", i, w, 120, top, 1800, 285, captions[i]).Right());
        // Only the first two rows show a fixed text. The third is typed, so it gets the entry box
        // below, which starts 30 above its caption and ends 30 under it to stay centred on the
        // row.
        if (i < 2) {
            t.push_back(TextRow("Label5", i, w, 2040, top, 3960, 285, "").Font(9, true));
        }
    }
    t.push_back(Control(Text, "Text3", -1, w, 2040, 1530, 2100, 345).Font(10));
    t.push_back(Control(Text, "Text4", -1, w, 4300, 1530, 100, 345).Hidden());
    t.push_back(Control(Text, "Text5", -1, w, 4450, 1530, 100, 345).Hidden());
    // Continues the caption array after the loop's 0 to 2, so a fourth caption would need this
    // index moved.
    t.push_back(TextRow("Label1", 3, w, 120, 2070, 5880, 285,
                        "You must have administrator rights to successfully share the folder.", 8)
                    .Centre());
    AddButton(t, "iconbut", "Iconlbl", 0, w, QRect(2160, 2550, 1800, 480), "Share Folder");
    AddButton(t, "iconbut", "Iconlbl", 1, w, QRect(5625, 30, 420, 360), "X", 11);
    return t;
}

}  // namespace pw
