// Loading the employee table: at start-up the slots the slot index marks are read from the
// employee file and shifted back to plain text, and the main lists are filled; beside it the
// raw read of the two files under the shared lock that every reader of the employee file
// holds. A full reload that finds the slot index out of date also rebuilds it and writes it
// safely; beside it the raw read of both files under that lock and the safe rewrite of the
// index: the new bytes synced, renamed over the old file, and the folder synced so that the
// rename lasts.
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
    std::string folder;
    int lock = -1;  // the employee file's lock file, kept open as the program keeps it

    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table() {
        if (lock >= 0) {
            ::close(lock);
        }
    }

    bool Make() {
        pw::ResetSharedState();
        pw::DataPath = dir.path() + QLatin1Char('/');
        if (!bench::WriteEmployeeTable()) {
            return false;
        }
        employees = (pw::DataPath + QLatin1String(pw::kEmployeeFile)).toStdString();
        index = (pw::DataPath + QLatin1String(pw::kSlotIndexFile)).toStdString();
        folder = dir.path().toStdString();
        lock = ::open(pw::EmployeeLockPath().toStdString().c_str(), O_RDONLY | O_CLOEXEC);
        return lock >= 0 && QFile::exists(QString::fromStdString(index));
    }

    // Takes or drops the shared lock on the whole lock file, as a reader of the employee file
    // must: no record is read while another computer writes it.
    bool Share(bool take) const {
        struct flock range {};
        range.l_type = take ? F_RDLCK : F_UNLCK;
        range.l_whence = SEEK_SET;
        return ::fcntl(lock, F_OFD_SETLK, &range) == 0;
    }

    // An index that marks no slot, written without a sync: the next full reload must rebuild
    // and rewrite it.
    bool StaleIndex() const {
        const std::vector<char> none(pw::kSlotIndexSize, '\0');
        const int fd = ::open(index.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const bool ok = ::write(fd, none.data(), none.size()) == pw::kSlotIndexSize;
        ::close(fd);
        return ok;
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
        table.Share(true);
        bench::RawRead(table.employees, buffer);
        bench::RawRead(table.index, buffer);
        table.Share(false);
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
    bench::Laps rawLaps;
    bench::Laps laps;
    for (auto _ : state) {  // in turns with the raw work; the stale index is written untimed
        if (!table.StaleIndex()) {
            state.SkipWithError("cannot write the slot index");
            return;
        }
        rawLaps.Start();
        table.Share(true);
        bench::RawRead(table.employees, buffer);
        const long n = bench::RawRead(table.index, buffer);
        table.Share(false);
        bench::RawReplace(table.index, buffer.data(), n);
        bench::RawSyncFolder(table.folder);
        rawLaps.Stop();
        table.StaleIndex();
        laps.Start();
        int16_t mode = pw::kLoadAll;
        pw::ReadEmployees(mode);
        laps.Stop();
        benchmark::DoNotOptimize(pw::Emp[200].Active);
    }
    bench::ReportBeside(state, laps.MedianMicros(), rawLaps.MedianMicros());
}
BENCHMARK(BM_ReloadAllAndRewriteIndex)->Unit(benchmark::kMicrosecond);

}  // namespace
