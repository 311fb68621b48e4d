// The action ribbon of an open card, left of the card face: two columns of picture buttons
// `SSRibbon3` with their captions `Label16` below them (each one's tag names the other), the
// second caption "(Exit)" of Save, the greyed covers laid over Edit, Print, Comp. and Break, and
// the frames behind the ribbon. Hidden until a card is opened from the rack.
#include "clock/clock_layout.h"

#include "dialogs/main_window_design.h"

#include <QRect>

namespace pw {

namespace {

using enum ControlKind;

const QString kMain = QStringLiteral("MainPanel");
const QString kRibbon = QStringLiteral("SSPanel9");

constexpr int kRibbonWidth = 2100;
constexpr int kRibbonHeight = 6300;
// Left of the card face, 150 twips apart, and 685 twips below its top.
constexpr int kRibbonLeft = kCardLeft - kRibbonWidth - 150;
constexpr int kRibbonTop = kCardTop + 685;

constexpr int kButtonSide = 825;
constexpr int kButtonTop = 90;
constexpr int kButtonPitch = 1200;
constexpr int kColumnLeft[2] = {150, 1125};

struct RibbonButton {
    int button;
    int caption;
    const char* text;
};

// Button index, caption label index and caption, in the ribbon's order: row by row, two a row.
constexpr RibbonButton kButtons[] = {
    {0, 2, " In"},      {1, 3, " Out"}, {2, 4, "Break"}, {3, 5, "Print"}, {4, 6, "Note"},
    {5, 7, "   Comp."}, {6, 8, "Edit"}, {7, 9, "Miles"}, {8, 1, "Undo"},  {9, 0, "Save"},
};

// The cover of each covered button.
struct Cover {
    int cover;
    int button;
};
constexpr Cover kCovers[] = {{10, 6}, {11, 3}, {12, 5}, {13, 2}};

QRect ButtonRect(int button) {
    return QRect(kColumnLeft[button % 2], kButtonTop + kButtonPitch * (button / 2), kButtonSide,
                 kButtonSide);
}

}  // namespace

ControlTable RibbonControls() {
    ControlTable t;
    t.push_back(Control(Panel, "SSPanel2", -1, kMain, kRibbonLeft - 60, kRibbonTop - 45,
                        kRibbonWidth + 120, kRibbonHeight + 90)
                    .Back(0xB0B0B0)
                    .Hidden());
    t.push_back(Control(Image, "Picture5", -1, kMain, kRibbonLeft - 30, kRibbonTop - 15,
                        kRibbonWidth + 60, kRibbonHeight + 30)
                    .Back(0xD0D0D0)
                    .Hidden());
    t.push_back(
        Control(Panel, kRibbon, -1, kMain, kRibbonLeft, kRibbonTop, kRibbonWidth, kRibbonHeight)
            .Back(0xF4F4F4)
            .Hidden());
    t.push_back(Control(Image, "Picture11", -1, kMain, kRibbonLeft - 60 + 15, kRibbonTop + 6310,
                        kRibbonWidth + 90, 450)
                    .Hidden());

    for (const RibbonButton& b : kButtons) {
        const QRect r = ButtonRect(b.button);
        ControlSpec button =
            Control(Image, "SSRibbon3", b.button, kRibbon, r.x(), r.y(), r.width(), r.height())
                .WithTag(QString::number(b.caption));
        ControlSpec caption = Control(Label, "Label16", b.caption, kRibbon, r.x() - 75,
                                      r.y() + r.height() + 45, r.width() + 150, 255)
                                  .Caption(b.text)
                                  .WithTag(QString::number(b.button))
                                  .Font(9, true)
                                  .Fore(0x404040)
                                  .Centre();
        // Miles has no use on the ribbon: neither the button nor its caption is ever shown.
        if (b.button == 7) {
            button.Hidden();
            caption.Hidden();
        }
        t.push_back(button);
        t.push_back(caption);
        if (b.button == 9) {
            t.push_back(Control(Label, "Label48", -1, kRibbon, r.x() - 75, r.y() + r.height() + 270,
                                r.width() + 150, 225)
                            .Caption("(Exit)")
                            .Font(8)
                            .Fore(0x404040)
                            .Centre());
        }
    }
    // The pictures of Undo: 49 while there is nothing to undo, 50 while there is.
    t.push_back(Control(Image, "Image23", 49, kMain, kRibbonLeft, kRibbonTop, 825, 825).Hidden());
    t.push_back(Control(Image, "Image23", 50, kMain, kRibbonLeft, kRibbonTop, 825, 825).Hidden());
    for (const Cover& c : kCovers) {
        const QRect r = ButtonRect(c.button);
        t.push_back(
            Control(Image, "SSRibbon3", c.cover, kRibbon, r.x(), r.y(), r.width(), r.height())
                .Back(0xC8C8C8)
                .Hidden());
    }
    return t;
}

}  // namespace pw
