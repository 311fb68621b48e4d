#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "cards/card_open.h"
#include "cards/card_save.h"
#include "cards/punch_write.h"
#include "core/clock.h"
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
#include "store/employee_store.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "write/write_engine.h"

#include <QDir>
#include <QProcess>
#include <QTimeZone>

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

    void ClockedIn(int hhmm, int mmdd, int slot, int32_t lastCode = 0) {
        AutoOutEntry e{};
        e.InCode = QStringLiteral("9%1%2")
                       .arg(hhmm, 4, 10, QLatin1Char('0'))
                       .arg(mmdd, 4, 10, QLatin1Char('0'))
                       .toInt();
        e.LastCode = lastCode;
        e.Slot = static_cast<int16_t>(slot);
        e.CardPath = card_;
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
    // the card, the entry still in AC.dat, and the line queued or not yet.
    struct Case {
        bool reported;
        bool lineQueued;  // the run ended after queueing the line, before clearing the entry
        QStringList expected;
    };
    const Case cases[] = {
        {true, false, {kLine}},
        {true, true, {kLine}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("reported %1, queued %2")
                         .arg(c.reported)
                         .arg(c.lineQueued)
                         .toStdString());
        StartProgramFolder(QStringLiteral("case"));
        SaveEmployee();
        QDir().mkpath(CardFolderPath(employee_).value());
        CardBuilder b(employee_, QDate(2026, 12, 14));
        b.Punch(1, 0, "09:15 am ", QDate(2026, 12, 14))
            .Punch(1, 1, "ac05:15 pm", QDate(2026, 12, 14));
        card_ = CardFolderPath(employee_).value() + QLatin1Char('/') + b.FileName();
        ASSERT_TRUE(WriteCard(card_, b.Build()));
        ClockedIn(915, 1214, 0);
        if (c.reported) {
            Reported();
        }
        if (c.lineQueued) {
            ASSERT_TRUE(AppendNotifyLine(kLine));
        }
        const QByteArray before = ReadBytes(card_);

        RunAt(17, 20);
        EXPECT_EQ(QueueLines(), c.expected);
        EXPECT_EQ(StoredEntry().InCode, 0);
        EXPECT_EQ(ReadBytes(card_), before);  // the card is not written again
        EXPECT_EQ(ReadEmployeeSlot(kSlot)->StatusTime.Trimmed(), QStringLiteral("05:15 pm"));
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

TEST_F(AutoOutTest, ACutShortClockOutIsFinishedBeforeTheNextClockInTakesItsEntry) {
    // A run on another computer wrote the clock-out of 14 December and was killed before it
    // queued the line and cleared the entry.
    Reported();
    CardBuilder b(employee_, QDate(2026, 12, 14));
    b.Projects({"General"})
        .Punch(1, 0, "09:15 am ", QDate(2026, 12, 14))
        .Punch(1, 1, "ac05:15 pm", QDate(2026, 12, 14));
    ASSERT_TRUE(WriteCard(card_, b.Build()));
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
    EXPECT_EQ(QueueLines(), QStringList{kLine}) << "the clock-out's line, before the clock-in";
    ASSERT_EQ(PrintTimeOnCard(TheOpenCard, PunchSlot(0, 1, 0), kPunchIn), PunchOutcome::Written);
    ASSERT_TRUE(SaveEditCard(TheOpenCard));
    EXPECT_EQ(QueueLines().count(kLine), 1);
    EXPECT_EQ(StoredEntry().InCode, 908001215);

    // A run now finds nothing more to do for the 14th.
    RunAt(QDate(2026, 12, 15), 9, 0);
    EXPECT_EQ(QueueLines().count(kLine), 1);
    EXPECT_EQ(StoredEntry().InCode, 908001215);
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
    WriteCardWith(1, 0, "10:00 pm ");
    ClockedIn(2200, 1214, 0);
    RunAt(QDate(2026, 12, 15), 6, 0);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac06:00 am"));
    EXPECT_EQ(Card()[1].PunchDate[1].Trimmed(), QStringLiteral("Dec 14 2026"));

    // A clock-in of 31 December read on 1 January belongs to the old year.
    WriteCardWith(1, 0, "10:00 pm ");
    ClockedIn(2200, 1231, 0);
    RunAt(QDate(2027, 1, 1), 5, 59);
    EXPECT_TRUE(Card()[1].PunchText[1].IsBlank());
    RunAt(QDate(2027, 1, 1), 6, 0);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac06:00 am"));
}

TEST_F(AutoOutTest, ElapsedHoursAreCountedOnTheWallClockAcrossADaylightSavingChange) {
    // New York moves its clocks from 2:00 to 3:00 am on 8 March 2026: from a 10:00 pm
    // clock-in, 8 hours on the clock have passed at 6:00 am although 7 real hours have.
    const QTimeZone newYork("America/New_York");
    ASSERT_TRUE(newYork.isValid());
    WriteCardWith(1, 0, "10:00 pm ");
    ClockedIn(2200, 307, 0);
    SetClock(QDateTime(QDate(2026, 3, 8), QTime(5, 59), newYork));
    Auto_Out(TheOpenCard);
    EXPECT_TRUE(Card()[1].PunchText[1].IsBlank());
    SetClock(QDateTime(QDate(2026, 3, 8), QTime(6, 0), newYork));
    Auto_Out(TheOpenCard);
    EXPECT_EQ(Card()[1].PunchText[1].Trimmed(), QStringLiteral("ac06:00 am"));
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
