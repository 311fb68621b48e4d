/*
 * Lists the start-up window's controls in twips for Form21 to build, with the name and both text
 * lines sharing one left edge and width (1440 + 5880 = 7320, within the 7590 of the window).
 */
#include "mainwin/station_splash_layout.h"

namespace pw {

namespace {

using enum ControlKind;

}  // namespace

ControlTable Form21Controls() {
    const QString w = kForm21Name;
    ControlTable t;
    t.push_back(Control(Image, "Image1", -1, w, 240, 240, 960, 960));
    t.push_back(Control(Image, "Image9", -1, w, 1440, 240, 5880, 480)
                    .Caption(QStringLiteral("Punchwell"))
                    .Font(18, true));
    // The two lines keep the window's type.
    t.push_back(Control(Label, "Label5", -1, w, 1440, 840, 5880, 300));
    t.push_back(Control(Label, "Label1", -1, w, 1440, 1320, 5880, 300));
    return t;
}

}  // namespace pw
