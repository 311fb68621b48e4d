// Idle cost: the program started as the host on a program folder of 200 employees (the real
// start-up, so every timer runs as it does for a user), then left alone for PW_IDLE_SECONDS
// seconds (60 unless told). Prints the process's CPU time (user and system, from the kernel's
// accounting) as a share of one core over that time, and the heaviest heartbeat tick (the one
// that reads the alerts, rewrites the shared settings files and refreshes the rack) beside the
// raw cost of the same file work: the alert file read, three small files written and synced.
// Then the CPU time (user and system) of one tick of each timer that runs at rest: every tick
// of the heartbeat's cycle of 21 by its count, the guard, the idle timer and the automatic
// clock-out, each a median of a few.
#include "bench_support.h"
#include "core/record_codec.h"
#include "employee_table.h"

#include "app/window_wiring_ui.h"
#include "core/alert_record.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/shared_state.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "dialogs/alert_store.h"
#include "mainwin/main_window.h"
#include "platform/program_files.h"
#include "platform/single_instance.h"
#include "program/heartbeat.h"
#include "security/config_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

// The median CPU time of `work` in microseconds, user and system, over `rounds` runs.
template <typename Work>
double MedianCpuMicros(int rounds, Work work) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const double before = CpuSeconds();
        work();
        times.push_back((CpuSeconds() - before) * 1e6);
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[static_cast<std::size_t>(rounds / 2)];
}

// A full alert file, as the heartbeat reads it on 12 ticks of its 21.
bool WriteAlerts() {
    QByteArray bytes;
    for (int n = 1; n <= 200; ++n) {
        pw::AlertRecord alert{};
        alert.Sender = n % 3 == 0 ? QStringLiteral("Management") : QString();
        alert.AlertText = QStringLiteral("Dec 13 2026   09:00 am   Alert %1").arg(n);
        bytes += pw::EncodeRecord(alert);
    }
    QFile file(pw::AlertFilePath());
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
    QTemporaryDir dir(QString::fromStdString(bench::DiskFolder()) +
                      QStringLiteral("/pw-idle-XXXXXX"));
    pw::ResetSharedState();
    pw::DataPath = dir.path() + QLatin1Char('/');
    pw::SetSingleInstanceFolderForTest(dir.path() + QStringLiteral("/.run"));
    pw::ConfigRecord config;
    config.MgmtAllowed = -1;
    if (!bench::WriteEmployeeTable() || !WriteAlerts() || !pw::SaveHostConfig(config)) {
        std::fprintf(stderr, "cannot write the program folder\n");
        return 1;
    }

    pw::WireMainWindowSeams();
    pw::Form1 form;
    const pw::StartupResult started =
        form.Form_Load(QStringLiteral("Punchwell"), pw::OwnExecutablePath());
    if (!started.run) {
        std::fprintf(stderr, "the start-up ended the program: %s\n", qPrintable(started.reason));
        return 1;
    }
    form.show();
    QApplication::processEvents();

    // The heaviest tick of the cycle (c = 9: alerts, shared settings files, rack refresh group),
    // through the window's own heartbeat, as a median of a few.
    const double tickMicros = bench::MedianMicros(9, [] {
        pw::HeartbeatCount = 9;
        pw::Hooks.HeartbeatTick();
    });
    std::vector<char> buffer;
    const std::string folder = dir.path().toStdString() + "/";
    const char settings[160] = {};
    const double rawMicros = bench::MedianMicros(9, [&] {
        bench::RawRead(pw::AlertFilePath().toStdString(), buffer);
        for (const char* name : {"NTSFile.rsc", "NEPAFile.rsc", "DFile.rsc"}) {
            bench::RawReplace(folder + name, settings, sizeof settings);
        }
    });
    // One tick of each timer at rest, by its CPU time, on a clock that moves on by the
    // heartbeat's interval a tick, as it does at rest.
    pw::SetClock(pw::Now());
    std::printf("CPU of one heartbeat tick by its count (us):");
    double cycle = 0;
    for (int c = 0; c < pw::kHeartbeatCycle; ++c) {
        const double us = MedianCpuMicros(5, [c] {
            pw::AdvanceClock(pw::kHeartbeatInterval / 1000);
            pw::HeartbeatCount = static_cast<int16_t>(c);
            pw::Hooks.HeartbeatTick();
        });
        cycle += us;
        std::printf(" %d:%.0f", c, us);
    }
    std::printf("\n  a cycle of 21 ticks: %.0f us, %.4f%% of one core at 7 s a tick\n", cycle,
                100.0 * cycle / 1e6 / (pw::kHeartbeatCycle * pw::kHeartbeatInterval / 1000.0));
    for (const auto& [name, n, interval] :
         {std::tuple{"guard", 4, 0.9}, std::tuple{"idle timer", 12, 55.0},
          std::tuple{"automatic clock-out", 14, 59.0}}) {
        QTimer* timer = form.Timers[n];
        const double us = MedianCpuMicros(
            9, [timer] { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); });
        std::printf("CPU of one %s tick: %.0f us, %.4f%% of one core\n", name, us,
                    100.0 * us / 1e6 / interval);
    }
    pw::HeartbeatCount = 0;
    pw::UseSystemClock();

    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();
    const double cpu = CpuSeconds() - cpuBefore;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("idle: %.3f%% of one core (%.3f s CPU over %.1f s, 200 employees; limit 1%%)\n",
                100.0 * cpu / elapsed, cpu, elapsed);
    std::printf("heaviest heartbeat tick (c = 9): %.0f us, raw %.0f us (x_raw %.2f)\n", tickMicros,
                rawMicros, rawMicros > 0 ? tickMicros / rawMicros : 0.0);

    // Leave through the window's exit, so that no reminder is asked at the end.
    pw::DialogCode = pw::kLeavingProgram;
    form.close();
    pw::SetSingleInstanceFolderForTest(QString());
    return 0;
}
