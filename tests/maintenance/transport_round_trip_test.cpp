// Transport out and in over a program folder as a small business holds it: what lands on the
// device and what arrives in a program folder, compared file by file (path, size, bytes, mode)
// with what the transport should leave, and the same with each write, rename, removal and sync
// failing in turn and then run again: nothing lost, doubled or misplaced, every failure told
// with its reason, and the run again leaves what a run without a fault leaves.
#include "maintenance/transport.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/data_names.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_generation.h"
#include "creation/card_settings_file.h"
#include "dialogs/keypad_logic.h"
#include "employees/employee_display.h"
#include "employees/employee_save.h"
#include "maintenance/card_finder.h"
#include "platform/message_box.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/realistic_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include <sys/stat.h>

namespace pw::test {
namespace {

class TransportRoundTripTest : public PunchwellTest {
protected:
    using R = RealisticSlots;
    using Listing = QMap<QString, ListedFile>;

    inline static const QString kSet = QStringLiteral("Week 50");
    inline static const QString kSetEntry = QStringLiteral("Week 50 TSP");

    static std::vector<int> EveryEmployee() {
        return {R::kAda, R::kAlan, R::kAnn, R::kGrace, R::kMaria, R::kMario};
    }

    static mode_t Umask() {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return mask;
    }

    // The faults of the steps that change something: each write, sync, rename and removal.
    static std::vector<FileFault> ChangingStepFaults(const std::array<int, kFileStepKinds>& steps) {
        std::vector<FileFault> faults;
        for (const FileFault& f : FaultsOverSteps(steps)) {
            if (f.step == FileStep::Write || f.step == FileStep::Sync ||
                f.step == FileStep::Rename || f.step == FileStep::Remove) {
                faults.push_back(f);
            }
        }
        return faults;
    }

    // One fault a step where every variant of every step would take minutes: a disk that fills
    // from each write on, or fails with an I/O error from each sync, rename or removal on (as a
    // device that is pulled out does).
    static std::vector<FileFault> OneFaultEachChangingStep(
        const std::array<int, kFileStepKinds>& steps) {
        std::vector<FileFault> faults;
        for (const FileStep step :
             {FileStep::Write, FileStep::Sync, FileStep::Rename, FileStep::Remove}) {
            for (int n = 1; n <= steps[static_cast<std::size_t>(step)]; ++n) {
                faults.push_back(
                    {step, n,
                     step == FileStep::Write ? FileFaultKind::NoSpace : FileFaultKind::IoError,
                     true});
            }
        }
        return faults;
    }

    void SetUp() override {
        PunchwellTest::SetUp();
        messages_.emplace(Hooks.SystemMessage, [this](const QString& text, const QString& title,
                                                      MessageButtons, MessageIcon) {
            shown_ << title + QStringLiteral(": ") + text;
            return kAnswerOk;
        });
        StartProgramFolder(QStringLiteral("site"));
        ASSERT_TRUE(PutRealisticFolder());
        // The start's load, which brings the slot index in step with the employee file.
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        device_ = dir_.path() + QStringLiteral("/device");
        ASSERT_TRUE(QDir().mkpath(device_));
        for (const int slot : EveryEmployee()) {
            origin_[CardFolderName(Emp[slot])] = Emp[slot];
        }
    }

    // Every card of the employees in `employees` that the manager panel lists from the week of
    // `from` to the last of the five weeks, as transport out takes them.
    static std::vector<TransportCard> ListedCards(const std::vector<int>& employees,
                                                  const QDate& from = RealisticWeeks().first()) {
        FinderRequest request;
        for (const int slot : employees) {
            request.employees.push_back(
                {CardFolderName(Emp[slot]), ResultDisplayName(Emp[slot]), slot, false});
        }
        request.start = from;
        request.end = RealisticWeeks().last().addDays(6);
        const FinderResult found = FindCards(request);
        EXPECT_TRUE(found.damaged.isEmpty()) << found.damaged.join('|').toStdString();
        std::vector<TransportCard> cards;
        for (const FoundCard& c : found.cards) {
            cards.push_back({c.relPath, c.itemData});
        }
        return cards;
    }

    // The device and the program folder, each entry under its place.
    Listing Both() const {
        Listing both;
        const Listing device = ListFolder(device_);
        for (auto it = device.begin(); it != device.end(); ++it) {
            both.insert(QStringLiteral("device: ") + it.key(), *it);
        }
        const Listing program = ListFolder(DataPath);
        for (auto it = program.begin(); it != program.end(); ++it) {
            both.insert(QStringLiteral("program folder: ") + it.key(), *it);
        }
        return both;
    }

    // The listing that transport out of `cards` should leave: the program folder as it is, and
    // on the device the set with a folder for each employee that holds the employee's record,
    // plain, and the cards as the program folder holds them, all within the umask and none
    // granting more than their user's and the group's rights.
    Listing ListingAfterOut(const Listing& before, const std::vector<TransportCard>& cards) const {
        Listing done = before;
        const mode_t mask = Umask();
        const ListedFile folder{true, 0, {}, static_cast<mode_t>(0770 & ~mask)};
        const QString set = QStringLiteral("device: ") + QLatin1String(kTransportRoot) +
                            QLatin1Char('/') + kSetEntry + QLatin1Char('/');
        done.insert(QStringLiteral("device: ") + QLatin1String(kTransportRoot) + QLatin1Char('/'),
                    folder);
        done.insert(set, folder);
        for (const TransportCard& c : cards) {
            const QString cardFolder = c.relPath.section(QLatin1Char('/'), 0, 0);
            const QString file = c.relPath.section(QLatin1Char('/'), 1);
            const QByteArray record = EncodeRecord(Emp[c.slot]);
            const QByteArray card =
                before
                    .value(QStringLiteral("program folder: ") + QLatin1String(kCardRoot) +
                           QLatin1Char('/') + c.relPath)
                    .bytes;
            EXPECT_FALSE(card.isEmpty()) << c.relPath.toStdString();
            done.insert(set + cardFolder + QLatin1Char('/'), folder);
            done.insert(set + cardFolder + QLatin1Char('/') + QLatin1String(kTransportEmployeeFile),
                        {false, record.size(), record, static_cast<mode_t>(0660 & ~mask)});
            done.insert(set + c.relPath,
                        {false, card.size(), card, static_cast<mode_t>(0660 & ~mask)});
        }
        return done;
    }

    // After a run that met a fault: each entry is as it was before or as a run without a fault
    // leaves it, whole; nothing that was there and stays is lost, and nothing is there that a
    // run without a fault does not leave. The entries not yet as that run leaves them; those
    // `ignored` says are checked by their meaning instead.
    static QStringList NotYetDone(const Listing& before, const Listing& after, const Listing& done,
                                  const std::function<bool(const QString&)>& ignored) {
        QStringList notDone;
        std::set<QString> paths;
        for (const Listing* l : {&before, &after, &done}) {
            for (auto it = l->begin(); it != l->end(); ++it) {
                if (!ignored || !ignored(it.key())) {
                    paths.insert(it.key());
                }
            }
        }
        for (const QString& path : paths) {
            const auto now = after.find(path);
            const auto old = before.find(path);
            const auto wanted = done.find(path);
            if (now == after.end()) {
                if (wanted != done.end()) {
                    EXPECT_TRUE(old == before.end()) << "lost: " << path.toStdString();
                    notDone << path;
                }
                continue;
            }
            if (wanted != done.end() && *now == *wanted) {
                continue;
            }
            if (old != before.end() && *now == *old) {
                notDone << path;
                continue;
            }
            if (wanted == done.end() && old == before.end()) {
                ADD_FAILURE() << "added: " << path.toStdString();
            } else {
                ADD_FAILURE() << "neither as it was nor as it should be: " << path.toStdString();
            }
        }
        return notDone;
    }

    // The shown name of the employee whose card folder holds `path` (a listing's key), or the
    // path itself when it is none of theirs.
    QString EmployeeOf(const QString& path) const {
        for (auto it = origin_.begin(); it != origin_.end(); ++it) {
            if (path.contains(QLatin1Char('/') + it->first + QLatin1Char('/'))) {
                return EmployeeDisplayName(it->second).trimmed();
            }
        }
        return path;
    }

    struct RoundTrip {
        std::function<void()> reset;  // puts back the state each run starts from
        std::function<TransportOutcome()> op;
        Listing done;  // what a run without a fault leaves
        // Entries compared by their meaning in `check` rather than byte for byte (the employee
        // file, whose slots a failure may give out in another order).
        std::function<bool(const QString&)> ignored{};
        // More checks after each run, `retried` false after the run that met the fault.
        std::function<void(bool retried)> check{};
    };

    // Runs the round trip with each of `faults` and then again without it. A run that met a
    // fault leaves everything as it was or as a run without a fault leaves it, tells each card
    // not yet done (by its name, its folder or its employee) and why, with the system's words,
    // and never tells a failure of a step that changes something as success; the run again
    // leaves what a run without a fault leaves.
    void FailEachStepThenRetry(const std::vector<FileFault>& faults, const RoundTrip& trip) {
        for (const FileFault& fault : faults) {
            SCOPED_TRACE(Describe(fault));
            trip.reset();
            const Listing before = Both();
            InjectFileFault(fault);
            const TransportOutcome failed = trip.op();
            const bool hit = FileFaultsHit() > 0;
            ClearFileFault();
            const QString told = failed.error + QLatin1Char('|') + failed.failed.join('|');
            SCOPED_TRACE("told: " + told.toStdString());
            const QStringList notDone = NotYetDone(before, Both(), trip.done, trip.ignored);
            // A read that fails may be taken again another way; a step that changes something
            // and fails is told.
            const bool aFailure =
                (fault.kind == FileFaultKind::NoSpace || fault.kind == FileFaultKind::IoError) &&
                fault.step != FileStep::Open;
            if (!notDone.isEmpty() || (hit && aFailure)) {
                EXPECT_FALSE(failed.Complete()) << notDone.join('|').toStdString();
                const bool reason =
                    told.contains(SystemErrorText(ENOSPC)) ||
                    (fault.kind != FileFaultKind::NoSpace && told.contains(SystemErrorText(EIO)));
                EXPECT_TRUE(reason);
            }
            for (const QString& path : notDone) {
                // A transport refused as a whole tells every card.
                if (!failed.error.isEmpty() || !path.endsWith(QLatin1String(kCardExtension))) {
                    continue;
                }
                const QString file = path.section(QLatin1Char('/'), -1);
                const QString folder = path.section(QLatin1Char('/'), -2, -2);
                EXPECT_TRUE(told.contains(file) || told.contains(folder + QLatin1Char(' ')) ||
                            told.contains(EmployeeOf(path)))
                    << "not told: " << path.toStdString();
            }
            if (trip.check) {
                trip.check(false);
            }
            const TransportOutcome again = trip.op();
            EXPECT_TRUE(again.Complete())
                << again.error.toStdString() << " " << again.failed.join('|').toStdString();
            const QStringList left = ListingDifferences(trip.done, Both(), trip.ignored);
            EXPECT_TRUE(left.isEmpty()) << left.join('\n').toStdString();
            if (trip.check) {
                trip.check(true);
            }
            if (HasFailure()) {
                return;  // one case's failures tell enough
            }
        }
    }

    // A copy of the program folder as it is now, modes and all, to put back between runs.
    void KeepProgramFolder(const QString& name) {
        const QString kept = dir_.path() + QStringLiteral("/kept ") + name;
        std::error_code ec;
        std::filesystem::remove_all(QFile::encodeName(kept).toStdString(), ec);
        std::filesystem::copy(
            QFile::encodeName(DataPath).toStdString(), QFile::encodeName(kept).toStdString(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
            ec);
        ASSERT_FALSE(ec) << ec.message();
    }

    // Puts back the program folder kept as `name` and reads it as the program does at start.
    void PutBackProgramFolder(const QString& name) {
        const QString kept = dir_.path() + QStringLiteral("/kept ") + name;
        std::string folder = QFile::encodeName(DataPath).toStdString();
        folder.pop_back();  // the separator at its end
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        ASSERT_FALSE(ec) << ec.message();
        std::filesystem::copy(
            QFile::encodeName(kept).toStdString(), folder,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
            ec);
        ASSERT_FALSE(ec) << ec.message();
        int16_t mode = 0;
        ReadEmployees(mode);
        NewLoadEmployees();
        FillEmpLists();
    }

    void EmptyDevice() {
        ASSERT_TRUE(QDir(device_).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(device_));
    }

    // The active employees of the employee file, by card folder: no folder twice.
    static std::map<QString, EmployeeRecord> StoredEmployees() {
        std::map<QString, EmployeeRecord> stored;
        for (int s = 1; s <= kMaxEmployees; ++s) {
            const auto e = ReadEmployeeSlot(s);
            EXPECT_TRUE(e) << "slot " << s;
            if (e && e->Active == -1) {
                EXPECT_TRUE(stored.emplace(CardFolderName(*e), *e).second)
                    << "two employees of " << CardFolderName(*e).toStdString();
            }
        }
        return stored;
    }

    QString device_;
    std::map<QString, EmployeeRecord> origin_;  // the employees by their card folder
    QStringList shown_;
    std::optional<InstallHook<SystemMessageHandler>> messages_;
};

// Every employee's cards go out: the set holds exactly them with each employee's record, and
// the program folder stays as it was.
TEST_F(TransportRoundTripTest, OutOfEveryEmployeesCards) {
    const std::vector<TransportCard> cards = ListedCards(EveryEmployee());
    ASSERT_EQ(cards.size(), 30u);
    const Listing before = Both();
    const Listing done = ListingAfterOut(before, cards);
    const auto out = [&] { return TransportOut(device_, kSet, cards); };
    const TransportOutcome first = out();
    EXPECT_TRUE(first.Complete()) << first.failed.join('|').toStdString();
    EXPECT_EQ(first.copied, 30);
    EXPECT_EQ(ListingDifferences(done, Both()), QStringList());

    // The failing steps over the cards of the last two weeks, twelve cards of six employees: over
    // all thirty the runs would take minutes, and the few employees' test below fails every step
    // of five weeks' cards every way.
    const std::vector<TransportCard> open = ListedCards(EveryEmployee(), RealisticWeeks()[3]);
    ASSERT_EQ(open.size(), 12u);
    const auto outOpen = [&] { return TransportOut(device_, kSet, open); };
    const auto steps = CountSteps([&] {
        EmptyDevice();
        outOpen();
    });
    FailEachStepThenRetry(OneFaultEachChangingStep(steps),
                          {[&] { EmptyDevice(); }, outOpen, ListingAfterOut(before, open)});
}

// A few employees' cards go out (Alan, whose initial was never filled in, and Grace, from the
// last closed week on): only theirs, with each write, sync, rename and removal failing every way
// in turn.
TEST_F(TransportRoundTripTest, OutOfAFewEmployeesCards) {
    const std::vector<TransportCard> cards =
        ListedCards({R::kAlan, R::kGrace}, RealisticWeeks()[1]);
    ASSERT_EQ(cards.size(), 8u);
    const Listing before = Both();
    const Listing done = ListingAfterOut(before, cards);
    const auto out = [&] { return TransportOut(device_, kSet, cards); };
    EXPECT_TRUE(out().Complete());
    EXPECT_EQ(ListingDifferences(done, Both()), QStringList());

    const auto steps = CountSteps([&] {
        EmptyDevice();
        out();
    });
    FailEachStepThenRetry(ChangingStepFaults(steps), {[&] { EmptyDevice(); }, out, done});
}

// The set brought back into the program folder it came from: every card is there already,
// byte for byte; nothing is written, nobody added. Nothing is written at all, so the faults
// are those of the reads: a look-up that fails never adds an employee beside one it could not
// see.
TEST_F(TransportRoundTripTest, InToTheSameProgramFolderDoublesNothing) {
    ASSERT_TRUE(TransportOut(device_, kSet, ListedCards(EveryEmployee())).Complete());
    const Listing done = Both();
    const auto in = [&] {
        int added = 0;
        const TransportOutcome outcome = TransportIn(PlanTransportIn(device_, kSetEntry), &added);
        EXPECT_EQ(added, 0);
        return outcome;
    };
    EXPECT_TRUE(PlanTransportIn(device_, kSetEntry).ToAdd().isEmpty());
    const TransportOutcome first = in();
    EXPECT_TRUE(first.Complete()) << first.failed.join('|').toStdString();
    EXPECT_EQ(first.copied, 30);
    EXPECT_EQ(ListingDifferences(done, Both()), QStringList());

    const auto steps = CountSteps([&] { in(); });
    for (const FileStep step :
         {FileStep::Write, FileStep::Sync, FileStep::Rename, FileStep::Remove, FileStep::MakeDir}) {
        EXPECT_EQ(steps[static_cast<std::size_t>(step)], 0);
    }
    std::vector<FileFault> reads;
    for (int n = 1; n <= steps[static_cast<std::size_t>(FileStep::Open)]; ++n) {
        for (const bool persistent : {false, true}) {
            reads.push_back({FileStep::Open, n, FileFaultKind::IoError, persistent});
        }
    }
    FailEachStepThenRetry(reads, {[] {}, in, done, {}, [](bool) { StoredEmployees(); }});
}

// The set brought into another site's new program folder: each employee is added as the set
// holds them (active, without rights or workstation binding) in the lowest free slots, and
// every card arrives in its employee's card folder byte for byte.
TEST_F(TransportRoundTripTest, InToAFreshProgramFolderAddsEachEmployeeOnce) {
    const std::vector<TransportCard> cards = ListedCards(EveryEmployee());
    ASSERT_TRUE(TransportOut(device_, kSet, cards).Complete());
    // A second set with the last two weeks' cards of every employee, for the failing steps: over
    // all thirty cards the runs would take minutes.
    const QString lastWeeks = QStringLiteral("Last weeks");
    ASSERT_TRUE(TransportOut(device_, lastWeeks, ListedCards(EveryEmployee(), RealisticWeeks()[3]))
                    .Complete());
    const Listing site = ListFolder(DataPath);
    StartProgramFolder(QStringLiteral("other"));
    WriteBytes(Data(QString::fromLatin1(kEmployeeFile)),
               QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, '\0'));
    WriteBytes(Data(QString::fromLatin1(kInactiveFile)), QByteArray());
    int16_t mode = 0;
    ReadEmployees(mode);
    KeepProgramFolder(QStringLiteral("fresh"));
    const Listing before = Both();

    const auto in = [&] { return TransportIn(PlanTransportIn(device_, kSetEntry)); };
    QStringList toAdd = PlanTransportIn(device_, kSetEntry).ToAdd();
    EXPECT_EQ(toAdd.size(), 6) << toAdd.join('|').toStdString();
    const TransportOutcome first = in();
    EXPECT_TRUE(first.Complete()) << first.failed.join('|').toStdString();
    EXPECT_EQ(first.copied, 30);
    const Listing done = Both();

    // What changed: the employee file and its slot index, and the cards in their folders,
    // byte for byte and with the modes they had.
    QStringList changed = ListingDifferences(before, done);
    changed.sort();
    QStringList named = {
        QStringLiteral("added: program folder: ") + QLatin1String(kSlotIndexFile),
        QStringLiteral("added: program folder: ") + QLatin1String(kCardRoot) + QLatin1Char('/'),
        QStringLiteral("changed bytes: program folder: %1 (%2 bytes, was %2)")
            .arg(QLatin1String(kEmployeeFile))
            .arg(kMaxEmployees * EmployeeRecord::kRecordSize)};
    for (auto it = site.begin(); it != site.end(); ++it) {
        const QString folder = it.key().section(QLatin1Char('/'), 1, 1);
        if (!it.key().startsWith(QLatin1String(kCardRoot) + QLatin1Char('/')) ||
            it.key() == QLatin1String(kCardRoot) + QLatin1Char('/') || !origin_.contains(folder)) {
            continue;
        }
        named << QStringLiteral("added: program folder: ") + it.key();
        EXPECT_EQ(done.value(QStringLiteral("program folder: ") + it.key()), *it)
            << it.key().toStdString();
    }
    named.sort();
    EXPECT_EQ(changed, named);
    const std::map<QString, EmployeeRecord> stored = StoredEmployees();
    ASSERT_EQ(stored.size(), origin_.size());
    int slot = 0;
    for (const auto& [folder, e] : origin_) {
        EXPECT_EQ(stored.at(folder), IncomingEmployee(e)) << folder.toStdString();
        EXPECT_EQ(EncodeRecord(*ReadEmployeeSlot(++slot)), EncodeRecord(IncomingEmployee(e)))
            << "the lowest free slots, in the set's order";
        EXPECT_EQ(Emp[slot], IncomingEmployee(e));
    }

    const auto inLast = [&] {
        return TransportIn(PlanTransportIn(device_, lastWeeks + QStringLiteral(" TSP")));
    };
    PutBackProgramFolder(QStringLiteral("fresh"));
    ASSERT_TRUE(inLast().Complete());
    const Listing lastDone = Both();
    const auto steps = CountSteps([&] {
        PutBackProgramFolder(QStringLiteral("fresh"));
        inLast();
    });
    // The employee file and its slot index are compared by their meaning: a failure that stops
    // one employee's add gives the next employee that slot, and the run again the next free one.
    const auto employeeFiles = [](const QString& path) {
        return path == QStringLiteral("program folder: ") + QLatin1String(kEmployeeFile) ||
               path == QStringLiteral("program folder: ") + QLatin1String(kSlotIndexFile);
    };
    const auto employeesAdded = [&](bool retried) {
        // Each employee the file holds is one of the set, whole and once.
        const std::map<QString, EmployeeRecord> now = StoredEmployees();
        for (const auto& [folder, e] : now) {
            ASSERT_TRUE(origin_.contains(folder)) << folder.toStdString();
            EXPECT_EQ(e, IncomingEmployee(origin_.at(folder))) << folder.toStdString();
        }
        if (!retried) {
            return;
        }
        // Run again: every one of them, with the slot index and this computer's table in step
        // with the file.
        EXPECT_EQ(now.size(), origin_.size());
        const QByteArray index = ReadBytes(Data(QString::fromLatin1(kSlotIndexFile)));
        ASSERT_EQ(index.size(), 2 * (kMaxEmployees + 1));
        for (int s = 1; s <= kMaxEmployees; ++s) {
            const bool active = ReadEmployeeSlot(s)->Active == -1;
            EXPECT_EQ(index[2 * s], active ? 1 : 0) << "slot " << s;
            EXPECT_EQ(Emp[s].Active == -1, active) << "slot " << s;
            if (active) {
                EXPECT_EQ(Emp[s], *ReadEmployeeSlot(s)) << "slot " << s;
            }
        }
    };
    FailEachStepThenRetry(OneFaultEachChangingStep(steps),
                          {[&] { PutBackProgramFolder(QStringLiteral("fresh")); }, inLast, lastDone,
                           employeeFiles, employeesAdded});
}

// Brought back where, since the transport out, the employee window saved Alan (his initial never
// filled in is a blank now) and Ada changed her PIN, and their open cards went elsewhere: nobody
// is added beside them, their cards come back into their own folders, and the next card
// creation makes their cards.
TEST_F(TransportRoundTripTest, InWhereEmployeesChangedSinceAddsNobodyBesideThem) {
    const std::vector<TransportCard> cards = ListedCards(EveryEmployee());
    ASSERT_TRUE(TransportOut(device_, kSet, cards).Complete());
    const Listing done = Both();

    const EmployeeRecord alan = Emp[R::kAlan];
    ASSERT_EQ(alan.MiddleInitial.Raw(), QString(QChar(0)));
    ASSERT_TRUE(StoreEmployee(DisplayEmployee(alan).values, false, R::kAlan, alan, 0).stored)
        << shown_.join('|').toStdString();
    ASSERT_EQ(ReadEmployeeSlot(R::kAlan)->MiddleInitial.Raw(), QStringLiteral(" "));
    ASSERT_TRUE(RecordNewPin(R::kAda, QStringLiteral("5555")));
    ASSERT_EQ(ReadEmployeeSlot(R::kAda)->Pin.Trimmed(), QStringLiteral("5555"));
    // Their open cards were taken to another computer and are gone here.
    for (const int slot : {R::kAda, R::kAlan}) {
        for (const QDate& week : RealisticWeeks().mid(2)) {
            ASSERT_TRUE(QFile::remove(CardFolderPath(Emp[slot]).value() + QLatin1Char('/') +
                                      CardFileName(week, week.addDays(6))));
        }
    }
    const QByteArray employees = ReadBytes(EmployeeFilePath());
    KeepProgramFolder(QStringLiteral("changed"));
    // What the transport in should leave: the folder as it is now, with the six cards back.
    Listing expected = Both();
    for (auto it = done.begin(); it != done.end(); ++it) {
        if (!expected.contains(it.key())) {
            EXPECT_TRUE(it.key().endsWith(QLatin1String(kCardExtension))) << it.key().toStdString();
            expected.insert(it.key(), *it);
        }
    }

    const auto in = [&] {
        int added = 0;
        const TransportOutcome outcome = TransportIn(PlanTransportIn(device_, kSetEntry), &added);
        EXPECT_EQ(added, 0);
        return outcome;
    };
    const TransportPlan plan = PlanTransportIn(device_, kSetEntry);
    EXPECT_TRUE(plan.ToAdd().isEmpty()) << plan.ToAdd().join('|').toStdString();
    const TransportOutcome first = in();
    EXPECT_TRUE(first.Complete()) << first.failed.join('|').toStdString();
    EXPECT_EQ(first.copied, 30);
    EXPECT_EQ(ListingDifferences(expected, Both()), QStringList());
    EXPECT_EQ(ReadBytes(EmployeeFilePath()), employees);

    const auto steps = CountSteps([&] {
        PutBackProgramFolder(QStringLiteral("changed"));
        in();
    });
    FailEachStepThenRetry(ChangingStepFaults(steps),
                          {[&] { PutBackProgramFolder(QStringLiteral("changed")); },
                           in,
                           expected,
                           {},
                           [](bool) { StoredEmployees(); }});

    // The next week's cards: nobody refused for a card folder another employee has.
    PutBackProgramFolder(QStringLiteral("changed"));
    ASSERT_TRUE(in().Complete());
    CardRun run;
    run.settings = DefaultCardSettings(CardCreateSettings{});
    run.periods.start = RealisticWeeks().last().addDays(7);
    run.employeeSlots = EveryEmployee();
    run.projectEntries = {QStringLiteral("General Purpose")};
    run.markedProjects = {0};
    const CardRunResult made = RunCardCreation(run, {});
    EXPECT_EQ(made.written, 6);
    EXPECT_TRUE(made.failed.isEmpty()) << made.failed.join('|').toStdString();
    const QDate next = run.periods.start;
    for (const int slot : {R::kAda, R::kAlan}) {
        EXPECT_TRUE(QFileInfo::exists(CardFolderPath(Emp[slot]).value() + QLatin1Char('/') +
                                      CardFileName(next, next.addDays(6))));
    }
}

}  // namespace
}  // namespace pw::test
