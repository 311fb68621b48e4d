// Loading the employee table at start-up: 200 employees read from the employee file,
// shifted back to plain text, the slot index rebuilt and written, the main lists filled.
#include "core/employee_record.h"
#include "core/record_codec.h"
#include "core/shared_state.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_LoadTwoHundredEmployees(benchmark::State& state) {
    QTemporaryDir dir;
    pw::ResetSharedState();
    pw::DataPath = dir.path() + QLatin1Char('/');
    QByteArray table;
    for (int n = 1; n <= pw::kMaxEmployees; ++n) {
        pw::EmployeeRecord e{};
        e.Active = -1;
        e.LastName = QStringLiteral("Last%1").arg(n);
        e.FirstName = QStringLiteral("First");
        e.EmployeeNumber = QString::number(1000 + n);
        e.Pin = QString::number(4000 + n);
        e.PayRate = "15.00";
        e.Department = QStringLiteral("Dept%1").arg(n % 7);
        table += pw::EncodeRecord(pw::StoredEmployee(e));
    }
    QFile file(pw::DataPath + QLatin1String(pw::kEmployeeFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size()) {
        state.SkipWithError("cannot write the employee file");
        return;
    }
    file.close();
    for (auto _ : state) {
        int16_t mode = pw::kLoadAll;
        pw::ReadEmployees(mode);
        benchmark::DoNotOptimize(pw::Emp[200].Active);
    }
    state.SetItemsProcessed(state.iterations() * pw::kMaxEmployees);
}
BENCHMARK(BM_LoadTwoHundredEmployees)->Unit(benchmark::kMicrosecond);

}  // namespace
