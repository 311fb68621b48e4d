// Lets a window's timer tick through the event loop as it would while the window runs, without
// waiting out its interval.
#pragma once

#include <QTimer>

namespace pw::test {

// Starts `timer` at once and lets it tick `count` times through the event loop, then stops it
// and gives it back its interval; waits for the ticks however loaded the machine is, and fails
// the test when they do not come.
void LetTimerTick(QTimer& timer, int count = 1);

}  // namespace pw::test
