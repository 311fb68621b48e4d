// The round trip of one punch as a workstation makes it (open the card under its lock, punch,
// save with the status and the queue), beside raw cycles of the same files made with plain
// system calls: the plain one (read the card, write a temporary file, sync it and rename it
// over the card); the synced one, with the syncs a punch must make before it says "saved" (the
// card, the card's folder, the employee record written in place); and the safe one, which also
// takes the locks and keeps the journal a safe punch must (see RawCycle): the punch is judged
// beside the safe one, which makes the same guarded system calls. Once on disk, once
// on the RAM disk, where the program's own CPU cost shows; on a disk each sync is a flush of
// its own. Reading a card alone is set beside the raw read of its bytes.
#include "bench_support.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_save.h"
#include "cards/punch_write.h"
#include "core/clock.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/shared_state.h"
#include "core/small_records.h"
#include "store/employee_store.h"

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kEarlierCards = 50;

struct Folder {
    QTemporaryDir dir;
    QString card;

    // With `emptyMoves`, the card folder also holds the folder of records of moves that a move
    // left empty (stopped after its record went): the punch's door finds it once.
    explicit Folder(const std::string& base, bool emptyMoves = false)
        : dir(QString::fromStdString(base) + QStringLiteral("/pw-bench-XXXXXX")) {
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
        QDir().mkpath(pw::CardFolderPath(e).value());
        card = pw::CardFolderPath(e).value() + QStringLiteral("/Dec 14 2026 - Dec 20 2026.Crd");
        pw::CardSet set{};
        for (int p = 1; p <= 3; ++p) {
            set[static_cast<std::size_t>(p)].ProjectName = QStringLiteral("Project %1").arg(p);
            set[static_cast<std::size_t>(p)].PageCount = 3;
            set[static_cast<std::size_t>(p)].EmployeeName = "Lovelace , Ada";
        }
        pw::WriteCard(card, set);
        // The year of cards before it that a real card folder holds: what the punch does with
        // its folder weighs as it does there.
        const QDate monday(2026, 12, 14);
        for (int week = 1; week <= kEarlierCards; ++week) {
            const QDate first = monday.addDays(-7 * week);
            pw::WriteCard(pw::CardFolderPath(e).value() + QLatin1Char('/') +
                              pw::CardFileName(first, first.addDays(6)),
                          set);
        }
        if (emptyMoves) {
            QDir().mkpath(pw::CardFolderPath(e).value() + QLatin1Char('/') +
                          QLatin1String(pw::kCardMoveFolder));
        }
    }

    bool ok() const { return dir.isValid(); }
};

void Punch(const Folder& folder) {
    pw::TheOpenCard.CardPath = folder.card;
    pw::TheOpenCard.CardSlot = 1;
    pw::TheOpenCard.PageIndex = 1;
    pw::DialogCode = 0;
    pw::LoadEditCard(pw::TheOpenCard);
    pw::TheOpenCard.CurCard[1].PunchText[0] = "";
    pw::PrintTimeOnCard(pw::TheOpenCard, 0, pw::kPunchIn);
    pw::NoticeText[6] = QStringLiteral("IN");
    benchmark::DoNotOptimize(pw::SaveEditCard(pw::TheOpenCard));
}

// The raw cycles of a punch, each one more of what a safe punch must do before it says
// "saved":
// - plain: read the card, write it back through a synced temporary file and a rename;
// - synced (the target): also sync the card's folder (so that the rename lasts) and write the
//   employee's record in place, synced: the syncs a punch must make before it says "saved";
// - safe: also what keeps two computers and a crash apart, as the punch must:
//   the card's lock file made, locked and confirmed before the read and removed after the
//   write; the employee record read and written under its file's lock, its old bytes kept in
//   that lock file and synced before the record is touched, the lock file emptied after.
// Each with plain system calls, and nothing the program need not do (no lookups, no second
// name for the old card). When the clock moves between punches, each punch also writes the
// employee's automatic clock-out entry (AC.dat); the synced and safe cycles then write the
// same bytes the same way as the employee record (in place and synced; safe: journaled under
// its lock), so that a punch is always set beside the raw cost of the same bytes.
enum class Cycle { Plain, Synced, Safe };

struct RawCycle {
    std::string card;
    std::string cardLock;
    std::string cardFolder;
    std::string employees;
    std::string autoOut;
    std::vector<char> record;  // the employee's own record, written back as it is
    std::vector<char> entry;   // the employee's automatic clock-out entry, likewise
    std::vector<char> buffer;
    int employeeLock = -1;  // kept open between takes, as the program keeps its lock files
    int autoOutLock = -1;

    RawCycle(const Folder& folder, bool withAutoOut)
        : card(folder.card.toStdString()),
          cardLock(card + ".rawlck"),
          cardFolder(pw::CardFolderPath(pw::Emp[1]).value().toStdString()),
          employees(pw::EmployeeFilePath().toStdString()) {
        bench::RawRead(employees, record);
        record.resize(pw::EmployeeRecord::kRecordSize);
        employeeLock = ::open((employees + ".rawlck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (withAutoOut) {
            // The first punch makes the entry's file; the raw cycles write over a copy of it.
            autoOut = (pw::DataPath + QStringLiteral("AC.raw")).toStdString();
            entry.assign(pw::AutoOutEntry::kRecordSize, '\0');
            const int fd = ::open(autoOut.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
            if (fd >= 0) {
                benchmark::DoNotOptimize(::pwrite(fd, entry.data(), entry.size(), 0));
                ::close(fd);
            }
            autoOutLock = ::open((autoOut + "lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        }
    }
    ~RawCycle() {
        for (const int fd : {employeeLock, autoOutLock}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    RawCycle(const RawCycle&) = delete;
    RawCycle& operator=(const RawCycle&) = delete;

    void Run(Cycle cycle) {
        int lock = -1;
        if (cycle == Cycle::Safe) {
            lock = ::open(cardLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            bench::RawLock(lock);
        }
        const long n = bench::RawRead(card, buffer);
        bench::RawReplace(card, buffer.data(), n);
        if (cycle == Cycle::Plain) {
            return;
        }
        bench::RawSyncFolder(cardFolder);
        if (cycle == Cycle::Safe) {
            ::unlink(cardLock.c_str());
            ::close(lock);
            WriteRecordSafely(employees, employeeLock, record);
            if (!autoOut.empty()) {
                WriteRecordSafely(autoOut, autoOutLock, entry);
            }
        } else {
            bench::RawWriteAt(employees, 0, record.data(), static_cast<long>(record.size()));
            if (!autoOut.empty()) {
                bench::RawWriteAt(autoOut, 0, entry.data(), static_cast<long>(entry.size()));
            }
        }
    }

    // A record read and written in place under its file's lock, journaled.
    static void WriteRecordSafely(const std::string& path, int lockFile, std::vector<char>& bytes) {
        const long size = static_cast<long>(bytes.size());
        bench::RawLock(lockFile);
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (::pread(fd, bytes.data(), static_cast<std::size_t>(size), 0) == size &&
            ::pwrite(lockFile, bytes.data(), static_cast<std::size_t>(size), 0) == size &&
            ::fsync(lockFile) == 0 &&
            ::pwrite(fd, bytes.data(), static_cast<std::size_t>(size), 0) == size) {
            ::fsync(fd);
        }
        ::close(fd);
        if (::ftruncate(lockFile, 0) == 0) {
            bench::RawUnlock(lockFile);
        }
    }
};

// How the clock moves between punches: held still (every punch after the first finds the
// employee's automatic clock-out entry as it left it, so AC.dat is not written), or a minute on
// per punch, as real punches come: each one then changes that entry and writes AC.dat too.
enum class Clock { Still, EachMinute };

void PunchRoundTrip(benchmark::State& state, const std::string& base, Clock clock = Clock::Still,
                    bool emptyMoves = false) {
    Folder folder(base, emptyMoves);
    if (!folder.ok()) {
        state.SkipWithError("no folder to work in");
        return;
    }
    RawCycle raw(folder, clock == Clock::EachMinute);
    // The raw cycles and the punch in turns, so that the machine's load weighs on all alike
    // (the Time column holds all four).
    bench::Laps rawLaps;
    bench::Laps syncedLaps;
    bench::Laps safeLaps;
    bench::Laps laps;
    const QDateTime start(QDate(2026, 12, 14), QTime(0, 0));
    int minute = 0;
    for (auto _ : state) {
        if (clock == Clock::EachMinute) {
            pw::SetClock(start.addSecs(60 * (minute++ % (24 * 60))));
        }
        rawLaps.Start();
        raw.Run(Cycle::Plain);
        rawLaps.Stop();
        syncedLaps.Start();
        raw.Run(Cycle::Synced);
        syncedLaps.Stop();
        safeLaps.Start();
        raw.Run(Cycle::Safe);
        safeLaps.Stop();
        laps.Start();
        Punch(folder);
        laps.Stop();
    }
    bench::ReportBeside(state, laps.MedianMicros(), rawLaps.MedianMicros());
    // The raw cycle with only the syncs a punch must make before it says "saved": shown for
    // information (the punch's own locks and journal alone cost more than half again of it).
    bench::ReportBesideToo(state, "synced", laps.MedianMicros(), syncedLaps.MedianMicros());
    // The punch's floor: the raw cycle that also takes the locks and keeps the journal.
    bench::ReportBesideToo(state, "safe", laps.MedianMicros(), safeLaps.MedianMicros());
}

void BM_PunchRoundTripOnDisk(benchmark::State& state) {
    PunchRoundTrip(state, bench::DiskFolder());
}
BENCHMARK(BM_PunchRoundTripOnDisk)->Unit(benchmark::kMicrosecond);

void BM_PunchRoundTripRamDisk(benchmark::State& state) {
    PunchRoundTrip(state, bench::RamFolder());
}
BENCHMARK(BM_PunchRoundTripRamDisk)->Unit(benchmark::kMicrosecond);

// The same with the clock a minute on at each punch: the punch also writes AC.dat.
void BM_PunchRoundTripRamDiskEachMinute(benchmark::State& state) {
    PunchRoundTrip(state, bench::RamFolder(), Clock::EachMinute);
}
BENCHMARK(BM_PunchRoundTripRamDiskEachMinute)->Unit(benchmark::kMicrosecond);

// The same in a card folder where a move left its folder of records empty.
void BM_PunchRoundTripRamDiskEmptyMoves(benchmark::State& state) {
    PunchRoundTrip(state, bench::RamFolder(), Clock::Still, true);
}
BENCHMARK(BM_PunchRoundTripRamDiskEmptyMoves)->Unit(benchmark::kMicrosecond);

void BM_ReadCard(benchmark::State& state) {
    Folder folder(bench::RamFolder());
    const std::string path = folder.card.toStdString();
    std::vector<char> buffer;
    pw::CardSet set{};
    bench::Laps rawLaps;
    bench::Laps laps;
    for (auto _ : state) {  // in turns with the raw read (the Time column holds both)
        rawLaps.Start();
        bench::RawRead(path, buffer);
        rawLaps.Stop();
        laps.Start();
        benchmark::DoNotOptimize(pw::ReadCard(folder.card, set));
        laps.Stop();
    }
    bench::ReportBeside(state, laps.MedianMicros(), rawLaps.MedianMicros());
}
BENCHMARK(BM_ReadCard)->Unit(benchmark::kMicrosecond);

// A fixed number of punches (PW_PUNCHES), for counting the system calls of one punch: the
// bench script runs it under strace twice with different counts and divides the difference.
// With PW_PUNCH_EACH_MINUTE=1 the clock moves a minute at each punch (AC.dat written too); with
// PW_PUNCH_EMPTY_MOVES=1 a move left the card folder's folder of records empty before them.
void BM_PunchCount(benchmark::State& state) {
    const char* empty = std::getenv("PW_PUNCH_EMPTY_MOVES");
    Folder folder(bench::RamFolder(), empty != nullptr && std::string(empty) == "1");
    const char* env = std::getenv("PW_PUNCH_EACH_MINUTE");
    const bool moving = env != nullptr && std::string(env) == "1";
    const QDateTime start(QDate(2026, 12, 14), QTime(0, 0));
    // The day's minutes made before the punches: the local time they are made in looks at the
    // system's time zone file each time, which is this program's doing, not the punch's.
    std::vector<QDateTime> minutes;
    for (int m = 0; moving && m < 24 * 60; ++m) {
        minutes.push_back(start.addSecs(60 * m));
    }
    std::size_t minute = 0;
    for (auto _ : state) {
        if (moving) {
            pw::SetClock(minutes[minute++ % minutes.size()]);
        }
        Punch(folder);
    }
}

// The same for the safe raw cycle (PW_RAW_CYCLES), so that the punch's system calls are set
// beside those of the raw cycle that does what a safe punch must.
// With PW_PUNCH_EACH_MINUTE=1 it also writes the automatic clock-out entry, as such a punch does.
void BM_RawCycleCount(benchmark::State& state) {
    Folder folder(bench::RamFolder());
    const char* env = std::getenv("PW_PUNCH_EACH_MINUTE");
    RawCycle raw(folder, env != nullptr && std::string(env) == "1");
    for (auto _ : state) {
        raw.Run(Cycle::Safe);
    }
}

const int kPunchCountRegistered = [] {
    if (const char* env = std::getenv("PW_PUNCHES")) {
        benchmark::RegisterBenchmark("BM_PunchCount", BM_PunchCount)->Iterations(std::atoi(env));
    }
    if (const char* env = std::getenv("PW_RAW_CYCLES")) {
        benchmark::RegisterBenchmark("BM_RawCycleCount", BM_RawCycleCount)
            ->Iterations(std::atoi(env));
    }
    return 0;
}();

}  // namespace
