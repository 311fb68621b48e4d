#include "mainwin/main_window_layout.h"

#include "clock/clock_layout.h"

namespace pw {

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
        {QStringLiteral("Timer1"), 1200, true},   {QStringLiteral("Timer2"), 5, false},
        {QStringLiteral("Timer3"), 500, true},    {QStringLiteral("Timer4"), 900, true},
        {QStringLiteral("Timer5"), 50, false},    {QStringLiteral("Timer6"), 100, true},
        {QStringLiteral("Timer7"), 400, true},    {QStringLiteral("Timer8"), 63000, false},
        {QStringLiteral("Timer9"), 100, false},   {QStringLiteral("Timer10"), 1600, false},
        {QStringLiteral("Timer11"), 400, false},  {QStringLiteral("Timer12"), 2000, true},
        {QStringLiteral("Timer13"), 200, true},   {QStringLiteral("Timer14"), 59000, true},
        {QStringLiteral("Timer15"), 5000, false},
    };
    return timers;
}

}  // namespace pw
