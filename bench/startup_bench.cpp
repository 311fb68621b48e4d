// Start-up of the program on a folder of 200 employees, up to the main window shown with the
// employees loaded; beside it the raw read of the employee file and the slot index.
#include "bench_support.h"

#include "core/employee_record.h"
#include "core/record_codec.h"
#include "core/shared_state.h"
#include "mainwin/main_window.h"
#include "platform/program_files.h"
#include "platform/single_instance.h"
#include "security/config_files.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "startup_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Folder {
    QTemporaryDir dir{QString::fromStdString(bench::DiskFolder()) +
                      QStringLiteral("/pw-bench-XXXXXX")};

    bool Make() {
        pw::ResetSharedState();
        pw::DataPath = dir.path() + QLatin1Char('/');
        pw::SetSingleInstanceFolderForTest(dir.path() + QStringLiteral("/.run"));
        QByteArray table;
        for (int n = 1; n <= pw::kMaxEmployees; ++n) {
            pw::EmployeeRecord e{};
            e.Active = -1;
            e.LastName = QStringLiteral("Last%1").arg(n);
            e.FirstName = QStringLiteral("First");
            e.EmployeeNumber = QString::number(1000 + n);
            e.Department = QStringLiteral("Dept%1").arg(n % 7);
            table += pw::EncodeRecord(pw::StoredEmployee(e));
        }
        QFile file(pw::DataPath + QLatin1String(pw::kEmployeeFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size()) {
            return false;
        }
        file.close();
        int16_t mode = pw::kLoadAll;
        pw::ReadEmployees(mode);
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
