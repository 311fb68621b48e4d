// The card archive over a prepared folder: which cards go, the lock and no-overwrite rules,
// and the range a review finds.
#include "maintenance/archive.h"
#include "cards/card_file.h"
#include "core/state_paths.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace pw::test {
namespace {

class ArchiveTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        ada_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
    }
    QString Card(const QDate& first) {
        CardBuilder b(ada_, first);
        QDir().mkpath(CardFolderPath(ada_).value());
        const QString path = CardFolderPath(ada_).value() + QLatin1Char('/') + b.FileName();
        EXPECT_TRUE(WriteCard(path, b.Build()));
        return path;
    }
    QString Archived(const QString& cardPath) const {
        return Data(QStringLiteral("Card Archive/")) + CardFolderName(ada_) + QLatin1Char('/') +
               QFileInfo(cardPath).fileName();
    }
    EmployeeRecord ada_;
};

TEST_F(ArchiveTest, CardsBeforeTheDateMoveAndTheRestStay) {
    const QDate archiveDate(2026, 10, 15);
    const QString old = Card(archiveDate.addDays(-1));
    const QString onTheDay = Card(archiveDate);
    const QString plain = Card(QDate(2026, 9, 1));
    const QString closedOld = ClosedCardPath(plain, QDateTime(QDate(2026, 9, 8), QTime(9, 0)));
    ASSERT_TRUE(QFile::rename(plain, closedOld));
    WriteBytes(CardFolderPath(ada_).value() + QStringLiteral("/notes.Crd"), "x");

    EXPECT_FALSE(ReviewArchive().has_value());
    const auto entries = CardsToArchive(archiveDate);
    ASSERT_EQ(entries.size(), 2u);
    const ArchiveOutcome moved = ArchiveCards(entries);
    EXPECT_EQ(moved.moved, 2);
    EXPECT_TRUE(moved.skipped.isEmpty());
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(Archived(old)));
    EXPECT_TRUE(QFile::exists(onTheDay));
    EXPECT_TRUE(ArchiveReport(moved).startsWith(QStringLiteral("2 cards were moved")));

    const auto range = ReviewArchive();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->earliest, QDate(2026, 9, 1));
    EXPECT_EQ(range->latest, archiveDate.addDays(5));
}

TEST_F(ArchiveTest, OpenCardsAndNamesInTheArchiveStay) {
    const QString held = Card(QDate(2026, 8, 3));
    const QString twice = Card(QDate(2026, 8, 10));
    WriteBytes(Archived(twice), "older copy");
    QProcess holder;
    holder.start(QStringLiteral(PW_CARD_PROBE), {DataPath, held, QStringLiteral("hold")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(QString::fromLatin1(holder.readLine()).trimmed(), QStringLiteral("0 held"));

    const ArchiveOutcome r = ArchiveCards(CardsToArchive(QDate(2026, 10, 1)));
    EXPECT_EQ(r.moved, 0);
    ASSERT_EQ(r.skipped.size(), 2);
    EXPECT_TRUE(QFile::exists(held));
    EXPECT_FALSE(QFile::exists(Archived(held)));
    EXPECT_TRUE(QFile::exists(twice));
    EXPECT_EQ(ReadBytes(Archived(twice)), QByteArray("older copy"));
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    // The archive's own copy counts in its range.
    const auto range = ReviewArchive();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->earliest, QDate(2026, 8, 10));
}

}  // namespace
}  // namespace pw::test
