/*
 * Measures what the process costs to start and to idle, as a chain of steps on the GUI event loop.
 * An application-wide event filter catches the window's first paint, a zero timer then prints the
 * start figures, a settling timer takes the CPU and clock baselines, and a last timer prints the
 * differences and calls the leave callback. Each step arms the next, so the baselines are set
 * before they are subtracted.
 */
#include "program/start_probe_ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace pw {

namespace {

constexpr int kSettleMs = 1000;

// User plus system time of all threads of the process, in microseconds: a timeval of 2 s and 500
// us counts as 2000500.
long long CpuMicros() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto micros = [](const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

long long SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A "Name:   1234 kB" line of /proc/self/status, in kB; -1 when it is not there.
long StatusKb(const QByteArray& status, const char* name) {
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(key)) {
            // From "VmRSS:   1234 kB" the rest after the key trims to "1234 kB", whose first word
            // gives 1234.
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

class StartProbe : public QObject {
public:
    StartProbe(QWidget& window, int restSeconds, std::function<void()> leave)
        : QObject(&window), window_(window), restSeconds_(restSeconds), leave_(std::move(leave)) {
        // Watched on the application: a window covered by its children gets no paint itself.
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The whole frame paints in the same pass: it is done when the loop is back.
            QTimer::singleShot(0, this, &StartProbe::Shown);
        }
        // False lets the paint go on to its widget; the filter only observes.
        return false;
    }

private:
    void Shown() {
        std::printf("start-probe shown %lld %dx%d %s %lld\n", SteadyNanos(), window_.width(),
                    window_.height(), qPrintable(QGuiApplication::platformName()), CpuMicros());
        // Standard output into a pipe is block-buffered, so without the flush a reader would not
        // get this line while the program runs.
        std::fflush(stdout);
        QTimer::singleShot(kSettleMs, this, [this] {
            cpuAtRest_ = CpuMicros();
            wallAtRest_ = SteadyNanos();
            QTimer::singleShot(restSeconds_ * 1000, this, &StartProbe::Rested);
        });
    }

    void Rested() {
        const long long cpu = CpuMicros() - cpuAtRest_;
        // Nanoseconds become microseconds, the unit of the CPU figure, so the two can be divided
        // directly.
        const long long wall = (SteadyNanos() - wallAtRest_) / 1000;
        QFile file(QStringLiteral("/proc/self/status"));
        const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        std::printf("start-probe rest %d %lld %lld %ld %ld\n", restSeconds_, cpu, wall,
                    StatusKb(status, "VmHWM"), StatusKb(status, "VmRSS"));
        std::fflush(stdout);
        leave_();
    }

    QWidget& window_;
    int restSeconds_;
    std::function<void()> leave_;
    long long cpuAtRest_ = 0;
    long long wallAtRest_ = 0;
};

}  // namespace

void InstallStartProbe(QWidget& window, std::function<void()> leave) {
    if (!qEnvironmentVariableIsSet("PUNCHWELL_START_PROBE")) {
        return;
    }
    // The window owns the probe as its QObject parent. A value that is no number reads as 0 and a
    // negative one is raised to 0, which leaves a rest of no length.
    new StartProbe(window, qMax(0, qEnvironmentVariableIntValue("PUNCHWELL_START_PROBE")),
                   std::move(leave));
}

}  // namespace pw
