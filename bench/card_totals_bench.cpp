// The totals engine: a full card of ten project pages, every day with four shifts, breaks and
// an overnight end, computed page by page as the "Total All Projects" view and the time sheet
// do (the figure is the time of one page); and a year of cards of 200 employees, each card
// read from its file in its folder as the time sheet reads them, and totalled, beside the raw
// read of the same files.
#include "bench_support.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_shift.h"
#include "cards/card_totals.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/shared_state.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

void FillCard(pw::CardSet& card, const QDate& first, int pages) {
    const char* times[12] = {"07:00 am", "b09:00 am", "b09:15 am", "11:30 am",
                             "12:00 pm", "b02:00 pm", "b02:10 pm", "05:00 pm",
                             "06:00 pm", "08:00 pm",  "*09:00 pm", "ac01:00 am"};
    for (int p = 1; p <= pages; ++p) {
        pw::CardPage& page = card[static_cast<std::size_t>(p)];
        page.ProjectName = QStringLiteral("Project %1").arg(p);
        page.PageCount = static_cast<int16_t>(pages);
        page.LastDayIndex = 6;
        page.OtAfterA = "8/40";
        page.PaidBreakMinutes[0] = "3";
        page.Pra1Amount = 100;
        page.Pra1DayNames[1] = "Sat";
        page.Pra1DayNames[2] = "Sun";
        for (int d = 0; d <= 6; ++d) {
            page.DayDate[static_cast<std::size_t>(d) + 1] =
                pw::FormatDate(first.addDays(d), pw::DateFmtMedium);
            for (int n = 0; n < 12; ++n) {
                const auto slot = static_cast<std::size_t>(pw::PunchSlot(n / 4, d, n % 4));
                page.PunchText[slot] = times[n];
                page.PunchDate[slot] =
                    pw::FormatDate(first.addDays(n == 11 ? d + 1 : d), pw::DateFmtMedium);
            }
        }
        for (std::size_t s = 96; s < 100; ++s) {
            page.PunchText[s] = "PSL 04:30";
            page.PunchDate[s] = pw::FormatDate(first.addDays(2), pw::DateFmtMedium);
        }
    }
}

void UseMonthFirstDates() {
    pw::ResetSharedState();
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateFormats();
}

// The settings of the card display: hours and minutes with ":" between them.
pw::TotalsSettings DisplaySettings() {
    pw::TotalsSettings settings;
    settings.hourSeparator = ":";
    return settings;
}

void BM_CardTotalsAllProjects(benchmark::State& state) {
    UseMonthFirstDates();
    const QDate first(2026, 12, 14);
    auto card = std::make_unique<pw::CardSet>();
    auto next = std::make_unique<pw::CardSet>();
    FillCard(*card, first, pw::CardPage::kMaxPages);
    FillCard(*next, first.addDays(7), pw::CardPage::kMaxPages);
    pw::TotalsSettings settings = DisplaySettings();
    settings.nextCard = next.get();
    settings.allProjects = true;
    bench::Laps laps;
    for (auto _ : state) {
        laps.Start();
        settings.dayFlags.fill(0);
        for (int p = 1; p <= pw::CardPage::kMaxPages; ++p) {
            settings.page = p;
            const pw::TotalsResult r = pw::CalcCardTotals(*card, settings);
            settings.dayFlags = r.dayFlagsLeft;
            benchmark::DoNotOptimize(r.RegMinutes);
        }
        laps.Stop();
    }
    state.counters["us_per_page"] = laps.MedianMicros() / pw::CardPage::kMaxPages;
}
BENCHMARK(BM_CardTotalsAllProjects)->Unit(benchmark::kMicrosecond);

// 200 employees with 52 weekly one-page cards each, as the time sheet of a year reads them.
struct Year {
    static constexpr int kEmployees = 200;
    static constexpr int kWeeks = 52;
    QTemporaryDir dir{QString::fromStdString(bench::DiskFolder()) +
                      QStringLiteral("/pw-bench-XXXXXX")};
    std::vector<QString> folders;  // each employee's, its cards' paths kWeeks apiece in turn
    std::vector<QString> paths;

    bool Make() {
        const QDate first(2026, 1, 5);
        std::vector<QByteArray> weeks;
        for (int w = 0; w < kWeeks; ++w) {
            pw::CardSet set{};
            FillCard(set, first.addDays(7 * w), 1);
            pw::ShiftCardSet(set, pw::kCardShiftStore);
            weeks.push_back(pw::EncodeRecord(set[1]));
        }
        for (int e = 1; e <= kEmployees; ++e) {
            const QString folder = dir.path() + QStringLiteral("/PwlCards/Employee%1").arg(e);
            if (!QDir().mkpath(folder)) {
                return false;
            }
            folders.push_back(folder);
            for (int w = 0; w < kWeeks; ++w) {
                const QDate from = first.addDays(7 * w);
                const QString path =
                    folder + QLatin1Char('/') + pw::CardFileName(from, from.addDays(6));
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) ||
                    file.write(weeks[static_cast<std::size_t>(w)]) != pw::CardPage::kRecordSize) {
                    return false;
                }
                paths.push_back(path);
            }
        }
        return true;
    }
};

void BM_YearOfCardsReadAndTotalled(benchmark::State& state) {
    UseMonthFirstDates();
    Year year;
    if (!year.Make()) {
        state.SkipWithError("cannot write the cards");
        return;
    }
    std::vector<std::string> raw;
    for (const QString& path : year.paths) {
        raw.push_back(path.toStdString());
    }
    std::vector<char> buffer;
    // The raw read runs in turns with the program's, each turn timed on its own, so that both
    // medians are taken under the same load of the machine.
    bench::Laps rawLaps;
    const auto rawRound = [&] {
        rawLaps.Start();
        for (const std::string& path : raw) {
            benchmark::DoNotOptimize(bench::RawRead(path, buffer));
        }
        rawLaps.Stop();
    };
    rawRound();
    bench::Laps laps;
    int64_t minutes = 0;
    auto card = std::make_unique<pw::CardSet>();
    const pw::TotalsSettings settings = DisplaySettings();
    for (auto _ : state) {
        laps.Start();
        // Each employee's cards from the folder held open, as the time sheet reads them.
        auto path = year.paths.begin();
        for (const QString& folder : year.folders) {
            const pw::CardFolderReader cards(folder);
            for (int w = 0; w < Year::kWeeks; ++w, ++path) {
                if (!cards.Read(*path, *card)) {
                    state.SkipWithError("a card could not be read");
                    return;
                }
                const pw::TotalsResult r = pw::CalcCardTotals(*card, settings);
                minutes += r.RegMinutes + r.OTMinutes;
            }
        }
        laps.Stop();
        state.PauseTiming();
        rawRound();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(minutes);
    bench::ReportBeside(state, laps.MedianMicros(), rawLaps.MedianMicros());
}
BENCHMARK(BM_YearOfCardsReadAndTotalled)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
