// The round trip of one punch as a workstation makes it (open the card under its lock, punch,
// save with the status and the queue) against a plain read and write of the same card file.
#include "cards/card_file.h"
#include "cards/card_save.h"
#include "cards/punch_write.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/shared_state.h"
#include "store/employee_store.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Folder {
    QTemporaryDir dir;
    QString card;

    Folder() {
        pw::ResetSharedState();
        pw::DataPath = dir.path() + QLatin1Char('/');
        pw::DateOrder = QStringLiteral("1");
        pw::SetDateFormats();
        pw::TimeFormatName = QStringLiteral("Medium Time");
        pw::SetClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        pw::EmployeeRecord e{};
        e.Active = -1;
        e.FirstName = "Ada";
        e.MiddleInitial = "";
        e.LastName = "Lovelace";
        e.EmployeeNumber = "1001";
        pw::Emp[1] = e;
        pw::WriteEmployeeSlot(1, e);
        QDir().mkpath(pw::CardFolderPath(e));
        card = pw::CardFolderPath(e) + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
        pw::CardSet set{};
        for (int p = 1; p <= 3; ++p) {
            set[static_cast<std::size_t>(p)].ProjectName = QStringLiteral("Project %1").arg(p);
            set[static_cast<std::size_t>(p)].PageCount = 3;
            set[static_cast<std::size_t>(p)].EmployeeName = "Lovelace , Ada";
        }
        pw::WriteCard(card, set);
    }
};

void BM_PunchRoundTrip(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        pw::CardPath = folder.card;
        pw::CardSlot = 1;
        pw::PageIndex = 1;
        pw::DialogCode = 0;
        pw::LoadEditCard();
        pw::CurCard[1].PunchText[0] = "";
        pw::PrintTimeOnCard(0, pw::kPunchIn);
        pw::NoticeText[6] = QStringLiteral("IN");
        benchmark::DoNotOptimize(pw::SaveEditCard());
    }
}
BENCHMARK(BM_PunchRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_PlainCardReadWrite(benchmark::State& state) {
    Folder folder;
    pw::CardSet set{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(pw::ReadCard(folder.card, set));
        benchmark::DoNotOptimize(pw::WriteCard(folder.card, set));
    }
}
BENCHMARK(BM_PlainCardReadWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
