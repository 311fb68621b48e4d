#include "mainwin/main_window_layout.h"

#include "clock/clock_layout.h"

#include <QStringList>

namespace pw {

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

namespace {

// The hidden working lists that nothing reads or fills before the first frame: the rack's
// scratch lists, the caption strip's notification lists and its number lists, filled after
// the first frame.
bool IsLaterWorkingList(const ControlSpec& spec) {
    static const QStringList names = {QStringLiteral("List6"),  QStringLiteral("List8"),
                                      QStringLiteral("List11"), QStringLiteral("List12"),
                                      QStringLiteral("List13"), QStringLiteral("List15")};
    return spec.kind == ControlKind::List && !spec.visible && names.contains(spec.name);
}

// The rows of the areas shown from the start: those of the later working lists (`later`) or
// the others.
ControlTable StartAreaRows(bool later) {
    ControlTable t = StartAreaControls();
    std::erase_if(t,
                  [later](const ControlSpec& spec) { return IsLaterWorkingList(spec) != later; });
    return t;
}

}  // namespace

ControlTable StartAreaControls() {
    ControlTable t;
    Append(t, CaptionStripControls());
    Append(t, IconBarControls());
    Append(t, RackControls());
    return t;
}

ControlTable Form1StartControls() {
    return StartAreaRows(false);
}

ControlTable WorkingListControls() {
    return StartAreaRows(true);
}

ControlTable CardAreaControls() {
    ControlTable t;
    Append(t, CardFaceControls());
    Append(t, CardBackControls());
    Append(t, RibbonControls());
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
