// Start-up of the program on a folder of 200 employees, up to the main window shown with the
// employees loaded; beside it the raw read of the employee file and the slot index.
#include "bench_support.h"
#include "employee_table.h"

#include "app/window_wiring_ui.h"
#include "core/shared_state.h"
#include "mainwin/main_window.h"
#include "platform/program_files.h"
#include "platform/single_instance.h"
#include "security/config_files.h"
#include "store/employee_store.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "startup_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit the library's own globals go first, and an application
    // destroyed after them crashes the program once the figures are printed.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct Folder {
    QTemporaryDir dir{QString::fromStdString(bench::DiskFolder()) +
                      QStringLiteral("/pw-bench-XXXXXX")};

    bool Make() {
        pw::ResetSharedState();
        pw::DataPath = dir.path() + QLatin1Char('/');
        pw::SetSingleInstanceFolderForTest(dir.path() + QStringLiteral("/.run"));
        if (!bench::WriteEmployeeTable()) {
            return false;
        }
        pw::ConfigRecord config;
        config.MgmtAllowed = -1;
        return static_cast<bool>(pw::SaveHostConfig(config));
    }
    std::string Path(const char* name) const {
        return (dir.path() + QLatin1Char('/') + QLatin1String(name)).toStdString();
    }
};

void BM_StartupToShownWindow(benchmark::State& state) {
    App();
    Folder folder;
    if (!folder.Make()) {
        state.SkipWithError("cannot write the program folder");
        return;
    }
    std::vector<char> buffer;
    const double raw = bench::MedianMicros(500, [&] {
        bench::RawRead(folder.Path(pw::kEmployeeFile), buffer);
        bench::RawRead(folder.Path(pw::kSlotIndexFile), buffer);
    });
    pw::WireMainWindowSeams();
    bench::Laps laps;
    for (auto _ : state) {
        const QString dataPath = pw::DataPath;
        pw::ResetSharedState();
        pw::DataPath = dataPath;
        laps.Start();
        {
            pw::Form1 form;
            const pw::StartupResult result =
                form.Form_Load(QStringLiteral("Punchwell"), pw::OwnExecutablePath());
            if (!result.run) {
                state.SkipWithError(qPrintable(result.reason));
                return;
            }
            form.show();
            QApplication::processEvents();
            laps.Stop();
            benchmark::DoNotOptimize(pw::Emp[200].Active);
            pw::DialogCode = -9123;
            form.close();
        }
    }
    bench::ReportBeside(state, laps.MedianMicros(), raw);
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
