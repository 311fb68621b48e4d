// The floor of the real program's start and memory: an empty Qt window of the main window's
// size, started the same way and watched by the same start probe.
//
//   PUNCHWELL_START_PROBE=<seconds> empty_window <width> <height>
#include "program/start_probe_ui.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Punchwell"));
    if (argc == 3) {
        window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    }
    pw::InstallStartProbe(window, [&window] { window.close(); });
    window.show();
    return app.exec();
}
