// A transfer of times into a new card that stops half way - the program killed at any step, or
// a step failing - is finished by the next try of the same card: each punch ends on exactly
// one card, nothing is lost, and no time sheet in between counts a punch twice.
#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/card_page.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/small_records.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_conflicts.h"
#include "creation/card_generation.h"
#include "creation/card_settings_file.h"
#include "platform/folder_names.h"
#include "program/startup.h"
#include "sheets/sheet_engine.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/file_modes_heeded.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace pw::test {
namespace {

constexpr int kAda = 1;
const QDate kOldFirst(2014, 1, 6);   // the old card: 6 to 12 January
const QDate kNewFirst(2014, 1, 10);  // the new card: 10 to 16 January

class CardTransferRecoveryTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Prepare();
    }

    // Ada's card of 6 to 12 January: four hours of General Purpose and one of Delivery on
    // every day, and a clock-out entry for her clock-in of 11 January.
    void Prepare() {
        Emp[kAda] = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        CardBuilder old(Emp[kAda], kOldFirst);
        old.Projects({"General Purpose", "Delivery"});
        for (int d = 0; d < 7; ++d) {
            const QDate day = kOldFirst.addDays(d);
            old.Punch(1, PunchSlot(0, d, 0), QStringLiteral("08:00 am"), day)
                .Punch(1, PunchSlot(0, d, 1), QStringLiteral("12:00 pm"), day)
                .Punch(2, PunchSlot(0, d, 0), QStringLiteral("01:00 pm"), day)
                .Punch(2, PunchSlot(0, d, 1), QStringLiteral("02:00 pm"), day);
        }
        ASSERT_TRUE(QDir().mkpath(CardFolderPath(Emp[kAda]).value()));
        oldCard_ = CardFolderPath(Emp[kAda]).value() + QLatin1Char('/') + old.FileName();
        ASSERT_TRUE(WriteCard(oldCard_, old.Build()));
        newCard_ = CardFolderPath(Emp[kAda]).value() + QLatin1Char('/') +
                   CardFileName(kNewFirst, kNewFirst.addDays(6));
        remnant_ = CardFolderPath(Emp[kAda]).value() + QLatin1Char('/') +
                   CardFileName(kOldFirst, kOldFirst.addDays(3));

        AutoOutEntry entry{};
        entry.InCode = 908000111;
        entry.Slot = static_cast<int16_t>(PunchSlot(0, 5, 0));
        entry.CardPath = oldCard_;
        ASSERT_TRUE(RecordFile(Data(QString::fromLatin1(kAutoOutFile)), AutoOutEntry::kRecordSize)
                        .WriteRecord(kAda, entry));
        ASSERT_TRUE(LoadAutoOut());
    }

    // The card of 10 to 16 January for Ada, its clash answered "transfer times" (or `answer`).
    static CardRunResult Transfer(ConflictAnswer answer = ConflictAnswer::Transfer) {
        CardRun run;
        run.settings = DefaultCardSettings(CardCreateSettings{});
        run.periods.start = kNewFirst;
        run.employeeSlots = {kAda};
        run.projectEntries = {QStringLiteral("General Purpose")};
        run.markedProjects = {0};
        return RunCardCreation(run, [answer](const ConflictQuestion&) { return answer; });
    }

    // The sheet of 6 to 16 January: the minutes Ada worked, or nothing when it was refused.
    static std::optional<double> SheetMinutes() {
        SheetChoices choices;
        choices.from = kOldFirst;
        choices.thru = kNewFirst.addDays(6);
        const SheetResult r = ComputeSheet({{Emp[kAda], CardFolderName(Emp[kAda])}}, choices, {});
        if (r.outcome != SheetResult::Outcome::Done) {
            return std::nullopt;
        }
        return r.employees.at(0).figures.worked;
    }

    // The program folder as the next holder of each lock sees it, less the temporary files of
    // whole-file saves that a kill left (never read as data; cleared by the start-up's sweep).
    QMap<QString, QByteArray> Stored() const {
        QMap<QString, QByteArray> files = SnapshotAfterRecovery(DataPath);
        for (const QString& name : files.keys()) {
            if (IsSaveTempName(QFileInfo(name).fileName())) {
                files.remove(name);
            }
        }
        return files;
    }

    // The names of the files that are not the same in `a` and `b`.
    static QStringList Differing(const QMap<QString, QByteArray>& a,
                                 const QMap<QString, QByteArray>& b) {
        QStringList names;
        for (const QString& name : a.keys() + b.keys()) {
            if (a.value(name) != b.value(name) || a.contains(name) != b.contains(name)) {
                names << name;
            }
        }
        names.removeDuplicates();
        return names;
    }

    AutoOutEntry StoredEntry() const {
        return RecordFile(Data(QString::fromLatin1(kAutoOutFile)), AutoOutEntry::kRecordSize)
            .ReadRecord<AutoOutEntry>(kAda)
            .value_or(AutoOutEntry{});
    }

    QString oldCard_;
    QString newCard_;
    QString remnant_;
};

// A transfer killed at any step is finished, or taken back whole, by the next start of the
// program or by the next opening of the old card or of the new one, from the record the transfer
// kept: each punch then stands on exactly one card, the time sheet counts every minute once, and
// nobody is told anything, as nothing stays. (Each kill is recovered one of the three ways, in
// turn.)
TEST_F(CardTransferRecoveryTest, AKillAtAnyStepIsFinishedByTheNextStartOrOpening) {
    constexpr double kWorked = 7 * 5 * 60;
    QStringList told;
    Hooks.ProgramMessage = [&told](int16_t) -> int16_t {
        told << MsgLines[1] + QLatin1Char('\n') + MsgLines[2];
        return kMsgNoticeTall;
    };
    StartProgramFolder(QStringLiteral("run"));
    Prepare();
    const auto before = Stored();
    const auto steps = CountSteps([] { ASSERT_EQ(Transfer().written, 1); });
    const auto expected = Stored();

    struct Way {
        const char* name;
        std::function<void(const QString& oldCard, const QString& newCard)> recover;
    };
    const auto open = [](const QString& path) {
        TheOpenCard.CardPath = path;
        TheOpenCard.CardSlot = kAda;
        DialogCode = 0;
        LoadEditCard(TheOpenCard);
        ReleaseCardLock(TheOpenCard);
    };
    const Way ways[] = {
        {"the next start", [](const QString&, const QString&) { FinishStoppedCardMoves(); }},
        {"opening the old card", [&](const QString& old, const QString&) { open(old); }},
        {"opening the new card", [&](const QString&, const QString& made) { open(made); }},
    };
    std::size_t turn = 0;
    for (const FileFault& kill : KillsOverSteps(steps)) {
        const Way& way = ways[turn++ % std::size(ways)];
        SCOPED_TRACE(Describe(kill) + " recovered by " + way.name);
        StartProgramFolder(QStringLiteral("run"));
        Prepare();
        ASSERT_TRUE(RunKilled(kill, [] { Transfer(); }));
        told.clear();
        way.recover(oldCard_, newCard_);
        const auto after = Stored();
        EXPECT_TRUE(after == expected || after == before)
            << "neither transferred nor as before: "
            << Differing(after, expected).join(", ").toStdString();
        EXPECT_EQ(SheetMinutes(), kWorked);
        EXPECT_EQ(told, QStringList());

        const CardRunResult retry = Transfer();
        EXPECT_EQ(retry.written, 1);
        EXPECT_EQ(Differing(Stored(), expected), QStringList());
    }
}

TEST_F(CardTransferRecoveryTest, AKillAtAnyStepIsFinishedByTheNextTry) {
    constexpr double kWorked = 7 * 5 * 60;  // seven days of five hours
    ASSERT_EQ(SheetMinutes(), kWorked);
    StartProgramFolder(QStringLiteral("run"));
    Prepare();
    const auto steps = CountSteps([] { ASSERT_EQ(Transfer().written, 1); });
    const auto expected = Stored();
    ASSERT_FALSE(QFile::exists(oldCard_));
    ASSERT_TRUE(QFile::exists(remnant_));
    ASSERT_EQ(SheetMinutes(), kWorked);

    for (const FileFault& kill : KillsOverSteps(steps)) {
        SCOPED_TRACE(Describe(kill));
        StartProgramFolder(QStringLiteral("run"));  // the same paths
        Prepare();
        ASSERT_TRUE(RunKilled(kill, [] { Transfer(); }));
        // In between, a sheet counts every punch once or is refused.
        const std::optional<double> between = SheetMinutes();
        EXPECT_TRUE(!between || *between == kWorked);

        const CardRunResult retry = Transfer();
        EXPECT_EQ(retry.written, 1);
        EXPECT_TRUE(retry.failed.isEmpty()) << retry.failed.join('\n').toStdString();
        EXPECT_EQ(Differing(Stored(), expected), QStringList())
            << "the same cards as a transfer that never stopped";
        EXPECT_EQ(SheetMinutes(), kWorked);
    }
}

// A step of the transfer that fails (the sync of a new card's folder among them) is told as the
// folder shows it afterwards: a new card or remnant left beside the old card is named with the
// way to finish, and content said to be in place is there unless said taken away again. The
// next try finishes.
TEST_F(CardTransferRecoveryTest, AFailingStepIsToldAsTheFolderShowsItAndTheNextTryFinishes) {
    constexpr double kWorked = 7 * 5 * 60;
    StartProgramFolder(QStringLiteral("run"));
    Prepare();
    const auto steps = CountSteps([] { ASSERT_EQ(Transfer().written, 1); });
    const auto expected = Stored();
    for (const FileFault& fault : FaultsOverSteps(steps)) {
        SCOPED_TRACE(Describe(fault));
        StartProgramFolder(QStringLiteral("run"));
        Prepare();
        InjectFileFault(fault);
        const CardRunResult failed = Transfer();
        ClearFileFault();
        if (failed.written == 1) {
            continue;  // a step that failed and was done again
        }
        ASSERT_EQ(failed.failed.size(), 1);
        const QString told = failed.failed.front();
        SCOPED_TRACE(told.toStdString());
        if (QFile::exists(oldCard_)) {
            for (const QString& made : {newCard_, remnant_}) {
                if (QFile::exists(made)) {
                    EXPECT_TRUE(told.contains(QFileInfo(made).fileName()));
                    EXPECT_TRUE(told.contains(QStringLiteral("creating the same card again")));
                }
            }
            if (!QFile::exists(newCard_) && told.contains(QStringLiteral("is in place"))) {
                EXPECT_TRUE(told.contains(QStringLiteral("taken away again")));
            }
        }
        const CardRunResult retry = Transfer();
        EXPECT_EQ(retry.written, 1);
        EXPECT_TRUE(retry.failed.isEmpty()) << retry.failed.join('\n').toStdString();
        EXPECT_EQ(Differing(Stored(), expected), QStringList());
        EXPECT_EQ(SheetMinutes(), kWorked);
    }
}

// A folder that may not be written: a card whose lock file cannot be made is refused with the
// system's reason, never as a card in use; and with no clock-out list, a program folder where
// its lock file cannot be made has no entry to move, so the transfer goes through.
TEST_F(CardTransferRecoveryTest, AReadOnlyFolderIsToldByItsReasonOrStopsNothing) {
    struct Case {
        const char* name;
        bool cardFolder;  // the card folder read-only; else the program folder, without a list
        int written;
    };
    const Case cases[] = {{"read-only card folder", true, 0},
                          {"read-only program folder, no clock-out list", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name));
        Prepare();
        const QString list = Data(QString::fromLatin1(kAutoOutFile));
        if (!c.cardFolder) {
            ASSERT_TRUE(QFile::remove(list));
            QFile::remove(RecordLockPath(list));
        }
        const QString folder = c.cardFolder ? CardFolderPath(Emp[kAda]).value() : DataPath;
        const QFile::Permissions was = QFile::permissions(folder);
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        CardRunResult run;
        {
            const FileModesHeeded heeded;
            run = Transfer();
        }
        ASSERT_TRUE(QFile::setPermissions(folder, was));
        EXPECT_EQ(run.written, c.written);
        if (c.written == 0) {
            ASSERT_EQ(run.failed.size(), 1);
            EXPECT_TRUE(run.failed.front().contains(SystemErrorText(EACCES)))
                << run.failed.front().toStdString();
            EXPECT_FALSE(run.failed.front().contains(QStringLiteral("is open")));
            EXPECT_TRUE(QFile::exists(oldCard_));
        } else {
            EXPECT_TRUE(run.failed.isEmpty()) << run.failed.join('\n').toStdString();
            EXPECT_FALSE(QFile::exists(oldCard_));
            EXPECT_TRUE(QFile::exists(newCard_));
            EXPECT_TRUE(QFile::exists(remnant_));
            EXPECT_FALSE(QFile::exists(list));
        }
    }
}

// A step of the transfer that cannot look (the clock-out list's folder cannot be opened, with
// the list spelled on disk in other letters) fails the run, naming the old card, as a step that
// fails does; the next run finishes. Deleting a card whose folder cannot be opened is never
// "gone already".
TEST_F(CardTransferRecoveryTest, AStepThatCannotLookFailsTheRunAndTheNextRunFinishes) {
    constexpr double kWorked = 7 * 5 * 60;
    const auto listInOtherLetters = [this] {
        ASSERT_TRUE(QFile::rename(Data(QString::fromLatin1(kAutoOutFile)),
                                  Data(QString::fromLatin1(kAutoOutFile).toLower())));
    };
    for (const FolderFailure& c : kFolderFailures) {
        if (c.error == 0) {
            continue;  // a link in the folder's place: refused before anything is written
        }
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("transfer"));
        Prepare();
        listInOtherLetters();
        FailFolderOpenForTest(DataPath, c.error);
        const CardRunResult failed = Transfer();
        ClearFolderFaultsForTest();
        EXPECT_EQ(failed.written, 0);
        ASSERT_EQ(failed.failed.size(), 1);
        EXPECT_TRUE(failed.failed.front().contains(c.reason))
            << failed.failed.front().toStdString();
        EXPECT_TRUE(QFile::exists(oldCard_));

        const CardRunResult retry = Transfer();
        EXPECT_EQ(retry.written, 1);
        EXPECT_TRUE(retry.failed.isEmpty()) << retry.failed.join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(oldCard_));
        EXPECT_TRUE(QFile::exists(newCard_));
        EXPECT_EQ(SheetMinutes(), kWorked);

        StartProgramFolder(QStringLiteral("delete"));
        Prepare();
        const QString folder = QFileInfo(oldCard_).absolutePath();
        const CardRoom room = SettleCardFolder(folder).room;
        FailFolderOpenForTest(folder, c.error);
        const IoStatus deleted = DeleteCards(
            room, {folder + QLatin1Char('/') + QFileInfo(oldCard_).fileName().toUpper()});
        ClearFolderFaultsForTest();
        EXPECT_FALSE(deleted);
        EXPECT_TRUE(deleted.message.contains(c.reason)) << deleted.message.toStdString();
        EXPECT_TRUE(QFile::exists(oldCard_));
    }
}

// A removal that is done but whose folder cannot be synced after it may not survive a power
// failure. Where it is the last step of a card made - the record of a transfer removed at its
// end, or the old card the manager chose to delete - the card is made all the same: counted as
// created, never listed as one that could not be, and the closing message says which removal
// may not last. Any other removal's failing sync still fails the card, told.
TEST_F(CardTransferRecoveryTest, ARemovalThatMayNotLastIsToldBesideTheCardItMade) {
    const struct {
        const char* name;
        ConflictAnswer answer;
        const char* removed;  // what is told as removed, in part
    } cases[] = {
        {"the record of a transfer", ConflictAnswer::Transfer, kCardMoveRecordExtension},
        {"an old card deleted", ConflictAnswer::Delete, "Jan 06 2014 - Jan 12 2014.Crd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("run"));
        Prepare();
        const std::vector<FileStep> steps =
            StepsInOrder([&c] { ASSERT_EQ(Transfer(c.answer).written, 1); });
        const int removals =
            static_cast<int>(std::count(steps.begin(), steps.end(), FileStep::Remove));
        int told = 0;
        for (int k = 1; k <= removals; ++k) {
            SCOPED_TRACE(k);
            StartProgramFolder(QStringLiteral("run"));
            Prepare();
            InjectFileFault(SyncAfterRemoval(steps, k));
            const CardRunResult r = Transfer(c.answer);
            ClearFileFault();
            EXPECT_EQ(r.written + static_cast<int>(r.failed.size()), 1);
            if (r.written == 0) {
                // Not made: the card is listed with why, and no note says otherwise.
                EXPECT_TRUE(r.notes.isEmpty());
                EXPECT_FALSE(r.failed.front().contains(QStringLiteral("The card is created")))
                    << r.failed.front().toStdString();
                continue;
            }
            EXPECT_TRUE(QFile::exists(newCard_));
            EXPECT_FALSE(QFile::exists(oldCard_));
            EXPECT_EQ(SheetMinutes(), c.answer == ConflictAnswer::Transfer
                                          ? std::optional<double>(7 * 5 * 60)
                                          : std::optional<double>(0));
            if (r.notes.isEmpty()) {
                continue;  // a removal that needs no sync of its own (a lock file)
            }
            ++told;
            ASSERT_EQ(r.notes.size(), 1);
            const QString note = r.notes.front();
            EXPECT_TRUE(note.contains(QLatin1String(c.removed))) << note.toStdString();
            EXPECT_TRUE(
                note.contains(QStringLiteral("was removed, but the removal may not "
                                             "survive a power failure")))
                << note.toStdString();
            EXPECT_EQ(note.count(QStringLiteral("may not survive a power failure")), 1)
                << note.toStdString();
            EXPECT_FALSE(note.contains(QStringLiteral("stays"))) << note.toStdString();
            const ClosingMessage closing = CardRunClosing(r, false);
            EXPECT_EQ(closing.title, QStringLiteral("Time Cards Created"));
            EXPECT_TRUE(
                closing.body.startsWith(QStringLiteral("New Time Cards Have Been Created.")))
                << closing.body.toStdString();
            EXPECT_TRUE(closing.body.contains(note)) << closing.body.toStdString();
        }
        EXPECT_EQ(told, 1);
    }
}

TEST_F(CardTransferRecoveryTest, TheClockOutEntryMovesWithItsDay) {
    ASSERT_EQ(Transfer().written, 1);
    // 11 January is day 1 of the new card.
    EXPECT_EQ(StoredEntry().CardPath.Trimmed(), newCard_);
    EXPECT_EQ(StoredEntry().Slot, PunchSlot(0, 1, 0));
    EXPECT_EQ(AutoOut[kAda].CardPath.Trimmed(), newCard_);

    // A clock-in on a day that stays with the old card's rest follows it there.
    StartProgramFolder(QStringLiteral("rest"));
    Prepare();
    AutoOutEntry entry = StoredEntry();
    entry.Slot = static_cast<int16_t>(PunchSlot(1, 2, 2));  // 8 January
    ASSERT_TRUE(RecordFile(Data(QString::fromLatin1(kAutoOutFile)), AutoOutEntry::kRecordSize)
                    .WriteRecord(kAda, entry));
    ASSERT_EQ(Transfer().written, 1);
    EXPECT_EQ(StoredEntry().CardPath.Trimmed(), remnant_);
    EXPECT_EQ(StoredEntry().Slot, PunchSlot(1, 2, 2));
}

TEST_F(CardTransferRecoveryTest, PunchesMadeBeforeTheRetryAreKeptOrTheRetryIsRefused) {
    // A transfer that stopped before the old card went: the old card, its rest and the new
    // card side by side.
    InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, true});
    const CardRunResult stopped = Transfer();
    ClearFileFault();
    ASSERT_EQ(stopped.failed.size(), 1);
    EXPECT_TRUE(stopped.failed[0].contains("finishes the transfer"));
    ASSERT_TRUE(QFile::exists(oldCard_));
    ASSERT_TRUE(QFile::exists(newCard_));
    ASSERT_TRUE(QFile::exists(remnant_));
    // Its record stands beside them, for the next step that reaches these cards to settle.
    EXPECT_FALSE(
        QDir(QFileInfo(oldCard_).path() + QLatin1Char('/') + QLatin1String(kCardMoveFolder))
            .entryList({QStringLiteral("*") + QLatin1String(kCardMoveRecordExtension)}, QDir::Files)
            .isEmpty());

    // Meanwhile Ada punched on the old card on 7 and 11 January and on its rest on 8 January:
    // the retry keeps them all.
    CardSet old{};
    ASSERT_TRUE(ReadCard(oldCard_, old));
    old[1].PunchText[PunchSlot(0, 5, 2)] = "03:00 pm";
    old[1].PunchDate[PunchSlot(0, 5, 2)] = "Jan 11 2014";
    old[1].PunchText[PunchSlot(0, 5, 3)] = "04:00 pm";
    old[1].PunchDate[PunchSlot(0, 5, 3)] = "Jan 11 2014";
    old[1].PunchText[PunchSlot(1, 1, 0)] = "06:00 pm";
    old[1].PunchDate[PunchSlot(1, 1, 0)] = "Jan 07 2014";
    old[1].PunchText[PunchSlot(1, 1, 1)] = "07:00 pm";
    old[1].PunchDate[PunchSlot(1, 1, 1)] = "Jan 07 2014";
    ASSERT_TRUE(WriteCard(oldCard_, old));
    CardSet rest{};
    ASSERT_TRUE(ReadCard(remnant_, rest));
    rest[2].PunchText[PunchSlot(0, 2, 2)] = "05:00 pm";
    rest[2].PunchDate[PunchSlot(0, 2, 2)] = "Jan 08 2014";
    rest[2].PunchText[PunchSlot(0, 2, 3)] = "06:00 pm";
    rest[2].PunchDate[PunchSlot(0, 2, 3)] = "Jan 08 2014";
    ASSERT_TRUE(WriteCard(remnant_, rest));
    const CardRunResult retry = Transfer();
    EXPECT_TRUE(retry.failed.isEmpty()) << retry.failed.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(oldCard_));
    CardSet made{};
    ASSERT_TRUE(ReadCard(newCard_, made));
    EXPECT_EQ(made[1].PunchText[PunchSlot(0, 1, 2)].Trimmed(), QStringLiteral("03:00 pm"));
    EXPECT_EQ(made[1].PunchText[PunchSlot(0, 1, 3)].Trimmed(), QStringLiteral("04:00 pm"));
    EXPECT_EQ(made[1].PunchText[PunchSlot(0, 1, 0)].Trimmed(), QStringLiteral("08:00 am"));
    ASSERT_TRUE(ReadCard(remnant_, rest));
    EXPECT_EQ(rest[2].PunchText[PunchSlot(0, 2, 3)].Trimmed(), QStringLiteral("06:00 pm"));
    EXPECT_EQ(rest[1].PunchText[PunchSlot(1, 1, 1)].Trimmed(), QStringLiteral("07:00 pm"));
    EXPECT_EQ(SheetMinutes(), 7 * 5 * 60 + 3 * 60);

    // Two cards with other times on the same day: the retry is refused and changes nothing.
    StartProgramFolder(QStringLiteral("differ"));
    Prepare();
    InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, true});
    Transfer();
    ClearFileFault();
    ASSERT_TRUE(ReadCard(oldCard_, old));
    old[1].PunchText[PunchSlot(0, 5, 1)] = "11:00 am";
    ASSERT_TRUE(WriteCard(oldCard_, old));
    const QMap<QString, QByteArray> before = Stored();
    const CardRunResult refused = Transfer();
    ASSERT_EQ(refused.failed.size(), 1);
    EXPECT_TRUE(refused.failed[0].contains("both hold times")) << refused.failed[0].toStdString();
    EXPECT_EQ(Differing(Stored(), before), QStringList());
}

}  // namespace
}  // namespace pw::test
