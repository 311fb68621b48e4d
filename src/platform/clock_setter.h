// Setting the computer's clock: one function, which a test replaces so that no test ever
// changes the machine's clock.
#pragma once

#include <QDateTime>

#include <functional>

namespace pw {

// Sets the computer's clock to `utc` (a UTC date and time); false when the process may not set
// the clock or the system refuses the time.
using ClockSetter = std::function<bool(const QDateTime& utc)>;

// Sets the clock through the installed setter (the system's clock when none is installed).
bool SetComputerClock(const QDateTime& utc);

// Installs a setter (tests); an empty one goes back to the system's clock. Returns the setter
// it replaces.
ClockSetter SetClockSetter(ClockSetter setter);

// The installed setter, or the system's when none is installed; safe to call from a worker.
ClockSetter CurrentClockSetter();

}  // namespace pw
