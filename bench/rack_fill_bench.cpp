// The rack's refill of one page: 200 employees with 52 weekly cards each, the rack finding the
// current card of the first ten among each one's 52 and reading it for its In/Out mark, beside
// the raw cost of listing the same ten card folders and reading the ten cards shown. The rack
// remembers folders and cards that have not changed for a few seconds, so once the cards
// written here have settled the laps show the refill at rest; a refill after a change lists
// and reads what changed as before.
#include "bench_support.h"
#include "week_card.h"

#include "cards/card_file.h"
#include "cards/card_shift.h"
#include "clock/rack.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/shared_state.h"
#include "core/state_cards.h"
#include "core/state_employees.h"
#include "core/state_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>

namespace {

constexpr int kEmployees = 200;
constexpr int kWeeks = 52;

void BM_RackFillOnePage(benchmark::State& state) {
    pw::ResetSharedState();
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateFormats();
    QTemporaryDir dir(QString::fromStdString(bench::DiskFolder()) +
                      QStringLiteral("/pw-bench-XXXXXX"));
    pw::DataPath = dir.path() + QLatin1Char('/');
    const QDate today(2026, 12, 16);
    pw::SetClock(QDateTime(today, QTime(9, 0)));
    const QDate firstWeek = today.addDays(-7 * (kWeeks - 1) - 2);  // the last week holds today
    pw::RackRequest request;
    std::vector<std::string> shownFolders;
    std::vector<std::string> shownCards;
    for (int n = 1; n <= kEmployees; ++n) {
        pw::EmployeeRecord& e = pw::Emp[static_cast<std::size_t>(n)];
        e = pw::EmployeeRecord{};
        e.FirstName = QStringLiteral("Sam");
        e.LastName = QStringLiteral("Worker%1").arg(n, 3, 10, QLatin1Char('0'));
        e.EmployeeNumber = QString::number(1000 + n);
        e.Active = -1;
        const QString folder = pw::CardFolderPath(e);
        if (!QDir().mkpath(folder)) {
            state.SkipWithError("cannot make the card folders");
            return;
        }
        for (int w = 0; w < kWeeks; ++w) {
            const QDate from = firstWeek.addDays(7 * w);
            const QString path =
                folder + QLatin1Char('/') + pw::CardFileName(from, from.addDays(6));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(bench::WeekCardBytes(e, from)) <= 0) {
                state.SkipWithError("cannot write the cards");
                return;
            }
            if (n <= pw::kRackSlots && w == kWeeks - 1) {
                shownCards.push_back(path.toStdString());
            }
        }
        if (n <= pw::kRackSlots) {
            shownFolders.push_back(folder.toStdString());
        }
        request.employees.push_back(
            {e.LastName.Trimmed() + QStringLiteral(" , Sam    ") + e.EmployeeNumber.Trimmed(), n});
    }
    std::vector<char> buffer;
    const double rawMicros = bench::MedianMicros(21, [&] {
        for (const std::string& folder : shownFolders) {
            if (DIR* d = ::opendir(folder.c_str())) {
                while (const dirent* entry = ::readdir(d)) {
                    benchmark::DoNotOptimize(entry->d_name[0]);
                }
                ::closedir(d);
            }
        }
        for (const std::string& card : shownCards) {
            benchmark::DoNotOptimize(bench::RawRead(card, buffer));
        }
    });
    bench::Laps laps;
    for (auto _ : state) {
        laps.Start();
        const pw::RackSlots rack = pw::FillRack(request);
        laps.Stop();
        if (rack[pw::kRackSlots - 1].empSlot == 0 || rack[0].state != 1) {
            state.SkipWithError("the rack did not show ten clocked-in employees");
            return;
        }
    }
    bench::ReportBeside(state, laps.MedianMicros(), rawMicros);
}
BENCHMARK(BM_RackFillOnePage)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
