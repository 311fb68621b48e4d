#include "cards/card_save.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/main_face.h"
#include "core/notice_record.h"
#include "core/program_message.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/smtp_setup_record.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "platform/file_lock.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw::test {
namespace {

class CardSaveTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        const EmployeeRecord e = EmployeeBuilder().Build();
        CardBuilder b(e, QDate(2026, 12, 14));
        folder_ = CardFolderPath(e).value();
        QDir().mkpath(folder_);
        card_.CardPath = folder_ + QLatin1Char('/') + b.FileName();
        ASSERT_TRUE(WriteCard(card_.CardPath, b.Build()));
        LoadEditCard(card_);
        ASSERT_EQ(DialogCode, 0);
        card_.CurCard[1].PunchText[0] = "08:00 am ";
        card_.CurCard[1].PunchDate[0] = "Dec 14 2026";
        card_.CardSlot = 7;
        card_.CardIndex = 2;
        employee_ = EmployeeBuilder().Build();
        employee_.StatusText = "General";
        Emp[7] = employee_;
        ASSERT_TRUE(WriteEmployeeSlot(7, employee_));
    }

    // What the punch leaves for the status writer.
    void PunchedIn() {
        NoticeText[6] = "IN";
        NoticeText[7] = "Kitchen";
        NoticeText[11] = "08:00 am ";
        NoticeText[12] = "Dec 14 2026";
    }

    void Report(int slot) {
        SmtpSetup = SmtpSetupRecord{};
        SmtpSetup.NotifyEmployees[slot] = SmtpSetupRecord::kNotifyEmployee;
        RecordFile(Data("PwlSMTPSetup.inf"), SmtpSetupRecord::kRecordSize)
            .WriteRecord(1, SmtpSetup);
    }

    OpenCard card_;
    QString folder_;
    EmployeeRecord employee_;
};

class RackMarks : public MainFace {
public:
    void ShowRackPunchState(int rackIndex, int16_t state) override {
        marks << QStringLiteral("%1:%2").arg(rackIndex).arg(state);
    }
    QStringList marks;
};

TEST_F(CardSaveTest, SaveStoresOnlyTheStatusFieldsOfThatEmployee) {
    // Another computer changed this employee's PIN since the table was loaded here.
    ASSERT_TRUE(UpdateEmployeeSlot(7, [](EmployeeRecord& e) {
        e.Pin = "2468";
        return true;
    }));
    PunchedIn();
    RackMarks rack;
    const IoStatus status = [&] {
        InstallHook face(Hooks.Face, &rack);
        return SaveEditCard(card_);
    }();
    ASSERT_TRUE(status) << status.message.toStdString();

    const auto stored = ReadEmployeeSlot(7);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->StatusWord.Trimmed(), QStringLiteral("IN"));
    EXPECT_EQ(stored->StatusText.Trimmed(), QStringLiteral("Kitchen"));
    EXPECT_EQ(stored->StatusTime.Raw(), QStringLiteral("08:00 am"));
    EXPECT_EQ(stored->StatusStamp.Trimmed(), QStringLiteral("Dec 14 2026"));
    EXPECT_EQ(stored->Pin.Trimmed(), QStringLiteral("2468"));  // the other computer's change stays
    EXPECT_EQ(Emp[7].StatusWord.Trimmed(), QStringLiteral("IN"));
    for (int i : {6, 7, 8, 11, 12}) {
        EXPECT_TRUE(NoticeText[i].isEmpty()) << i;
    }
    // Punched in today: the rack card shows "in".
    EXPECT_EQ(rack.marks, QStringList{QStringLiteral("2:1")});
}

// The status texts are stored as an assignment of each text to its field stores it, in the
// table and in the file alike: Latin-1 characters as they are, any other character as '?', a
// text longer than its field cut at the field's width, blanks after a shorter one.
TEST_F(CardSaveTest, StatusTextsAreStoredAsTheirFieldsTakeThem) {
    const struct {
        const char* what;
        QString word, text, time, stamp;
    } cases[] = {
        {"plain", QStringLiteral("IN"), QStringLiteral("Kitchen"), QStringLiteral("8:00 am"),
         QStringLiteral("Dec 14 2026")},
        {"Latin-1 accents", QStringLiteral("\u00c9T\u00c9"), QStringLiteral("Caf\u00e9 \u00fcber"),
         QStringLiteral("9:15 pm"), QStringLiteral("D\u00e9c 14 2026")},
        {"past Latin-1", QStringLiteral("\u0100N"), QStringLiteral("Kitchen \u20ac \U0001F600 end"),
         QStringLiteral("\u3000 8:00"), QStringLiteral("Dec \u0141 2026")},
        {"longer than the fields", QStringLiteral("OUTX"),
         QStringLiteral("A project name longer than twenty"), QStringLiteral("12:00 noon"),
         QStringLiteral("Monday December 14 2026")},
    };
    for (const auto& c : cases) {
        NoticeText[6] = c.word;
        NoticeText[7] = c.text;
        NoticeText[11] = c.time;
        NoticeText[12] = c.stamp;
        EmployeeRecord expected = Emp[7];
        expected.StatusWord = c.word.trimmed();
        expected.StatusText = c.text.trimmed();
        expected.StatusTime = c.time.trimmed();
        expected.StatusStamp = c.stamp.trimmed();
        ASSERT_TRUE(SaveEmpStatus(kStatusAfterSave, 7)) << c.what;
        const auto stored = ReadEmployeeSlot(7);
        ASSERT_TRUE(stored.has_value()) << c.what;
        const EmployeeRecord& table = Emp[7];
        for (const EmployeeRecord* e : {&table, &*stored}) {
            EXPECT_EQ(e->StatusWord.bytes, expected.StatusWord.bytes) << c.what;
            EXPECT_EQ(e->StatusText.bytes, expected.StatusText.bytes) << c.what;
            EXPECT_EQ(e->StatusTime.bytes, expected.StatusTime.bytes) << c.what;
            EXPECT_EQ(e->StatusStamp.bytes, expected.StatusStamp.bytes) << c.what;
        }
    }
}

TEST_F(CardSaveTest, SaveQueuesTheWaitingLinesOfAReportedEmployee) {
    Report(7);
    NotifyLines[1] = "Lovelace , Ada B 1001   12/14 8:00:00 AM~  IN   General";
    NotifyLines[2] = "";
    ASSERT_TRUE(SaveEditCard(card_));
    RecordFile queue(Data(kNotifyQueueFile), NoticeRecord::kRecordSize);
    EXPECT_EQ(*queue.Length(), NoticeRecord::kRecordSize);
    EXPECT_EQ(queue.ReadRecord<NoticeRecord>(1)->Body.Trimmed(),
              QStringLiteral("Lovelace , Ada B 1001   12/14 8:00:00 AM~  IN   General"));
    EXPECT_TRUE(NotifyLines[1].IsBlank() || NotifyLines[1].bytes[0] == '\0');
}

// A mail setup that cannot be read says neither yes nor no: the save tells it, and the lines
// wait for the next save, which queues them once the setup reads again.
TEST_F(CardSaveTest, LinesWaitWhileTheMailSetupCannotBeRead) {
    Report(7);
    const QString setup = Data("PwlSMTPSetup.inf");
    const QByteArray stored = ReadBytes(setup);
    ASSERT_TRUE(QFile::remove(setup));
    ASSERT_TRUE(QDir().mkdir(setup));  // in the file's place: it cannot be read
    NotifyLines[1] = "Lovelace , Ada B 1001   12/14 8:00:00 AM~  IN   General";
    QStringList shown;
    {
        InstallHook message(Hooks.ProgramMessage, [&](int16_t preset) {
            shown << MsgLines[2];
            return preset;
        });
        EXPECT_FALSE(SaveEditCard(card_).ok);
    }
    EXPECT_EQ(shown, QStringList{QStringLiteral("Time Card Saved")});
    EXPECT_FALSE(QFile::exists(Data(kNotifyQueueFile)));
    EXPECT_EQ(NotifyBacklog.size(), 1);

    ASSERT_TRUE(QDir().rmdir(setup));
    WriteBytes(setup, stored);
    ASSERT_TRUE(QueueNotifyLines(7));
    RecordFile queue(Data(kNotifyQueueFile), NoticeRecord::kRecordSize);
    EXPECT_EQ(*queue.Length(), NoticeRecord::kRecordSize);
    EXPECT_EQ(queue.ReadRecord<NoticeRecord>(1)->Body.Trimmed(),
              QStringLiteral("Lovelace , Ada B 1001   12/14 8:00:00 AM~  IN   General"));
    EXPECT_TRUE(NotifyBacklog.isEmpty());
}

// A line kept while the mail setup could not be read stays with its employee: the next save,
// of another employee, queues it only when the setup as read then reports the employee it is
// of, and a line dropped so is not queued by any later save either.
TEST_F(CardSaveTest, AKeptLineIsQueuedOnlyWhenTheSetupThenReportsItsOwnEmployee) {
    const QString ada = QStringLiteral("Lovelace , Ada B 1001   12/14 8:00:00 AM~  IN   General");
    const QString grace = QStringLiteral("Hopper , Grace M 2002   12/14 8:05:00 AM~  IN   General");
    constexpr int kAda = 7;
    constexpr int kGrace = 8;
    const struct {
        const char* what;
        std::vector<int> reported;  // the slots the setup reports once it reads again
        QStringList queued;
    } cases[] = {
        {"only the employee of the next save is reported", {kGrace}, {grace}},
        {"only the employee of the kept line is reported", {kAda}, {ada}},
        {"both are reported", {kAda, kGrace}, {ada, grace}},
        {"neither is reported", {}, {}},
    };
    const QString setup = Data("PwlSMTPSetup.inf");
    const auto queued = [this] {
        QStringList lines;
        RecordFile queue(Data(kNotifyQueueFile), NoticeRecord::kRecordSize);
        const qint64 records = queue.Length().value_or(0) / NoticeRecord::kRecordSize;
        for (int n = 1; n <= records; ++n) {
            lines << queue.ReadRecord<NoticeRecord>(n)->Body.Trimmed();
        }
        return lines;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Data(kNotifyQueueFile));
        SmtpSetupRecord smtp{};
        for (const int slot : c.reported) {
            smtp.NotifyEmployees[slot] = SmtpSetupRecord::kNotifyEmployee;
        }
        // Ada's punch is saved while the setup cannot be read: her line is kept.
        QFile::remove(setup);
        ASSERT_TRUE(QDir().mkdir(setup));  // in the file's place: it cannot be read
        NotifyLines[1] = ada;
        EXPECT_FALSE(QueueNotifyLines(kAda).ok);
        EXPECT_TRUE(queued().isEmpty());

        // The setup reads again; Grace's punch is saved next.
        ASSERT_TRUE(QDir().rmdir(setup));
        WriteBytes(setup, EncodeRecord(smtp));
        NotifyLines[1] = grace;
        ASSERT_TRUE(QueueNotifyLines(kGrace));
        EXPECT_EQ(queued(), c.queued);

        // A save after that queues nothing that was not queued then.
        ASSERT_TRUE(QueueNotifyLines(kAda));
        EXPECT_EQ(queued(), c.queued);
    }
}

TEST_F(CardSaveTest, FailedSaveTellsTheEmployeeAndChangesNothingElse) {
    Report(7);
    PunchedIn();
    NotifyLines[1] = "line";
    AutoOut[7].InCode = 908001214;
    QStringList shown;
    const QByteArray employeeFile = ReadBytes(EmployeeFilePath());
    {
        InstallHook message(Hooks.ProgramMessage, [&](int16_t preset) {
            shown << MsgLines[2];
            return preset;
        });
        FailNthWriteForTest(1);
        EXPECT_FALSE(SaveEditCard(card_).ok);
    }

    EXPECT_EQ(shown, QStringList{QStringLiteral("Time Card Not Saved")});
    EXPECT_EQ(ReadBytes(EmployeeFilePath()), employeeFile);
    EXPECT_FALSE(QFile::exists(Data("AC.dat")));
    EXPECT_FALSE(QFile::exists(Data(kNotifyQueueFile)));
    EXPECT_EQ(NoticeText[6], QStringLiteral("IN"));  // still waiting for a save
    EXPECT_NE(card_.CardLockNo, 0);
}

TEST_F(CardSaveTest, SavingWritesTheCardThenDeletesOnlyItsOwnLock) {
    const QString otherLock = folder_ + QStringLiteral("/Dec 07 2026 - Dec 13 2026.bak");
    WriteBytes(otherLock, {});
    const QString ownLock = CardLockPath(card_.CardPath);

    ASSERT_TRUE(SaveOpenCard(card_));
    EXPECT_EQ(card_.CardLockNo, 0);
    EXPECT_EQ(TheOpenCard, OpenCard{});  // the card handed in is the one saved
    EXPECT_FALSE(QFile::exists(ownLock));
    EXPECT_TRUE(QFile::exists(otherLock));  // may be another computer's

    CardSet back{};
    ASSERT_TRUE(ReadCard(card_.CardPath, back));
    EXPECT_EQ(back[1].PunchText[0].Trimmed(), QStringLiteral("08:00 am"));
}

// The opening for punching lists the card's folder and keeps it open with the card's lock: the
// save writes into that folder without opening it again (never through a link put in its place
// since), and the folder is given up with the lock.
TEST_F(CardSaveTest, TheSaveWritesIntoTheFolderItsOpeningListedAndGivesItUpWithTheLock) {
    const int kept = FolderKeptWithLock(card_.CardLockNo);
    ASSERT_GE(kept, 0);
    struct stat listed {};
    ASSERT_EQ(::fstat(kept, &listed), 0);
    const QString moved = folder_ + QStringLiteral(" moved");
    ASSERT_TRUE(QDir().rename(folder_, moved));
    ASSERT_TRUE(QFile::link(moved, folder_));

    ASSERT_TRUE(SaveOpenCard(card_));
    EXPECT_EQ(FolderKeptWithLock(card_.CardLockNo), -1);
    struct stat after {};
    EXPECT_FALSE(::fstat(kept, &after) == 0 && S_ISDIR(after.st_mode) &&
                 after.st_ino == listed.st_ino);  // closed with the lock
    CardSet back{};
    const QString written = moved + QLatin1Char('/') + QFileInfo(card_.CardPath).fileName();
    ASSERT_TRUE(ReadCard(written, back));
    EXPECT_EQ(back[1].PunchText[0].Trimmed(), QStringLiteral("08:00 am"));

    // A folder handed to a lock that is not held is closed at once.
    const int other = ::open(QFile::encodeName(moved).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    KeepFolderWithLock(card_.CardLockNo, other);
    EXPECT_EQ(::fcntl(other, F_GETFD), -1);
}

TEST_F(CardSaveTest, ACardThatCannotBeWrittenStaysOpenWithItsLock) {
    const QByteArray before = ReadBytes(card_.CardPath);
    FailNthWriteForTest(1);
    const IoStatus status = SaveOpenCard(card_);
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.message.isEmpty());
    EXPECT_NE(card_.CardLockNo, 0);
    EXPECT_TRUE(IsLockHeld(card_.CardLockNo));
    EXPECT_EQ(ReadBytes(card_.CardPath), before);
    EXPECT_EQ(card_.CurCard[1].PunchText[0].Trimmed(),
              QStringLiteral("08:00 am"));  // nothing lost

    ASSERT_TRUE(SaveOpenCard(card_));  // the next try goes through
}

TEST_F(CardSaveTest, QueueLinesAreAppendedAsWholeRecords) {
    const QString queue = Data(kNotifyQueueFile);
    ASSERT_TRUE(AppendNotifyLine(QStringLiteral("  first line  ")));
    ASSERT_TRUE(AppendNotifyLine(QStringLiteral("second")));
    ASSERT_TRUE(AppendNotifyLine(QStringLiteral("   ")));  // nothing to queue
    RecordFile file(queue, NoticeRecord::kRecordSize);
    EXPECT_EQ(*file.Length(), 2 * NoticeRecord::kRecordSize);
    EXPECT_EQ(file.ReadRecord<NoticeRecord>(1)->Body.Trimmed(), QStringLiteral("first line"));

    // A record torn by a crash is overwritten, not followed by a misaligned one.
    QFile f(queue);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("torn");
    f.close();
    ASSERT_TRUE(AppendNotifyLine(QStringLiteral("third")));
    EXPECT_EQ(*file.Length(), 3 * NoticeRecord::kRecordSize);
    EXPECT_EQ(file.ReadRecord<NoticeRecord>(3)->Body.Trimmed(), QStringLiteral("third"));
}

TEST_F(CardSaveTest, QueueIsRefusedWhileItsLockIsHeldElsewhere) {
    const LockHandle other = LockFileExclusive(Data("NotifyList.lck"));
    ASSERT_NE(other, 0);
    EXPECT_FALSE(AppendNotifyLine(QStringLiteral("line")).ok);
    EXPECT_FALSE(QFile::exists(Data(kNotifyQueueFile)));
    ReleaseLock(other);
    EXPECT_TRUE(AppendNotifyLine(QStringLiteral("line")).ok);
}

}  // namespace
}  // namespace pw::test
