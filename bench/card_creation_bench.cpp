// Card creation: a year of weekly cards (52 periods, in two runs of 26, the most one run
// makes) for all 200 employees, each card checked against the employee's cards already made
// and written through the whole-file writer; beside it the raw write, fsync and rename (and
// folder sync) of the same bytes into the same folders, half of it before and half after.
#include "bench_support.h"
#include "employee_table.h"

#include "cards/card_file.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/shared_state.h"
#include "creation/card_generation.h"
#include "creation/card_settings_file.h"
#include "creation/new_card.h"

#include <QDir>
#include <QTemporaryDir>

#include <ctime>

namespace {

constexpr int kWeeks = 52;
constexpr int kRunWeeks = 26;

pw::CardRun Weekly(const QDate& start) {
    pw::CardRun run;
    run.settings = pw::DefaultCardSettings(pw::CardCreateSettings{});
    run.periods.type = pw::kOneWeek;
    run.periods.start = start;
    run.periods.count = kRunWeeks;
    for (int n = 1; n <= pw::kMaxEmployees; ++n) {
        run.employeeSlots.push_back(n);
    }
    run.projectEntries = {QLatin1String(pw::kGeneralPurpose),
                          QLatin1String(pw::kAssignedDepartment)};
    run.markedProjects = {pw::kGeneralPurposeEntry};
    return run;
}

void BM_YearOfWeeklyCardsForTwoHundred(benchmark::State& state) {
    const QDate start(2027, 1, 4);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir(QString::fromStdString(bench::DiskFolder()) +
                          QStringLiteral("/pw-bench-XXXXXX"));
        pw::ResetSharedState();
        pw::DateOrder = QStringLiteral("1");
        pw::SetDateFormats();  // as the start-up sets them: card names carry their dates
        pw::DataPath = dir.path() + QLatin1Char('/');
        if (!bench::WriteEmployeeTable()) {
            state.SkipWithError("cannot write the employee files");
            return;
        }
        // The bytes of every card, made the same way, for the raw floor.
        std::vector<std::pair<std::string, QByteArray>> files;
        for (int week = 0; week < kWeeks; ++week) {
            const pw::CardPeriod period{start.addDays(7 * week), start.addDays(7 * week + 6)};
            for (int n = 1; n <= pw::kMaxEmployees; ++n) {
                const pw::EmployeeRecord& e = pw::Emp[static_cast<std::size_t>(n)];
                const pw::CardSet set =
                    pw::BuildNewCard(e, pw::DefaultCardSettings(pw::CardCreateSettings{}),
                                     {QLatin1String(pw::kGeneralPurpose)}, period);
                const QString path = dir.path() + QStringLiteral("/raw/") + pw::CardFolderName(e) +
                                     QLatin1Char('/') + pw::CardFileName(period.first, period.last);
                files.emplace_back(path.toStdString(), pw::EncodeRecord(set[1]));
            }
        }
        for (int n = 1; n <= pw::kMaxEmployees; ++n) {
            QDir().mkpath(dir.path() + QStringLiteral("/raw/") +
                          pw::CardFolderName(pw::Emp[static_cast<std::size_t>(n)]));
        }
        state.ResumeTiming();

        // The disk's speed drifts over a run of this length, and whatever runs first or last
        // would take the drift alone: the floor's first half, the two runs of the program,
        // then the floor's second half.
        using Clock = std::chrono::steady_clock;
        const auto micros = [](Clock::time_point since) {
            return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
        };
        // The CPU time of each side besides: what the disk's waits leave out.
        const auto cpuMicros = [] {
            timespec now{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
        };
        const auto rawHalf = [&files](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                const auto& [path, bytes] = files[i];
                bench::RawReplace(path, bytes.constData(), bytes.size());
                bench::RawSyncFolder(path.substr(0, path.rfind('/')));
            }
        };
        const std::size_t half = files.size() / 2;
        auto since = Clock::now();
        double cpu = cpuMicros();
        rawHalf(0, half);
        double raw = micros(since);
        double rawCpu = cpuMicros() - cpu;

        since = Clock::now();
        cpu = cpuMicros();
        const pw::CardRunResult first = pw::RunCardCreation(Weekly(start), {});
        const pw::CardRunResult second =
            pw::RunCardCreation(Weekly(start.addDays(7 * kRunWeeks)), {});
        const double work = micros(since);
        const double workCpu = cpuMicros() - cpu;

        since = Clock::now();
        cpu = cpuMicros();
        rawHalf(half, files.size());
        raw += micros(since);
        rawCpu += cpuMicros() - cpu;
        if (first.written + second.written != kWeeks * pw::kMaxEmployees) {
            static std::string why;
            why = "not every card was written: " + std::to_string(first.written) + " " +
                  std::to_string(first.skipped) + " " + std::to_string(second.written) + " " +
                  std::to_string(second.skipped) + " " + first.refusal.toStdString() +
                  (first.failed.isEmpty() ? std::string() : first.failed.front().toStdString()) +
                  second.refusal.toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        bench::ReportBeside(state, work, raw);
        state.counters["cards"] = first.written + second.written;
        state.counters["cpu_us"] = workCpu;
        state.counters["raw_cpu_us"] = rawCpu;
    }
}
BENCHMARK(BM_YearOfWeeklyCardsForTwoHundred)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
