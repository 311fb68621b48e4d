#include "platform/clock_setter.h"

#include <QMutex>
#include <QMutexLocker>

#include <ctime>

namespace pw {

namespace {

// Guards the setter below, which threads share; not program state.
QMutex g_mutex;

ClockSetter& Installed() {
    // Installed by a test in place of the system's, below the shared state; not program state.
    static ClockSetter setter;
    return setter;
}

// Needs the right to set the time (root or CAP_SYS_TIME); refused otherwise.
bool SetSystemClock(const QDateTime& utc) {
    if (!utc.isValid()) {
        return false;
    }
    const qint64 ms = utc.toMSecsSinceEpoch();
    if (ms <= 0) {
        return false;
    }
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

}  // namespace

ClockSetter CurrentClockSetter() {
    QMutexLocker lock(&g_mutex);
    if (Installed()) {
        return Installed();
    }
    return SetSystemClock;
}

bool SetComputerClock(const QDateTime& utc) {
    return CurrentClockSetter()(utc);
}

ClockSetter SetClockSetter(ClockSetter setter) {
    QMutexLocker lock(&g_mutex);
    ClockSetter old = std::move(Installed());
    Installed() = std::move(setter);
    return old;
}

}  // namespace pw
