// The manager panel's card finder over all 200 employees with 52 weekly cards each, for a year
// range (every card listed), beside the raw cost of listing the same folders and reading each
// card's first page.
#include "bench_support.h"
#include "week_card.h"

#include "cards/card_file.h"
#include "cards/card_shift.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/shared_state.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "maintenance/card_finder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>

namespace {

constexpr int kEmployees = 200;
constexpr int kWeeks = 52;

// Builds the whole card tree once, before the loop, so the Time column covers only the searches.
// The raw floor is measured over the same folders first, then the finder runs on them unchanged.
void BM_FindCardsOfAllEmployeesOverAYear(benchmark::State& state) {
    // The reset comes first so that it cannot undo the date order and data path set below. The
    // formats must be set before the first card is named, as card names carry their dates.
    pw::ResetSharedState();
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateFormats();
    QTemporaryDir dir(QString::fromStdString(bench::DiskFolder()) +
                      QStringLiteral("/pw-bench-XXXXXX"));
    pw::DataPath = dir.path() + QLatin1Char('/');
    const QDate firstWeek(2026, 1, 5);
    pw::FinderRequest request;
    request.start = firstWeek;
    // The last day of the last week, not the first day of the next: 5 January 2026 plus 7 * 52 - 1
    // = 363 days is 3 January 2027, where the 52nd card ends.
    request.end = firstWeek.addDays(7 * kWeeks - 1);
    std::vector<std::string> folders;
    for (int n = 1; n <= kEmployees; ++n) {
        pw::EmployeeRecord e{};
        e.FirstName = QStringLiteral("Sam");
        e.LastName = QStringLiteral("Worker%1").arg(n, 3, 10, QLatin1Char('0'));
        e.EmployeeNumber = QString::number(1000 + n);
        const QString folder = pw::CardFolderPath(e).value();
        if (!QDir().mkpath(folder)) {
            state.SkipWithError("cannot make the card folders");
            return;
        }
        for (int w = 0; w < kWeeks; ++w) {
            const QDate from = firstWeek.addDays(7 * w);
            // A new QFile each pass: its destructor closes the file, so every card is flushed
            // before anything is timed.
            QFile file(folder + QLatin1Char('/') + pw::CardFileName(from, from.addDays(6)));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(bench::WeekCardBytes(e, from)) <= 0) {
                state.SkipWithError("cannot write the cards");
                return;
            }
        }
        folders.push_back(folder.toStdString());
        request.employees.push_back({pw::CardFolderName(e), e.LastName.Trimmed(), n, false});
    }
    // One record long, so each read below takes at most a card's first page, however many pages
    // the file has.
    std::vector<char> page(pw::CardPage::kRecordSize);
    const double rawMicros = bench::MedianMicros(5, [&] {
        for (const std::string& folder : folders) {
            if (DIR* d = ::opendir(folder.c_str())) {
                while (const dirent* entry = ::readdir(d)) {
                    // Passes over "." and "..", which readdir also returns.
                    if (entry->d_name[0] == '.') {
                        continue;
                    }
                    const std::string path = folder + '/' + entry->d_name;
                    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                    if (fd >= 0) {
                        benchmark::DoNotOptimize(::read(fd, page.data(), page.size()));
                        ::close(fd);
                    }
                }
                ::closedir(d);
            }
        }
    });
    bench::Laps laps;
    for (auto _ : state) {
        laps.Start();
        const pw::FinderResult found = pw::FindCards(request);
        laps.Stop();
        // 200 * 52 = 10400 cards must come back. Any other count ends the benchmark before the
        // report, so a search that did less work never shows as a faster one.
        if (found.cards.size() != static_cast<std::size_t>(kEmployees * kWeeks)) {
            state.SkipWithError("the finder did not list every card");
            return;
        }
    }
    bench::ReportBeside(state, laps.MedianMicros(), rawMicros);
}
// A fixed count keeps the library from calling the function again with growing counts, which would
// write all the cards anew each time. The median is then the third of five sorted laps.
BENCHMARK(BM_FindCardsOfAllEmployeesOverAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
