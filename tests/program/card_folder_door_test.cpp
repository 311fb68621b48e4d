// Every step that reaches a card folder's cards against each move of times between cards that
// stopped half way (a transfer, a close, a re-open; each also with a card of the move in use
// elsewhere) and against a rename of the employee stopped half way, through the step's real
// call. Each ends with the week's times on one card and the time sheet counting each minute
// once, or refuses with the reason and changes nothing; no record of a move is left untold, nor
// carried as a plain file into another folder or a set. A rename's record is finished by the
// steps that save the employee or take them out of the current employees; every other step
// leaves it for the next save.
#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_folder_share.h"
#include "cards/card_move_record.h"
#include "cards/manager_view.h"
#include "clock/editor_open.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/small_records.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_conflicts.h"
#include "creation/card_generation.h"
#include "creation/card_settings_file.h"
#include "employees/accrual.h"
#include "employees/employee_rename.h"
#include "employees/employee_save.h"
#include "maintenance/archive.h"
#include "maintenance/backup.h"
#include "maintenance/card_status.h"
#include "maintenance/filing_update.h"
#include "maintenance/transport.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "platform/printer_page.h"
#include "printing/print_run.h"
#include "sheets/sheet_engine.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/told_messages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace pw::test {
namespace {

const QDate kWeek(2026, 12, 7);  // a Monday; the card of the week before the clock's
constexpr double kWeekMinutes = 4 * 60;
constexpr int kSlot = 1;  // the employee's slot of the employee file

// A move of times between the employee's cards, or a rename of the employee (its cards carried
// into the card folder of the new name).
enum class Move { Transfer, Close, Reopen, Rename };

// The move stopped half way: the card it removes (`from`) and the one it writes (`to`), both
// there, and its record. A rename's: the week's card in the old folder and its copy in the new
// one, and the rename's record in the program folder.
struct Stopped {
    QString from;
    QString to;
    QString record;
};

// What a step came to: refused (with the reason), or gone on; `putOut` the cards a run put out
// (-1: the step puts none out).
struct StepEnd {
    bool refused = false;
    QString why;
    int putOut = -1;
};

class CardFolderDoorTest : public PunchwellTest {
public:
    void SetUp() override {
        PunchwellTest::SetUp();
        KeepMessagesIn(told_);
    }

    // Ada, current in her slot of the employee file (with a longest shift for the automatic
    // clock-out), and nothing else in an empty program folder.
    void StartCase() {
        StartProgramFolder(QStringLiteral("case"));
        KeepMessagesIn(told_);
        ada_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        ada_.AutoOutHours = "8";
        Emp[kSlot] = ada_;
        ASSERT_TRUE(WriteEmployeeSlot(kSlot, ada_));
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        RefillEmployeeWindowList(kSlot);
        folder_ = CardFolderPath(ada_).value();
    }

    // The week's card of the employee: four hours on Monday.
    CardBuilder Week(const QDate& first, int days = 7) const {
        CardBuilder b(ada_, first, days);
        b.Punch(1, 0, QStringLiteral("08:00 am "), kWeek)
            .Punch(1, 1, QStringLiteral("12:00 pm "), kWeek);
        return b;
    }

    QString Digest(const QString& path) const {
        auto pages = std::make_unique<CardSet>();
        EXPECT_TRUE(ReadCard(path, *pages)) << path.toStdString();
        return CardPagesDigest(*pages);
    }

    // Writes the cards of the move as it stands when stopped after writing its card, before
    // removing the old one, and begins its record.
    Stopped WriteStopped(Move move) {
        move_ = move;
        EXPECT_TRUE(QDir().mkpath(folder_));
        if (move == Move::Rename) {
            return StoppedRename();
        }
        Stopped s;
        CardSet fromPages{};
        CardSet toPages{};
        CardMoveRecord r;
        switch (move) {
            case Move::Transfer: {
                // A week's card taken into a card of its first three days (the days after
                // them go nowhere: they hold nothing).
                CardBuilder old = Week(kWeek);
                CardBuilder into = Week(kWeek, 3);
                s.from = folder_ + QLatin1Char('/') + old.FileName();
                s.to = folder_ + QLatin1Char('/') + into.FileName();
                fromPages = old.Build();
                toPages = into.Build();
                r.operation = QStringLiteral("transfer");
                break;
            }
            case Move::Close: {
                CardBuilder open = Week(kWeek);
                s.from = folder_ + QLatin1Char('/') + open.FileName();
                s.to = ClosedCardPath(s.from, Now().addSecs(-600));
                fromPages = open.Build();
                toPages = open.Closed().Build();
                r.operation = QStringLiteral("close");
                break;
            }
            case Move::Reopen: {
                CardBuilder open = Week(kWeek);
                s.to = folder_ + QLatin1Char('/') + open.FileName();
                s.from = ClosedCardPath(s.to, Now().addSecs(-6000));
                toPages = open.Build();
                fromPages = open.Closed().Build();
                r.operation = QStringLiteral("re-open");
                break;
            }
            case Move::Rename:
                break;  // written above
        }
        EXPECT_TRUE(WriteCard(s.from, fromPages));
        EXPECT_TRUE(WriteCard(s.to, toPages));
        r.employeeName = fromPages[1].EmployeeName.Trimmed();
        r.employeeNumber = fromPages[1].EmployeeNumber.Trimmed();
        r.folder = QDir(folder_).dirName();
        r.written.push_back({QFileInfo(s.to).fileName(), Digest(s.to), {}});
        r.removed.push_back({QFileInfo(s.from).fileName(), Digest(s.from)});
        const int kept = move == Move::Transfer ? 3 : 7;
        for (int d = 0; d < 7; ++d) {
            r.days.push_back({QFileInfo(s.from).fileName(), d,
                              d < kept ? QFileInfo(s.to).fileName() : QString(),
                              d < kept ? d : -1});
        }
        EXPECT_TRUE(BeginCardMove(r, &s.record));
        return s;
    }

    // The store of the employee's record by a save: into the employee file and the table.
    static std::function<bool()> StoreAs(const EmployeeRecord& after) {
        return [after] {
            Emp[kSlot] = after;
            return WriteEmployeeSlot(kSlot, after).ok;
        };
    }

    // The rename of Ada to Adah stopped half way: the removal of her week's card from the old
    // folder failed after its copy reached the new one, and the rename's record stays. Ada is
    // Adah from here on.
    Stopped StoppedRename() {
        const CardBuilder week = Week(kWeek);
        Stopped s;
        s.from = folder_ + QLatin1Char('/') + week.FileName();
        EXPECT_TRUE(WriteCard(s.from, week.Build()));
        EmployeeRecord after = ada_;
        after.FirstName = "Adah";
        QString why;
        InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, false});
        const RenameResult r = SaveWithRename(ada_, after, StoreAs(after), &why);
        ClearFileFault();
        EXPECT_EQ(r, RenameResult::Stored) << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("Save the employee again"))) << why.toStdString();
        ada_ = after;
        RefillEmployeeWindowList(kSlot);
        folder_ = CardFolderPath(ada_).value();
        s.to = folder_ + QLatin1Char('/') + week.FileName();
        s.record = DataPath + CardFolderName(ada_) + QLatin1String(kRenameRecordExtension);
        EXPECT_TRUE(QFile::exists(s.from));
        EXPECT_TRUE(QFile::exists(s.to));
        return QFile::exists(s.record) ? s : Stopped{};
    }

    // Every file of the card folders and every rename's record, by its path in the program
    // folder, with its bytes (lock files left out: a step takes and gives back locks).
    std::map<QString, QByteArray> Snapshot() const {
        std::map<QString, QByteArray> files;
        QDirIterator it(DataPath + QLatin1String(kCardRoot), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1Char('.') + QLatin1String(kCardLockExtension),
                               Qt::CaseInsensitive)) {
                files[QDir(DataPath).relativeFilePath(path)] = ReadBytes(path);
            }
        }
        const QStringList renames = QDir(DataPath).entryList(
            {QStringLiteral("*") + QLatin1String(kRenameRecordExtension)}, QDir::Files);
        for (const QString& name : renames) {
            files[name] = ReadBytes(DataPath + name);
        }
        return files;
    }

    // The cards of every card folder that hold the week's Monday on any page, read without the
    // door.
    int CardsHoldingTheWeek() const {
        int holding = 0;
        QDirIterator it(DataPath + QLatin1String(kCardRoot), {QStringLiteral("*.Crd")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            auto pages = std::make_unique<CardSet>();
            if (!ReadCard(it.next(), *pages)) {
                continue;
            }
            const auto holds = [](const CardPage& page) {
                for (std::size_t slot = 0; slot < std::size(page.PunchText); ++slot) {
                    if (page.PunchText[slot].Trimmed() == QStringLiteral("08:00 am") &&
                        page.PunchDate[slot].Trimmed() == QStringLiteral("Dec 07 2026")) {
                        return true;
                    }
                }
                return false;
            };
            for (int page = 1; page <= CardPage::kMaxPages; ++page) {
                if (holds((*pages)[page])) {
                    ++holding;
                    break;
                }
            }
        }
        return holding;
    }

    // Every record of a move anywhere below the test's folder that is not in a folder of
    // records of a card folder, and every rename's record that is not in the program folder
    // itself: carried as a plain file.
    QStringList CarriedRecords() const {
        QStringList carried;
        QDirIterator it(dir_.path(),
                        {QStringLiteral("*") + QLatin1String(kCardMoveRecordExtension),
                         QStringLiteral("*") + QLatin1String(kRenameRecordExtension)},
                        QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        const QString cards = DataPath + QLatin1String(kCardRoot);
        while (it.hasNext()) {
            const QFileInfo record(it.next());
            const QFileInfo moves(record.path());
            if (record.suffix() == QLatin1String(kRenameRecordExtension).mid(1)) {
                if (QDir(record.path()) != QDir(DataPath)) {
                    carried << record.filePath();
                }
            } else if (moves.fileName() != QLatin1String(kCardMoveFolder) ||
                       QFileInfo(moves.path()).path() != cards) {
                carried << record.filePath();
            }
        }
        return carried;
    }

    QString Relative(const QString& path) const {
        return QDir(folder_).dirName() + QLatin1Char('\\') + QFileInfo(path).fileName();
    }

    // The step's messages since it began, as the reason of a refusal that returns none.
    QString ToldSince(qsizetype before) const { return told_.mid(before).join(QLatin1Char(' ')); }

    // The steps, each through its real call.
    static StepEnd Refused(bool refused, const QString& why) { return {refused, why, -1}; }

    StepEnd OpenForPunching(const Stopped& s) {
        TheOpenCard = OpenCard{};
        TheOpenCard.CardPath = s.to;
        DialogCode = 0;
        QString refusal;
        LoadEditCard(TheOpenCard, &refusal);
        const bool refused = DialogCode != 0;
        ReleaseCardLock(TheOpenCard);
        return Refused(refused, refusal.isEmpty() ? QStringLiteral("in use") : refusal);
    }
    StepEnd ManagerView(const Stopped& s) {
        TheOpenCard = OpenCard{};
        const IoStatus shown = ShowCardFront(TheOpenCard, Relative(s.from));
        return Refused(!shown.ok, shown.message);
    }
    StepEnd Editor(const Stopped& s) {
        TheOpenCard = OpenCard{};
        TheOpenCard.PageIndex = 1;  // the page of the project chosen in the view
        const qsizetype before = told_.size();
        LockHandle lock = 0;
        QString path;
        const bool opened = OpenManagerCard(TheOpenCard, Relative(s.from), 1, &lock, &path);
        if (lock != 0) {
            ReleaseLock(lock);
        }
        return Refused(!opened, ToldSince(before));
    }
    // Ada clocked in at 08:00 am on the week's Monday on the card the move takes away, and the
    // automatic clock-out run. A run that cannot reach the card leaves the entry as it was, for
    // a later run, without a word.
    StepEnd AutoClockOut(const Stopped& s) {
        RecordFile list(Data(QLatin1String(kAutoOutFile)), AutoOutEntry::kRecordSize);
        AutoOutEntry in{};
        in.InCode = 908001207;  // 9, then 08:00, then December 7
        in.Slot = 0;
        in.CardPath = s.from;
        EXPECT_TRUE(list.WriteRecord(kSlot, in));
        TheOpenCard = OpenCard{};
        const qsizetype before = told_.size();
        Auto_Out(TheOpenCard);
        const bool left = list.ReadRecord<AutoOutEntry>(kSlot).value_or(AutoOutEntry{}) == in;
        return Refused(left, ToldSince(before));
    }
    // The cards of a week that begins on the Saturday before the week's Monday: it meets the
    // week's card, and the conflict is answered "transfer times".
    StepEnd CreateWithTransfer(const Stopped&) {
        CardRun run;
        run.settings = DefaultCardSettings(CardCreateSettings{});
        run.periods.start = kWeek.addDays(-2);
        run.employeeSlots = {kSlot};
        run.projectEntries = {QStringLiteral("General Purpose")};
        run.markedProjects = {0};
        const qsizetype before = told_.size();
        const CardRunResult r =
            RunCardCreation(run, [](const ConflictQuestion&) { return ConflictAnswer::Transfer; });
        const QString why = (r.failed + QStringList{r.refusal, ToldSince(before)})
                                .join(QLatin1Char(' '))
                                .simplified();
        return Refused(r.written == 0, why);
    }
    // Make In-Active, then Re-Activate.
    StepEnd PastListAndBack(const Stopped&) {
        const qsizetype before = told_.size();
        const std::vector<ListEntry>& list = EmployeeWindowList();
        const auto at = std::find_if(list.begin(), list.end(),
                                     [](const ListEntry& e) { return e.slot == kSlot; });
        EXPECT_TRUE(at != list.end());
        const std::optional<int> past =
            MoveEmployeeToPast(static_cast<int>(std::distance(list.begin(), at)));
        if (!past) {
            return Refused(true, ToldSince(before));
        }
        const std::optional<int> back = MoveBack(*past, ComeBackCardFolderTaken);
        return Refused(!back, ToldSince(before));
    }
    // A change of a card's state: refused unless done, or found done already (a card that is
    // open already is not re-opened, and its caller says so).
    static StepEnd Changed(const CardChangeResult& r) {
        return Refused(r.change != CardChange::Done && r.change != CardChange::AlreadyThere, r.why);
    }
    // The card the change takes: the one the move removes; of a stopped rename, the copy in the
    // folder of the employee's name, where the card panel finds the employee's cards.
    StepEnd Close(const Stopped& s) {
        return Changed(CloseCardFile(move_ == Move::Rename ? s.to : s.from, Now()));
    }
    StepEnd Reopen(const Stopped& s) {
        return Changed(ReopenCardFile(move_ == Move::Rename ? s.to : s.from));
    }
    StepEnd Delete(const Stopped& s) { return Changed(DeleteCardFile(s.to)); }
    StepEnd TimeSheet(const Stopped&) {
        SheetChoices c;
        c.from = kWeek;
        c.thru = kWeek.addDays(6);
        const SheetResult r = ComputeSheet({{ada_, CardFolderName(ada_)}}, c, {});
        return Refused(r.outcome != SheetResult::Outcome::Done, r.status.message);
    }
    static PrintRunRequest BothNames(const Stopped& s) {
        PrintRunRequest r;
        r.cardPaths = {s.from, s.to};
        r.settings = CurrentSheetSettings();
        return r;
    }
    StepEnd Export(const Stopped& s) {
        const RunOutcome out =
            ExportCards(Data(QStringLiteral("cards.csv")), ExportFormat::Csv, BothNames(s));
        return {!out.ok, out.message, out.ok ? out.cards : -1};
    }
    StepEnd Print(const Stopped& s) {
        const std::unique_ptr<PageSink> page =
            MakePrinterPage(QString(), Data(QStringLiteral("cards.pdf")));
        const RunOutcome out = PrintCards(*page, BothNames(s));
        return {!out.ok, out.message, out.ok ? out.cards : -1};
    }
    StepEnd Rename(const Stopped&) {
        EmployeeRecord after = ada_;
        after.LastName = "Byron";
        QString why;
        const RenameResult r = SaveWithRename(ada_, after, StoreAs(after), &why);
        if (r == RenameResult::Stored) {
            folder_ = CardFolderPath(after).value();  // the week's card is looked for there
        }
        return Refused(r != RenameResult::Stored, why);
    }
    // The storage place of the sets: a folder of its own.
    QString Device() {
        const QString device = Data(QStringLiteral("stick"));
        EXPECT_TRUE(QDir().mkpath(device));
        return device;
    }
    StepEnd Backup(const Stopped&) {
        const BackupOutcome out = MakeBackup(Device(), DataChoice::Cards, Now());
        return Refused(!out.Complete(), out.error + out.failed.join(QLatin1Char(' ')));
    }
    StepEnd RestoreAndUndo(const Stopped&) {
        const QString device = Device();
        const BackupOutcome made = MakeBackup(device, DataChoice::Cards, Now());
        if (!made.Complete()) {
            return Refused(true, made.error + made.failed.join(QLatin1Char(' ')));
        }
        const RestoreOutcome restored = RestoreSet(device, made.setName, DataChoice::Cards, Now());
        if (!restored.error.isEmpty()) {
            return Refused(true, restored.error + restored.notRestored.join(QLatin1Char(' ')));
        }
        if (restored.savedSet.isEmpty()) {
            return Refused(false, {});  // nothing replaced: no set to undo it with
        }
        const RestoreOutcome undone =
            RestoreSet(device, restored.savedSet, DataChoice::Cards, Now().addSecs(60));
        return Refused(!undone.error.isEmpty(), undone.error);
    }
    StepEnd ArchiveAndReturn(const Stopped&) {
        QStringList unreadable;
        const ArchiveOutcome archived =
            ArchiveCards(CardsToArchive(kWeek.addDays(30), &unreadable));
        if (archived.moved == 0) {
            return Refused(true, (unreadable + archived.skipped).join(QLatin1Char(' ')));
        }
        const ArchiveOutcome back =
            RetrieveCards(ArchivedCardsBetween(kWeek.addDays(-7), kWeek.addDays(21)));
        return Refused(back.moved == 0, back.skipped.join(QLatin1Char(' ')));
    }
    StepEnd TransportOutAndIn(const Stopped& s) {
        const QString device = Device();
        std::vector<TransportCard> cards;
        for (const QString& path : {s.from, s.to}) {
            cards.push_back(
                {QDir(folder_).dirName() + QLatin1Char('/') + QFileInfo(path).fileName(), 1});
        }
        const TransportOutcome out = TransportOut(device, QStringLiteral("week"), cards);
        if (!out.Complete()) {
            return Refused(true, out.error + out.failed.join(QLatin1Char(' ')));
        }
        const TransportPlan plan = PlanTransportIn(device, QFileInfo(out.setFolder).fileName());
        const TransportOutcome in = TransportIn(plan);
        return Refused(!in.error.isEmpty(), in.error + in.failed.join(QLatin1Char(' ')));
    }
    EmployeeRecord ada_;
    Move move_ = Move::Transfer;  // the move the case stopped
    QString folder_;
    QStringList told_;
};

struct StepRow {
    const char* name;
    StepEnd (CardFolderDoorTest::*run)(const Stopped&);
    bool keepsTheWeek;  // the week's times stay in the employee's card folder when it goes on
    // The step opens, writes, moves, copies or counts the cards: a stopped move of them is
    // settled first, or the step refuses. A step that does not reach them leaves it as it is.
    bool reachesCards = true;
    // The step saves the employee or takes them out of the current employees: a rename's
    // record of theirs is finished (or the step refuses). Every other step leaves it.
    bool finishesRename = false;
    // A run of its own that nobody started: it leaves what it cannot do yet for a later run,
    // without a word.
    bool quiet = false;
};

const StepRow kSteps[] = {
    {"open for punching", &CardFolderDoorTest::OpenForPunching, true},
    {"the manager's view", &CardFolderDoorTest::ManagerView, true},
    {"the manager's editor", &CardFolderDoorTest::Editor, true},
    {"the automatic clock-out", &CardFolderDoorTest::AutoClockOut, true, true, false, true},
    {"card creation, its conflict answered Transfer", &CardFolderDoorTest::CreateWithTransfer,
     true},
    {"close", &CardFolderDoorTest::Close, true},
    {"re-open", &CardFolderDoorTest::Reopen, true},
    {"delete", &CardFolderDoorTest::Delete, false},
    {"the time sheet", &CardFolderDoorTest::TimeSheet, true},
    {"export", &CardFolderDoorTest::Export, true},
    {"print", &CardFolderDoorTest::Print, true},
    {"rename", &CardFolderDoorTest::Rename, true, true, true},
    {"to the past list and back", &CardFolderDoorTest::PastListAndBack, true, false, true},
    {"backup", &CardFolderDoorTest::Backup, true},
    {"restore and its undo", &CardFolderDoorTest::RestoreAndUndo, true},
    {"archive and return", &CardFolderDoorTest::ArchiveAndReturn, true},
    {"transport out and in", &CardFolderDoorTest::TransportOutAndIn, true},
};

struct StateRow {
    const char* name;
    Move move;
    bool heldElsewhere;  // the card the move writes is in use on another computer
};

const StateRow kStates[] = {
    {"a stopped transfer", Move::Transfer, false},
    {"a stopped close", Move::Close, false},
    {"a stopped re-open", Move::Reopen, false},
    {"a stopped transfer, its new card in use", Move::Transfer, true},
    {"a stopped close, its closed card in use", Move::Close, true},
    {"a stopped re-open, its open card in use", Move::Reopen, true},
    {"a rename's record", Move::Rename, false},
};

TEST_F(CardFolderDoorTest, EveryStepSettlesAStoppedMoveOrRefusesAndChangesNothing) {
    for (const StepRow& step : kSteps) {
        for (const StateRow& state : kStates) {
            SCOPED_TRACE(testing::Message() << step.name << ", " << state.name);
            StartCase();
            const Stopped stopped = WriteStopped(state.move);
            ASSERT_FALSE(stopped.record.isEmpty());
            const std::map<QString, QByteArray> before = Snapshot();
            const LockHandle held = state.heldElsewhere ? LockCard(stopped.to) : 0;
            ASSERT_EQ(held != 0, state.heldElsewhere);
            const StepEnd end = (this->*step.run)(stopped);
            SCOPED_TRACE(end.why.toStdString());
            if (held != 0) {
                ReleaseLock(held);
            }
            EXPECT_TRUE(CarriedRecords().isEmpty()) << CarriedRecords().join(' ').toStdString();
            const bool settled = !QFile::exists(stopped.record);
            if (end.refused && !settled) {
                // The step refuses, says why, and the cards and the record are as they were.
                if (!step.quiet) {
                    EXPECT_FALSE(end.why.trimmed().isEmpty());
                }
                EXPECT_TRUE(Snapshot() == before);
            }
            if (state.move == Move::Rename) {
                // Only a save of the employee, or their leaving, finishes their rename; every
                // other step leaves its record for that save.
                EXPECT_TRUE(step.finishesRename ? end.refused || settled : !settled);
            } else if (!step.reachesCards) {
                // The move stays for the next step that reaches its cards.
                EXPECT_FALSE(end.refused);
                EXPECT_TRUE(Snapshot() == before);
            } else if (state.heldElsewhere || !settled) {
                // The move could not be finished: the step refuses.
                EXPECT_TRUE(end.refused);
            }
            if (settled) {
                // Settled: the week's times on one card (none once deleted), put out once. A
                // step may still refuse once it is settled (the card it was given is gone).
                EXPECT_EQ(CardsHoldingTheWeek(), end.refused || step.keepsTheWeek ? 1 : 0);
                if (end.putOut >= 0) {
                    EXPECT_EQ(end.putOut, 1);
                }
            }
            if (state.move == Move::Rename && !settled && !end.refused) {
                // Left by the step, the rename is finished by the next save of the employee:
                // the week's times reach the new folder on one card.
                QString why;
                EXPECT_EQ(SaveWithRename(ada_, ada_, StoreAs(ada_), &why), RenameResult::Stored)
                    << why.toStdString();
                EXPECT_FALSE(QFile::exists(stopped.record)) << why.toStdString();
                EXPECT_EQ(CardsHoldingTheWeek(), step.keepsTheWeek ? 1 : 0) << why.toStdString();
            }
            // The time sheet of the week, once nothing holds a card, counts each minute once.
            SheetChoices week;
            week.from = kWeek;
            week.thru = kWeek.addDays(6);
            EmployeeRecord now = ada_;
            if (folder_ != CardFolderPath(ada_).value()) {
                now.LastName = "Byron";
            }
            const SheetResult sheet = ComputeSheet({{now, CardFolderName(now)}}, week, {});
            EXPECT_EQ(sheet.outcome, SheetResult::Outcome::Done)
                << sheet.status.message.toStdString();
            if (sheet.outcome != SheetResult::Outcome::Done) {
                continue;
            }
            const bool kept = end.refused || step.keepsTheWeek;
            EXPECT_EQ(sheet.employees.at(0).figures.worked, kept ? kWeekMinutes : 0.0);
        }
    }
}

// "Update filing status" against each stopped move: the door first, then page 1 of the card that
// holds the week's times, or a refusal with the reason that changes nothing. It ends with the
// week on one card that carries the new filing data, counted once by the time sheet; a rename's
// record is left for the next save of the employee, which carries the updated card.
TEST_F(CardFolderDoorTest, UpdateFilingStatusSettlesAStoppedMoveOrRefusesAndChangesNothing) {
    for (const StateRow& state : kStates) {
        SCOPED_TRACE(state.name);
        StartCase();
        const Stopped stopped = WriteStopped(state.move);
        ASSERT_FALSE(stopped.record.isEmpty());
        const std::map<QString, QByteArray> before = Snapshot();
        const LockHandle held = state.heldElsewhere ? LockCard(stopped.to) : 0;
        ASSERT_EQ(held != 0, state.heldElsewhere);
        EmployeeRecord changed = ada_;
        changed.PayRate = "21.50";
        // The card the panel lists: the one the move removes; of a stopped rename, the copy in
        // the folder of the employee's name.
        const CardChangeResult r = UpdateFilingData(
            state.move == Move::Rename ? stopped.to : stopped.from, changed, nullptr);
        SCOPED_TRACE(r.why.toStdString());
        if (held != 0) {
            ReleaseLock(held);
        }
        const bool settled = !QFile::exists(stopped.record);
        if (state.move == Move::Rename) {
            // The rename waits for the next save, which carries the updated card.
            EXPECT_EQ(r.change, CardChange::Done);
            EXPECT_FALSE(settled);
            QString why;
            EXPECT_EQ(SaveWithRename(ada_, ada_, StoreAs(ada_), &why), RenameResult::Stored)
                << why.toStdString();
            EXPECT_FALSE(QFile::exists(stopped.record)) << why.toStdString();
        } else if (state.heldElsewhere) {
            // The move cannot be finished yet: refused, told, nothing changed.
            EXPECT_NE(r.change, CardChange::Done);
            EXPECT_FALSE(r.why.trimmed().isEmpty());
            EXPECT_FALSE(settled);
            EXPECT_TRUE(Snapshot() == before);
        } else {
            EXPECT_EQ(r.change, CardChange::Done);
            EXPECT_TRUE(settled);
        }
        if (!QFile::exists(stopped.record)) {
            EXPECT_EQ(CardsHoldingTheWeek(), 1);  // settled: the week on one card
        }
        if (r.change == CardChange::Done) {
            CardSet updated{};
            ASSERT_TRUE(ReadCard(r.path, updated));
            EXPECT_EQ(updated[1].PayRate.Trimmed(), QStringLiteral("21.50"));
        }
        // The time sheet of the week, once nothing holds a card, counts each minute once.
        SheetChoices week;
        week.from = kWeek;
        week.thru = kWeek.addDays(6);
        const SheetResult sheet = ComputeSheet({{ada_, CardFolderName(ada_)}}, week, {});
        EXPECT_EQ(sheet.outcome, SheetResult::Outcome::Done) << sheet.status.message.toStdString();
        if (sheet.outcome == SheetResult::Outcome::Done) {
            EXPECT_EQ(sheet.employees.at(0).figures.worked, kWeekMinutes);
        }
    }
}

// ---- The door's answers to the states of a card folder's folder of records and of a stopped
// rename: the folder a rename is leaving, a record where an earlier release kept it, a folder
// of records with no record in it (or not a folder at all, or holding thousands of records
// that are not whole), a move taken back, and the automatic clock-out against a record no try
// can finish. Each ends with the week on one card and every minute counted once, or refuses
// with the reason and changes nothing.

// The minutes the time sheet counts for the week of `employee`, or -1 when it refuses.
double WeekWorked(const EmployeeRecord& employee) {
    SheetChoices week;
    week.from = kWeek;
    week.thru = kWeek.addDays(6);
    const SheetResult sheet = ComputeSheet({{employee, CardFolderName(employee)}}, week, {});
    EXPECT_EQ(sheet.outcome, SheetResult::Outcome::Done) << sheet.status.message.toStdString();
    return sheet.outcome == SheetResult::Outcome::Done ? sheet.employees.at(0).figures.worked : -1;
}

// Tuesday 08:00 to 10:00 am punched on `card` by a computer that still lists its employee.
void PunchTuesdayOn(const QString& card) {
    auto pages = std::make_unique<CardSet>();
    ASSERT_TRUE(ReadCard(card, *pages));
    (*pages)[1].PunchText[4] = QStringLiteral("08:00 am ");
    (*pages)[1].PunchDate[4] = FormatDate(kWeek.addDays(1), DateFmtMedium);
    (*pages)[1].PunchText[5] = QStringLiteral("10:00 am ");
    (*pages)[1].PunchDate[5] = FormatDate(kWeek.addDays(1), DateFmtMedium);
    ASSERT_TRUE(WriteCard(card, *pages));
}

// Ada's rename to Adah stopped half way; a second computer still listing "Ada" punches Tuesday
// on the week's card in the old folder, then closes or deletes that card from the card panel.
// The step is refused with the rename's words and changes nothing; the next save of Adah
// finishes the rename, and the week is on one card of hers, all six hours of it.
TEST_F(CardFolderDoorTest, AStepInTheFolderAStoppedRenameIsLeavingIsRefusedWithTheRenamesWords) {
    struct Row {
        const char* name;
        CardChangeResult (*step)(const QString&);
    };
    const Row rows[] = {
        {"close", [](const QString& card) { return CloseCardFile(card, Now()); }},
        {"delete", [](const QString& card) { return DeleteCardFile(card); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartCase();
        const Stopped stopped = WriteStopped(Move::Rename);
        ASSERT_FALSE(stopped.record.isEmpty());
        const QString oldFolder = QFileInfo(stopped.from).path();
        PunchTuesdayOn(stopped.from);
        const std::map<QString, QByteArray> before = Snapshot();
        const CardChangeResult r = row.step(stopped.from);
        EXPECT_NE(r.change, CardChange::Done);
        EXPECT_TRUE(r.why.contains(QStringLiteral("A rename of the employee's card folder %1 into")
                                       .arg(QDir(oldFolder).dirName())))
            << r.why.toStdString();
        EXPECT_TRUE(r.why.contains(QDir::toNativeSeparators(stopped.record)))
            << r.why.toStdString();
        EXPECT_TRUE(Snapshot() == before);
        // The door says so of both folders of the rename, and of no other.
        EXPECT_TRUE(StoppedRenameOf(oldFolder).has_value());
        EXPECT_TRUE(StoppedRenameOf(folder_).has_value());
        EXPECT_FALSE(StoppedRenameOf(DataPath + QLatin1String(kCardRoot) + "/BeaBrown1002"));

        QString why;
        EXPECT_EQ(SaveWithRename(ada_, ada_, StoreAs(ada_), &why), RenameResult::Stored)
            << why.toStdString();
        EXPECT_FALSE(QFile::exists(stopped.record)) << why.toStdString();
        EXPECT_FALSE(StoppedRenameOf(oldFolder).has_value());
        EXPECT_EQ(CardsHoldingTheWeek(), 1);
        EXPECT_EQ(WeekWorked(ada_), kWeekMinutes + 120);
    }
}

// A record of a stopped close kept beside the cards, as an earlier release kept it, is moved by
// the start into the folder of records; one the start cannot finish (its closed card in use on
// another computer) is finished there by the next opening of its open card, which then is not
// opened: the week is on the closed card alone.
TEST_F(CardFolderDoorTest, ARecordInTheEarlierPlaceIsMovedWhereTheDoorLooksAndFinishedThere) {
    for (const bool inUse : {true, false}) {
        SCOPED_TRACE(inUse ? "its closed card in use at the start" : "nothing in use");
        StartCase();
        const Stopped stopped = WriteStopped(Move::Close);
        ASSERT_FALSE(stopped.record.isEmpty());
        const QString beside = folder_ + QLatin1Char('/') + QFileInfo(stopped.record).fileName();
        ASSERT_TRUE(QFile::rename(stopped.record, beside));
        ASSERT_TRUE(QDir().rmdir(QFileInfo(stopped.record).path()));
        const LockHandle held = inUse ? LockCard(stopped.to) : 0;
        ASSERT_EQ(held != 0, inUse);

        const CardMovesOutcome started = FinishAllCardMoves();
        if (held != 0) {
            ReleaseLock(held);
        }
        EXPECT_FALSE(QFile::exists(beside));
        EXPECT_TRUE(CarriedRecords().isEmpty()) << CarriedRecords().join(' ').toStdString();
        EXPECT_EQ(QFile::exists(stopped.record), inUse);
        EXPECT_EQ(started.told.isEmpty(), !inUse) << started.told.join(' ').toStdString();

        const StepEnd opened = OpenForPunching({stopped.to, stopped.from, stopped.record});
        EXPECT_TRUE(opened.refused);
        EXPECT_TRUE(opened.why.contains(QStringLiteral("is not there")) ||
                    opened.why.contains(QStringLiteral("are on the time card")) ||
                    opened.why.contains(QStringLiteral("cannot be read")))
            << opened.why.toStdString();
        EXPECT_FALSE(QFile::exists(stopped.record));
        EXPECT_FALSE(QFile::exists(stopped.from));
        EXPECT_TRUE(QFile::exists(stopped.to));
        EXPECT_EQ(CardsHoldingTheWeek(), 1);
        EXPECT_EQ(WeekWorked(ada_), kWeekMinutes);
    }
}

// A folder of records with no record in it - left empty by a move stopped after its record
// went, or holding only the temporary file of a record's cut write - goes when the door finds
// it, whichever step asks; one holding anything else stays as it is. The step goes on as in a
// folder that never had one.
TEST_F(CardFolderDoorTest, AFolderOfRecordsWithNoRecordGoesWhenTheDoorFindsIt) {
    struct Content {
        const char* name;
        const char* file;  // planted in the folder of records (none: it is empty)
        bool goes;
    };
    const Content contents[] = {
        {"empty", nullptr, true},
        {"the temporary file of a record's cut write", ".20261207-20261213.cmv.pwsave-k2x9a", true},
        {"a file of someone else's", "notes.txt", false},
    };
    struct Step {
        const char* name;
        StepEnd (CardFolderDoorTest::*run)(const Stopped&);
    };
    const Step steps[] = {
        {"open for punching", &CardFolderDoorTest::OpenForPunching},
        {"close", &CardFolderDoorTest::Close},
        {"the time sheet", &CardFolderDoorTest::TimeSheet},
        {"backup", &CardFolderDoorTest::Backup},
    };
    for (const Content& content : contents) {
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << content.name << ", " << step.name);
            StartCase();
            ASSERT_TRUE(QDir().mkpath(folder_));
            Stopped week;
            week.from = folder_ + QLatin1Char('/') + Week(kWeek).FileName();
            week.to = week.from;
            ASSERT_TRUE(WriteCard(week.from, Week(kWeek).Build()));
            const QString records = folder_ + QLatin1Char('/') + QLatin1String(kCardMoveFolder);
            ASSERT_TRUE(QDir().mkpath(records));
            if (content.file != nullptr) {
                WriteBytes(records + QLatin1Char('/') + QLatin1String(content.file), "Punchwell");
            }
            const StepEnd end = (this->*step.run)(week);
            EXPECT_FALSE(end.refused) << end.why.toStdString();
            EXPECT_EQ(QFileInfo::exists(records), !content.goes);
            if (!content.goes) {
                EXPECT_EQ(ReadBytes(records + QLatin1Char('/') + QLatin1String(content.file)),
                          QByteArray("Punchwell"));
            }
            EXPECT_EQ(CardsHoldingTheWeek(), 1);
            EXPECT_EQ(WeekWorked(ada_), kWeekMinutes);
        }
    }
}

// A close killed before its closed card was written leaves the closed card's lock file; the
// start that takes the close back (every punch on the open card, the folder of records gone)
// removes it too, holding its lock. A lock another holder holds is never removed: the close
// then waits, as one of its cards in use.
TEST_F(CardFolderDoorTest, ACloseTakenBackTakesTheClosedCardsLockFileWithIt) {
    for (const bool heldElsewhere : {false, true}) {
        SCOPED_TRACE(heldElsewhere ? "the closed card's lock held elsewhere" : "no holder");
        StartCase();
        const Stopped stopped = WriteStopped(Move::Close);
        ASSERT_FALSE(stopped.record.isEmpty());
        ASSERT_TRUE(QFile::remove(stopped.to));
        const QString lockFile = CardLockPath(stopped.to);
        WriteBytes(lockFile, {});
        const LockHandle held = heldElsewhere ? LockCard(stopped.to) : 0;
        ASSERT_EQ(held != 0, heldElsewhere);

        const CardMovesOutcome started = FinishAllCardMoves();
        if (held != 0) {
            EXPECT_TRUE(QFile::exists(stopped.record));
            EXPECT_TRUE(QFile::exists(lockFile));
            EXPECT_FALSE(started.later.isEmpty());
            ReleaseLock(held);
            continue;
        }
        EXPECT_FALSE(QFile::exists(stopped.record));
        EXPECT_TRUE(started.told.isEmpty()) << started.told.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(lockFile));
        EXPECT_FALSE(QFile::exists(stopped.to));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(stopped.record).path()));
        EXPECT_EQ(QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(stopped.from).fileName()});
        EXPECT_EQ(WeekWorked(ada_), kWeekMinutes);
    }
}

// The automatic clock-out does on each answer of the door what the opening of the card does. A
// record in the folder of records that is not a whole record (no try can finish it: the opening
// tells it and lets the card be punched): the clock-out is made at clock-in plus the maximum. A
// stopped close whose closed card is in use elsewhere (a later try may finish it: the opening
// refuses, saying why): not made, and each run says which card and why.
TEST_F(CardFolderDoorTest, TheAutomaticClockOutFollowsTheDoorsAnswerAsTheOpeningDoes) {
    {
        SCOPED_TRACE("a record no try can finish");
        StartCase();
        ASSERT_TRUE(QDir().mkpath(folder_));
        CardBuilder in(ada_, kWeek);
        in.Punch(1, 0, QStringLiteral("08:00 am "), kWeek);
        Stopped week;
        week.from = folder_ + QLatin1Char('/') + in.FileName();
        week.to = week.from;
        ASSERT_TRUE(WriteCard(week.from, in.Build()));
        const QString records = folder_ + QLatin1Char('/') + QLatin1String(kCardMoveFolder);
        ASSERT_TRUE(QDir().mkpath(records));
        const QString cut = records + QStringLiteral("/20261207-20261213.cmv");
        WriteBytes(cut, "Punchwell card move record\nOperation: close\n");
        const qsizetype before = told_.size();
        EXPECT_FALSE(OpenForPunching(week).refused);
        EXPECT_TRUE(ToldSince(before).contains(QDir::toNativeSeparators(cut)));

        const StepEnd run = AutoClockOut(week);
        EXPECT_FALSE(run.refused) << run.why.toStdString();
        auto pages = std::make_unique<CardSet>();
        ASSERT_TRUE(ReadCard(week.from, *pages));
        EXPECT_EQ((*pages)[1].PunchText[1].Trimmed(), QStringLiteral("ac04:00 pm"));
        EXPECT_TRUE(QFile::exists(cut));
        EXPECT_EQ(WeekWorked(ada_), 8 * 60);
    }
    {
        SCOPED_TRACE("a record a later try may finish");
        StartCase();
        const Stopped stopped = WriteStopped(Move::Close);
        ASSERT_FALSE(stopped.record.isEmpty());
        const LockHandle held = LockCard(stopped.to);
        ASSERT_NE(held, 0);
        const std::map<QString, QByteArray> before = Snapshot();
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            const StepEnd end = AutoClockOut(stopped);
            EXPECT_TRUE(end.refused);
            EXPECT_TRUE(end.why.contains(QDir::toNativeSeparators(stopped.from)))
                << end.why.toStdString();
            EXPECT_TRUE(end.why.contains(QStringLiteral("in use on another computer")))
                << end.why.toStdString();
            EXPECT_TRUE(Snapshot() == before);
        }
        ReleaseLock(held);
    }
}

// A folder of records planted as a link (to a folder elsewhere), a file or a FIFO: the opening
// refuses, touches nothing, and names that folder, not the card, which reads fine.
TEST_F(CardFolderDoorTest, TheOpeningNamesAFolderOfRecordsThatIsNoFolder) {
    enum class Plant { Link, File, Fifo };
    const std::pair<const char*, Plant> plants[] = {
        {"a link", Plant::Link}, {"a file", Plant::File}, {"a FIFO", Plant::Fifo}};
    for (const auto& [name, plant] : plants) {
        SCOPED_TRACE(name);
        StartCase();
        ASSERT_TRUE(QDir().mkpath(folder_));
        Stopped week;
        week.to = folder_ + QLatin1Char('/') + Week(kWeek).FileName();
        ASSERT_TRUE(WriteCard(week.to, Week(kWeek).Build()));
        const QString records = folder_ + QLatin1Char('/') + QLatin1String(kCardMoveFolder);
        switch (plant) {
            case Plant::Link: {
                const QString elsewhere = Data(QStringLiteral("elsewhere"));
                ASSERT_TRUE(QDir().mkpath(elsewhere));
                ASSERT_TRUE(QFile::link(elsewhere, records));
                break;
            }
            case Plant::File:
                WriteBytes(records, "Punchwell");
                break;
            case Plant::Fifo:
                ASSERT_EQ(::mkfifo(QFile::encodeName(records).constData(), 0600), 0);
                break;
        }
        const std::map<QString, QByteArray> before = Snapshot();
        const StepEnd opened = OpenForPunching(week);
        EXPECT_TRUE(opened.refused);
        EXPECT_TRUE(opened.why.contains(QDir::toNativeSeparators(records)))
            << opened.why.toStdString();
        EXPECT_FALSE(
            opened.why.contains(QStringLiteral("The time card %1 cannot be read").arg(week.to)))
            << opened.why.toStdString();
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_TRUE(QFileInfo(records).isSymLink() || QFileInfo::exists(records));
    }
}

// Thousands of records in the folder of records that are not whole records: each step is told
// what stays with the folder, the count and the first few records, in a few thousand
// characters.
TEST_F(CardFolderDoorTest, ThousandsOfRecordsThatAreNotWholeAreToldInAFewThousandCharacters) {
    constexpr int kRecords = 2000;
    constexpr qsizetype kFewThousand = 5000;
    StartCase();
    ASSERT_TRUE(QDir().mkpath(folder_));
    const Stopped week{folder_ + QLatin1Char('/') + Week(kWeek).FileName(),
                       folder_ + QLatin1Char('/') + Week(kWeek).FileName(),
                       {}};
    ASSERT_TRUE(WriteCard(week.to, Week(kWeek).Build()));
    const QString records = folder_ + QLatin1Char('/') + QLatin1String(kCardMoveFolder);
    ASSERT_TRUE(QDir().mkpath(records));
    for (int i = 0; i < kRecords; ++i) {
        QFile f(records + QStringLiteral("/20261207-20261213 %1.cmv").arg(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Punchwell card move record\n");
    }
    const CardFolderDoor door = SettleCardsOf(week.to);
    EXPECT_EQ(door.Answer(), DoorAnswer::Stuck);
    EXPECT_EQ(door.outcome.unreadable.size(), kRecords);
    const QString told = door.outcome.told.join(' ');
    EXPECT_LT(told.size(), kFewThousand);
    EXPECT_TRUE(told.contains(QStringLiteral("%1 records").arg(kRecords))) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(records))) << told.toStdString();

    qsizetype before = told_.size();
    EXPECT_FALSE(OpenForPunching(week).refused);
    EXPECT_FALSE(ToldSince(before).isEmpty());
    EXPECT_LT(ToldSince(before).size(), kFewThousand);
    before = told_.size();
    const StepEnd closed = Close(week);
    EXPECT_TRUE(closed.refused);
    EXPECT_LT(closed.why.size() + ToldSince(before).size(), kFewThousand);
    const StepEnd sheet = TimeSheet(week);
    EXPECT_LT(sheet.why.size(), kFewThousand);
    EXPECT_EQ(CardsHoldingTheWeek(), 1);
}
// ---- The update of accrued hours, and the save that finishes a rename stopped half way.

// Ada earns an hour of sick time for every four hours worked; the update of her accrued hours
// for the week, against each stopped move of its cards (and the rename's record: her cards are
// counted in the folder of her name). It settles the folder first and stores an hour earned
// for the week's four hours, or refuses with the reason, stores nothing and changes nothing.
TEST_F(CardFolderDoorTest, TheAccrualUpdateCountsTheWeekOnceOrRefuses) {
    for (const StateRow& state : kStates) {
        SCOPED_TRACE(state.name);
        StartCase();
        ada_.SickEarns = "1";
        ada_.SickEarnsUnit = "hrs.";
        ada_.SickPer = "4";
        ada_.SickPerUnit = "hrs.";
        ada_.SickPaid = -1;
        Emp[kSlot] = ada_;
        ASSERT_TRUE(WriteEmployeeSlot(kSlot, ada_));
        const Stopped stopped = WriteStopped(state.move);
        ASSERT_FALSE(stopped.record.isEmpty());
        const EmployeeRecord before = *ReadEmployeeSlot(kSlot);
        const std::map<QString, QByteArray> files = Snapshot();
        const LockHandle held = state.heldElsewhere ? LockCard(stopped.to) : 0;
        ASSERT_EQ(held != 0, state.heldElsewhere);
        const qsizetype toldBefore = told_.size();
        const int stored = UpdateAccruedTimes({kSlot}, FormatDate(kWeek, DateFmtMedium),
                                              FormatDate(kWeek.addDays(6), DateFmtMedium),
                                              kBasisRegularAndOvertime);
        if (held != 0) {
            ReleaseLock(held);
        }
        const EmployeeRecord after = *ReadEmployeeSlot(kSlot);
        SCOPED_TRACE(ToldSince(toldBefore).toStdString());
        EXPECT_TRUE(CarriedRecords().isEmpty()) << CarriedRecords().join(' ').toStdString();
        if (state.heldElsewhere) {
            EXPECT_EQ(stored, 0);
            EXPECT_EQ(after, before);
            EXPECT_TRUE(ToldSince(toldBefore).contains(QStringLiteral("cannot be finished yet")));
            EXPECT_TRUE(Snapshot() == files);
            continue;
        }
        EXPECT_EQ(stored, 1);
        EXPECT_EQ(after.AccrualSum1, 60);  // an hour of sick time for the week's four hours
        // The rename's record is left for the next save of the employee: the week is on the
        // card in her folder, and on the card it was copied from in the old one.
        EXPECT_EQ(CardsHoldingTheWeek(), state.move == Move::Rename ? 2 : 1);
        EXPECT_EQ(QFile::exists(stopped.record), state.move == Move::Rename);
    }
}

// The rename of Ada to Adah stopped half way, her week's card left in the old folder. A
// computer still listing "Ada" punches Tuesday 08:00-10:00 on that card there, and may then
// close it (a close of another release, or one that landed before the rename took the card),
// stopped half way or not. The next save of Adah carries what the old folder holds of hers:
// the week on one card of hers, six hours counted once, the record gone with the old folder.
// When Wednesday was punched meanwhile on the card of her new folder too, neither card is
// touched: the save says how to merge the two, and the record stays for the save after that.
TEST_F(CardFolderDoorTest, TheSaveFinishingAStoppedRenameCarriesWhatTheOldFolderGotSince) {
    enum class Then { Nothing, Close, StoppedClose, CloseAndNewPunched };
    struct Case {
        const char* name;
        Then then;
    };
    const Case cases[] = {
        {"Tuesday punched on the card in the old folder", Then::Nothing},
        {"Tuesday punched, then the card closed", Then::Close},
        {"Tuesday punched, then a close of the card stopped half way", Then::StoppedClose},
        {"Tuesday punched and the card closed, Wednesday punched in the new folder",
         Then::CloseAndNewPunched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCase();
        const Stopped stopped = WriteStopped(Move::Rename);
        ASSERT_FALSE(stopped.record.isEmpty());
        // As the other computer punches it: the card read, two times added, written back.
        auto pages = std::make_unique<CardSet>();
        ASSERT_TRUE(ReadCard(stopped.from, *pages));
        const QDate tuesday = kWeek.addDays(1);
        (*pages)[1].PunchText[PunchSlot(0, 1, 0)] = "08:00 am ";
        (*pages)[1].PunchDate[PunchSlot(0, 1, 0)] = FormatDate(tuesday, DateFmtMedium);
        (*pages)[1].PunchText[PunchSlot(0, 1, 1)] = "10:00 am ";
        (*pages)[1].PunchDate[PunchSlot(0, 1, 1)] = FormatDate(tuesday, DateFmtMedium);
        ASSERT_TRUE(WriteCard(stopped.from, *pages));
        if (c.then != Then::Nothing) {
            // The close: the card under its closed name, then (unless it stopped) the open
            // one taken away and its record ended.
            const QString oldFolder = QFileInfo(stopped.from).path();
            CardSet closed = *pages;
            closed[1].Closed = -1;
            const QString closedPath = ClosedCardPath(stopped.from, Now().addSecs(-60));
            ASSERT_TRUE(WriteCard(closedPath, closed));
            CardMoveRecord close;
            close.operation = QStringLiteral("close");
            close.employeeName = closed[1].EmployeeName.Trimmed();
            close.employeeNumber = closed[1].EmployeeNumber.Trimmed();
            close.folder = QDir(oldFolder).dirName();
            close.written.push_back({QFileInfo(closedPath).fileName(), Digest(closedPath), {}});
            close.removed.push_back({QFileInfo(stopped.from).fileName(), Digest(stopped.from)});
            QString record;
            ASSERT_TRUE(BeginCardMove(close, &record));
            if (c.then != Then::StoppedClose) {
                ASSERT_TRUE(QFile::remove(stopped.from));
                ASSERT_TRUE(EndCardMove(record));
            }
        }
        if (c.then == Then::CloseAndNewPunched) {
            auto copy = std::make_unique<CardSet>();
            ASSERT_TRUE(ReadCard(stopped.to, *copy));
            const QDate wednesday = kWeek.addDays(2);
            (*copy)[1].PunchText[PunchSlot(0, 2, 0)] = "09:00 am ";
            (*copy)[1].PunchDate[PunchSlot(0, 2, 0)] = FormatDate(wednesday, DateFmtMedium);
            ASSERT_TRUE(WriteCard(stopped.to, *copy));
        }
        const std::map<QString, QByteArray> before = Snapshot();
        QString why;
        ASSERT_EQ(SaveWithRename(ada_, ada_, StoreAs(ada_), &why), RenameResult::Stored)
            << why.toStdString();
        SCOPED_TRACE(why.toStdString());
        if (c.then == Then::CloseAndNewPunched) {
            EXPECT_TRUE(why.contains(QStringLiteral("Merge the times")));
            EXPECT_TRUE(why.contains(QStringLiteral("Save the employee again")));
            EXPECT_TRUE(Snapshot() == before);
            continue;
        }
        EXPECT_FALSE(QFile::exists(stopped.record));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(stopped.from).path()));
        EXPECT_EQ(CardsHoldingTheWeek(), 1);
        EXPECT_TRUE(CarriedRecords().isEmpty()) << CarriedRecords().join(' ').toStdString();
        SheetChoices week;
        week.from = kWeek;
        week.thru = kWeek.addDays(6);
        const SheetResult sheet = ComputeSheet({{ada_, CardFolderName(ada_)}}, week, {});
        ASSERT_EQ(sheet.outcome, SheetResult::Outcome::Done) << sheet.status.message.toStdString();
        EXPECT_EQ(sheet.employees.at(0).figures.worked, 6 * 60.0);
    }
}

// Card creation against a folder of records it cannot look into: `Card Moves` planted as a
// link, a file or a FIFO. The card folder and its cards read fine; the transfer refuses, changes
// nothing, and passes on the door's own words about what cannot be read.
struct PlantedRecordsRow {
    const char* name;
    std::function<bool(const QString& records, const QString& elsewhere)> plant;
};

const PlantedRecordsRow kPlantedRecords[] = {
    {"a link to a folder",
     [](const QString& records, const QString& elsewhere) {
         return QDir().mkpath(elsewhere) && QFile::link(elsewhere, records);
     }},
    {"a file",
     [](const QString& records, const QString&) {
         QFile file(records);
         return file.open(QIODevice::WriteOnly) && file.write("not a folder") > 0;
     }},
    {"a FIFO",
     [](const QString& records, const QString&) {
         return ::mkfifo(QFile::encodeName(records).constData(), 0600) == 0;
     }},
};

TEST_F(CardFolderDoorTest, CardCreationAnsweredTransferPassesOnTheDoorsWordsOfItsRecords) {
    for (const PlantedRecordsRow& row : kPlantedRecords) {
        SCOPED_TRACE(row.name);
        StartCase();
        ASSERT_TRUE(QDir().mkpath(folder_));
        const CardBuilder week = Week(kWeek);
        ASSERT_TRUE(WriteCard(folder_ + QLatin1Char('/') + week.FileName(), week.Build()));
        ASSERT_TRUE(row.plant(folder_ + QLatin1Char('/') + QLatin1String(kCardMoveFolder),
                              Data(QStringLiteral("elsewhere"))));
        const std::map<QString, QByteArray> before = Snapshot();
        const QString doorWords = SettleCardFolder(folder_).why;
        ASSERT_FALSE(doorWords.isEmpty());

        const StepEnd end = CreateWithTransfer(Stopped{});
        SCOPED_TRACE(end.why.toStdString());
        EXPECT_TRUE(end.refused);
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_TRUE(end.why.contains(doorWords));
        // Nothing said of the card folder itself, which reads fine.
        const QString folder = QDir::toNativeSeparators(folder_);
        EXPECT_FALSE(end.why.contains(QStringLiteral("The time card folder %1 of").arg(folder)));
        EXPECT_FALSE(
            end.why.contains(QStringLiteral("the card folder %1 cannot be read").arg(folder)));
    }
}

}  // namespace
}  // namespace pw::test
