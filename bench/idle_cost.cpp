// Idle cost: the main window with its timers running on a program folder of 200 employees,
// nothing happening, for PW_IDLE_SECONDS seconds (60 unless told). Prints the process's CPU
// time (user and system, from the kernel's accounting) as a share of one core over that time,
// beside the wall time, and the cost of one heartbeat tick measured on its own.
#include "core/clock.h"
#include "core/shared_state.h"
#include "employee_table.h"
#include "mainwin/heartbeat.h"
#include "mainwin/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int seconds = qEnvironmentVariableIsSet("PW_IDLE_SECONDS")
                            ? qEnvironmentVariableIntValue("PW_IDLE_SECONDS")
                            : 60;
    QTemporaryDir dir;
    pw::ResetSharedState();
    pw::DataPath = dir.path() + QLatin1Char('/');
    pw::DateOrder = QStringLiteral("1");
    if (!bench::WriteEmployeeTable()) {
        std::fprintf(stderr, "cannot write the employee files\n");
        return 1;
    }
    pw::Form1 form;
    form.show();

    // One tick on its own, the heaviest of the cycle (c = 9: files, alerts, rack group).
    const pw::HeartbeatJobs jobs = pw::ProgramHeartbeatJobs();
    pw::HeartbeatCount = 9;
    QElapsedTimer tick;
    tick.start();
    pw::HeartbeatTick(jobs);
    const double tickMs = static_cast<double>(tick.nsecsElapsed()) / 1e6;

    // The timers as a running program has them.
    form.Timers[1]->setInterval(pw::kHeartbeatInterval);
    for (int n : {1, 4, 7, 12, 14}) {
        form.Timers[static_cast<std::size_t>(n)]->start();
    }
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();
    const double cpu = CpuSeconds() - cpuBefore;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("idle: %.3f%% of one core (%.3f s CPU over %.1f s, 200 employees; limit 1%%)\n",
                100.0 * cpu / elapsed, cpu, elapsed);
    std::printf("one heartbeat tick (c = 9): %.2f ms\n", tickMs);
    return 0;
}
