// The floor of the real program's start and memory: an empty Qt window of the main window's
// size, started the same way and watched by the same start probe.
//
//   PUNCHWELL_START_PROBE=<seconds> empty_window [--texts|--controls] <width> <height> [<ms> ...]
//
// Each further argument starts a timer of that interval whose tick does nothing: the cost of
// the wake-ups alone, beside the program's idle cost with its timers at the same intervals.
//
// With --texts the window shows the texts that the main window's first frame draws, each in
// the size and weight of the program's font that draws it there: a second floor of the start,
// the cost of drawing those texts in any window (the system's font set read, the six faces of
// the font loaded, the letters drawn), without the program's controls, files or workers.
//
// With --controls the window is the main window's first frame without the program: the same
// controls built from the same control table (as many, of the same kinds, at the same places,
// with their captions), the same pictures and button faces drawn on them, read and drawn ahead
// on workers as the program reads them, the same fonts, and the texts the start-up writes into
// them (version, clock). No program folder is read, no shared state set, no timer started: the
// floor of what the first frame's controls cost, against which the program's start is judged.
#include "core/control_table.h"
#include "core/program_font.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "mainwin/main_window_layout.h"
#include "mainwin/start_ahead_ui.h"
#include "program/start_probe_ui.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <QSet>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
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

// The main window's controls of its first frame, built as the main window builds them, with
// their pictures and the texts the start-up puts into them; none of the window's logic.
class FirstFrameControls {
public:
    explicit FirstFrameControls(QWidget& window) : tree_(&window) {
        window.setObjectName(pw::kForm1Name);
        window.setFont(pw::ProgramFont(8.25));
        window.resize(pw::Twips(pw::kForm1Width), pw::Twips(pw::kForm1Height));
        const pw::ControlTable controls = pw::Form1StartControls();
        pw::StartAhead ahead(pw::kForm1Name, controls);
        std::vector<std::pair<const pw::ControlSpec*, QWidget*>> made;
        made.reserve(controls.size());
        tree_.Build(controls, [&made](const pw::ControlSpec& spec, QWidget* control) {
            made.emplace_back(&spec, control);
        });
        ahead.KeepPictures();
        ShowPictures(made);
        SetText(QStringLiteral("Label22"), 1, QStringLiteral("Version 6.1.0"));
        SetText(QStringLiteral("DateLabel"), 0, QStringLiteral("08:40 AM"));
        SetText(QStringLiteral("DateLabel"), 1, QStringLiteral("14 December 2026"));
        SetText(QStringLiteral("DateLabel"), 2, QStringLiteral("Monday"));
        window.ensurePolished();
    }

private:
    // The pictures as the main window gives them: a button face on each picture control without
    // a colour or caption of its own, the title bands on the panels' top bars (Image7 from 2),
    // then the pictures the picture table names.
    void ShowPictures(const std::vector<std::pair<const pw::ControlSpec*, QWidget*>>& made) {
        QSet<std::pair<QString, int>> built;
        built.reserve(static_cast<qsizetype>(made.size()));
        for (const auto& [spec, control] : made) {
            built.insert({spec->name, spec->index});
        }
        for (const auto& [spec, control] : made) {
            auto* label = qobject_cast<QLabel*>(control);
            if (label == nullptr || spec->kind != pw::ControlKind::Image ||
                spec->backColor != pw::kNoColor || !spec->caption.isEmpty()) {
                continue;
            }
            if (spec->name == QLatin1String("Image7") && spec->index >= 2) {
                pw::ShowDrawnPicture(label, pw::HeaderBandPixmap(label->size()));
            } else {
                label->setPixmap(pw::ButtonFacePixmap(label->size()));
                pw::MarkPictureShown(label, pw::PictureFill::Caption);
            }
        }
        pw::ShowWindowPictures(tree_, pw::kForm1Name, [&built](const QString& name, int index) {
            return built.contains({name, index});
        });
    }

    void SetText(const QString& name, int index, const QString& text) {
        if (auto* label = qobject_cast<QLabel*>(tree_.Find(name, index))) {
            label->setText(text);
        }
    }

    pw::ControlTree tree_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool controls = argc > 1 && std::strcmp(argv[1], "--controls") == 0;
    if (controls) {
        // The font set and the pictures read ahead on workers, as the program begins them.
        pw::BeginFontSetAhead();
        pw::BeginPicturesAhead();
    }
    QApplication app(argc, argv);
    std::unique_ptr<pw::FontSetAhead> fonts;
    if (controls) {
        fonts = std::make_unique<pw::FontSetAhead>();
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Punchwell"));
    int arg = 1;
    std::unique_ptr<FirstFrameControls> built;
    if (arg < argc && std::strcmp(argv[arg], "--texts") == 0) {
        ShowFirstFrameTexts(window);
        ++arg;
    } else if (controls) {
        built = std::make_unique<FirstFrameControls>(window);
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
