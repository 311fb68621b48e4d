// The program's only entry: builds the application on a program folder and shows the main
// window when its start-up lets the program run.
//
//   punchwell [program-folder]
//
// Without a folder the program folder is the user's own data folder, made on the first start.
// PUNCHWELL_CLOSE_AFTER_MS (scripted runs and checks) closes, every that many milliseconds, the
// window the program waits on: a question or message with its default answer, then the main
// window through its exit, after saving a picture of it to PUNCHWELL_SCREENSHOT when set.
// Files and folders the program makes are kept from users outside the folder's group (the
// umask). PUNCHWELL_START_PROBE (measurements) prints when the main window is first shown and what
// the program costs at rest, then leaves through the window's exit (program/start_probe_ui.h).
#include "app/window_wiring_ui.h"
#include "core/codes.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "mainwin/main_window.h"
#include "mainwin/start_ahead_ui.h"
#include "platform/program_files.h"
#include "program/start_probe_ui.h"
#include "program/startup.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    // Every file and folder the program makes is its user's and the share's group's, and no one
    // else's. Set before anything is made, by any thread.
    pw::KeepNewFilesFromOthers();
    // The system's font set is read on a worker thread while the application and the window are
    // made: its font configuration at once, the rest once the application exists. The main
    // window's pictures are planned at once on another and drawn once the application exists.
    pw::BeginFontSetAhead();
    pw::BeginPicturesAhead();
    QApplication app(argc, argv);
    const pw::FontSetAhead fonts;
    QApplication::setOrganizationName(QStringLiteral("Punchwell"));
    QApplication::setApplicationName(QStringLiteral("Punchwell"));

    const QString given = argc > 1
                              ? QString::fromLocal8Bit(argv[1])
                              : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (given.isEmpty() || !QDir().mkpath(given)) {
        std::fprintf(stderr, "punchwell: cannot use the program folder %s\n",
                     qPrintable(QDir::toNativeSeparators(given)));
        return 2;
    }
    // A relative folder is taken from where the program was started, before the program folder
    // becomes the working folder (after that it would name a folder inside itself).
    const QString folder = QDir::cleanPath(QDir(given).absolutePath());
    QDir::setCurrent(folder);
    // The shared state starts at its initial value: a reset here would only bring every page
    // of it (several megabytes, mostly never used) into memory.
    pw::DataPath = folder + QLatin1Char('/');

    // Every window of a folder behind its seams, before the main window that leads to them.
    pw::WireWindows();

    pw::Form1 form;
    QTimer closer;
    const int closeAfter = qEnvironmentVariableIntValue("PUNCHWELL_CLOSE_AFTER_MS");
    if (closeAfter > 0) {
        closer.setInterval(closeAfter);
        QObject::connect(&closer, &QTimer::timeout, &form, [&form, &closer] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                return;
            }
            if (!form.isVisible()) {
                return;
            }
            const QString shot = qEnvironmentVariable("PUNCHWELL_SCREENSHOT");
            if (!shot.isEmpty()) {
                form.grab().save(shot);
            }
            closer.stop();
            // word: the close handler reads it: the window's own exit, without the reminder
            pw::DialogCode = pw::kLeavingProgram;
            form.close();
        });
        closer.start();
    }
    pw::InstallStartProbe(form, [&form] {
        pw::DialogCode = pw::kLeavingProgram;  // word: the close handler reads it
        form.close();
    });
    const pw::StartupResult started =
        form.Form_Load(pw::OwnExecutableName(), pw::OwnExecutablePath());
    if (!started.run) {
        std::fprintf(stderr, "punchwell: %s\n", qPrintable(started.reason));
        return 1;
    }
    form.show();
    return app.exec();
}
