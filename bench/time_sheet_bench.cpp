// The time sheet of a year: 200 employees with 52 weekly one-page cards each, every card read
// from its file and totalled, the days cut into weeks and priced, beside the raw read of the
// same files.
#include "bench_support.h"

#include "cards/card_file.h"
#include "cards/card_shift.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/shared_state.h"
#include "core/state_paths.h"
#include "sheets/sheet_engine.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// With 52 weeks each, the 200 employees come to 10,400 card files, the number both the sheet and
// the raw pass read.
constexpr int kEmployees = 200;
constexpr int kWeeks = 52;
const QDate kFirst(2026, 1, 5);  // a Monday

// A week's card of `e` from `first`: 8 to 5 on the five workdays, 8 to 12 on Saturday.
QByteArray WeekCard(const pw::EmployeeRecord& e, const QDate& first) {
    pw::CardSet set{};
    // The card's single page sits at index 1 of the set, and the same index is encoded at the end.
    pw::CardPage& page = set[1];
    page.PageCount = 1;
    page.LastDayIndex = 6;
    page.ProjectName = QStringLiteral("General");
    page.EmployeeName = pw::EmployeeDisplayName(e);
    page.EmployeeNumber = e.EmployeeNumber.Trimmed();
    page.PayRate = "15.00";
    page.OtRateA = "22.50";
    page.OtAfterA = "8/40";
    page.OvertimeAs = "0";
    for (int d = 0; d <= 6; ++d) {
        const QString date = pw::FormatDate(first.addDays(d), pw::DateFmtMedium);
        // Day dates are filled from index 1, so day 0 (Monday) goes to DayDate[1] and day 6
        // (Sunday) to DayDate[7]; Sunday gets its date but no punches.
        page.DayDate[static_cast<std::size_t>(d) + 1] = date;
        if (d == 6) {
            continue;
        }
        // The in punch takes the slot PunchSlot gives for the day and the out punch the one after
        // it. A week spans 5 × 9 + 4 = 49 hours between in and out.
        const auto in = static_cast<std::size_t>(pw::PunchSlot(0, d, 0));
        page.PunchText[in] = "08:00 am";
        page.PunchDate[in] = date;
        page.PunchText[in + 1] = d == 5 ? "12:00 pm" : "05:00 pm";
        page.PunchDate[in + 1] = date;
    }
    // The shift to the stored layout has to come after every field is filled and before the page
    // is encoded.
    pw::ShiftCardSet(set, pw::kCardShiftStore);
    return pw::EncodeRecord(set[1]);
}

struct Year {
    // The folder and its cards are removed when this object goes, so it must outlive every pass
    // that reads them.
    QTemporaryDir dir{QString::fromStdString(bench::DiskFolder()) +
                      QStringLiteral("/pw-bench-XXXXXX")};
    std::vector<pw::SheetEmployee> employees;
    std::vector<std::string> paths;

    // Stops at the first failure with the lists only partly filled, so the caller must not measure
    // after false.
    bool Make() {
        pw::DataPath = dir.path() + QLatin1Char('/');
        for (int n = 1; n <= kEmployees; ++n) {
            pw::EmployeeRecord e{};
            e.Active = -1;
            e.FirstName = QStringLiteral("First");
            e.LastName = QStringLiteral("Last%1").arg(n);
            e.EmployeeNumber = QString::number(1000 + n);
            const QString folder = pw::CardFolderPath(e).value();
            if (!QDir().mkpath(folder)) {
                return false;
            }
            for (int w = 0; w < kWeeks; ++w) {
                const QDate from = kFirst.addDays(7 * w);
                const QString path =
                    folder + QLatin1Char('/') + pw::CardFileName(from, from.addDays(6));
                QFile file(path);
                // A short write, or a record of another size than kRecordSize, fails the setup
                // too.
                if (!file.open(QIODevice::WriteOnly) ||
                    file.write(WeekCard(e, from)) != pw::CardPage::kRecordSize) {
                    return false;
                }
                paths.push_back(path.toStdString());
            }
            employees.push_back({e, pw::CardFolderName(e)});
        }
        return true;
    }
};

void BM_TimeSheetOfAYear(benchmark::State& state) {
    // The reset comes before the date settings, and these before Make, which writes dates into the
    // cards with them.
    pw::ResetSharedState();
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateFormats();
    Year year;
    if (!year.Make()) {
        state.SkipWithError("cannot write the cards");
        return;
    }
    std::vector<char> buffer;
    const double rawMicros = bench::MedianMicros(5, [&] {
        for (const std::string& path : year.paths) {
            benchmark::DoNotOptimize(bench::RawRead(path, buffer));
        }
    });
    pw::SheetChoices choices;
    choices.from = kFirst;
    // The last day of the last card: 7 × 52 - 1 = 363 days after the first Monday, which is
    // Sunday, 3 January 2027.
    choices.thru = kFirst.addDays(7 * kWeeks - 1);
    bench::Laps laps;
    double pay = 0;
    for (auto _ : state) {
        laps.Start();
        const pw::SheetResult r = pw::ComputeSheet(year.employees, choices, {});
        laps.Stop();
        if (r.outcome != pw::SheetResult::Outcome::Done) {
            state.SkipWithError("the sheet was not made");
            return;
        }
        // Summed over the laps and handed to DoNotOptimize below, so that the compiler cannot drop
        // the result as unused.
        pay += r.totals.regularPay;
    }
    benchmark::DoNotOptimize(pay);
    bench::ReportBeside(state, laps.MedianMicros(), rawMicros);
}
BENCHMARK(BM_TimeSheetOfAYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
