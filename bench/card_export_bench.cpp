// Exporting the cards of one pay period for 200 employees (each card read from its file, its
// totals computed, written as one comma-separated file through the whole-file writer), beside
// writing the same bytes raw (write, sync, rename) and beside reading the 200 card files and
// writing those bytes (the export's whole input and output through plain system calls).
#include "bench_support.h"

#include "cards/card_file.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/shared_state.h"
#include "printing/print_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kEmployees = 200;

struct Folder {
    QTemporaryDir dir;
    QStringList cards;
    QString target;

    explicit Folder(const std::string& base)
        : dir(QString::fromStdString(base) + QStringLiteral("/pw-bench-XXXXXX")) {
        pw::ResetSharedState();
        pw::DataPath = dir.path() + QLatin1Char('/');
        pw::DateOrder = QStringLiteral("1");
        pw::SetDateFormats();
        pw::SetClock(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
        const QDate first(2026, 12, 14);
        for (int i = 1; i <= kEmployees; ++i) {
            pw::EmployeeRecord e{};
            e.FirstName = "Sam";
            e.LastName = QStringLiteral("Worker%1").arg(i, 3, 10, QLatin1Char('0'));
            e.EmployeeNumber = QString::number(1000 + i);
            const QString folder = pw::CardFolderPath(e);
            QDir().mkpath(folder);
            pw::CardSet set{};
            pw::CardPage& p = set[1];
            p.EmployeeName = e.LastName.Trimmed() + QStringLiteral(" , Sam");
            p.EmployeeNumber = e.EmployeeNumber.Trimmed();
            p.Ssn = "123-45-6789";
            p.PageCount = 1;
            p.ProjectName = "General";
            p.LastDayIndex = 6;
            p.PayRate = "15.00";
            p.OtRateA = "22.50";
            p.OtAfterA = "8/40";
            for (int d = 1; d <= 7; ++d) {
                p.DayDate[d] = pw::FormatDate(first.addDays(d - 1), pw::DateFmtMedium);
                p.Tips[d] = "0.00";
            }
            for (int d = 0; d < 5; ++d) {
                const QString date = pw::FormatDate(first.addDays(d), pw::DateFmtMedium);
                const char* times[] = {"08:00 am ", "12:00 pm ", "12:30 pm ", "05:00 pm "};
                for (int j = 0; j < 4; ++j) {
                    p.PunchText[4 * d + j] = QString::fromLatin1(times[j]);
                    p.PunchDate[4 * d + j] = date;
                }
            }
            const QString card =
                folder + QLatin1Char('/') + pw::CardFileName(first, first.addDays(6));
            pw::WriteCard(card, set);
            cards << card;
        }
        target = dir.path() + QStringLiteral("/period.csv");
    }
};

void Run(benchmark::State& state, const std::string& base) {
    Folder folder(base);
    pw::PrintRunRequest request;
    request.cardPaths = folder.cards;
    request.settings = pw::CurrentSheetSettings();
    bench::Laps laps;
    for (auto _ : state) {
        laps.Start();
        const pw::RunOutcome out = pw::ExportCards(folder.target, pw::ExportFormat::Csv, request);
        laps.Stop();
        if (!out.ok || out.cards != kEmployees) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    QFile file(folder.target);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const std::string raw = folder.target.toStdString() + ".raw";
    const double write =
        bench::MedianMicros(9, [&] { bench::RawReplace(raw, bytes.constData(), bytes.size()); });
    std::vector<char> buffer;
    const double io = bench::MedianMicros(9, [&] {
        for (const QString& card : folder.cards) {
            bench::RawRead(card.toStdString(), buffer);
        }
        bench::RawReplace(raw, bytes.constData(), bytes.size());
    });
    bench::ReportBeside(state, laps.MedianMicros(), write);
    bench::ReportBesideToo(state, "read_write_raw", laps.MedianMicros(), io);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_ExportPeriodOnDisk(benchmark::State& state) {
    Run(state, bench::DiskFolder());
}
BENCHMARK(BM_ExportPeriodOnDisk)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportPeriodRamDisk(benchmark::State& state) {
    Run(state, bench::RamFolder());
}
BENCHMARK(BM_ExportPeriodRamDisk)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
