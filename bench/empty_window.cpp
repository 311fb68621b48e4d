// The floor of the real program's start and memory: an empty Qt window of the main window's
// size, started the same way and watched by the same start probe.
//
//   PUNCHWELL_START_PROBE=<seconds> empty_window [--texts] <width> <height> [<ms> ...]
//
// Each further argument starts a timer of that interval whose tick does nothing: the cost of
// the wake-ups alone, beside the program's idle cost with its timers at the same intervals.
//
// With --texts the window shows the texts that the main window's first frame draws, each in
// the size and weight of the program's font that draws it there: a second floor of the start,
// the cost of drawing those texts in any window (the system's font set read, the six faces of
// the font loaded, the letters drawn), without the program's controls, files or workers.
#include "core/program_font.h"
#include "program/start_probe_ui.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct FirstFrameText {
    const char* text;
    double points;
    bool bold;
};

// As the first frame of the main window draws them on a program folder, each in the font of
// the control that shows it: the version and the company in the caption strip, the clock, the
// bulletin strip, the icon bar's captions, the alert counters, the bulletin button and the
// rack's page numbers. The day, date and time are those of one day.
constexpr FirstFrameText kFirstFrameTexts[] = {
    {"Version 6.1.0", 8, true},
    {"Software Company", 12, true},
    {"Monday", 14, true},
    {"14 December 2026", 10, false},
    {"08:40 AM", 10, false},
    {"No Bulletins", 9, true},
    {"Management Functions", 8, true},
    {"Settings", 8, true},
    {"?", 8, true},
    {"Employee Info", 8, true},
    {"Create Cards", 8, true},
    {"Manage Cards", 8, true},
    {"Security On", 8, true},
    {"         (0) Employee Alerts", 8.25, false},
    {"Bulletin", 8.25, false},
    {"         (0) Employee Alerts", 8.25, false},
    {"1", 8, true},
    {"2", 8, true},
    {"3", 8, true},
    {"4", 8, true},
    {"5", 8, true},
    {"6", 8, true},
    {"7", 8, true},
    {"8", 8, true},
    {"9", 8, true},
    {"10", 8, true},
};

void ShowFirstFrameTexts(QWidget& window) {
    int top = 4;
    for (const FirstFrameText& text : kFirstFrameTexts) {
        // The program's font as the program asks for it.
        QFont font(QString::fromLatin1(pw::kProgramFontFamily));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(text.points);
        font.setBold(text.bold);
        auto* label = new QLabel(QString::fromLatin1(text.text), &window);
        label->setFont(font);
        label->setGeometry(8, top, 300, 24);
        top += 24;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Punchwell"));
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "--texts") == 0) {
        ShowFirstFrameTexts(window);
        ++arg;
    }
    if (argc - arg >= 2) {
        window.resize(std::atoi(argv[arg]), std::atoi(argv[arg + 1]));
        arg += 2;
    }
    std::vector<std::unique_ptr<QTimer>> timers;
    for (; arg < argc; ++arg) {
        auto timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [] {});
        timer->start(std::atoi(argv[arg]));
        timers.push_back(std::move(timer));
    }
    pw::InstallStartProbe(window, [&window] { window.close(); });
    window.show();
    return app.exec();
}
