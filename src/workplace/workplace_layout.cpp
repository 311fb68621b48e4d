/*
 * Builds the table of controls for one window: a caption strip and six panels that start hidden.
 * Form19Controls adds the strip and then calls one function per panel; each pushes its panel first
 * and then the controls that name it as parent, with positions counted from that parent's corner.
 * Controls are told apart by name and index together, and several names, such as PBox and But5,
 * run on across panels, so a new index must be free in the whole table. Sizes are in twips, as are
 * the board's column stops.
 */
#include "workplace/workplace_layout.h"

#include "workplace/bulletin_editor.h"
#include "workplace/status_board.h"
#include "workplace/workplace_modes.h"

#include <QRect>

namespace pw {

namespace {

using enum ControlKind;

constexpr uint32_t kPanelBack = 0xDDD8D5;  // red 221, green 216, blue 213
constexpr uint32_t kText = 0x303030;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBand = 0x746761;
constexpr uint32_t kWarn = 0xB00000;

// A button: its partner (a face picture, or the shape under the label) and the caption.
void AddButton(ControlTable& t, const char* partner, int index, const QString& parent,
               const QRect& r, const QString& text) {
    // The picture and its caption carry the same index, which ties the two together.
    t.push_back(
        Control(Image, QLatin1String(partner), index, parent, r.x(), r.y(), r.width(), r.height()));
    // The caption sits 60 below the top of the face and is 90 shorter, which leaves 30 under it:
    // on a face 480 high it runs from 60 to 450.
    t.push_back(
        Control(Label, "IconLabel", index, parent, r.x(), r.y() + 60, r.width(), r.height() - 90)
            .Caption(text)
            .Font(10, true)
            .Centre());
}

// Returns the spec without adding it, so that callers can chain settings such as Font, Wrap or
// Disabled before they push it.
ControlSpec TextRow(const QString& name, int index, const QString& parent, int left, int top,
                    int width, int height, const QString& caption, double points = 9) {
    return TextLabel(name, index, parent, left, top, width, height, caption, points, false, kText);
}

// This panel starts at the very top of the window, over the caption strip, and so brings a drag
// bar of its own.
void AddBulletinPanel(ControlTable& t, const QString& w) {
    const QString p = QStringLiteral("BulletinPanel");
    t.push_back(Control(Panel, p, -1, w, 0, 0, kBulletinPanelWidth, kBulletinPanelHeight)
                    .Back(kPanelBack)
                    .Hidden());
    t.push_back(Control(Label, "Label3", -1, p, 0, 0, kBulletinPanelWidth, 420)
                    .Caption("Bulletin Board Settings")
                    .Font(12, true)
                    .Centre()
                    .Back(kBand)
                    .Fore(kWhite)
                    .Tip(" Drag Bar "));
    t.push_back(TextRow("Label4", 0, p, 240, 540, 1800, 285, "Bulletin Text", 10).Font(10, true));
    t.push_back(TextRow("Label4", 1, p, 2100, 560, 2400, 285, "( 180 Chars. Max. )", 8));
    t.push_back(Control(ControlKind::Text, "Text3", -1, p, 240, 870, 8265, 900).Font(10));
    t.push_back(
        TextRow("Label4", 2, p, 240, 1920, 5000, 285, "Display Bulletin For How Long ?", 10));
    // The captions, the left edges and kBulletinHours are read with the same i, so their orders
    // must agree.
    const char* options[] = {"1 Hr.", "4 Hrs.", "8 Hrs.", "24 Hrs.", "Until Suspended"};
    const int lefts[] = {240, 1500, 2760, 4020, 5400};
    for (int i = 0; i < 5; ++i) {
        t.push_back(Control(Image, "PBut", i, p, lefts[i], 2295, 240, 240));
        // The option starts 300 right of its picture. At 940 wide it ends just short of the next
        // picture: the second runs from 1800 to 2740 and the third picture stands at 2760. The
        // last has no neighbour and gets 1800 for its longer caption. The tag carries the hours as
        // text.
        t.push_back(Control(Option, "Option3", i, p, lefts[i] + 300, 2265, i == 4 ? 1800 : 940, 300)
                        .Caption(QLatin1String(options[i]))
                        .WithTag(QString::number(kBulletinHours[i]))
                        .Font(9));
    }
    // Starts hidden, as it is true only while the bulletin is suspended.
    t.push_back(TextRow("Label13", -1, p, 240, 2700, 8265, 285,
                        "Bulletin is currently suspended. Click Start to display bulletin on "
                        "screen.")
                    .Fore(kWarn)
                    .Hidden());
    AddButton(t, "iconbutton", kBulletinStart, p, QRect(2400, 3120, 1500, 480), "Start");
    AddButton(t, "iconbutton", kBulletinSuspend, p, QRect(4200, 3120, 1500, 480), "Suspend");
    // Lies on the heading strip: 30 to 390 of the strip's 420.
    AddButton(t, "iconbutton", kBulletinClose, p, QRect(8265, 30, 420, 360), "X");
}

// Placed at 450, just below the window's caption strip, which is 420 high.
void AddStatusPanel(ControlTable& t, const QString& w) {
    const QString p = QStringLiteral("Panel2");
    t.push_back(Control(Panel, p, -1, w, 0, 450, kStatusPanelWidth, kStatusPanelHeight)
                    .Back(kPanelBack)
                    .Hidden());
    // This label and the next start with empty captions; the second wraps, to hold a text of
    // several lines.
    t.push_back(TextRow("Label25", -1, p, 120, 30, 5295, 285, "", 10).Font(10, true));
    t.push_back(TextRow("Label8", -1, p, 120, 330, 5295, 1890, "", 8).Wrap());
    t.push_back(Control(ControlKind::Text, "Text2", -1, p, 120, 2280, 5295, 345).Font(10));
    AddButton(t, "iconbutton", kMessageOk, p, QRect(1200, 2730, 1400, 420), "OK");
    AddButton(t, "iconbutton", kMessageClose, p, QRect(2900, 2730, 1400, 420), "Close");
}

// The headings and the list take their columns from kBoardColumnStops, so moving a stop moves its
// heading too.
void AddBoardPanel(ControlTable& t, const QString& w) {
    const QString p = QStringLiteral("Panel1");
    t.push_back(Control(Panel, p, -1, w, 90, 585, 9880, 6165).Back(kPanelBack).Hidden());
    // Each heading stands over its column of the board; its band reaches to the next band.
    const char* headings[] = {"Employee", "Today's Status", "Note"};
    constexpr int kListWidth = 9880;
    // How far a band begins to the left of its column's text.
    constexpr int kBandLead = 120;
    for (int i = 0; i < kBoardColumns; ++i) {
        const int stop = kBoardColumnStops[static_cast<std::size_t>(i)];
        // The first band starts at the list's edge and the last ends at its right side, so the
        // three leave no gap: 0 to 3180, 3180 to 5780 and 5780 to 9880.
        const int bandLeft = i == 0 ? 0 : stop - kBandLead;
        const int bandRight = i + 1 < kBoardColumns
                                  ? kBoardColumnStops[static_cast<std::size_t>(i) + 1] - kBandLead
                                  : kListWidth;
        t.push_back(
            Control(Label, "Label2", i, p, bandLeft, 0, bandRight - bandLeft, 300).Back(kBand));
        // Label2 holds the bands as 0 to 2, the heading texts as 3 to 5 and, further down, the
        // word "View" as 6. The text starts exactly at the stop, for example at 3300 on a band
        // that begins at 3180.
        t.push_back(Control(Label, "Label2", i + 3, p, stop, 15, bandRight - stop, 270)
                        .Caption(QLatin1String(headings[i]))
                        .Font(9, true)
                        .Fore(kWhite)
                        .Back(kBand));
    }
    // One for each entry that BoardIndicators can report, so the 8 must stay equal to
    // kBoardIndicators. They end at 255, clear of the first column at 300, and stay hidden until
    // shown.
    for (int k = 0; k < 8; ++k) {
        t.push_back(Control(Label, "Ind", k, p, 30, 330 + 630 * k, 225, 405).Back(kWhite).Hidden());
    }
    t.push_back(Control(List, "List1", -1, p, 0, 300, kListWidth, 5070).Font(9));
    t.push_back(TextRow("Label6", 0, p, 60, 5475, 600, 285, "Find :"));
    t.push_back(Control(ControlKind::Text, "Text1", -1, p, 660, 5430, 1800, 330).Font(9));
    t.push_back(Control(Image, "Image1", 0, p, 2520, 5430, 330, 330).Tip(" Find Next "));
    t.push_back(Control(Image, "Image1", 1, p, 2880, 5430, 330, 330).Tip(" Find Previous "));
    t.push_back(TextRow("Label2", 6, p, 3360, 5475, 540, 285, "View"));
    const char* status[] = {"All", "In", "Out"};
    for (int i = 0; i < 3; ++i) {
        // PBox 0 to 2 belong to the status options, 3 and 4 to the time options below; the
        // organizer panel goes on from 5.
        t.push_back(Control(Image, "PBox", i, p, 3900 + i * 900, 5475, 240, 240));
        t.push_back(Control(Option, "Option1", i, p, 4170 + i * 900, 5445, 630, 300)
                        .Caption(QLatin1String(status[i])));
    }
    // The label and the button after it share their place with the hidden Combo1: 1900 and 330
    // together make its width of 2230.
    t.push_back(TextRow("Label6", 1, p, 6780, 5475, 1900, 285, "  All Projects").Font(9, true));
    t.push_back(Control(Image, "Image1", 2, p, 8680, 5430, 330, 330).Tip(" Choose a Project "));
    t.push_back(Control(Combo, "Combo1", -1, p, 6780, 5430, 2230, 330).Hidden());
    const char* time[] = {"Today", "Recent"};
    for (int i = 0; i < 2; ++i) {
        t.push_back(Control(Image, "PBox", i + 3, p, 3900 + i * 1100, 5835, 240, 240));
        // "Today" is narrower because the next picture stands at 5000: 4170 plus 820 ends at 4990.
        t.push_back(Control(Option, "Option2", i, p, 4170 + i * 1100, 5805, i == 0 ? 820 : 960, 300)
                        .Caption(QLatin1String(time[i])));
    }
    AddButton(t, "Ibutton2", kBoardClose, p, QRect(8560, 5760, 1200, 390), "Close");
}

// The employee list is on the left and the personalized list on the right, each with its action
// and its "Make Default" option below it.
void AddOrganizerPanel(ControlTable& t, const QString& w) {
    const QString p = QStringLiteral("Panel6");
    t.push_back(Control(Panel, p, -1, w, 0, 525, kOrganizerPanelWidth, kOrganizerPanelHeight)
                    .Back(kPanelBack)
                    .Hidden());
    t.push_back(TextRow("Label16", 4, p, 150, 15, 7065, 870,
                        "To display time cards for only those employees that access this computer "
                        "select their names from the list on the left and click the "
                        "\"Copy To Personalized Racks\" and those names will appear in the list on "
                        "the right. Select the \"Make Default Option Button\" below the list of "
                        "names you want to appear in the card racks on this computer and click the "
                        "\"Apply Button\".",
                        8)
                    .Wrap());
    t.push_back(TextRow("Label16", 0, p, 270, 1065, 2430, 345, "Employee List", 10).Font(10, true));
    // One caption heads both columns of List2; the run of blanks moves "Racks" over the rack
    // numbers, so a change of font or words shifts it.
    t.push_back(TextRow("Label16", 1, p, 3585, 1065, 3765, 345,
                        " Personalized Racks                            Racks", 9)
                    .Font(9, true));
    t.push_back(Control(List, "List3", -1, p, 150, 1485, 3210, 2550).Font(9));
    t.push_back(Control(List, "List2", -1, p, 3510, 1485, 3840, 2550).Font(9));
    // Copying starts disabled, while removing does not.
    t.push_back(TextRow("Label22", 2, p, 615, 4080, 2700, 270, "Copy to Personalized Racks")
                    .Font(9, true)
                    .Disabled());
    t.push_back(TextRow("Label22", 3, p, 3555, 4080, 3240, 270, "Remove From Personalized Racks")
                    .Font(9, true));
    // The numbers run against the positions: the left list has PBox 6 with Option4(1), the right
    // list PBox 5 with Option4(0), the one that OrganizerState calls personalDefault.
    t.push_back(Control(Image, "PBox", 6, p, 1620, 4455, 240, 240));
    t.push_back(Control(Option, "Option4", 1, p, 1890, 4455, 1500, 225).Caption("Make Default"));
    t.push_back(Control(Image, "PBox", 5, p, 3420, 4440, 240, 240));
    t.push_back(Control(Option, "Option4", 0, p, 3690, 4440, 1560, 225).Caption("Make Default"));
    // A panel within the panel for the lock's two options. Its children are placed from its own
    // corner: "No" ends at 2280 plus 375, exactly its width of 2655.
    t.push_back(Control(Panel, "Picture6", -1, p, 2115, 4905, 2655, 300).Back(kPanelBack));
    t.push_back(TextRow("Label24", -1, "Picture6", 90, 30, 1095, 255, "Lock Racks").Font(9, true));
    t.push_back(Control(Image, "PBox", 7, "Picture6", 1200, 38, 225, 225));
    t.push_back(Control(Option, "Option5", 0, "Picture6", 1470, 30, 510, 255).Caption("Yes"));
    t.push_back(Control(Image, "PBox", 8, "Picture6", 2010, 38, 225, 225));
    t.push_back(Control(Option, "Option5", 1, "Picture6", 2280, 30, 375, 255).Caption("No"));
    t.push_back(Control(Image, "Picture2", -1, p, 6900, 4905, 330, 330).Tip(" Help "));
    AddButton(t, "Ibutton2", kOrganizerApply, p, QRect(2340, 5400, 960, 360), "Apply");
    AddButton(t, "Ibutton2", kOrganizerClose, p, QRect(3570, 5400, 930, 360), "Close");
}

// A button of the archive panels: its face and its caption (But5 or But7) lying on it.
void AddArchiveButton(ControlTable& t, const char* face, const char* caption, int index,
                      const QString& parent, const QRect& r, const QString& text,
                      bool enabled = true) {
    // Face and caption are built first and pushed last, so that a button that starts disabled has
    // both parts disabled alike.
    ControlSpec f =
        Control(Image, QLatin1String(face), index, parent, r.x(), r.y(), r.width(), r.height());
    ControlSpec c = Control(Label, QLatin1String(caption), index, parent, r.x(), r.y() + 60,
                            r.width(), r.height() - 90)
                        .Caption(text)
                        .Font(9, true)
                        .Centre();
    if (!enabled) {
        f.Disabled();
        c.Disabled();
    }
    t.push_back(std::move(f));
    t.push_back(std::move(c));
}

// The boxes have one fixed size, 2100 by 315, on which the spacing of the date lines depends.
ControlSpec DateBox(const QString& name, int index, const QString& parent, int left, int top,
                    const QString& caption = QString()) {
    return Control(Label, name, index, parent, left, top, 2100, 315)
        .Caption(caption)
        .Font(9, true)
        .Fore(kText)
        .Back(kWhite)
        .Centre();
}

void AddArchivePanel(ControlTable& t, const QString& w) {
    const QString p = QStringLiteral("Archivepanel");
    t.push_back(Control(Panel, p, -1, w, 0, 525, kArchivePanelWidth, kArchivePanelHeight)
                    .Back(kPanelBack)
                    .Hidden());
    // Leaves a margin of 240 on either side of the text.
    constexpr int kInner = kArchivePanelWidth - 480;
    t.push_back(TextRow("Label17", 0, p, 240, 120, kInner, 900,
                        "Archiving time cards can speed up program performance. Time cards are "
                        "stored in a single folder and over time this folder can contain 1000's "
                        "even 10,000's of cards. The more cards in this folder the longer the "
                        "program takes to locate specific cards.",
                        8.25)
                    .Wrap());
    t.push_back(TextRow("Label17", 1, p, 240, 1110, kInner, 900,
                        "To increase program performance you can delete time cards that are no "
                        "longer needed or ARCHIVE un-needed cards. Archiving moves cards from the "
                        "program's time card folder to the Card Archive folder. ",
                        8.25)
                    .Wrap());
    t.push_back(TextRow("Label17", 2, p, 240, 2100, kInner, 600,
                        "Cards stored in the Card Archive folder can be moved back to the "
                        "program's time card folder when they are needed for review.",
                        8.25)
                    .Wrap());
    t.push_back(
        TextRow("Label17", 3, p, 240, 2910, 2280, 285, "Archive cards prior to  :").Font(9, true));
    // The box ends at 4680, before the Calendar button at 4860.
    t.push_back(DateBox(QStringLiteral("ArchiveDateLbl"), -1, p, 2580, 2895,
                        QStringLiteral("No Date Selected")));
    AddArchiveButton(t, "Frame5", "But5", kArchiveCalendar, p, QRect(4860, 2850, 1500, 420),
                     QStringLiteral("Calendar"));
    // Starts disabled, in step with the "No Date Selected" shown above it.
    AddArchiveButton(t, "Frame5", "But5", kArchiveFind, p, QRect(1200, 3600, 2700, 450),
                     QStringLiteral("Find Cards to Archive"), false);
    AddArchiveButton(t, "Frame5", "But5", kArchiveClose, p, QRect(4200, 3600, 1500, 450),
                     QStringLiteral("Close"));
}

// Only Review Archive and Cancel can be used at first; both calendars and Transfer start disabled.
void AddRetrievePanel(ControlTable& t, const QString& w) {
    const QString p = QStringLiteral("RestoreArchivePanel");
    t.push_back(Control(Panel, p, -1, w, 0, 525, kRetrievePanelWidth, kRetrievePanelHeight)
                    .Back(kPanelBack)
                    .Hidden());
    t.push_back(TextRow("Label18", 0, p, 240, 120, kRetrievePanelWidth - 480, 1200,
                        "If you have previously archived time cards and you need to review those "
                        "cards click on the Review Archive button below. The date range of the "
                        "cards in the Card Archive folder will be shown. Click on the Calendar "
                        "buttons below to select the range of dates you want to transfer from "
                        "the archives back to the program's time card folder.",
                        8.25)
                    .Wrap());
    AddArchiveButton(t, "Frame7", "But7", kReviewArchive, p, QRect(2550, 1440, 2400, 450),
                     QStringLiteral("Review Archive"));
    // Each line's dates lie in the gaps of its words.
    const struct {
        int top;
        const char* words;
        int first;  // Label19 of the line's first date
    } lines[] = {{2100, "Archive contains cards from", 0}, {2640, "Select dates to transfer", 2}};
    // Label18 is 1 and 2 on the first line, 3 and 4 on the second; Label19 is 0 and 1, then 2 and
    // 3. Across a line, the first box covers 2880 to 4980, "to" 5040 to 5280 and the second box
    // 5340 to 7440. The words stand 15 lower than the boxes.
    for (int k = 0; k < 2; ++k) {
        const auto& line = lines[k];
        t.push_back(TextRow("Label18", 1 + 2 * k, p, 240, line.top + 15, 2580, 285, line.words)
                        .Font(9, true));
        t.push_back(DateBox(QStringLiteral("Label19"), line.first, p, 2880, line.top));
        t.push_back(
            TextRow("Label18", 2 + 2 * k, p, 5040, line.top + 15, 240, 285, "to").Font(9, true));
        t.push_back(DateBox(QStringLiteral("Label19"), line.first + 1, p, 5340, line.top));
    }
    // Each calendar button is centred under a box of the second line: 3180 to 4680 under 2880 to
    // 4980, and 5640 to 7140 under 5340 to 7440. Both use the names Frame5 and But5 of the archive
    // panel, so their indexes must differ from the ones used there.
    AddArchiveButton(t, "Frame5", "But5", kRangeFirstCalendar, p, QRect(3180, 3030, 1500, 390),
                     QStringLiteral("Calendar"), false);
    AddArchiveButton(t, "Frame5", "But5", kRangeLastCalendar, p, QRect(5640, 3030, 1500, 390),
                     QStringLiteral("Calendar"), false);
    AddArchiveButton(t, "Frame7", "But7", kTransferRange, p, QRect(1800, 3660, 1800, 450),
                     QStringLiteral("Transfer"), false);
    AddArchiveButton(t, "Frame7", "But7", kRetrieveCancel, p, QRect(3900, 3660, 1500, 450),
                     QStringLiteral("Cancel"));
}

}  // namespace

// Returns a fresh table on each call. With the six panels hidden, only the caption strip is there
// to be seen at first, and it has no caption yet. Whoever opens the window has to show a panel and
// fill the strip.
ControlTable Form19Controls() {
    const QString w = kForm19Name;
    ControlTable t;
    t.push_back(Control(Label, "CaptionLbl", -1, w, 0, 0, kBoardWindowWidth, 420)
                    .Font(12, true)
                    .Centre()
                    .Back(kBand)
                    .Fore(kWhite)
                    .Tip(" Drag Bar "));
    AddBoardPanel(t, w);
    AddOrganizerPanel(t, w);
    AddStatusPanel(t, w);
    AddBulletinPanel(t, w);
    AddArchivePanel(t, w);
    AddRetrievePanel(t, w);
    return t;
}

}  // namespace pw
