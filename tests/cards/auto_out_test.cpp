#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "cards/card_open.h"
#include "cards/card_save.h"
#include "cards/card_totals.h"
#include "cards/punch_text.h"
#include "cards/punch_write.h"
#include "core/clock.h"
#include "core/data_names.h"
#include "core/notice_record.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/small_records.h"
#include "core/smtp_setup_record.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/settings_store.h"
#include "program/heartbeat.h"
#include "sheets/sheet_engine.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/zone_env.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace pw::test {
namespace {

constexpr int kSlot = 7;

// Ada (slot 7) clocked in on Monday 2026-12-14 at 9:15 am into slot 0 of her card, with a
// maximum shift of 8 hours.
class AutoOutTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        employee_ = EmployeeBuilder().Build();
        employee_.AutoOutHours = "8";
        employee_.StatusText = "General";
        SaveEmployee();
        QDir().mkpath(CardFolderPath(employee_).value());
        card_ = CardFolderPath(employee_).value() + QLatin1Char('/') +
                CardFileName(QDate(2026, 12, 14), QDate(2026, 12, 20));
        WriteCardWith(1, 0, "09:15 am ");
        ClockedIn(915, 1214, 0);
    }

    void SaveEmployee() {
        Emp[kSlot] = employee_;
        ASSERT_TRUE(WriteEmployeeSlot(kSlot, employee_));
    }

    void WriteCardWith(int page, int slot, const char* text,
                       const QStringList& projects = {"General"}) {
        CardBuilder b(employee_, QDate(2026, 12, 14));
        b.Projects(projects);
        b.Punch(page, slot, text, QDate(2026, 12, 14));
        ASSERT_TRUE(WriteCard(card_, b.Build()));
    }

    // The entry of a clock-in; with `pressed`, the instant it was made at kept in it as the
    // punch keeps it.
    void ClockedIn(int hhmm, int mmdd, int slot, int32_t lastCode = 0,
                   const std::optional<QDateTime>& pressed = std::nullopt) {
        AutoOutEntry e{};
        e.InCode = QStringLiteral("9%1%2")
                       .arg(hhmm, 4, 10, QLatin1Char('0'))
                       .arg(mmdd, 4, 10, QLatin1Char('0'))
                       .toInt();
        e.LastCode = lastCode;
        e.Slot = static_cast<int16_t>(slot);
        e.CardPath = card_;
        if (pressed) {
            const QDateTime local = pressed->toLocalTime();
            KeepClockInInstant(e, local, local.date(), local.time());
        }
        ASSERT_TRUE(RecordFile(Data("AC.dat"), AutoOutEntry::kRecordSize).WriteRecord(kSlot, e));
    }

    void RunAt(const QDate& d, int h, int m) {
        SetClock(QDateTime(d, QTime(h, m)));
        Auto_Out(TheOpenCard);
    }
    void RunAt(int h, int m) { RunAt(QDate(2026, 12, 14), h, m); }

    CardSet Card() {
        CardSet set{};
        EXPECT_TRUE(ReadCard(card_, set));
        return set;
    }
    AutoOutEntry StoredEntry() {
        return *RecordFile(Data("AC.dat"), AutoOutEntry::kRecordSize)
                    .ReadRecord<AutoOutEntry>(kSlot);
    }
    void Reported() {
        SmtpSetup.NotifyEmployees[kSlot] = SmtpSetupRecord::kNotifyEmployee;
        ASSERT_TRUE(RecordFile(Data("PwlSMTPSetup.inf"), SmtpSetupRecord::kRecordSize)
                        .WriteRecord(1, SmtpSetup));
    }
    // The texts of the notification queue's lines.
    QStringList QueueLines() {
        const RecordFile queue(Data(kNotifyQueueFile), NoticeRecord::kRecordSize);
        QStringList lines;
        for (int r = 1; r <= queue.Length().value_or(0) / NoticeRecord::kRecordSize; ++r) {
            lines << queue.ReadRecord<NoticeRecord>(r)->Body.Trimmed();
        }
        return lines;
    }
    static inline const QString kLine =
        QStringLiteral("Lovelace , Ada B 1001 12/14 5:15pm OUT Auto-Clock Out");

    EmployeeRecord employee_;
    QString card_;
};

TEST_F(AutoOutTest, ClockedOutAtClockInPlusTheMaximum) {
    Reported();

    RunAt(17, 14);
    EXPECT_TRUE(Card()[1].PunchText[1].IsBlank());
    EXPECT_EQ(StoredEntry().InCode, 909151214);

    RunAt(17, 15);
    const CardSet card = Card();
    EXPECT_EQ(card[1].PunchText[1].Trimmed(), QStringLiteral("ac05:15 pm"));
    EXPECT_EQ(card[1].PunchDate[1].Trimmed(), QStringLiteral("Dec 14 2026"));
    EXPECT_EQ(StoredEntry().InCode, 0);
    EXPECT_EQ(StoredEntry().CardPath.Trimmed(), QString());
    const auto stored = ReadEmployeeSlot(kSlot);
    EXPECT_EQ(stored->StatusWord.Trimmed(), QStringLiteral("OUT"));
    EXPECT_EQ(stored->StatusTime.Trimmed(), QStringLiteral("05:15 pm"));
    EXPECT_EQ(stored->StatusText.Trimmed(), QStringLiteral("General"));
    EXPECT_EQ(QueueLines(), QStringList{kLine});
    EXPECT_FALSE(QFile::exists(CardLockPath(card_)));
}

TEST_F(AutoOutTest, ARunCutShortAfterWritingTheCardLeavesTheLineToTheNextRun) {
    // What a run leaves when the program ends after the card was written: the clock-out on
    // the card, the entry still in AC.dat, and the line queued or not yet. A card that rounds
    // punches to the quarter hour shows a clock-in at 7:53 as 08:00 am.
    const QString rounded = QStringLiteral("Lovelace , Ada B 1001 12/14 3:53pm OUT Auto-Clock Out");
    struct Case {
        int16_t rounding;
        int clockIn;         // hhmm
        const char* inText;  // as the card shows it
        const char* outText;
        bool reported;
        bool lineQueued;  // the run ended after queueing the line, before clearing the entry
        QStringList expected;
    };
    const Case cases[] = {
        {0, 915, "09:15 am ", "ac05:15 pm", true, false, {kLine}},
        {0, 915, "09:15 am ", "ac05:15 pm", true, true, {kLine}},
        {0, 915, "09:15 am ", "ac05:15 pm", false, false, {}},
        {150, 753, "08:00 am", "ac03:53 pm", true, false, {rounded}},
        {150, 753, "08:00 am", "ac03:53 pm", true, true, {rounded}},
        {150, 753, "08:00 am", "ac03:53 pm", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("clock-in %1, reported %2, queued %3")
                         .arg(QString::fromLatin1(c.inText))
                         .arg(c.reported)
                         .arg(c.lineQueued)
                         .toStdString());
        StartProgramFolder(QStringLiteral("case"));
        SaveEmployee();
        QDir().mkpath(CardFolderPath(employee_).value());
        CardBuilder b(employee_, QDate(2026, 12, 14));
        b.Punch(1, 0, c.inText, QDate(2026, 12, 14)).Punch(1, 1, c.outText, QDate(2026, 12, 14));
        card_ = CardFolderPath(employee_).value() + QLatin1Char('/') + b.FileName();
        CardSet set = b.Build();
        set[1].Rounding = c.rounding;
        ASSERT_TRUE(WriteCard(card_, set));
        ClockedIn(c.clockIn, 1214, 0);
        if (c.reported) {
            Reported();
        }
        if (c.lineQueued) {
            ASSERT_TRUE(AppendNotifyLine(c.expected.value(0)));
        }
        const QByteArray before = ReadBytes(card_);

        RunAt(17, 20);
        EXPECT_EQ(QueueLines(), c.expected);
        EXPECT_EQ(StoredEntry().InCode, 0);
        EXPECT_EQ(ReadBytes(card_), before);  // the card is not written again
        EXPECT_EQ(ReadEmployeeSlot(kSlot)->StatusTime.Trimmed(),
                  QString::fromLatin1(c.outText).mid(2));
        RunAt(17, 21);
        EXPECT_EQ(QueueLines(), c.expected);
    }
}

TEST_F(AutoOutTest, AnEntryWhoseCardIsGoneIsToldOnceAndTakenOff) {
    QStringList told;
    InstallHook<SystemMessageHandler> box(
        Hooks.SystemMessage,
        [&told](const QString& text, const QString&, MessageButtons, MessageIcon) {
            told << text;
            return 0;
        });
    ASSERT_TRUE(QFile::remove(card_));
    RunAt(17, 15);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QFileInfo(card_).filePath())) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("09:15 am")));
    EXPECT_EQ(StoredEntry().InCode, 0);
    RunAt(17, 16);
    EXPECT_EQ(told.size(), 1) << "told once";

    // A card named by a path outside this computer's program folder is another computer's
    // to judge: its entry stays, and nothing is told.
    ClockedIn(915, 1214, 0);
    AutoOutEntry elsewhere = StoredEntry();
    elsewhere.CardPath = QStringLiteral("/mnt/other-name/PwlCards/x/Dec 14 2026 - Dec 20 2026.Crd");
    ASSERT_TRUE(
        RecordFile(Data("AC.dat"), AutoOutEntry::kRecordSize).WriteRecord(kSlot, elsewhere));
    RunAt(17, 17);
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(StoredEntry(), elsewhere);
}

// A transfer of the card's days to a card that starts two days earlier (its third day, slot 8 on,
// is Monday), stopped by a crash between writing the new card and removing the old, leaves the
// clock-in on both: the new card's path and the transfer's record.
struct StoppedTransfer {
    QString moved;
    QString record;
};

StoppedTransfer BeginStoppedTransfer(const EmployeeRecord& employee, const QString& card) {
    const QString folder = CardFolderPath(employee).value();
    StoppedTransfer stopped;
    stopped.moved =
        folder + QLatin1Char('/') + CardFileName(QDate(2026, 12, 12), QDate(2026, 12, 18));
    CardBuilder b(employee, QDate(2026, 12, 12));
    b.Projects({"General"});
    b.Punch(1, 8, "09:15 am ", QDate(2026, 12, 14));
    EXPECT_TRUE(WriteCard(stopped.moved, b.Build()));
    CardMoveRecord transfer;
    transfer.operation = QStringLiteral("transfer");
    transfer.folder = QFileInfo(folder).fileName();
    transfer.employeeName = QStringLiteral("Ada Lovelace");
    transfer.employeeNumber = employee.EmployeeNumber.Trimmed();
    CardSet pages{};
    EXPECT_TRUE(ReadCard(stopped.moved, pages));
    transfer.written.push_back({QFileInfo(stopped.moved).fileName(), CardPagesDigest(pages), {}});
    EXPECT_TRUE(ReadCard(card, pages));
    transfer.removed.push_back({QFileInfo(card).fileName(), CardPagesDigest(pages)});
    for (int day = 0; day < 7; ++day) {  // Saturday and Sunday go nowhere
        transfer.days.push_back({QFileInfo(card).fileName(), day,
                                 day < 5 ? QFileInfo(stopped.moved).fileName() : QString(),
                                 day < 5 ? day + 2 : -1});
    }
    EXPECT_TRUE(BeginCardMove(transfer, &stopped.record));
    return stopped;
}

// The run finishes the transfer before it writes anything: the clock-out goes onto the card that
// holds the day now, never onto the old card, which the transfer's record would then no longer
// match.
TEST_F(AutoOutTest, AStoppedTransferOfTheCardIsFinishedBeforeTheClockOutIsWritten) {
    const StoppedTransfer stopped = BeginStoppedTransfer(employee_, card_);
    const QString& moved = stopped.moved;
    ASSERT_FALSE(stopped.record.isEmpty());

    RunAt(17, 15);
    EXPECT_FALSE(QFile::exists(stopped.record));
    EXPECT_FALSE(QFile::exists(card_));
    EXPECT_EQ(StoredEntry().CardPath.Trimmed(), moved);
    EXPECT_EQ(StoredEntry().Slot, 8);
    RunAt(17, 16);
    CardSet pages{};
    ASSERT_TRUE(ReadCard(moved, pages));
    EXPECT_EQ(pages[1].PunchText[8].Trimmed(), QStringLiteral("09:15 am"));
    EXPECT_EQ(pages[1].PunchText[9].Trimmed(), QStringLiteral("ac05:15 pm"));
    EXPECT_EQ(StoredEntry().InCode, 0);
}

// While the transfer's new card is open on another computer the transfer cannot be finished: the
// run writes nothing into the old card (which would keep the transfer from ever being finished,
// and leave the week on two cards), says so, and leaves the entry for a later run, which
// finishes the transfer and clocks out on the new card.
TEST_F(AutoOutTest, AStoppedTransferWhoseNewCardIsOpenElsewhereIsLeftForALaterRun) {
    QStringList told;
    InstallHook<SystemMessageHandler> box(
        Hooks.SystemMessage,
        [&told](const QString& text, const QString&, MessageButtons, MessageIcon) {
            told << text;
            return 0;
        });
    const StoppedTransfer stopped = BeginStoppedTransfer(employee_, card_);
    ASSERT_FALSE(stopped.record.isEmpty());
    const QByteArray oldCard = ReadBytes(card_);
    const AutoOutEntry entry = StoredEntry();
    QProcess holder;
    holder.start(QStringLiteral(PW_CARD_PROBE), {DataPath, stopped.moved, QStringLiteral("lock")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(QString::fromLatin1(holder.readLine()).trimmed(), QStringLiteral("0 held"));

    RunAt(17, 15);
    EXPECT_EQ(ReadBytes(card_), oldCard) << "a clock-out written into the old card";
    EXPECT_TRUE(QFile::exists(stopped.record));
    EXPECT_EQ(StoredEntry(), entry);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QFileInfo(card_).filePath())) << told[0].toStdString();

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    RunAt(17, 16);
    EXPECT_FALSE(QFile::exists(stopped.record));
    EXPECT_FALSE(QFile::exists(card_));
    RunAt(17, 17);
    CardSet pages{};
    ASSERT_TRUE(ReadCard(stopped.moved, pages));
    EXPECT_EQ(pages[1].PunchText[9].Trimmed(), QStringLiteral("ac05:15 pm"));
    EXPECT_EQ(StoredEntry().InCode, 0);
}

// The run does on the door's answer what the opening of the card does. A record in the card
// folder's folder of records that is not a whole record for the card's days (no try can finish
// it; the opening tells it and lets the card be punched): the clock-out is made at clock-in plus
// the maximum, as on any card, and the run says nothing of it. A stopped transfer whose new card
// is in use elsewhere (a later try may finish it; the opening refuses, saying why): nothing is
// written, the entry stays, and each run says which card and why.
TEST_F(AutoOutTest, TheRunFollowsTheDoorsAnswerAsTheOpeningDoes) {
    enum class Record { NotWhole, ForOtherDays, LaterTry };
    struct Case {
        const char* name;
        Record record;
        bool made;
    };
    const Case cases[] = {
        {"a record that is not whole", Record::NotWhole, true},
        {"a record that is not whole, a year away", Record::ForOtherDays, true},
        {"a record a later try may finish", Record::LaterTry, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("case"));
        SaveEmployee();
        QDir().mkpath(CardFolderPath(employee_).value());
        card_ = CardFolderPath(employee_).value() + QLatin1Char('/') +
                CardFileName(QDate(2026, 12, 14), QDate(2026, 12, 20));
        WriteCardWith(1, 0, "09:15 am ");
        ClockedIn(915, 1214, 0);
        QStringList told;
        InstallHook<SystemMessageHandler> box(
            Hooks.SystemMessage,
            [&told](const QString& text, const QString&, MessageButtons, MessageIcon) {
                told << text;
                return 0;
            });
        const QString records =
            CardFolderPath(employee_).value() + QLatin1Char('/') + QLatin1String(kCardMoveFolder);
        LockHandle held = 0;
        QString moved;
        if (c.record == Record::LaterTry) {
            const StoppedTransfer stopped = BeginStoppedTransfer(employee_, card_);
            ASSERT_FALSE(stopped.record.isEmpty());
            moved = stopped.moved;
            held = LockCard(stopped.moved);
            ASSERT_NE(held, 0);
        } else {
            ASSERT_TRUE(QDir().mkpath(records));
            WriteBytes(
                records + (c.record == Record::NotWhole ? QStringLiteral("/20261214-20261220.cmv")
                                                        : QStringLiteral("/20271213-20271219.cmv")),
                "Punchwell card move record\n");
        }
        const QByteArray before = ReadBytes(card_);
        const AutoOutEntry entry = StoredEntry();

        RunAt(17, 15);
        if (c.made) {
            EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac05:15 pm"));
            EXPECT_EQ(StoredEntry().InCode, 0);
            EXPECT_TRUE(told.isEmpty()) << told.join(' ').toStdString();
            continue;
        }
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            if (run == 2) {
                RunAt(17, 16);
            }
            EXPECT_EQ(ReadBytes(card_), before);
            EXPECT_EQ(StoredEntry(), entry);
            ASSERT_EQ(told.size(), run);
            EXPECT_TRUE(told.last().contains(QFileInfo(card_).filePath()))
                << told.last().toStdString();
            EXPECT_TRUE(told.last().contains(QStringLiteral("in use on another computer")))
                << told.last().toStdString();
        }
        ReleaseLock(held);
        RunAt(17, 17);
        RunAt(17, 18);
        CardSet pages{};
        ASSERT_TRUE(ReadCard(moved, pages));
        EXPECT_EQ(pages[1].PunchText[9].Trimmed(), QStringLiteral("ac05:15 pm"));
        EXPECT_EQ(told.size(), 2);
    }
}

TEST_F(AutoOutTest, ACutShortClockOutIsFinishedBeforeTheNextClockInTakesItsEntry) {
    // A run on another computer wrote the clock-out of 14 December and was killed before it
    // queued the line and cleared the entry. A card that rounds punches to the quarter hour
    // shows a clock-in at 7:53 as 08:00 am.
    struct Case {
        int16_t rounding;
        int clockIn;  // hhmm
        const char* inText;
        const char* outText;
        QString line;
    };
    const Case cases[] = {
        {0, 915, "09:15 am ", "ac05:15 pm", kLine},
        {150, 753, "08:00 am", "ac03:53 pm",
         QStringLiteral("Lovelace , Ada B 1001 12/14 3:53pm OUT Auto-Clock Out")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inText);
        StartProgramFolder(QStringLiteral("case"));
        SaveEmployee();
        QDir().mkpath(CardFolderPath(employee_).value());
        Reported();
        CardBuilder b(employee_, QDate(2026, 12, 14));
        b.Projects({"General"})
            .Punch(1, 0, c.inText, QDate(2026, 12, 14))
            .Punch(1, 1, c.outText, QDate(2026, 12, 14));
        card_ = CardFolderPath(employee_).value() + QLatin1Char('/') + b.FileName();
        CardSet set = b.Build();
        set[1].Rounding = c.rounding;
        ASSERT_TRUE(WriteCard(card_, set));
        ClockedIn(c.clockIn, 1214, 0);
        ASSERT_TRUE(LoadAutoOut());

        // The next morning Ada opens her card here and clocks in before any run came by.
        SetClock(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        InstallHook<std::function<int16_t(int16_t)>> message(Hooks.ProgramMessage,
                                                             [](int16_t preset) { return preset; });
        Emp[kSlot].Pin = QString();  // no keypad
        const RackCardRef ref{0, kSlot, card_, QStringLiteral("  Lovelace , Ada B")};
        PressRackCard(TheOpenCard, ref, kLeftButton);
        ClickRackCard(TheOpenCard, ref);
        ASSERT_NE(TheOpenCard.CardLockNo, 0);
        EXPECT_EQ(QueueLines(), QStringList{c.line}) << "the clock-out's line, before the clock-in";
        ASSERT_EQ(PrintTimeOnCard(TheOpenCard, PunchSlot(0, 1, 0), kPunchIn),
                  PunchOutcome::Written);
        ASSERT_TRUE(SaveEditCard(TheOpenCard));
        EXPECT_EQ(QueueLines().count(c.line), 1);
        EXPECT_EQ(StoredEntry().InCode, 908001215);

        // A run now finds nothing more to do for the 14th.
        RunAt(QDate(2026, 12, 15), 9, 0);
        EXPECT_EQ(QueueLines().count(c.line), 1);
        EXPECT_EQ(StoredEntry().InCode, 908001215);
    }
}

// A run killed at any step, the program started again (it has read no entry yet), and Ada
// clocks in the next morning before any run came by: a clock-out the run wrote on her card is
// reported exactly once, one it did not write is not reported.
TEST_F(AutoOutTest, ARunKilledAnywhereThenAClockInAfterARestartLosesNoLine) {
    const auto prepare = [this] {
        StartProgramFolder(QStringLiteral("case"));
        SaveEmployee();
        QDir().mkpath(CardFolderPath(employee_).value());
        WriteCardWith(1, 0, "09:15 am ");
        ClockedIn(915, 1214, 0);
        Reported();
    };
    prepare();
    const auto steps = CountSteps([this] { RunAt(17, 15); });
    ASSERT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac05:15 pm"));
    for (const FileFault& kill : KillsOverSteps(steps)) {
        SCOPED_TRACE(Describe(kill));
        prepare();
        if (!RunKilled(kill, [this] { RunAt(17, 15); })) {
            // The run ended before this step: a cache the counting run filled (an optimised
            // build keeps more) saved it a step, so there is no kill here to restart from.
            continue;
        }
        const bool written = Card()[1].PunchText[1].Trimmed() == QStringLiteral("ac05:15 pm");

        // The program again, on the folder as the kill left it.
        const QString folder = DataPath;
        const QString personal = PersonalPath;
        StartProgramFolder(QString());
        DataPath = folder;
        PersonalPath = personal;
        UseSettingsFolder(DataPath + QStringLiteral(".settings"));
        Emp[kSlot] = employee_;
        Emp[kSlot].Pin = QString();  // no keypad
        QStringList told;
        InstallHook<SystemMessageHandler> box(
            Hooks.SystemMessage,
            [&told](const QString& text, const QString&, MessageButtons, MessageIcon) {
                told << text;
                return 0;
            });
        SetClock(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        InstallHook<std::function<int16_t(int16_t)>> message(Hooks.ProgramMessage,
                                                             [](int16_t preset) { return preset; });
        const RackCardRef ref{0, kSlot, card_, QStringLiteral("  Lovelace , Ada B")};
        PressRackCard(TheOpenCard, ref, kLeftButton);
        ClickRackCard(TheOpenCard, ref);
        ASSERT_NE(TheOpenCard.CardLockNo, 0);
        ASSERT_EQ(PrintTimeOnCard(TheOpenCard, PunchSlot(0, 1, 0), kPunchIn),
                  PunchOutcome::Written);
        ASSERT_TRUE(SaveEditCard(TheOpenCard));
        EXPECT_EQ(QueueLines().count(kLine), written ? 1 : 0);
        EXPECT_EQ(StoredEntry().InCode, 908001215);

        // Runs now find nothing more to do for the 14th.
        RunAt(QDate(2026, 12, 15), 9, 0);
        EXPECT_EQ(QueueLines().count(kLine), written ? 1 : 0);
        EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    }
}

TEST_F(AutoOutTest, TheEntryStaysUntilTheLineIsQueued) {
    Reported();
    // Another computer holds the queue for longer than a run waits.
    const LockHandle queue = LockFileExclusive(Data("NotifyList.lck"));
    ASSERT_NE(queue, 0);
    RunAt(17, 15);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac05:15 pm"));
    EXPECT_TRUE(QueueLines().isEmpty());
    EXPECT_EQ(StoredEntry().InCode, 909151214);
    EXPECT_TRUE(NotifyBacklog.isEmpty());  // nothing waits in this computer's memory alone
    ReleaseLock(queue);

    // The next run, on this computer or another one, queues it.
    StartProgramFolder(QString());
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    RunAt(17, 16);
    EXPECT_EQ(QueueLines(), QStringList{kLine});
    EXPECT_EQ(StoredEntry().InCode, 0);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac05:15 pm"));
    EXPECT_TRUE(Card()[1].PunchText[2].IsBlank());
}

TEST_F(AutoOutTest, ClearingAnEntryKeepsTheNewerOneAnotherComputerWrote) {
    ASSERT_TRUE(LoadAutoOut());
    const AutoOutEntry acted = AutoOut[kSlot];
    // The employee clocked in again elsewhere after the run read the queue.
    ClockedIn(1800, 1214, 2);
    const AutoOutEntry newer = StoredEntry();
    ASSERT_TRUE(ClearAutoOutEntry(kSlot, acted));
    EXPECT_EQ(StoredEntry(), newer);

    ASSERT_TRUE(LoadAutoOut());
    ASSERT_TRUE(ClearAutoOutEntry(kSlot, newer));
    EXPECT_EQ(StoredEntry().InCode, 0);
    EXPECT_EQ(StoredEntry().CardPath.Trimmed(), QString());
    EXPECT_EQ(AutoOut[kSlot].InCode, 0);
}

TEST_F(AutoOutTest, MaximumHoursDecideWhenAndWhether) {
    struct Case {
        const char* hours;
        int h, m;              // time of the run
        const char* expected;  // "" = not clocked out
    };
    const Case cases[] = {
        {"8.5", 17, 44, ""},
        {"8.5", 17, 45, "ac05:45 pm"},
        {"7.333", 16, 34, ""},            // 7.32 hours have passed, the maximum is 7.33
        {"7.333", 16, 35, "ac04:34 pm"},  // 7.33 hours: clock-in plus 439 minutes
        {"", 23, 59, ""},
        {"abc", 23, 59, ""},
        {"0", 23, 59, ""},
        {"0.004", 23, 59, ""},  // 0.00 with its two decimals: no maximum either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        employee_.AutoOutHours = c.hours;
        SaveEmployee();
        WriteCardWith(1, 0, "09:15 am ");
        ClockedIn(915, 1214, 0);
        RunAt(c.h, c.m);
        EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QString::fromLatin1(c.expected));
    }
}

TEST_F(AutoOutTest, OvernightShiftAndNewYear) {
    // The clock-out past midnight is dated the day it falls on: the card pays the 8 hours, and
    // the status and the notification line carry that day.
    Reported();
    WriteCardWith(1, 0, "10:00 pm ");
    ClockedIn(2200, 1214, 0);
    RunAt(QDate(2026, 12, 15), 5, 59);
    EXPECT_TRUE(Card()[1].PunchText[1].IsBlank());
    RunAt(QDate(2026, 12, 15), 6, 0);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac06:00 am"));
    EXPECT_EQ(Card()[1].PunchDate[1].Trimmed(), QStringLiteral("Dec 15 2026"));
    const TotalsResult totals = CalcCardTotals(Card(), TotalsSettings{});
    EXPECT_EQ(totals.RegMinutes + totals.OTMinutes, 8 * 60);
    SheetChoices week;
    week.from = QDate(2026, 12, 14);
    week.thru = QDate(2026, 12, 20);
    const SheetResult sheet = ComputeSheet({{employee_, CardFolderName(employee_)}}, week, {});
    ASSERT_EQ(sheet.employees.size(), 1u);
    EXPECT_EQ(sheet.employees[0].figures.worked, 8 * 60);
    EXPECT_EQ(ReadEmployeeSlot(kSlot)->StatusTime.Trimmed(), QStringLiteral("06:00 am"));
    EXPECT_EQ(QueueLines(),
              QStringList{QStringLiteral("Lovelace , Ada B 1001 12/15 6:00am OUT Auto-Clock Out")});

    // A clock-in of 31 December read on 1 January belongs to the old year.
    WriteCardWith(1, 0, "10:00 pm ");
    ClockedIn(2200, 1231, 0);
    RunAt(QDate(2027, 1, 1), 5, 59);
    EXPECT_TRUE(Card()[1].PunchText[1].IsBlank());
    RunAt(QDate(2027, 1, 1), 6, 0);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac06:00 am"));
    EXPECT_EQ(Card()[1].PunchDate[1].Trimmed(), QStringLiteral("Jan 01 2027"));
}

TEST_F(AutoOutTest, ElapsedHoursAreCountedAcrossADaylightSavingChange) {
    // New York moves its clocks from 2:00 to 3:00 am on 8 March 2026: from a 10:00 pm
    // clock-in, 8 hours have passed at 7:00 am although the clock moved on 9.
    const ZoneEnv zone("America/New_York");
    ASSERT_EQ(QDateTime(QDate(2026, 3, 8), QTime(12, 0)).offsetFromUtc(), -4 * 3600)
        << "no rules for America/New_York on this computer";
    WriteCardWith(1, 0, "10:00 pm ");
    ClockedIn(2200, 307, 0);
    RunAt(QDate(2026, 3, 8), 6, 59);
    EXPECT_TRUE(Card()[1].PunchText[1].IsBlank());
    RunAt(QDate(2026, 3, 8), 7, 0);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac07:00 am"));
    EXPECT_EQ(Card()[1].PunchDate[1].Trimmed(), QStringLiteral("Mar 08 2026"));
}

// "hh:mm am", as the card shows a time of day.
QString CardTime(const QTime& t) {
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// Clock-ins at every hour of a day and of the early morning after, on an ordinary night and on
// both change nights in New York, with maximums from half an hour to 16 hours, each entry with
// the instant its punch kept: the run clocks out once the maximum has elapsed from the real
// clock-in, at the time it ends, dated the day it falls on, and the card counts exactly the
// maximum. Two shapes of the repeated hour the card cannot show as they were: an end in the
// second pass after a clock-in the card reads right (the card reads 1:xx am as the first pass)
// is clocked out at 1:59 am, the latest time the card counts within the maximum; a clock-in in
// the second pass (the card reads it as the first) is clocked out at the time the maximum ends,
// and the card counts the maximum where the end lies in the repeated hour too, else an hour
// more.
TEST_F(AutoOutTest, TheCardCountsExactlyTheMaximumFromEveryHourOnEveryNight) {
    const ZoneEnv zone("America/New_York");
    const auto offset = [](int month) {
        return QDateTime(QDate(2026, month, 1), QTime(12, 0)).offsetFromUtc();
    };
    ASSERT_EQ(offset(1), -5 * 3600) << "no rules for America/New_York on this computer";
    ASSERT_EQ(offset(7), -4 * 3600) << "no rules for America/New_York on this computer";
    struct Night {
        const char* name;
        QDate monday;  // the card's first day
        QDate day;     // the clock-ins are this day and early the next
    };
    const Night nights[] = {
        {"ordinary", QDate(2026, 12, 14), QDate(2026, 12, 18)},
        {"spring", QDate(2026, 3, 2), QDate(2026, 3, 7)},
        {"fall", QDate(2026, 10, 26), QDate(2026, 10, 31)},
    };
    const char* const maximums[] = {"0.5", "1", "2.75", "4.25", "8", "16"};
    // 1:59 am on the fall night's first pass of the repeated hour, in EDT.
    const QDateTime lastFirstPass(QDate(2026, 11, 1), QTime(5, 59), Qt::UTC);
    // The clock showed the time of `t` an hour earlier as well: `t` is in a repeated hour's
    // second pass.
    const auto secondPass = [](const QDateTime& t) { return t.time() == t.addSecs(-3600).time(); };
    for (const Night& night : nights) {
        card_ = CardFolderPath(employee_).value() + QLatin1Char('/') +
                CardFileName(night.monday, night.monday.addDays(6));
        const QDateTime end(night.day.addDays(1), QTime(3, 0));
        for (QDateTime at(night.day, QTime(0, 0)); at <= end; at = at.addSecs(3600)) {
            for (const char* hours : maximums) {
                const auto maximum = static_cast<qint64>(QByteArray(hours).toDouble() * 60);
                SCOPED_TRACE(QStringLiteral("%1 night, clock-in %2 %3, maximum %4")
                                 .arg(QLatin1String(night.name), at.toString(Qt::ISODate),
                                      at.timeZoneAbbreviation(), QLatin1String(hours))
                                 .toStdString());
                employee_.AutoOutHours = hours;
                Emp[kSlot] = employee_;
                const int row = static_cast<int>(night.monday.daysTo(at.date()));
                const int slot = PunchSlot(0, row, 0);
                CardBuilder b(employee_, night.monday);
                b.Punch(1, slot, CardTime(at.time()) + QLatin1Char(' '), at.date());
                ASSERT_TRUE(WriteCard(card_, b.Build()));
                ClockedIn(at.time().hour() * 100 + at.time().minute(),
                          at.date().month() * 100 + at.date().day(), slot, 0, at);

                const QDateTime due = at.addSecs(maximum * 60);
                SetClock(due.addSecs(-60));
                Auto_Out(TheOpenCard);
                ASSERT_TRUE(Card()[1].PunchText[slot + 1].IsBlank()) << "a minute early";
                SetClock(due);
                Auto_Out(TheOpenCard);
                const CardSet card = Card();
                const TotalsResult totals = CalcCardTotals(card, TotalsSettings{});
                const QString out = card[1].PunchText[slot + 1].Trimmed();
                const QDate outDate = ReadDateText(card[1].PunchDate[slot + 1].Trimmed());
                if (secondPass(at)) {
                    EXPECT_EQ(out, QStringLiteral("ac") + CardTime(due.time()));
                    EXPECT_EQ(outDate, due.date());
                    EXPECT_EQ(totals.RegMinutes + totals.OTMinutes,
                              secondPass(due) ? maximum : maximum + 60);
                    continue;
                }
                if (secondPass(due)) {
                    EXPECT_EQ(out, QStringLiteral("ac01:59 am"));
                    EXPECT_EQ(outDate, QDate(2026, 11, 1));
                    EXPECT_EQ(totals.RegMinutes + totals.OTMinutes, at.secsTo(lastFirstPass) / 60);
                    EXPECT_LT(totals.RegMinutes + totals.OTMinutes, maximum);
                    continue;
                }
                EXPECT_EQ(out, QStringLiteral("ac") + CardTime(due.time()));
                EXPECT_EQ(outDate, due.date());
                EXPECT_EQ(totals.RegMinutes + totals.OTMinutes, maximum);
            }
        }
    }
}

// An entry that does not tell which pass of the repeated hour its clock-in was made in (one a
// computer wrote that keeps no instant, or whose instant is not one its clock-in's time stands
// for) is clocked out only once the maximum has elapsed from the later pass; an entry that
// tells is clocked out the maximum after the pass it names.
TEST_F(AutoOutTest, AClockInThatDoesNotTellItsPassWaitsForTheMaximumFromTheLaterPass) {
    const ZoneEnv zone("America/New_York");
    ASSERT_EQ(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc(), -4 * 3600)
        << "no rules for America/New_York on this computer";
    const QDate sunday(2026, 11, 1);
    const auto utc = [&](int h, int m) { return QDateTime(sunday, QTime(h, m), Qt::UTC); };
    struct Case {
        const char* what;
        int clockIn;                       // hhmm on the card and in the entry
        std::optional<QDateTime> pressed;  // the instant the entry keeps; none: nothing kept
        QDateTime due;                     // the first run that clocks out
        const char* out;
    };
    const Case cases[] = {
        {"nothing kept, 1:00 am", 100, std::nullopt, utc(6, 30), "ac01:30 am"},
        {"nothing kept, 1:30 am", 130, std::nullopt, utc(7, 0), "ac02:00 am"},
        {"a day old instant kept", 100, QDateTime(sunday.addDays(-1), QTime(1, 0)), utc(6, 30),
         "ac01:30 am"},
        {"the first pass kept", 100, utc(5, 0), utc(5, 30), "ac01:30 am"},
        {"the second pass kept", 130, utc(6, 30), utc(7, 0), "ac02:00 am"},
    };
    employee_.AutoOutHours = "0.5";
    Emp[kSlot] = employee_;
    const QDate monday(2026, 10, 26);
    card_ = CardFolderPath(employee_).value() + QLatin1Char('/') +
            CardFileName(monday, monday.addDays(6));
    const int slot = PunchSlot(0, 6, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardBuilder b(employee_, monday);
        b.Punch(1, slot, CardTime(QTime(c.clockIn / 100, c.clockIn % 100)) + QLatin1Char(' '),
                sunday);
        ASSERT_TRUE(WriteCard(card_, b.Build()));
        ClockedIn(c.clockIn, 1101, slot, 0, c.pressed);
        SetClock(c.due.addSecs(-60));
        Auto_Out(TheOpenCard);
        ASSERT_TRUE(Card()[1].PunchText[slot + 1].IsBlank()) << "a minute early";
        SetClock(c.due);
        Auto_Out(TheOpenCard);
        EXPECT_EQ(Card()[1].PunchText[slot + 1].Trimmed(), QString::fromLatin1(c.out));
    }
}

// Clock-ins punched through the open card at every quarter hour of the night the clocks go back
// (11 pm to 3 am), in New York (1:00 to 1:59 am twice) and on Lord Howe Island (1:30 to 1:59 am
// twice): on a card that takes the exact time, and 7 and 8 minutes past on one that rounds to
// the quarter hour (back and forward), with maximums under, at and over the rounding step in
// turn; the heartbeat's run clocks each out. The clock-out comes the maximum after the clock-in
// as the card shows it, at the instant it was shown at (the pass the press was in), never a
// minute before; it is the time the maximum ends, and the card counts exactly the maximum, but
// for the two shapes of the repeated hour the card cannot show as they were:
// - a clock-in the card reads right and an end in the second pass that the card would read as
//   the first: the clock-out is the time near it the card counts as the most within the
//   maximum;
// - a clock-in in the second pass, which the card reads as the first: the clock-out is still
//   the time the maximum ends, and the card counts from the first pass.
// Either way the card counts what it reads: each time at its first pass, unless that lies
// before the clock-in as the card reads it. A clock-out never stands before its clock-in.
TEST_F(AutoOutTest, APunchedClockInIsClockedOutTheMaximumAfterItAsTheCardShowsIt) {
    struct Night {
        const char* zone;
        QDate monday;  // the card's first day; its Sunday is the night's morning
    };
    const Night nights[] = {
        {"America/New_York", QDate(2026, 10, 26)},
        {"Australia/Lord_Howe", QDate(2026, 3, 30)},
    };
    const char* const maximums[] = {"0.1", "0.25", "0.5", "4.25"};
    struct Press {
        int16_t rounding;
        int after;  // minutes past the quarter hour
    };
    const Press presses[] = {{0, 0}, {150, 7}, {150, 8}};
    const HeartbeatJobs jobs = ProgramHeartbeatJobs();
    InstallHook<std::function<int16_t(int16_t)>> message(Hooks.ProgramMessage,
                                                         [](int16_t preset) { return preset; });
    employee_.Pin = QString();  // no keypad
    // Instants are minutes since 1970 UTC; Qt's local time tells the clock face of each.
    const auto at = [](qint64 m) { return QDateTime::fromSecsSinceEpoch(m * 60); };
    const auto minuteOf = [](const QDateTime& t) { return t.toSecsSinceEpoch() / 60; };
    const auto face = [&](qint64 m) {
        const QDateTime t = at(m);
        return std::pair(t.date(), QTime(t.time().hour(), t.time().minute()));
    };
    // The instants within three hours of `near` at which the clock showed `shown`, in order.
    const auto showing = [&](const std::pair<QDate, QTime>& shown, qint64 near) {
        std::vector<qint64> found;
        for (qint64 m = near - 180; m <= near + 180; ++m) {
            if (face(m) == shown) {
                found.push_back(m);
            }
        }
        return found;
    };
    for (const Night& night : nights) {
        const ZoneEnv zone(night.zone);
        const QDate sunday = night.monday.addDays(6);
        const QDateTime evening(sunday.addDays(-1), QTime(23, 0));
        const QDateTime morning(sunday, QTime(3, 0));
        ASSERT_GT(evening.secsTo(morning), 4 * 3600) << "no rules for " << night.zone;
        // The first minute of the second pass: the clock went back.
        qint64 back = minuteOf(evening);
        while (face(back) > face(back - 1)) {
            ++back;
        }
        // How far it went back; the first and the second instant at which the clock showed the
        // time it showed at `m` (the same one twice outside the repeated time); and the instant
        // a card reads that time at after a clock-in it reads at `in`: the first, unless that
        // lies before the clock-in.
        const qint64 shift = back - showing(face(back), back).front();
        const auto passes = [&](qint64 m) {
            if (m >= back && m < back + shift) {
                return std::pair(m - shift, m);
            }
            if (m >= back - shift && m < back) {
                return std::pair(m, m + shift);
            }
            return std::pair(m, m);
        };
        const auto readAfter = [&](qint64 m, qint64 in) {
            const auto [first, second] = passes(m);
            return first < in && second >= in ? second : first;
        };
        card_ = CardFolderPath(employee_).value() + QLatin1Char('/') +
                CardFileName(night.monday, sunday);
        const RackCardRef ref{0, kSlot, card_, QStringLiteral("  Lovelace , Ada B")};
        std::size_t turn = 0;
        for (qint64 quarter = minuteOf(evening); quarter <= minuteOf(morning); quarter += 15) {
            const char* hours = maximums[turn++ % std::size(maximums)];
            employee_.AutoOutHours = hours;
            const auto maximum =
                static_cast<qint64>(std::lround(QByteArray(hours).toDouble() * 60));
            for (const Press& p : presses) {
                const qint64 press = quarter + p.after;
                SCOPED_TRACE(QStringLiteral("%1, rounding %2, pressed %3 %4, maximum %5")
                                 .arg(QLatin1String(night.zone))
                                 .arg(p.rounding)
                                 .arg(at(press).toString(Qt::ISODate),
                                      at(press).timeZoneAbbreviation(), QLatin1String(hours))
                                 .toStdString());
                // A card and an entry as they stand before the clock-in.
                CardSet set = CardBuilder(employee_, night.monday).Build();
                set[1].Rounding = p.rounding;
                ASSERT_TRUE(WriteCard(card_, set));
                ASSERT_TRUE(RecordFile(Data("AC.dat"), AutoOutEntry::kRecordSize)
                                .WriteRecord(kSlot, AutoOutEntry{}));
                ASSERT_TRUE(LoadAutoOut());
                Emp[kSlot] = employee_;

                SetClock(at(press));
                PressRackCard(TheOpenCard, ref, kLeftButton);
                ClickRackCard(TheOpenCard, ref);
                ASSERT_NE(TheOpenCard.CardLockNo, 0);
                const auto slot = static_cast<int16_t>(
                    PunchSlot(0, static_cast<int>(night.monday.daysTo(at(press).date())), 0));
                ASSERT_EQ(PrintTimeOnCard(TheOpenCard, slot, kPunchIn), PunchOutcome::Written);
                ASSERT_TRUE(SaveEditCard(TheOpenCard));

                // The clock-in as the card shows it, at the instant of that time nearest the
                // press; the card reads it at the first instant that shows it.
                const QString inText = Card()[1].PunchText[slot].Trimmed();
                const std::vector<qint64> inInstants =
                    showing(std::pair(at(press).date(), ReadTimeOfDay(inText)), press);
                ASSERT_FALSE(inInstants.empty()) << inText.toStdString();
                qint64 in = inInstants.front();
                for (const qint64 m : inInstants) {
                    in = std::abs(m - press) < std::abs(in - press) ? m : in;
                }
                const qint64 inRead = inInstants.front();
                const qint64 due = in + maximum;

                SetClock(at(due).addSecs(-60));
                jobs.AutoOut();
                ASSERT_TRUE(Card()[1].PunchText[slot + 1].IsBlank()) << "a minute early";
                SetClock(at(due));
                jobs.AutoOut();

                // The time the maximum ends; where the card reads the clock-in right but not
                // that time, the time near it the card counts as the most within the maximum
                // (the latest of such).
                qint64 out = due;
                if (in == inRead && readAfter(due, inRead) != due) {
                    qint64 most = 0;
                    for (qint64 m = due - 180; m <= due + 180; ++m) {
                        const qint64 counted = readAfter(m, inRead) - inRead;
                        if (counted <= maximum && counted >= most) {
                            out = m;
                            most = counted;
                        }
                    }
                }
                const CardSet card = Card();
                EXPECT_EQ(card[1].PunchText[slot + 1].Trimmed(),
                          QStringLiteral("ac") + CardTime(face(out).second))
                    << "clock-in " << inText.toStdString();
                EXPECT_EQ(ReadDateText(card[1].PunchDate[slot + 1].Trimmed()), face(out).first);
                const TotalsResult totals = CalcCardTotals(card, TotalsSettings{});
                const qint64 counted = totals.RegMinutes + totals.OTMinutes;
                EXPECT_EQ(counted, readAfter(out, inRead) - inRead);
                EXPECT_GT(counted, 0);
                if (in == inRead && out == due) {
                    EXPECT_EQ(counted, maximum);
                }
                EXPECT_EQ(StoredEntry().InCode, 0);
            }
        }
    }
}

TEST_F(AutoOutTest, EmployeesAlreadyOutOrWithAFilledSlotAreLeftAlone) {
    ClockedIn(915, 1214, 0, 812001214);  // clocked out at 12:00
    RunAt(23, 0);
    EXPECT_TRUE(Card()[1].PunchText[1].IsBlank());
    EXPECT_EQ(StoredEntry().InCode, 909151214);

    // The card already has the clock-out (saved elsewhere without its queue entry).
    CardBuilder b(employee_, QDate(2026, 12, 14));
    b.Punch(1, 0, "09:15 am ", QDate(2026, 12, 14)).Punch(1, 1, "01:00 pm ", QDate(2026, 12, 14));
    ASSERT_TRUE(WriteCard(card_, b.Build()));
    ClockedIn(915, 1214, 0);
    RunAt(23, 0);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("01:00 pm"));
    EXPECT_EQ(StoredEntry().InCode, 0);
}

TEST_F(AutoOutTest, WritesOnThePageThatHoldsTheClockIn) {
    WriteCardWith(2, 4, "09:15 am ", {"Front", "Kitchen"});
    ClockedIn(915, 1214, 4);
    RunAt(17, 15);
    const CardSet card = Card();
    EXPECT_TRUE(card[1].PunchText[5].IsBlank());
    EXPECT_EQ(card[2].PunchText[5].Trimmed(), QStringLiteral("ac05:15 pm"));
}

TEST_F(AutoOutTest, ACardOpenElsewhereWaitsForTheNextRun) {
    QProcess holder;
    holder.start(QStringLiteral(PW_CARD_PROBE), {DataPath, card_, QStringLiteral("hold")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(QString::fromLatin1(holder.readLine()).trimmed(), QStringLiteral("0 held"));
    RunAt(17, 15);
    EXPECT_TRUE(Card()[1].PunchText[1].IsBlank());
    EXPECT_EQ(StoredEntry().InCode, 909151214);

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    RunAt(17, 16);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac05:15 pm"));
}

TEST_F(AutoOutTest, TheOpenCardsWaitingPunchSurvivesARun) {
    // Another employee's card is open on this computer with a punch not saved yet.
    TheOpenCard.CardSlot = 3;
    TheOpenCard.CardPath = Data("other.Crd");
    TheOpenCard.CardLockNo = LockFileExclusive(Data("other.bak"));
    AutoOut[3].InCode = 908001214;
    NoticeText[6] = "IN";
    NoticeText[11] = "08:00 am ";
    RunAt(17, 15);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac05:15 pm"));
    EXPECT_EQ(AutoOut[3].InCode, 908001214);
    // Not saved yet, so not in AC.dat either: only the clocked-out entry was written.
    EXPECT_EQ(RecordFile(Data("AC.dat"), AutoOutEntry::kRecordSize)
                  .ReadRecord<AutoOutEntry>(3)
                  .value_or(AutoOutEntry{})
                  .InCode,
              0);
    EXPECT_EQ(NoticeText[6], QStringLiteral("IN"));
    EXPECT_EQ(NoticeText[11], QStringLiteral("08:00 am "));
}

}  // namespace
}  // namespace pw::test
