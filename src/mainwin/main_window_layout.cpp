#include "mainwin/main_window_layout.h"

#include "clock/clock_layout.h"

namespace pw {

void AddLabelledButton(ControlTable& table, const QString& faceName, const QString& captionName,
                       int index, const QString& parent, const QRect& twips, const QString& caption,
                       double points, bool shown) {
    ControlSpec face = Control(ControlKind::Image, faceName, index, parent, twips.x(), twips.y(),
                               twips.width(), twips.height())
                           .Back(kButtonGrey);
    ControlSpec label = Control(ControlKind::Label, captionName, index, parent, twips.x(),
                                twips.y(), twips.width(), twips.height())
                            .Caption(caption)
                            .Font(points, true)
                            .Fore(kDarkText)
                            .Centre();
    if (!shown) {
        face.Hidden();
        label.Hidden();
    }
    table.push_back(face);
    table.push_back(label);
}

void AddCommandButton(ControlTable& table, int index, const QString& parent, const QRect& twips,
                      const QString& caption, double points, bool shown) {
    AddLabelledButton(table, QStringLiteral("ibutton34"), QStringLiteral("Label39"), index, parent,
                      twips, caption, points, shown);
}

ControlSpec AlertSwitch(int index, const QString& parent, int left, int top) {
    return Control(ControlKind::Image, QStringLiteral("Alertoff"), index, parent, left, top, 300,
                   300)
        .Tip(QStringLiteral(" Disable Alert "))
        .WithTag(QStringLiteral("0"));
}

ControlTable Form1Controls() {
    ControlTable t;
    // Order is the stacking order too: later areas lie over earlier ones where they meet (the
    // card back over the face, the ribbon, manager panel and editor over the left column).
    Append(t, CaptionStripControls());
    Append(t, IconBarControls());
    Append(t, RackControls());
    Append(t, CardFaceControls());
    Append(t, CardBackControls());
    Append(t, RibbonControls());
    Append(t, ManagerPanelControls());
    Append(t, TimeEditorControls());
    return t;
}

const std::vector<TimerSpec>& Form1Timers() {
    static const std::vector<TimerSpec> timers = {
        {1, 1200, true},  {2, 5, false},    {3, 500, true},    {4, 900, true},    {5, 50, false},
        {6, 100, true},   {7, 400, true},   {8, 63000, false}, {9, 100, false},   {10, 1600, false},
        {11, 400, false}, {12, 2000, true}, {13, 200, true},   {14, 59000, true}, {15, 5000, false},
    };
    return timers;
}

}  // namespace pw
