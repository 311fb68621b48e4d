// Exporting the cards of one pay period for 200 employees (each card read from its file, its
// folder searched for the card that follows it, its totals computed, all written as one
// comma-separated file through the whole-file writer), beside two floors timed in the same
// rounds, interleaved with the export: writing the same bytes raw (write, sync, rename, folder
// sync: what the whole-file writer must do), and the export's whole input and output through
// plain system calls (read the 200 card files, list each card's folder once, write the bytes
// as above). The export cannot do less than the second: the card that follows a card is only
// found by listing the employee's folder, and its totals need it.
#include "bench_support.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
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
            const QString folder = pw::CardFolderPath(e).value();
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
    const std::string root = folder.dir.path().toStdString();
    const std::string raw = folder.target.toStdString() + ".raw";
    std::vector<std::string> cards;
    std::vector<std::string> folders;
    for (const QString& card : folder.cards) {
        cards.push_back(card.toStdString());
        folders.push_back(card.left(card.lastIndexOf(QLatin1Char('/'))).toStdString());
    }
    QByteArray bytes;
    std::vector<char> buffer;
    bench::Laps laps;
    bench::Laps writeLaps;
    bench::Laps ioLaps;
    for (auto _ : state) {
        laps.Start();
        const pw::RunOutcome out = pw::ExportCards(folder.target, pw::ExportFormat::Csv, request);
        laps.Stop();
        if (!out.ok || out.cards != kEmployees) {
            state.SkipWithError("the export failed");
            return;
        }
        state.PauseTiming();
        if (bytes.isEmpty()) {
            QFile file(folder.target);
            file.open(QIODevice::ReadOnly);
            bytes = file.readAll();
        }
        writeLaps.Start();
        bench::RawReplace(raw, bytes.constData(), bytes.size());
        bench::RawSyncFolder(root);
        writeLaps.Stop();
        ioLaps.Start();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            bench::RawRead(cards[i], buffer);
            bench::RawListFolder(folders[i]);
        }
        bench::RawReplace(raw, bytes.constData(), bytes.size());
        bench::RawSyncFolder(root);
        ioLaps.Stop();
        state.ResumeTiming();
    }
    const double work = laps.MedianMicros();
    bench::ReportBeside(state, work, writeLaps.MedianMicros());
    bench::ReportBesideToo(state, "read_write_raw", work, ioLaps.MedianMicros());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_ExportPeriodOnDisk(benchmark::State& state) {
    Run(state, bench::DiskFolder());
}
BENCHMARK(BM_ExportPeriodOnDisk)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_ExportPeriodRamDisk(benchmark::State& state) {
    Run(state, bench::RamFolder());
}
BENCHMARK(BM_ExportPeriodRamDisk)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
