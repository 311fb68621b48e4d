// The rack's refill of one page: 200 employees with 52 weekly cards each, the rack finding the
// current card of the first ten among each one's 52 and reading it for its In/Out mark, beside
// the raw cost of listing the same ten card folders and reading the ten cards shown. Two rows:
// - BM_RackFillOnePage, the refill after a change: before each lap (untimed) the ten cards
//   shown are rewritten as a punch on another computer rewrites them (a new file renamed over
//   the old one), so the rack lists their ten folders and reads their ten cards again, the
//   work the raw floor does; the floor is timed after the same change, and the raw pass over
//   settled files is shown beside it too;
// - BM_RackFillOnePageAtRest, the refill at rest: nothing changes between laps, and the rack
//   answers from what it remembered after one look at each folder and card.
// The cards are written once for both rows and their times set back a minute, so that the
// rack sees them settled as on a clock that has been running (it trusts what it remembered
// only of files whose last change is a few seconds old); how long the setup takes decides
// nothing.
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
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEmployees = 200;
constexpr int kWeeks = 52;
const QDate kToday(2026, 12, 16);

// The card folders of the two rows, written once.
struct RackFolder {
    std::unique_ptr<QTemporaryDir> dir;
    std::vector<std::string> everything;  // the data folder, the card folders and the cards
    std::vector<std::string> shownFolders;
    std::vector<std::string> shownCards;
    std::vector<QByteArray> shownBytes;
    bool ok = false;
};

// Gives `path` the times of a file last changed a minute ago.
void SetBack(const std::string& path) {
    timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 60;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The employees of the rows in Emp and DataPath set; the folders written on the first call.
RackFolder& Prepare(pw::RackRequest& request) {
    static RackFolder folder;
    pw::ResetSharedState();
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateFormats();
    pw::SetClock(QDateTime(kToday, QTime(9, 0)));
    const bool write = folder.dir == nullptr;
    if (write) {
        folder.dir = std::make_unique<QTemporaryDir>(QString::fromStdString(bench::DiskFolder()) +
                                                     QStringLiteral("/pw-bench-XXXXXX"));
        folder.ok = folder.dir->isValid();
        folder.everything.push_back(folder.dir->path().toStdString());
    }
    pw::DataPath = folder.dir->path() + QLatin1Char('/');
    const QDate firstWeek = kToday.addDays(-7 * (kWeeks - 1) - 2);  // the last week holds today
    request = pw::RackRequest{};
    for (int n = 1; n <= kEmployees; ++n) {
        pw::EmployeeRecord& e = pw::Emp[static_cast<std::size_t>(n)];
        e = pw::EmployeeRecord{};
        e.FirstName = QStringLiteral("Sam");
        e.LastName = QStringLiteral("Worker%1").arg(n, 3, 10, QLatin1Char('0'));
        e.EmployeeNumber = QString::number(1000 + n);
        e.Active = -1;
        request.employees.push_back(
            {e.LastName.Trimmed() + QStringLiteral(" , Sam    ") + e.EmployeeNumber.Trimmed(), n});
        if (!write || !folder.ok) {
            continue;
        }
        const QString cards = pw::CardFolderPath(e).value();
        folder.ok = QDir().mkpath(cards);
        folder.everything.push_back(cards.toStdString());
        for (int w = 0; w < kWeeks && folder.ok; ++w) {
            const QDate from = firstWeek.addDays(7 * w);
            const QString path = cards + QLatin1Char('/') + pw::CardFileName(from, from.addDays(6));
            const QByteArray bytes = bench::WeekCardBytes(e, from);
            QFile file(path);
            folder.ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
            folder.everything.push_back(path.toStdString());
            if (n <= pw::kRackSlots && w == kWeeks - 1) {
                folder.shownCards.push_back(path.toStdString());
                folder.shownBytes.push_back(bytes);
            }
        }
        if (n <= pw::kRackSlots) {
            folder.shownFolders.push_back(cards.toStdString());
        }
    }
    // Settled, both rows: the rewrites of the row after a change are undone in time too.
    for (const std::string& path : folder.everything) {
        SetBack(path);
    }
    return folder;
}

// The ten folders listed and the ten cards read with plain system calls.
void RawPass(const RackFolder& folder, std::vector<char>& buffer) {
    for (const std::string& cards : folder.shownFolders) {
        if (DIR* d = ::opendir(cards.c_str())) {
            while (const dirent* entry = ::readdir(d)) {
                benchmark::DoNotOptimize(entry->d_name[0]);
            }
            ::closedir(d);
        }
    }
    for (const std::string& card : folder.shownCards) {
        benchmark::DoNotOptimize(bench::RawRead(card, buffer));
    }
}

double RawMicros(const RackFolder& folder) {
    std::vector<char> buffer;
    return bench::MedianMicros(21, [&] { RawPass(folder, buffer); });
}

// Rewrites a card as another computer's punch does: a new file beside it renamed over it.
bool Rewrite(const std::string& path, const QByteArray& bytes) {
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool ok =
        ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
    ::close(fd);
    return ok && ::rename(temp.c_str(), path.c_str()) == 0;
}

bool ShowsTenClockedIn(const pw::RackSlots& rack) {
    return rack[pw::kRackSlots - 1].empSlot != 0 && rack[0].state == 1;
}

// Each iteration changes the ten cards shown and times the raw pass, then changes them again
// and times the refill: the floor beside it is measured right after the same change (its files
// as freshly written as the rack's), and the raw pass over the settled files stands beside it
// too (raw_settled).
void BM_RackFillOnePage(benchmark::State& state) {
    pw::RackRequest request;
    RackFolder& folder = Prepare(request);
    if (!folder.ok) {
        state.SkipWithError("cannot write the card folders");
        return;
    }
    const double settledMicros = RawMicros(folder);
    const auto change = [&] {
        for (std::size_t i = 0; i < folder.shownCards.size(); ++i) {
            if (!Rewrite(folder.shownCards[i], folder.shownBytes[i])) {
                return false;
            }
        }
        return true;
    };
    std::vector<char> buffer;
    bench::Laps raw;
    bench::Laps laps;
    for (auto _ : state) {
        state.PauseTiming();
        const bool changed = change();
        raw.Start();
        RawPass(folder, buffer);
        raw.Stop();
        if (!changed || !change()) {
            state.SkipWithError("cannot rewrite a card");
            return;
        }
        state.ResumeTiming();
        laps.Start();
        const pw::RackSlots rack = pw::FillRack(request);
        laps.Stop();
        if (!ShowsTenClockedIn(rack)) {
            state.SkipWithError("the rack did not show ten clocked-in employees");
            return;
        }
    }
    const double micros = laps.MedianMicros();
    bench::ReportBeside(state, micros, raw.MedianMicros());
    bench::ReportBesideToo(state, "raw_settled", micros, settledMicros);
}
BENCHMARK(BM_RackFillOnePage)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_RackFillOnePageAtRest(benchmark::State& state) {
    pw::RackRequest request;
    RackFolder& folder = Prepare(request);
    if (!folder.ok) {
        state.SkipWithError("cannot write the card folders");
        return;
    }
    const double rawMicros = RawMicros(folder);
    bench::Laps laps;
    for (auto _ : state) {
        laps.Start();
        const pw::RackSlots rack = pw::FillRack(request);
        laps.Stop();
        if (!ShowsTenClockedIn(rack)) {
            state.SkipWithError("the rack did not show ten clocked-in employees");
            return;
        }
    }
    bench::ReportBeside(state, laps.MedianMicros(), rawMicros);
}
BENCHMARK(BM_RackFillOnePageAtRest)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
