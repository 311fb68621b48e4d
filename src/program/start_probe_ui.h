// A start probe for measuring the program from outside, off unless PUNCHWELL_START_PROBE asks
// for it. When it is set to a number of seconds, the probe prints to standard output, on one
// line each:
//   start-probe shown <steady clock, ns> <width>x<height> <platform> <CPU us so far>
// when the window's first frame has been painted (the steady clock is the one every process of
// the computer shares, so the caller subtracts the moment it started the program; the CPU time,
// user and system, is the start's own cost, which a loaded computer does not stretch), then, one
// second later (the work the window leaves for after it is shown is done by then), it watches
// the process at rest for that many seconds and prints
//   start-probe rest <seconds> <CPU us used at rest> <wall us> <VmHWM kB> <VmRSS kB>
// and calls `leave`. Only Qt's own headers here: the bench's empty window uses the same probe.
#pragma once

#include <functional>

class QWidget;

namespace pw {

// Watches `window` when the environment asks for it; nothing otherwise.
void InstallStartProbe(QWidget& window, std::function<void()> leave);

}  // namespace pw
