// Totals of a full card: ten project pages of seven days, every day with four shifts, a paid
// break and an overnight end, computed page by page as the "Total All Projects" view and the
// time sheet do. Reports the time per page.
#include "cards/card_totals.h"
#include "core/date_text.h"
#include "core/shared_state.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace {

void FillCard(pw::CardSet& card, const QDate& first) {
    const char* times[12] = {"07:00 am", "b09:00 am", "b09:15 am", "11:30 am",
                             "12:00 pm", "b02:00 pm", "b02:10 pm", "05:00 pm",
                             "06:00 pm", "08:00 pm",  "*09:00 pm", "ac01:00 am"};
    for (int p = 1; p <= pw::CardPage::kMaxPages; ++p) {
        pw::CardPage& page = card[static_cast<std::size_t>(p)];
        page.ProjectName = QStringLiteral("Project %1").arg(p);
        page.PageCount = pw::CardPage::kMaxPages;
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

void BM_CardTotalsAllProjects(benchmark::State& state) {
    pw::ResetSharedState();
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateFormats();
    pw::HrSep = ":";
    const QDate first(2026, 12, 14);
    FillCard(pw::CurCard, first);
    FillCard(pw::NextCard, first.addDays(7));
    pw::NextCardPath = QStringLiteral("next.Crd");
    for (auto _ : state) {
        pw::DayFlags.fill(0);
        for (int p = 1; p <= pw::CardPage::kMaxPages; ++p) {
            pw::PageIndex = static_cast<int16_t>(p);
            pw::CalcCardTotals(pw::TotalsRun{true, 0});
            benchmark::DoNotOptimize(pw::RegMinutes);
        }
    }
    state.counters["per_page"] =
        benchmark::Counter(pw::CardPage::kMaxPages, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_CardTotalsAllProjects)->Unit(benchmark::kMicrosecond);

}  // namespace
