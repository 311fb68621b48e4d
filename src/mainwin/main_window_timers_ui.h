// The main window's timers connected to their work: the heartbeat and the other timers, whose
// decisions live in heartbeat.h and main_timers.h.
#pragma once

#include "clock/rack_panel_ui.h"
#include "clock/time_editor_ui.h"
#include "core/bounded_array.h"
#include "mainwin/caption_strip_ui.h"
#include "mainwin/card_back_ui.h"
#include "mainwin/card_face_ui.h"
#include "mainwin/icon_bar_ui.h"

#include <QTimer>
#include <QWidget>

#include <functional>

namespace pw {

// The controls and timers of the main window the timers read and change.
struct TimerWiring {
    QWidget* window = nullptr;
    BoundedArray<QTimer*, 0, 15>* timers = nullptr;  // `Timer1` to `Timer15`
    CaptionStripView* chrome = nullptr;
    IconBarView* icons = nullptr;
    RackView* rack = nullptr;
    // The card's areas: nullptr until the window builds them (CardAreasBuilt).
    CardFaceView* face = nullptr;
    CardBackView* back = nullptr;
    TimeEditorView* editor = nullptr;
    std::function<void()> checkBulletins = {};
    std::function<void()> checkMgrMail = {};   // the management mail checked (not birthdays only)
    std::function<void()> closeCardView = {};  // Save's screen: the card put away, the rack back
};

class MainWindowTimers {
public:
    explicit MainWindowTimers(TimerWiring wiring) : w_(std::move(wiring)) {}

    // Connects Timer1 to Timer15 to their work. Starting them is the start-up's (and the
    // card's) business; nothing starts here.
    void Connect();
    // Starts the timers designed to run from the window's load to its unload (the one-shot
    // bookkeeping, the idle timer, the automatic clock-out; the guard while it has work), once
    // the start-up has let the program run, and shows the guard's state.
    void StartRunning();
    // The card's areas built at their first use: the timers work on them from now on, and
    // Timer11 follows the editor's showing.
    void CardAreasBuilt(CardFaceView* face, CardBackView* back, TimeEditorView* editor);

    // Timer4 after one of its inputs changed (the start-up, this computer's settings record,
    // the birthday list or its "Never" item, the security level, a new day): the birthday sign
    // and the security state shown at once, and the guard ticking only while the highest
    // security level keeps the window in front (Hooks.GuardStateChanged).
    void GuardInputsChanged();
    // Timer8: an open card left alone for its count is saved and put away.
    void Timer8_Timer();
    // Timer15: the alarms due this minute sound and show their message, for their repeat count.
    void Timer15_Timer();

private:
    QTimer* Timer(int n) const { return (*w_.timers)[n]; }
    bool RackShown() const;
    void KeepInFront();
    void GuardTick();
    void ShowGuardState();
    void EditorFocusTick();
    void MarqueeTick();

    TimerWiring w_;
    bool running_ = false;  // StartRunning has run
};

}  // namespace pw
