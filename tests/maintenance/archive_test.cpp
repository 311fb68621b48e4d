// The card archive over a prepared folder: which cards go, the lock and no-overwrite rules,
// the range a review finds, the questions of an archive run, and the cards of a range brought
// back.
#include "maintenance/archive.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/seams.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/file_modes_heeded.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <deque>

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

    std::vector<ArchiveEntry> entries = CardsToArchive(QDate(2026, 10, 1));
    ASSERT_EQ(entries.size(), 2u);
    entries.push_back({QStringLiteral(".."), QFileInfo(held).fileName()});
    entries.push_back({entries[0].folder, QStringLiteral("Gone 08-03-2026.Crd")});
    const ArchiveOutcome r = ArchiveCards(entries);
    EXPECT_EQ(r.moved, 0);
    // Each card that stays is named with its reason.
    EXPECT_EQ(r.skipped.filter(QStringLiteral(" (the card is open on a computer)")).size(), 1);
    EXPECT_EQ(r.skipped.filter(QStringLiteral(" (the archive holds a card of that name)")).size(),
              1);
    EXPECT_EQ(r.skipped.filter(QStringLiteral(" (odd name)")).size(), 1);
    EXPECT_EQ(r.skipped.filter(QStringLiteral("Gone 08-03-2026.Crd (no longer there)")).size(), 1);
    ASSERT_EQ(r.skipped.size(), 4);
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

// A card that stays is told with the system's reason: a lock file that cannot be made in a
// read-only card folder is no card open on a computer, and a copy that fails on a full disk or an
// I/O error says so, both ways; the card stays whole where it was, with no copy beside it.
TEST_F(ArchiveTest, ACardThatStaysIsToldWithTheSystemsReason) {
    struct Case {
        const char* name;
        bool back;      // returned from the archive; else archived
        bool readOnly;  // the card folder (of the way out) may not be written; else a fault
        FileFaultKind fault;
        int error;
    };
    const Case cases[] = {
        {"archive, read-only card folder", false, true, FileFaultKind::IoError, EACCES},
        {"archive, disk full", false, false, FileFaultKind::NoSpace, ENOSPC},
        {"return, I/O error", true, false, FileFaultKind::IoError, EIO},
        {"return, disk full", true, false, FileFaultKind::NoSpace, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name));
        const QString card = Card(QDate(2026, 8, 3));
        const QByteArray bytes = ReadBytes(card);
        if (c.back) {
            ASSERT_EQ(ArchiveCards(CardsToArchive(QDate(2026, 10, 1))).moved, 1);
        }
        const QString from = c.back ? Archived(card) : card;
        const QString to = c.back ? card : Archived(card);
        const QString folder = CardFolderPath(ada_).value();
        ArchiveOutcome r;
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            const FileModesHeeded heeded;
            r = ArchiveCards(CardsToArchive(QDate(2026, 10, 1)));
        } else {
            const auto entries = c.back ? ArchivedCardsBetween(QDate(2026, 8, 1), QDate(2026, 8, 9))
                                        : CardsToArchive(QDate(2026, 10, 1));
            ASSERT_EQ(entries.size(), 1u);
            InjectFileFault({FileStep::Write, 1, c.fault, true});
            r = c.back ? RetrieveCards(entries) : ArchiveCards(entries);
            ClearFileFault();
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(r.moved, 0);
        ASSERT_EQ(r.skipped.size(), 1);
        EXPECT_TRUE(r.skipped[0].contains(SystemErrorText(c.error))) << r.skipped[0].toStdString();
        EXPECT_FALSE(r.skipped[0].contains(QStringLiteral("open on a computer")));
        EXPECT_EQ(ReadBytes(from), bytes);
        EXPECT_FALSE(QFile::exists(to));
    }
}

// The archive run: nothing found is said; a No to either question leaves every card; two Yes
// move them, and nothing more is said when all went.
TEST_F(ArchiveTest, TheArchiveRunAsksTwiceBeforeItMoves) {
    const QString old = Card(QDate(2026, 9, 7));
    const QString older = Card(QDate(2026, 8, 31));
    QStringList titles;
    QStringList texts;
    std::deque<int> answers;
    Hooks.SystemMessage = [&](const QString& text, const QString& title, MessageButtons,
                              MessageIcon) {
        titles << title;
        texts << text;
        const int answer = answers.empty() ? kAnswerOk : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    };
    RunCardArchive(QDate(2026, 8, 31));
    EXPECT_EQ(titles, QStringList{" No Cards to Archive"});
    EXPECT_EQ(texts.value(0),
              "No cards to archive were found based on the archive date you set.        ");

    for (const std::deque<int>& refusal :
         {std::deque<int>{kAnswerNo}, std::deque<int>{kAnswerYes, kAnswerNo}}) {
        titles.clear();
        answers = refusal;
        RunCardArchive(QDate(2026, 10, 1));
        EXPECT_EQ(titles.size(), static_cast<qsizetype>(refusal.size()));
        EXPECT_TRUE(QFile::exists(old) && QFile::exists(older));
    }
    EXPECT_EQ(titles.value(0), " 2 Cards to Archive");
    EXPECT_TRUE(texts.contains(
        "2 cards to archive were found based on the archive date you set.        \n\n"
        "Do you want to move these cards to the Card Archive folder ?       "));
    EXPECT_EQ(titles.value(1), "Move Cards to Archive Folder");

    titles.clear();
    answers = {kAnswerYes, kAnswerYes};
    RunCardArchive(QDate(2026, 10, 1));
    EXPECT_EQ(titles, QStringList({" 2 Cards to Archive", "Move Cards to Archive Folder"}));
    EXPECT_FALSE(QFile::exists(old) || QFile::exists(older));
    EXPECT_TRUE(QFile::exists(Archived(old)) && QFile::exists(Archived(older)));
}

// Cards come back by their first day within the range, a closed card by the date in its name;
// a card whose name its card folder holds again stays in the archive, and that is told.
TEST_F(ArchiveTest, CardsOfARangeComeBackAndACardOfTheSameNameStays) {
    const QString first = Card(QDate(2026, 8, 3));
    const QString second = Card(QDate(2026, 8, 10));
    const QString plain = Card(QDate(2026, 8, 17));
    const QString closed = ClosedCardPath(plain, QDateTime(QDate(2026, 8, 24), QTime(9, 0)));
    ASSERT_TRUE(QFile::rename(plain, closed));
    const QString later = Card(QDate(2026, 8, 31));
    const QByteArray secondBytes = ReadBytes(second);
    ASSERT_EQ(ArchiveCards(CardsToArchive(QDate(2026, 10, 1))).moved, 4);
    // A card of the second's name came back to its folder meanwhile.
    WriteBytes(second, "newer");

    EXPECT_EQ(ArchivedCardsBetween(QDate(2026, 8, 10), QDate(2026, 8, 17)).size(), 2u);
    const ArchiveOutcome back =
        RetrieveCards(ArchivedCardsBetween(QDate(2026, 8, 1), QDate(2026, 8, 20)));
    EXPECT_EQ(back.moved, 2);
    ASSERT_EQ(back.skipped.size(), 1);
    EXPECT_TRUE(
        back.skipped[0].endsWith(QFileInfo(second).fileName() +
                                 QStringLiteral(" (the card folder holds a card of that name)")));
    EXPECT_TRUE(QFile::exists(first) && QFile::exists(closed));
    EXPECT_FALSE(QFile::exists(Archived(first)) || QFile::exists(Archived(closed)));
    EXPECT_EQ(ReadBytes(second), QByteArray("newer"));
    EXPECT_EQ(ReadBytes(Archived(second)), secondBytes);
    EXPECT_TRUE(QFile::exists(Archived(later)));
    EXPECT_FALSE(QFile::exists(later));

    // The run asks first, and tells the card that stayed.
    QStringList titles;
    Hooks.SystemMessage = [&titles](const QString&, const QString& title, MessageButtons,
                                    MessageIcon) {
        titles << title;
        return kAnswerYes;
    };
    EXPECT_FALSE(RunCardRetrieve(QDate(2026, 9, 1), QDate(2026, 9, 30)));
    EXPECT_EQ(titles, QStringList{" No Cards to Transfer"});
    titles.clear();
    EXPECT_TRUE(RunCardRetrieve(QDate(2026, 8, 1), QDate(2026, 8, 31)));
    EXPECT_EQ(titles, QStringList({" 2 Cards to Transfer", "Retrieve Archived Time Cards"}));
    EXPECT_TRUE(QFile::exists(later));
    EXPECT_EQ(ReadBytes(Archived(second)), secondBytes);
}

// A card folder that cannot be read is named with its reason, never taken for one without
// cards; a link in the place of a card folder, of the archive or of one of its folders is not
// followed, and nothing outside the program folder changes.
TEST_F(ArchiveTest, FoldersThatCannotBeReadOrAreLinksAreNamedAndNotFollowed) {
    enum class Plant { CardFolderLink, CardFolderFails, ArchiveLink, ArchivedFolderLink };
    struct Case {
        const char* name;
        Plant plant;
        const char* reason;
    };
    const Case cases[] = {
        {"card folder is a link", Plant::CardFolderLink, "a link, not a folder"},
        {"card folder cannot be opened", Plant::CardFolderFails, "Input/output error"},
        {"archive is a link", Plant::ArchiveLink, "a link, not a folder"},
        {"archived card folder is a link", Plant::ArchivedFolderLink, "a link, not a folder"},
    };
    const QDate first(2026, 8, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("program"));
        ClearFolderFaultsForTest();
        const QString outside =
            QDir::cleanPath(DataPath + QStringLiteral("../outside ") + QString::fromLatin1(c.name));
        QDir().mkpath(outside);
        const QString cards = CardFolderPath(ada_).value();
        const QString archive = Data(QStringLiteral("Card Archive"));
        QString card;
        switch (c.plant) {
            case Plant::CardFolderLink: {
                const CardBuilder b(ada_, first);
                ASSERT_TRUE(WriteCard(outside + QLatin1Char('/') + b.FileName(), b.Build()));
                QDir().mkpath(QFileInfo(cards).absolutePath());
                ASSERT_TRUE(QFile::link(outside, cards));
                break;
            }
            case Plant::CardFolderFails:
                card = Card(first);
                FailFolderOpenForTest(cards, EIO);
                break;
            case Plant::ArchiveLink:
                card = Card(first);
                ASSERT_TRUE(QFile::link(outside, archive));
                break;
            case Plant::ArchivedFolderLink:
                card = Card(first);
                QDir().mkpath(archive);
                ASSERT_TRUE(
                    QFile::link(outside, archive + QLatin1Char('/') + CardFolderName(ada_)));
                break;
        }
        const QMap<QString, QByteArray> outsideBefore = SnapshotFiles(outside);
        QStringList unreadable;
        const std::vector<ArchiveEntry> entries = CardsToArchive(QDate(2026, 10, 1), &unreadable);
        const ArchiveOutcome r = ArchiveCards(entries);
        EXPECT_EQ(r.moved, 0);
        EXPECT_EQ(SnapshotFiles(outside), outsideBefore);
        if (!card.isEmpty()) {
            EXPECT_TRUE(QFile::exists(card));
        }
        if (c.plant == Plant::CardFolderLink || c.plant == Plant::CardFolderFails) {
            EXPECT_TRUE(entries.empty());
            ASSERT_EQ(unreadable.size(), 1);
            EXPECT_TRUE(unreadable[0].startsWith(QDir::toNativeSeparators(cards)))
                << unreadable[0].toStdString();
            EXPECT_TRUE(unreadable[0].contains(c.reason)) << unreadable[0].toStdString();
        } else {
            EXPECT_TRUE(unreadable.isEmpty());
            ASSERT_EQ(r.skipped.size(), 1);
            EXPECT_TRUE(r.skipped[0].contains(c.reason)) << r.skipped[0].toStdString();
            // The archive's own listing names the link rather than reading through it.
            QStringList archived;
            EXPECT_FALSE(ReviewArchive(&archived).has_value());
            ASSERT_EQ(archived.size(), 1);
            EXPECT_TRUE(archived[0].contains(c.reason)) << archived[0].toStdString();
            EXPECT_TRUE(ArchivedCardsBetween(first, first, &archived).empty());
        }
    }
}

}  // namespace
}  // namespace pw::test
