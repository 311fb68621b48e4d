#include "dialogs/dialog_windows_layout.h"

#include "core/bounded_array.h"

#include <QRect>

#include <algorithm>
#include <array>

namespace pw {

namespace {

using enum ControlKind;

constexpr uint32_t kDialogWhite = 0xFFFFFF;
constexpr uint32_t kDialogCaptionInk = 0x505050;  // the caption lines on the title bands
constexpr uint32_t kDialogGreyInk = 0x5D5D5D;
constexpr uint32_t kDialogDarkInk = 0x3C3C46;
constexpr uint32_t kDialogCloseRed = 0xAF3434;  // the "X" buttons and the weekend days

// A button: its face at `face` and its caption from `captionTop` (window twips) to a little
// above the face's foot, centred over it by the window; the caption in `points` type.
void AddDialogButton(ControlTable& t, const QString& faceName, const QString& captionName,
                     int index, const QString& parent, const QRect& face, int captionTop,
                     const QString& caption, double points = 12) {
    t.push_back(
        Control(Image, faceName, index, parent, face.x(), face.y(), face.width(), face.height()));
    const int height = std::max(face.y() + face.height() - captionTop - 45, 240);
    t.push_back(
        Control(Label, captionName, index, parent, face.x(), captionTop, face.width(), height)
            .Caption(caption)
            .Font(points));
}

void AddDialogButton(ControlTable& t, int index, const QString& parent, const QRect& face,
                     int captionTop, const QString& caption, double points = 12) {
    AddDialogButton(t, QStringLiteral("iconbutton"), QStringLiteral("IconLabel"), index, parent,
                    face, captionTop, caption, points);
}

// The button placed outside the window that takes the keyboard focus away from the controls.
ControlSpec DialogFocusButton(const QString& name, const QString& window) {
    return Control(Button, name, -1, window, -3000, -3000, 300, 300);
}

// A hidden label that only holds a text for the window's code.
ControlSpec DialogHeldText(const QString& name, const QString& window) {
    return Control(Label, name, -1, window, 0, 0, 1500, 450).Hidden();
}

}  // namespace

ControlTable Form7Controls() {
    const QString w = kForm7Name;
    ControlTable t;
    t.push_back(Control(Label, "CaptionLbl", -1, w, 60, 60, kForm7Width - 600, 330)
                    .Font(12, true)
                    .Fore(kDialogCaptionInk));
    t.push_back(Control(Label, "Label3", -1, w, 150, 480, 5130, 300)
                    .Caption(kKeypadPinPrompt)
                    .Font(10)
                    .Fore(kDialogGreyInk));
    t.push_back(Control(Label, "Label1", -1, w, 150, 780, 5130, 285)
                    .Caption("2nd authorization is required !!!")
                    .Font(9.75, true)
                    .Fore(0xC81E1E)
                    .Hidden());
    // The display line: a sunken white panel.
    t.push_back(
        Control(Label, "Label2", -1, w, 150, 1080, 5130, 600).Fore(0x282828).Back(kDialogWhite));
    t.push_back(DialogHeldText("Label6", w));  // the expected value

    // Keys: 7 8 9 / 4 5 6 / 1 2 3 / 0 . CE, each a face `Image2` under its caption `Label4`.
    constexpr BoundedArray<int, 0, 11> kColumn = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 2, 1};
    constexpr BoundedArray<int, 0, 11> kRow = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 3, 3};
    for (int i = 0; i < 12; ++i) {
        const int left = 150 + kColumn[i] * 1140;
        const int top = 1830 + kRow[i] * 870;
        t.push_back(Control(Image, "Image2", i, w, left, top, 1050, 780));
        t.push_back(Control(Label, "Label4", i, w, left, top, 1050, 780)
                        .Caption(i < 10 ? QString::number(i)
                                        : (i == 10 ? QStringLiteral("CE") : QStringLiteral(".")))
                        .Font(i >= 10 ? 12 : 16, true)
                        .Fore(kDialogDarkInk)
                        .Centre());
    }

    AddDialogButton(t, 0, w, QRect(4860, 30, 480, 360), 60, "X");
    t.back().Fore(kDialogCloseRed);
    AddDialogButton(t, 1, w, QRect(3690, 1830, 1590, 780), 2040, "Edit Pin", 11);
    AddDialogButton(t, 2, w, QRect(3690, 2700, 1590, 780), 2910, "Ok");
    AddDialogButton(t, "EnterBut", "EnterButLbl", -1, w, QRect(3690, 3570, 1590, 1650), 4200,
                    "Enter");
    t.back().Font(14, true);

    // The name list, laid over the keys while it is shown; tall enough to cover their last row.
    const QString p = QStringLiteral("NamePanel");
    t.push_back(Control(Panel, p, -1, w, 105, 1110, 3480, 4140).Back(0xF4F6FA).Hidden());
    t.push_back(Control(List, "List1", -1, p, 0, 0, 2550, 12 * kForm7RowTwips + 60).Font(9.75));
    // The new-mail marks beside the list's twelve rows.
    for (int k = 0; k < 12; ++k) {
        t.push_back(
            Control(Image, "Image1", k, p, 2580, 30 + k * kForm7RowTwips, 270, kForm7RowTwips)
                .Hidden());
    }
    const std::array<const char*, 9> groups = {"ABC", "DEF", "GHI", "JKL", "MNO",
                                               "PQR", "STU", "VWX", "YZ"};
    for (int i = 0; i < 9; ++i) {
        t.push_back(Control(Button, "Command2", i, p, 2880, i * 420, 600, 400)
                        .Caption(QString::fromLatin1(groups.at(static_cast<std::size_t>(i))))
                        .Font(8));
    }

    // The entry, outside the window: the keys and the keyboard type into it.
    t.push_back(Control(Text, "Text1", -1, w, kForm7Width + 600, 1080, 1500, 400));
    t.push_back(DialogFocusButton("FocusBut", w));
    return t;
}

ControlTable Form9Controls() {
    const QString w = kForm9Name;
    ControlTable t;
    t.push_back(Control(ScrollBar, "HScroll2", -1, w, 0, 0, 4215, 540));
    // The month and year, between the scroll bar's arrows; it drags the window.
    t.push_back(Control(Label, "Label7", -1, w, 480, 0, 3255, 540)
                    .Tip(" Drag Bar ")
                    .Font(12, true)
                    .Fore(0x464650)
                    .Back(0xECEFF4)
                    .Centre());
    t.push_back(DialogHeldText("Label4", w));  // the month's name
    t.push_back(DialogHeldText("Label5", w));  // the year
    const std::array<const char*, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int c = 0; c < 7; ++c) {
        t.push_back(Control(Label, "Label3", c, w, 225 + c * 540, 630, 525, 255)
                        .Caption(QString::fromLatin1(days.at(static_cast<std::size_t>(c))))
                        .Font(8.25, true)
                        .Fore(c == 0 || c == 6 ? kDialogCloseRed : kDialogGreyInk)
                        .Centre());
    }
    // The days: six weeks of seven.
    for (int i = 0; i < 42; ++i) {
        t.push_back(
            Control(Label, "Label1", i, w, 225 + (i % 7) * 540, 915 + (i / 7) * 375, 525, 360)
                .Font(9.75, true)
                .Centre());
    }
    AddDialogButton(t, 0, w, QRect(540, 3360, 1800, 570), 3480, "Insert ...");
    AddDialogButton(t, 1, w, QRect(2700, 3360, 960, 570), 3480, "X");
    t.back().Fore(kDialogCloseRed);
    t.push_back(DialogFocusButton("DumBut", w));
    return t;
}

ControlTable Form11Controls() {
    const QString w = kForm11Name;
    ControlTable t;
    t.push_back(Control(Label, "CaptionLbl", -1, w, -15, 75, kForm11Width, 435)
                    .Tip(" Drag Bar ")
                    .Font(12, true)
                    .Fore(kDialogCaptionInk)
                    .Centre());
    t.push_back(
        Control(Image, "ResetWindow", -1, w, -15, -15, 390, 390).Tip("  Re-Center Window  "));
    // The sentences and the choice line; their texts depend on the question.
    t.push_back(Control(Label, "Label1", 0, w, -15, 690, 6390, 225).Font(10).Fore(kDialogDarkInk));
    t.push_back(Control(Label, "Label1", 1, w, -15, 1050, 6390, 375).Font(10).Fore(kDialogDarkInk));
    t.push_back(Control(Label, "Label2", 0, w, -75, 1710, 1860, 405).Font(10).Fore(kDialogDarkInk));
    // "or" before the Exact button and "Time" after it, which sits in the gap.
    t.push_back(
        Control(Label, "Label2", 1, w, 3495, 1710, 2580, 270)
            .Caption(QStringLiteral("or") + QString(27, QLatin1Char(' ')) + QStringLiteral("Time"))
            .Font(10)
            .Fore(kDialogDarkInk));
    AddDialogButton(t, 0, w, QRect(3780, 2370, 1440, 570), 2490, "Cancel");
    AddDialogButton(t, 1, w, QRect(3780, 1575, 1440, 570), 1710, "Exact");
    AddDialogButton(t, 2, w, QRect(1905, 1575, 1440, 570), 1695, "Rounded");
    return t;
}

ControlTable Form18Controls() {
    const QString w = kForm18Name;
    ControlTable t;
    t.push_back(Control(Label, "CaptionLbl", -1, w, 0, 0, kForm18Width, 375)
                    .Caption("  Print ...")
                    .Font(11.25, true)
                    .Fore(kDialogCaptionInk)
                    .Back(0xE8EBF0));
    struct Design {
        int index, left, top, width;
        const char* text;
    };
    const std::array<Design, 5> labels = {{{0, 180, 540, 1000, "Print To :"},
                                           {1, 1200, 540, 3900, "None Selected"},
                                           {2, 180, 960, 2500, "Available Printers"},
                                           {3, 4320, 1560, 450, "1"},
                                           {4, 4200, 960, 900, "Copies"}}};
    for (const Design& d : labels) {
        t.push_back(Control(Label, "Label1", d.index, w, d.left, d.top, d.width, 300)
                        .Caption(QString::fromLatin1(d.text))
                        .Font(9.75, d.index == 1 || d.index == 3)
                        .Fore(kDialogGreyInk));
    }
    t.push_back(Control(Combo, "Combo1", -1, w, 180, 1260, 3780, 345).Font(9.75));
    t.push_back(Control(ScrollBar, "VScroll1", -1, w, 4800, 1260, 255, 600));
    AddDialogButton(t, 0, w, QRect(3420, 2160, 1440, 570), 2280, "Print");
    AddDialogButton(t, 1, w, QRect(4860, 0, 450, 375), 30, "X");
    t.back().Fore(kDialogCloseRed);
    t.push_back(DialogFocusButton("FocusBut", w));
    return t;
}

ControlTable Form26Controls() {
    const QString w = kForm26Name;
    constexpr uint32_t kDialogLineInk = 0x757575;
    ControlTable t;
    // The title band, and the warning band the warnings show on it.
    t.push_back(Control(Image, "Image9", 1, w, -525, -30, 7965, 495));
    t.push_back(Control(Image, "Image1", -1, w, 0, 0, 1500, 450).Hidden());

    // Line 0 is the title, which drags the box; line 1 the body; lines 2 to 11 below it.
    t.push_back(Control(Label, "Label6", 0, w, 45, 90, 6255, 375).Font(12).Fore(0x808080));
    t.push_back(Control(Label, "Label6", 1, w, 180, 630, 5925, 5640)
                    .Font(11.25)
                    .Fore(kDialogLineInk)
                    .Wrap());
    constexpr BoundedArray<int, 0, 11> kLineTop = {90,   630,  900,  1170, 1440, 1710,
                                                   1980, 2250, 2520, 2790, 3060, 3330};
    for (int n = 2; n < 12; ++n) {
        const int height = n == 6 ? 1185 : n == 8 ? 435 : n == 9 ? 810 : 405;
        ControlSpec line = Control(Label, "Label6", n, w, 180, kLineTop[n], 5925, height)
                               .Font(11.25)
                               .Fore(kDialogLineInk);
        if (n == 6) {
            line.Wrap();
        }
        t.push_back(line);
    }

    const std::array<int, 3> faceLeft = {4740, 3285, 1830};
    const std::array<const char*, 3> captions = {"No", "Yes", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        AddDialogButton(t, i, w, QRect(faceLeft.at(at), kForm26ButtonTop, 1440, 570), 6675,
                        QString::fromLatin1(captions.at(at)));
    }
    // Cancel shows only for the presets that ask for it.
    t.at(t.size() - 2).Hidden();
    t.back().Hidden();

    // Takes the keyboard while Enter closes the box; below the box's foot.
    t.push_back(Control(Text, "Closeme", -1, w, 180, 8640, 1200, 300));
    t.push_back(DialogHeldText("Trimmer", w));

    // The alert strip, laid over the box for the employee's alert to management.
    const QString p = QStringLiteral("Picture2");
    t.push_back(Control(Panel, p, -1, w, -15, 465, kForm26Width + 30, kForm26AlertHeight - 465)
                    .Back(0xF8F8F8)
                    .Hidden());
    struct Design {
        int left, top, width;
        const char* text;
        double points;
    };
    const std::array<Design, 5> labels = {{
        {255, 150, 3450, "Enter a short message to management.", 9.75},
        {3750, 165, 2200, "(50 Characters Max)", 8.25},
        {270, 960, 1185, "Message Time :", 8.25},
        {1455, 960, 2500, "", 8.25},
        {1485, 1185, 2500, "", 8.25},
    }};
    for (int i = 0; i < 5; ++i) {
        const Design& d = labels.at(static_cast<std::size_t>(i));
        t.push_back(Control(Label, "Label2", i, p, d.left, d.top, d.width, 255)
                        .Caption(QString::fromLatin1(d.text))
                        .Font(d.points)
                        .Fore(kDialogLineInk));
    }
    t.push_back(Control(Text, "Text1", -1, p, 360, 495, 5610, 345).Font(9.75));
    // Send waits for a message.
    AddDialogButton(t, 4, p, QRect(4110, 915, 1440, 570), 1035, "Send");
    t.at(t.size() - 2).Disabled();
    t.back().Disabled();
    AddDialogButton(t, 3, p, QRect(5640, 960, 450, 450), 1035, "X");
    t.back().Fore(kDialogCloseRed);
    return t;
}

}  // namespace pw
