#include "mainwin/main_window_layout.h"

#include "clock/clock_layout.h"

#include <QStringList>

namespace pw {

namespace {

// The parts of the areas shown from the start (Form1StartControls()).
enum class StartPart { Start, WorkingList, RackList };

// The hidden working lists that nothing reads or fills before the first frame (the rack's
// scratch lists, the caption strip's notification lists and its number lists, filled after
// the first frame), and the rack's employee lists, which the start-up fills and the rack's
// fill reads after the first frame.
StartPart PartOf(const ControlSpec& spec) {
    static const QStringList working = {QStringLiteral("List6"),  QStringLiteral("List8"),
                                        QStringLiteral("List11"), QStringLiteral("List12"),
                                        QStringLiteral("List13"), QStringLiteral("List15")};
    static const QStringList rack = {QStringLiteral("List1"), QStringLiteral("List7"),
                                     QStringLiteral("List9")};
    if (spec.kind != ControlKind::List || spec.visible) {
        return StartPart::Start;
    }
    if (working.contains(spec.name)) {
        return StartPart::WorkingList;
    }
    return rack.contains(spec.name) ? StartPart::RackList : StartPart::Start;
}

// The rows of the areas shown from the start that belong to `part`.
ControlTable StartAreaRows(StartPart part) {
    ControlTable t = StartAreaControls();
    std::erase_if(t, [part](const ControlSpec& spec) { return PartOf(spec) != part; });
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
    return StartAreaRows(StartPart::Start);
}

ControlTable WorkingListControls() {
    return StartAreaRows(StartPart::WorkingList);
}

ControlTable RackListControls() {
    return StartAreaRows(StartPart::RackList);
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
