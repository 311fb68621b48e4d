// The card rack: ten card slots one under the other, each a card picture with the employee's
// name and number, the In/Out mark and the mailbox beside it; the slider beside the slots; the
// row of ten numbered rack buttons with their shadows and the two page buttons; the quick-view
// and find-your-card pictures; the rack's alert line and its hidden working lists.
#include "clock/clock_layout.h"

#include "dialogs/main_window_design.h"

namespace pw {

namespace {

using enum ControlKind;

const QString kRack = QStringLiteral("RackPanel");

constexpr int kCardLeftInRack = 120;
constexpr int kRackCardWidth = 1740;
constexpr int kRackCardHeight = 630;
constexpr int kRackFrameInset = 15;
constexpr int kRackFrameWidth = 2115;
constexpr int kRackFrameHeight = 8160;
constexpr int kRackButtonLeft = 3300;
constexpr int kRackButtonPitch = 400;
constexpr int kRackButtonTop = 7800;
constexpr int kRackButtonSide = 345;

}  // namespace

uint32_t RackPunchColor(int16_t state) {
    switch (state) {
        case 1:
            return 0x00FF00;
        case 2:
            return 0xFF0000;
        case 3:
            return 0xFFFF00;
        default:
            return kRackMarkEmpty;
    }
}

SlotColumn RackCardColumn() {
    return {.count = kRackSlots,
            .firstTop = kRackFirstSlotTop,
            .pitch = kRackSlotPitch,
            .height = kRackCardHeight,
            .frameBottom = kRackFrameInset + kRackFrameHeight};
}

ControlTable RackControls() {
    ControlTable t;
    t.push_back(
        Control(Panel, kRack, -1, "MainPanel", kCardLeft, 1005, kCardWidth, 8460).Back(0xF8F8F8));
    t.push_back(Control(Image, "Image7", 3, kRack, 0, 0, kCardWidth, 240));
    t.push_back(Control(Shape, "Shape3", -1, kRack, kRackFrameInset, kRackFrameInset,
                        kRackFrameWidth, kRackFrameHeight));

    for (int i = 0; i < kRackSlots; ++i) {
        const int top = kRackFirstSlotTop + kRackSlotPitch * i;
        const QString card = ControlObjectName(QStringLiteral("Cards"), i);
        // A card shows only while its slot is filled; the rack fills it. Its own text, in the
        // lower right corner, says when the employee's card folder cannot be read.
        t.push_back(
            Control(Image, "Cards", i, kRack, kCardLeftInRack, top, kRackCardWidth, kRackCardHeight)
                .Back(kRackCardFace)
                .Font(7, true)
                .Fore(kRackUnreadableText)
                .Hidden());
        t.push_back(
            Control(Label, "CardsLbl", i, card, 60, 45, 1620, 270).Font(9, true).Fore(0x717171));
        // Its own colour, not the card's: the card writes in red when it cannot be read.
        t.push_back(
            Control(Label, "Label8", i, card, 60, 330, 1620, 240).Caption("0").Font(8).Fore(0));
        t.push_back(
            Control(Label, "InOut", i, kRack, 1890, top + 277, 210, 75).Back(kRackMarkEmpty));
        t.push_back(Control(Image, "MailBox", i, kRack, 2220, top + 150, 330, 330).Disabled());
    }
    // Templates of the mailbox pictures: new mail and no mail.
    t.push_back(Control(Image, "Image17", 0, kRack, 2220, 7680, 330, 330)
                    .Tip(" You have new mail ")
                    .Hidden());
    t.push_back(Control(Image, "Image17", 1, kRack, 2220, 8040, 330, 330).Hidden());

    t.push_back(Control(Image, "Image5", 0, kRack, 2700, 300, 405, 405)
                    .Tip(" Click to Enable/Disable Card Quick View "));
    t.push_back(Control(Image, "Slider", -1, kRack, 2700, kSliderTrackTop, 405, 510));

    t.push_back(
        Control(Image, "Image4", -1, kRack, 3300, 300, 1200, 1200).Tip("  Find Your Time Card  "));
    t.push_back(Control(Button, "Command1", -1, kRack, 4650, 300, 1200, 390).Caption("Bulletin"));
    t.push_back(Control(Image, "Image22", 1, kRack, 3300, 1800, 330, 300));
    t.push_back(Control(Label, "MsgLabel", 1, kRack, 3660, 1830, 3000, 255)
                    .Caption("         (0) Employee Alerts")
                    .Tip("  View Employee Messages  ")
                    .Fore(0x404040));
    t.push_back(AlertSwitch(1, kRack, 6720, 1800).Hidden());

    // Rack buttons in a row, rack button 0 leftmost, each over its shadow and carrying its
    // number on a plate of its own.
    for (int i = 0; i < kRackSlots; ++i) {
        const int left = kRackButtonLeft + kRackButtonPitch * i;
        t.push_back(Control(Shape, "Shape12", i, kRack, left + 30, kRackButtonTop + 30,
                            kRackButtonSide, kRackButtonSide));
        t.push_back(Control(Image, "RackButton", i, kRack, left, kRackButtonTop, kRackButtonSide,
                            kRackButtonSide)
                        .Back(0xD8D8D8));
        t.push_back(Control(Label, "RackNo", i, ControlObjectName(QStringLiteral("RackButton"), i),
                            0, 60, kRackButtonSide, 225)
                        .Caption(QString::number(i + 1))
                        .Font(8, true)
                        .Centre());
    }
    t.push_back(Control(Button, "Command8", 0, kRack, kRackButtonLeft, 8220, 1950, 180));
    t.push_back(Control(Button, "Command8", 1, kRack, kRackButtonLeft + 2025, 8220, 1950, 180));

    // Working lists of the rack, never shown: the employee list, the department list, this
    // computer's personal rack entries and the rack's scratch lists.
    t.push_back(Control(List, "List1", -1, kRack, 3300, 2400, 1500, 600).Hidden());
    t.push_back(Control(List, "List7", -1, kRack, 3300, 3000, 1500, 600).Hidden());
    t.push_back(Control(List, "List9", -1, kRack, 3300, 3600, 1500, 600).Hidden());
    t.push_back(Control(List, "List8", -1, kRack, 4800, 2400, 1500, 600).Hidden());
    t.push_back(Control(List, "List6", -1, kRack, 4800, 3000, 1500, 600).Hidden());
    return t;
}

}  // namespace pw
