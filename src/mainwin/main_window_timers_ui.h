// The main window's timers connected to their work: the heartbeat and the other timers, whose
// decisions live in heartbeat.h and main_timers.h.
#pragma once

namespace pw {

class Form1;

// Connects Timer1 to Timer15 of `form` to their slots. Starting them is the start-up's (and
// the card's) business; nothing starts here.
void ConnectTimers(Form1& form);

// Starts the timers designed to run from the window's load to its unload (the guard, the
// one-shot bookkeeping, the idle timer, the automatic clock-out), once the start-up has let
// the program run.
void StartRunningTimers(Form1& form);

}  // namespace pw
