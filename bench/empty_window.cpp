// The floor of the real program's start and memory: an empty Qt window of the main window's
// size, started the same way and watched by the same start probe.
//
//   PUNCHWELL_START_PROBE=<seconds> empty_window <width> <height> [<ms> ...]
//
// Each further argument starts a timer of that interval whose tick does nothing: the cost of
// the wake-ups alone, beside the program's idle cost with its timers at the same intervals.
#include "program/start_probe_ui.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Punchwell"));
    if (argc >= 3) {
        window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    }
    std::vector<std::unique_ptr<QTimer>> timers;
    for (int i = 3; i < argc; ++i) {
        auto timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [] {});
        timer->start(std::atoi(argv[i]));
        timers.push_back(std::move(timer));
    }
    pw::InstallStartProbe(window, [&window] { window.close(); });
    window.show();
    return app.exec();
}
