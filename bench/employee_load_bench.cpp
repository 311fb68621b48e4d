// Loading the employee table: at start-up the slots the slot index marks are read from the
// employee file and shifted back to plain text, and the main lists are filled; beside it the
// raw read of the two files. A full reload also rebuilds and writes the slot index; beside it
// the raw read of both files and the safe rewrite of the index.
#include "bench_support.h"
#include "employee_table.h"

#include "core/employee_record.h"
#include "core/record_codec.h"
#include "core/shared_state.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

struct Table {
    QTemporaryDir dir{QString::fromStdString(bench::DiskFolder()) +
                      QStringLiteral("/pw-bench-XXXXXX")};
    std::string employees;
    std::string index;

    bool Make() {
        pw::ResetSharedState();
        pw::DataPath = dir.path() + QLatin1Char('/');
        if (!bench::WriteEmployeeTable()) {
            return false;
        }
        employees = (pw::DataPath + QLatin1String(pw::kEmployeeFile)).toStdString();
        index = (pw::DataPath + QLatin1String(pw::kSlotIndexFile)).toStdString();
        return QFile::exists(QString::fromStdString(index));
    }
};

void BM_StartupLoadTwoHundredEmployees(benchmark::State& state) {
    Table table;
    if (!table.Make()) {
        state.SkipWithError("cannot write the employee files");
        return;
    }
    std::vector<char> buffer;
    bench::Laps rawLaps;
    bench::Laps laps;
    for (auto _ : state) {  // in turns with the raw read (the Time column holds both)
        rawLaps.Start();
        bench::RawRead(table.employees, buffer);
        bench::RawRead(table.index, buffer);
        rawLaps.Stop();
        laps.Start();
        int16_t mode = pw::kLoadIndexed;
        pw::ReadEmployees(mode);
        laps.Stop();
        benchmark::DoNotOptimize(pw::Emp[200].Active);
    }
    bench::ReportBeside(state, laps.MedianMicros(), rawLaps.MedianMicros());
    state.SetItemsProcessed(state.iterations() * pw::kMaxEmployees);
}
BENCHMARK(BM_StartupLoadTwoHundredEmployees)->Unit(benchmark::kMicrosecond);

void BM_ReloadAllAndRewriteIndex(benchmark::State& state) {
    Table table;
    if (!table.Make()) {
        state.SkipWithError("cannot write the employee files");
        return;
    }
    std::vector<char> buffer;
    const double raw = bench::MedianMicros(200, [&] {
        bench::RawRead(table.employees, buffer);
        const long n = bench::RawRead(table.index, buffer);
        bench::RawReplace(table.index, buffer.data(), n);
    });
    bench::Laps laps;
    for (auto _ : state) {
        laps.Start();
        int16_t mode = pw::kLoadAll;
        pw::ReadEmployees(mode);
        laps.Stop();
        benchmark::DoNotOptimize(pw::Emp[200].Active);
    }
    bench::ReportBeside(state, laps.MedianMicros(), raw);
}
BENCHMARK(BM_ReloadAllAndRewriteIndex)->Unit(benchmark::kMicrosecond);

}  // namespace
