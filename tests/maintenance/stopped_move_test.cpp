// The steps that carry cards out of or into a card folder - the backup, the restore and its
// undo, the archive, transport out and in - meet a move of times between cards that stopped half
// way: each settles the folder at its door first and carries one card of the week, or refuses
// and says why; a record is never carried as a plain file.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "core/data_names.h"
#include "core/employee_slot.h"
#include "core/record_codec.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "maintenance/archive.h"
#include "maintenance/backup.h"
#include "maintenance/card_status.h"
#include "maintenance/transport.h"
#include "platform/file_lock.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/stopped_close.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace pw::test {
namespace {

const QDate kStoppedWeek(2026, 12, 7);
const QDateTime kStoppedBackupAt(QDate(2026, 12, 14), QTime(9, 0, 0));
const QDateTime kStoppedRestoreAt(QDate(2026, 12, 15), QTime(16, 30, 0));

class StoppedMoveTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        StartProgramFolder(QStringLiteral("data"));
        device_ = dir_.path() + QStringLiteral("/device");
        QDir().mkpath(device_);
        ann_ = EmployeeBuilder().Name("Ann", "M", "Smith").Number("123").Pin("1234").Build();
        ann_.Active = -1;
        WriteBytes(Data(QString::fromLatin1(kEmployeeFile)),
                   QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, '\0'));
        ASSERT_TRUE(WriteEmployeeSlot(3, ann_));
        Emp[3] = ann_;
        folder_ = CardFolderPath(ann_).value();
        QDir().mkpath(folder_);
    }
    void TearDown() override {
        if (held_ != 0) {
            ReleaseLock(held_);
        }
        PunchwellTest::TearDown();
    }

    // The week's card with a punch, ready to be written.
    CardBuilder Week(const QDate& first = kStoppedWeek) const {
        CardBuilder b(ann_, first);
        b.Punch(1, 0, QStringLiteral("07:00 am "), first);
        return b;
    }

    // A close of the week's card stopped half way; with `held`, the closed card is open on
    // another computer, so that the close cannot be finished yet.
    StoppedClose Stop(bool held) {
        CardBuilder week = Week();
        StoppedClose stopped = WriteStoppedClose(folder_, week);
        EXPECT_FALSE(stopped.record.isEmpty());
        if (held) {
            held_ = LockCard(stopped.closed);
            EXPECT_NE(held_, 0);
        }
        return stopped;
    }

    // Every file below `root`, by its path below it, lock files apart.
    static QStringList FilesBelow(const QString& root) {
        QStringList files;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QStringLiteral(".bak"), Qt::CaseInsensitive)) {
                files << QDir(root).relativeFilePath(path);
            }
        }
        files.sort();
        return files;
    }

    QString device_;
    QString folder_;
    EmployeeRecord ann_;
    LockHandle held_ = 0;
};

// Item 4: a backup made while a close stood half way holds one card of the week and no record;
// while the close cannot be finished yet, the backup says which folder it left out and why,
// and copies neither card. A set that holds both halves (made before backups settled the
// folder) restores neither of them untold.
TEST_F(StoppedMoveTest, ABackupHoldsOneCardOfAStoppedMoveOrSaysWhyItHoldsNone) {
    {
        SCOPED_TRACE("the close can be finished");
        const StoppedClose stopped = Stop(false);
        const BackupOutcome made = MakeBackup(device_, DataChoice::Cards, kStoppedBackupAt);
        EXPECT_TRUE(made.Complete()) << made.failed.join('\n').toStdString();
        const QString set = BackupRootOf(device_) + QLatin1Char('/') + made.setName;
        EXPECT_EQ(FilesBelow(set), (QStringList{CardFolderName(ann_) + QLatin1Char('/') +
                                                    QFileInfo(stopped.closed).fileName(),
                                                QString::fromLatin1(kSetRecordFile)}));
        EXPECT_FALSE(QFileInfo::exists(stopped.open));
        EXPECT_FALSE(QFileInfo::exists(stopped.record));
        ASSERT_TRUE(DeleteBackupSet(device_, made.setName));
        ASSERT_TRUE(QFile::remove(stopped.closed));
    }
    {
        SCOPED_TRACE("the closed card is open on another computer");
        const StoppedClose stopped = Stop(true);
        const BackupOutcome made = MakeBackup(device_, DataChoice::Cards, kStoppedBackupAt);
        EXPECT_FALSE(made.Complete());
        ASSERT_EQ(made.failed.size(), 1) << made.failed.join('\n').toStdString();
        EXPECT_TRUE(made.failed[0].startsWith(QLatin1String(kCardRoot) + QLatin1Char('/') +
                                              CardFolderName(ann_) +
                                              QStringLiteral(" (its cards are not copied: ")))
            << made.failed[0].toStdString();
        const Report report = BackupReport(made, DataChoice::Cards);
        EXPECT_EQ(report.title, QStringLiteral("Error Saving Backup"));
        EXPECT_TRUE(report.body.contains(CardFolderName(ann_))) << report.body.toStdString();
        const QString set = BackupRootOf(device_) + QLatin1Char('/') + made.setName;
        EXPECT_EQ(FilesBelow(set), QStringList{QString::fromLatin1(kSetRecordFile)});
        // Nothing of the move was touched.
        EXPECT_TRUE(QFileInfo::exists(stopped.open));
        EXPECT_TRUE(QFileInfo::exists(stopped.closed));
        EXPECT_TRUE(QFileInfo::exists(stopped.record));
    }
}

TEST_F(StoppedMoveTest, TwoCardsOfASetThatShareADayAreNotBothRestoredUntold) {
    // A set made while a close stood half way by a backup that copied both halves.
    CardBuilder week = Week();
    const QString open = week.FileName();
    const QString closed =
        QFileInfo(ClosedCardPath(folder_ + QLatin1Char('/') + open, kStoppedBackupAt.addSecs(-600)))
            .fileName();
    const QString next = Week(kStoppedWeek.addDays(7)).FileName();
    const QString set = BackupRootOf(device_) + QStringLiteral("/old set");
    const QString inSet = set + QLatin1Char('/') + CardFolderName(ann_);
    QDir().mkpath(inSet);
    ASSERT_TRUE(WriteCard(inSet + QLatin1Char('/') + open, week.Build()));
    ASSERT_TRUE(WriteCard(inSet + QLatin1Char('/') + closed, week.Closed().Build()));
    ASSERT_TRUE(WriteCard(inSet + QLatin1Char('/') + next, Week(kStoppedWeek.addDays(7)).Build()));
    // The card folder lost since.
    ASSERT_TRUE(QDir(folder_).removeRecursively());

    const RestoreOutcome r =
        RestoreSet(device_, QStringLiteral("old set"), DataChoice::Cards, kStoppedRestoreAt);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const QString prefix =
        QLatin1String(kCardRoot) + QLatin1Char('/') + CardFolderName(ann_) + QLatin1Char('/');
    EXPECT_EQ(r.restored, QStringList{prefix + next});
    ASSERT_EQ(r.notRestored.size(), 2) << r.notRestored.join('\n').toStdString();
    for (const QString& line : r.notRestored) {
        EXPECT_TRUE(line.contains(QStringLiteral("its dates overlap"))) << line.toStdString();
    }
    EXPECT_EQ(FilesBelow(folder_), QStringList{next});
}

// A restore into a card folder whose move stopped half way and cannot be finished yet refuses
// that folder's cards, told, and touches no card of the move.
TEST_F(StoppedMoveTest, ARestoreIntoAFolderThatCannotBeSettledRefusesItsCards) {
    const QString next = folder_ + QLatin1Char('/') + Week(kStoppedWeek.addDays(7)).FileName();
    ASSERT_TRUE(WriteCard(next, Week(kStoppedWeek.addDays(7)).Build()));
    const BackupOutcome made = MakeBackup(device_, DataChoice::Cards, kStoppedBackupAt);
    ASSERT_TRUE(made.Complete());
    ASSERT_TRUE(QFile::remove(next));
    const StoppedClose stopped = Stop(true);

    const RestoreOutcome r =
        RestoreSet(device_, made.setName, DataChoice::Cards, kStoppedRestoreAt);
    EXPECT_TRUE(r.restored.isEmpty()) << r.restored.join('\n').toStdString();
    ASSERT_EQ(r.notRestored.size(), 1);
    EXPECT_TRUE(r.notRestored[0].contains(QStringLiteral("(not restored: ")))
        << r.notRestored[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(next));
    EXPECT_TRUE(QFileInfo::exists(stopped.open));
    EXPECT_TRUE(QFileInfo::exists(stopped.closed));
    EXPECT_TRUE(QFileInfo::exists(stopped.record));
}

// Item 5: the archive finishes a stopped close before it counts and moves the cards: one card
// of the week goes to the archive, no record is left behind, and the next start has nothing to
// say. While the close cannot be finished yet, the folder is named with the reason and its
// cards stay.
TEST_F(StoppedMoveTest, TheArchiveMovesOneCardOfAStoppedMoveOrLeavesTheFolderTold) {
    const QString archive = Data(QStringLiteral("Card Archive/")) + CardFolderName(ann_);
    {
        SCOPED_TRACE("the closed card is open on another computer");
        const StoppedClose stopped = Stop(true);
        QStringList unreadable;
        const std::vector<ArchiveEntry> entries = CardsToArchive(QDate(2027, 1, 1), &unreadable);
        EXPECT_TRUE(entries.empty());
        ASSERT_EQ(unreadable.size(), 1);
        EXPECT_TRUE(unreadable[0].startsWith(QDir::toNativeSeparators(folder_)))
            << unreadable[0].toStdString();
        // Listed before the other computer took the card: the move itself refuses them.
        const ArchiveOutcome moved =
            ArchiveCards({{CardFolderName(ann_), QFileInfo(stopped.open).fileName()},
                          {CardFolderName(ann_), QFileInfo(stopped.closed).fileName()}});
        EXPECT_EQ(moved.moved, 0);
        EXPECT_EQ(moved.skipped.size(), 2);
        EXPECT_TRUE(QFileInfo::exists(stopped.open));
        EXPECT_TRUE(QFileInfo::exists(stopped.closed));
        EXPECT_TRUE(QFileInfo::exists(stopped.record));
        ReleaseLock(held_);
        held_ = 0;
    }
    {
        SCOPED_TRACE("the close can be finished");
        const QString closed = SettleCardFolder(folder_).Clear()
                                   ? QDir(folder_).entryList(QDir::Files).join(QString())
                                   : QString();
        ASSERT_FALSE(closed.isEmpty());
        // The folder as it was, the close stopped again.
        ASSERT_TRUE(QFile::remove(folder_ + QLatin1Char('/') + closed));
        const StoppedClose stopped = Stop(false);
        QStringList unreadable;
        const std::vector<ArchiveEntry> entries = CardsToArchive(QDate(2027, 1, 1), &unreadable);
        EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join('\n').toStdString();
        ASSERT_EQ(entries.size(), 1u);
        const ArchiveOutcome moved = ArchiveCards(entries);
        EXPECT_EQ(moved.moved, 1);
        EXPECT_TRUE(moved.skipped.isEmpty()) << moved.skipped.join('\n').toStdString();
        EXPECT_EQ(FilesBelow(archive), QStringList{QFileInfo(stopped.closed).fileName()});
        EXPECT_EQ(FilesBelow(folder_), QStringList());
        EXPECT_TRUE(FinishAllCardMoves().told.isEmpty());
    }
}

// Transport out carries one card of a stopped close, never the record; while the close cannot
// be finished yet it carries neither and says why. Transport in does not put a card beside a
// move that cannot be finished yet.
TEST_F(StoppedMoveTest, TransportCarriesOneCardOfAStoppedMoveOrSaysWhyItCarriesNone) {
    const QString set =
        TransportRootOf(device_) + QStringLiteral("/Week TSP/") + CardFolderName(ann_);
    const auto listed = [this](const StoppedClose& s) {
        return std::vector<TransportCard>{
            {CardFolderName(ann_) + QLatin1Char('\\') + QFileInfo(s.open).fileName(), 3},
            {CardFolderName(ann_) + QLatin1Char('\\') + QFileInfo(s.closed).fileName(), 3}};
    };
    {
        SCOPED_TRACE("out, the closed card open on another computer");
        const StoppedClose stopped = Stop(true);
        const TransportOutcome out = TransportOut(device_, QStringLiteral("Week"), listed(stopped));
        EXPECT_EQ(out.copied, 0);
        EXPECT_EQ(out.failed.size(), 2);
        EXPECT_EQ(FilesBelow(set), QStringList());
        EXPECT_TRUE(QFileInfo::exists(stopped.record));

        SCOPED_TRACE("in, beside that move");
        const QString other = QStringLiteral("Other TSP/") + CardFolderName(ann_);
        QDir().mkpath(TransportRootOf(device_) + QLatin1Char('/') + other);
        WriteBytes(TransportRootOf(device_) + QLatin1Char('/') + other + QLatin1Char('/') +
                       QLatin1String(kTransportEmployeeFile),
                   EncodeRecord(ann_));
        const QString next = Week(kStoppedWeek.addDays(7)).FileName();
        ASSERT_TRUE(
            WriteCard(TransportRootOf(device_) + QLatin1Char('/') + other + QLatin1Char('/') + next,
                      Week(kStoppedWeek.addDays(7)).Build()));
        const TransportOutcome in =
            TransportIn(PlanTransportIn(device_, QStringLiteral("Other TSP")));
        EXPECT_EQ(in.copied, 0);
        ASSERT_EQ(in.failed.size(), 1) << in.failed.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder_ + QLatin1Char('/') + next));
        ReleaseLock(held_);
        held_ = 0;
    }
    {
        SCOPED_TRACE("out, the close can be finished");
        ASSERT_TRUE(SettleCardFolder(folder_).Clear());
        for (const QString& card : QDir(folder_).entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::remove(folder_ + QLatin1Char('/') + card));
        }
        const StoppedClose stopped = Stop(false);
        const TransportOutcome out = TransportOut(device_, QStringLiteral("Week"), listed(stopped));
        EXPECT_EQ(out.copied, 1);
        EXPECT_EQ(out.failed.size(), 1) << out.failed.join('\n').toStdString();
        EXPECT_EQ(FilesBelow(set), (QStringList{QFileInfo(stopped.closed).fileName(),
                                                QString::fromLatin1(kTransportEmployeeFile)}));
    }
}

// Item 6: a card a restore added that was closed since is kept by the undo of that restore and
// named, as a card punched since is. A restore that only adds cards leaves a "before restore"
// set naming them, and that set restored in its turn takes them away again.
TEST_F(StoppedMoveTest, TheUndoOfARestoreThatOnlyAddedCardsTakesThemAwayOrNamesThoseClosedSince) {
    const QString card = folder_ + QLatin1Char('/') + Week().FileName();
    const QString next = folder_ + QLatin1Char('/') + Week(kStoppedWeek.addDays(7)).FileName();
    ASSERT_TRUE(WriteCard(card, Week().Build()));
    ASSERT_TRUE(WriteCard(next, Week(kStoppedWeek.addDays(7)).Build()));
    const BackupOutcome made = MakeBackup(device_, DataChoice::Cards, kStoppedBackupAt);
    ASSERT_TRUE(made.Complete());
    ASSERT_TRUE(QDir(folder_).removeRecursively());

    const RestoreOutcome restored =
        RestoreSet(device_, made.setName, DataChoice::Cards, kStoppedRestoreAt);
    ASSERT_TRUE(restored.error.isEmpty()) << restored.error.toStdString();
    EXPECT_EQ(restored.restored.size(), 2);
    ASSERT_FALSE(restored.savedSet.isEmpty());
    EXPECT_TRUE(restored.savedSet.endsWith(QStringLiteral(" before restore")));
    // The set keeps no file: its record names what the restore added.
    EXPECT_EQ(FilesBelow(BackupRootOf(device_) + QLatin1Char('/') + restored.savedSet),
              QStringList{QString::fromLatin1(kSetRecordFile)});

    // One of the cards closed since.
    const CardChangeResult closed = CloseCardFile(card, kStoppedRestoreAt.addSecs(300));
    ASSERT_EQ(closed.change, CardChange::Done) << closed.why.toStdString();
    const QString closedName = QFileInfo(closed.path).fileName();

    const RestoreOutcome undone =
        RestoreSet(device_, restored.savedSet, DataChoice::Cards, kStoppedRestoreAt.addSecs(600));
    EXPECT_TRUE(undone.error.isEmpty()) << undone.error.toStdString();
    const QString prefix =
        QLatin1String(kCardRoot) + QLatin1Char('/') + CardFolderName(ann_) + QLatin1Char('/');
    EXPECT_EQ(undone.removed, QStringList{prefix + QFileInfo(next).fileName()});
    EXPECT_EQ(undone.notRestored,
              QStringList{prefix + closedName +
                          QStringLiteral(" (not removed: the card the restore added as %1 was "
                                         "closed since)")
                              .arg(QFileInfo(card).fileName())});
    EXPECT_EQ(FilesBelow(folder_), QStringList{closedName});
}

}  // namespace
}  // namespace pw::test
