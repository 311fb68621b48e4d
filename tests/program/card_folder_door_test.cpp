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
#include "core/small_records.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_conflicts.h"
#include "creation/card_generation.h"
#include "creation/card_settings_file.h"
#include "employees/employee_rename.h"
#include "employees/employee_save.h"
#include "maintenance/archive.h"
#include "maintenance/backup.h"
#include "maintenance/card_status.h"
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

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include <sys/stat.h>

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
