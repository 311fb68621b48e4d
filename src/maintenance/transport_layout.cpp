/*
 * Builds the table of controls that make up the transport window, in one call and with no state
 * kept between calls. Positions are fixed numbers measured within kTransportWidth, and most widths
 * follow from it. One table serves both a typed set name and a list of sets, which occupy the same
 * place.
 */
#include "maintenance/transport_layout.h"

#include "dialogs/main_window_design.h"

#include <QRect>

namespace pw {

namespace {
using enum ControlKind;
constexpr uint32_t kText = 0x5D5D5D;
}  // namespace

ControlTable TransportControls() {
    const QString form = QStringLiteral("TransportToPanel");
    ControlTable t;
    // The caption spans the full width, while the combo, text and list below take kTransportWidth
    // - 360, so 5700 gives 5340 and a margin of 180 on either side.
    t.push_back(Control(Label, "CaptionLbl", -1, form, 0, 0, kTransportWidth, 375)
                    .Caption("  Transport Cards to Storage Device")
                    .Font(11.25, true)
                    .Back(0xE8EBF0)
                    .Fore(0x505050));
    t.push_back(Control(Label, "Label1", 0, form, 180, 540, 4500, 285)
                    .Caption("Select Storage Device")
                    .Font(9.75, true)
                    .Fore(kText));
    t.push_back(Control(Combo, "Drive2", -1, form, 180, 840, kTransportWidth - 360, 315));
    t.push_back(Control(Label, "Label1", 1, form, 180, 1320, 4500, 285)
                    .Caption("Enter name for transport file")
                    .Font(9.75, true)
                    .Fore(kText));
    t.push_back(Control(Text, "Text2", -1, form, 180, 1620, kTransportWidth - 360, 345).Font(9.75));
    // Shares its top left corner with Text2 and starts hidden, so only one of the two should show
    // at a time. It ends at 1620 + 1200 = 2820, just above the label at 2880.
    t.push_back(Control(List, "List2", -1, form, 180, 1620, kTransportWidth - 360, 1200)
                    .Font(9.75)
                    .Hidden());
    t.push_back(Control(Label, "Label1", 2, form, 180, 2880, kTransportWidth - 360, 480)
                    .Caption("Transported time cards can be transferred from the storage device "
                             "onto an offsite computer.")
                    .Font(8.25)
                    .Fore(kText)
                    .Wrap());
    t.push_back(Control(Label, "Label1", 3, form, 180, 3360, kTransportWidth - 360, 480)
                    .Caption("A folder named Pwl Transport will be created on the selected "
                             "storage device. All time cards in the Card Scan list will be copied "
                             "to this folder.")
                    .Font(8.25)
                    .Fore(kText)
                    .Wrap());
    AddLabelledButton(t, "iconbut", "Iconlbl", 2, form, QRect(180, 3960, 1440, 450), "Delete", 10,
                      false);
    AddLabelledButton(t, "iconbut", "Iconlbl", 1, form, QRect(2340, 3960, 1440, 450), "Cancel", 10);
    // The right edge is 3960 + 1560 = 5520, which keeps the 180 margin; a longer caption has no
    // room to grow rightwards.
    AddLabelledButton(t, "iconbut", "Iconlbl", 0, form, QRect(3960, 3960, 1560, 450),
                      "Transport Out", 10);
    // Lies wholly left of the window, from -1500 to -900, so it is never seen.
    t.push_back(Control(Button, "FocusBut", -1, form, -1500, 0, 600, 300));
    return t;
}

}  // namespace pw
