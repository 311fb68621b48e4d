#include "cards/card_save.h"
#include "cards/card_file.h"
#include "core/notice_record.h"
#include "core/record_file.h"
#include "core/shared_state.h"
#include "platform/file_lock.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

namespace pw::test {
namespace {

class CardSaveTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        const EmployeeRecord e = EmployeeBuilder().Build();
        CardBuilder b(e, QDate(2026, 12, 14));
        folder_ = CardFolderPath(e);
        QDir().mkpath(folder_);
        CardPath = folder_ + QLatin1Char('/') + b.FileName();
        ASSERT_TRUE(WriteCard(CardPath, b.Build()));
        LoadEditCard();
        ASSERT_EQ(DialogCode, 0);
        CurCard[1].PunchText[0] = "08:00 am ";
        CurCard[1].PunchDate[0] = "Dec 14 2026";
    }
    QString folder_;
};

TEST_F(CardSaveTest, SavingWritesTheCardThenDeletesOnlyItsOwnLock) {
    const QString otherLock = folder_ + QStringLiteral("/Dec 07 2026 - Dec 13 2026.bak");
    WriteBytes(otherLock, {});
    const QString ownLock = CardLockPath(CardPath);

    ASSERT_TRUE(SaveOpenCard());
    EXPECT_EQ(CardLockNo, 0);
    EXPECT_FALSE(QFile::exists(ownLock));
    EXPECT_TRUE(QFile::exists(otherLock));  // may be another computer's

    CardSet back{};
    ASSERT_TRUE(ReadCard(CardPath, back));
    EXPECT_EQ(back[1].PunchText[0].Trimmed(), QStringLiteral("08:00 am"));
}

TEST_F(CardSaveTest, ACardThatCannotBeWrittenStaysOpenWithItsLock) {
    const QByteArray before = ReadBytes(CardPath);
    FailNthWriteForTest(1);
    const IoStatus status = SaveOpenCard();
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.message.isEmpty());
    EXPECT_NE(CardLockNo, 0);
    EXPECT_TRUE(IsLockHeld(CardLockNo));
    EXPECT_EQ(ReadBytes(CardPath), before);
    EXPECT_EQ(CurCard[1].PunchText[0].Trimmed(), QStringLiteral("08:00 am"));  // nothing lost

    ASSERT_TRUE(SaveOpenCard());  // the next try goes through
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
