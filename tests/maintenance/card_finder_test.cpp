// The manager's card finder over prepared card folders: which cards a range and a project
// list, what it leaves alone, and the results list it builds.
#include "maintenance/card_finder.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "support/stopped_close.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace pw::test {
namespace {

class CardFinderTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        ada_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
        bob_ = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Build();
    }

    // Writes a card of `employee` from `first` (7 days) with the given pages; returns its
    // file name.
    QString Card(const EmployeeRecord& employee, const QDate& first,
                 const QStringList& projects = {QStringLiteral("General")}, int days = 7) {
        CardBuilder b(employee, first, days);
        b.Projects(projects);
        const QString path = CardFolderPath(employee).value() + QLatin1Char('/') + b.FileName();
        QDir().mkpath(CardFolderPath(employee).value());
        EXPECT_TRUE(WriteCard(path, b.Build()));
        return b.FileName();
    }

    FinderEmployee Of(const EmployeeRecord& e, int slot) const {
        return {CardFolderName(e), e.LastName.Trimmed(), slot, false};
    }

    QStringList Names(const FinderResult& r) const {
        QStringList names;
        for (const FoundCard& c : r.cards) {
            names << c.cardName;
        }
        return names;
    }

    EmployeeRecord ada_;
    EmployeeRecord bob_;
};

TEST_F(CardFinderTest, RangeListsEveryCardSharingADay) {
    Card(ada_, QDate(1998, 11, 13));
    const QString shares = Card(ada_, QDate(1998, 11, 26));
    Card(ada_, QDate(1998, 11, 27));
    const QString inside = Card(ada_, QDate(1998, 11, 20), {QStringLiteral("General")}, 1);

    struct Case {
        QDate start, end;
        QStringList listed;
    };
    const Case cases[] = {
        // The card of Nov 26 - Dec 02 shares one day; Nov 27 - Dec 03 none.
        {QDate(1998, 11, 20),
         QDate(1998, 11, 26),
         {inside.chopped(4), QStringLiteral("Nov 19 1998 - Nov 25 1998"), shares.chopped(4)}},
        {QDate(1998, 11, 26), QDate(1998, 11, 26), {shares.chopped(4)}},
        // An end before the start lists nothing.
        {QDate(1998, 11, 26), QDate(1998, 11, 20), {}},
    };
    Card(ada_, QDate(1998, 11, 19));
    for (const Case& c : cases) {
        const FinderResult r = FindCards({{Of(ada_, 3)}, {}, c.start, c.end});
        QStringList got = Names(r);
        QStringList want = c.listed;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.start.toString().toStdString();
        EXPECT_TRUE(r.damaged.isEmpty());
    }
}

TEST_F(CardFinderTest, CardsOfOneEmployeeSharingADayAreNamed) {
    const QString week = Card(ada_, QDate(1998, 11, 19));
    const QString day = Card(ada_, QDate(1998, 11, 20), {QStringLiteral("General")}, 1);
    Card(ada_, QDate(1998, 11, 26));
    Card(bob_, QDate(1998, 11, 19));  // another employee's card of the same days makes no pair
    const FinderResult r =
        FindCards({{Of(ada_, 3), Of(bob_, 4)}, {}, QDate(1998, 11, 1), QDate(1998, 12, 31)});
    EXPECT_EQ(r.doubled, QStringList{QStringLiteral("Lovelace: ") + week.chopped(4) +
                                     QStringLiteral(" and ") + day.chopped(4)});
    EXPECT_EQ(r.cards.size(), 4u) << "still listed, to be dealt with";
}

// A close or a re-open stopped half way leaves the card under both its names until a step
// finishes it: the search shows the card once, by the name that holds its times (the one the
// move was to replace), and finds no pair of cards sharing its days; finished, the card shows
// by its new name. The search only looks: the move is left to a step that changes cards.
TEST_F(CardFinderTest, BothHalvesOfAStoppedMoveAreShownAsOneCard) {
    struct Case {
        const char* name;
        bool reopen;
    };
    const Case cases[] = {{"a stopped close", false}, {"a stopped re-open", true}};
    const QString folder = CardFolderPath(ada_).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        CardBuilder week(ada_, QDate(2026, 12, 7));
        week.Punch(1, 0, QStringLiteral("07:00 am "), QDate(2026, 12, 7));
        StoppedClose stopped = WriteStoppedClose(folder, week);
        ASSERT_FALSE(stopped.record.isEmpty());
        QString holding = stopped.open;  // the card the move replaces, which holds its times
        QString made = stopped.closed;
        if (c.reopen) {
            // The same two cards, the record naming the open one as written and the closed one
            // as replaced.
            QFile::remove(stopped.record);
            CardMoveRecord r;
            r.operation = QStringLiteral("re-open");
            r.employeeName = QStringLiteral("Lovelace , Ada B");
            r.employeeNumber = QStringLiteral("1001");
            r.folder = QDir(folder).dirName();
            r.written.push_back({QFileInfo(stopped.open).fileName(), QString(64, '0'), {}});
            r.removed.push_back({QFileInfo(stopped.closed).fileName(), QString(64, '0')});
            ASSERT_TRUE(BeginCardMove(r, &stopped.record));
            std::swap(holding, made);
        }
        const QMap<QString, QByteArray> before = SnapshotFiles(folder);
        const FinderResult r =
            FindCards({{Of(ada_, 3)}, {}, QDate(2026, 12, 1), QDate(2026, 12, 31)});
        EXPECT_EQ(Names(r), QStringList{QFileInfo(holding).fileName().chopped(4)});
        EXPECT_TRUE(r.doubled.isEmpty()) << r.doubled.join(' ').toStdString();
        EXPECT_TRUE(r.damaged.isEmpty()) << r.damaged.join(' ').toStdString();
        EXPECT_EQ(SnapshotFiles(folder), before);
        // Once the card the move replaces is gone, the new half is the card.
        ASSERT_TRUE(QFile::remove(holding));
        EXPECT_EQ(Names(FindCards({{Of(ada_, 3)}, {}, QDate(2026, 12, 1), QDate(2026, 12, 31)})),
                  QStringList{QFileInfo(made).fileName().chopped(4)});
    }
}

TEST_F(CardFinderTest, ProjectFilterMatchesAnyNamedPageWithoutCase) {
    const QString both = Card(ada_, QDate(2026, 12, 7), {"Kitchen", "General Purpose"});
    Card(ada_, QDate(2026, 12, 14), {"Kitchen"});
    // A first page without a name ends the pages the card counts.
    Card(ada_, QDate(2026, 12, 21), {"", "General Purpose"});
    const FinderResult r = FindCards({{Of(ada_, 3)},
                                      QStringLiteral(" general PURPOSE "),
                                      QDate(2026, 12, 1),
                                      QDate(2026, 12, 31)});
    EXPECT_EQ(Names(r), QStringList{both.chopped(4)});
}

TEST_F(CardFinderTest, ClosedCardsAreListedAndOddNamesAreNot) {
    const QString open = Card(ada_, QDate(2026, 12, 7));
    const QString folder = CardFolderPath(ada_).value() + QLatin1Char('/');
    const QString closed =
        ClosedCardPath(folder + open, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    ASSERT_TRUE(QFile::rename(folder + open, closed));
    const QByteArray card = ReadBytes(closed);
    // A dash after the 13th character: never listed. No dash: a card of one day.
    WriteBytes(folder + QStringLiteral("Dec 08 2026 x - Dec 14 2026.Crd"), card);
    WriteBytes(folder + QStringLiteral("Dec 09 2026.crd"), card);
    WriteBytes(folder + QStringLiteral("notes.txt"), card);
    WriteBytes(folder + QStringLiteral("Dec 10 2026 - Dec 16 2026.bak"), "lock");

    const FinderResult r = FindCards({{Of(ada_, 3)}, {}, QDate(2026, 12, 9), QDate(2026, 12, 9)});
    QStringList names = Names(r);
    names.sort();
    EXPECT_EQ(names, (QStringList{QFileInfo(closed).fileName().chopped(4),
                                  QStringLiteral("Dec 09 2026")}));
    EXPECT_TRUE(names.first().contains(QStringLiteral("          Closed        ")));
}

TEST_F(CardFinderTest, ShortAndUnreadableFilesAreLeftInPlaceAndNamed) {
    const QString good = Card(ada_, QDate(2026, 12, 7));
    const QString folder = CardFolderPath(ada_).value() + QLatin1Char('/');
    const QByteArray bytes = ReadBytes(folder + good);
    WriteBytes(folder + QStringLiteral("Dec 08 2026 - Dec 14 2026.Crd"), bytes.left(1499));
    WriteBytes(folder + QStringLiteral("Dec 09 2026 - Dec 15 2026.Crd"), bytes.left(1500));
    QByteArray badCount = bytes;
    badCount[3160] = 42;
    WriteBytes(folder + QStringLiteral("Dec 10 2026 - Dec 16 2026.Crd"), badCount);
    const QString lock = folder + QStringLiteral("Dec 07 2026 - Dec 13 2026.bak");
    WriteBytes(lock, "stale");

    const FinderResult r = FindCards({{Of(ada_, 3)}, {}, QDate(2026, 12, 1), QDate(2026, 12, 31)});
    EXPECT_EQ(Names(r), QStringList{good.chopped(4)});
    QStringList damaged = r.damaged;
    damaged.sort();
    const QString base = CardFolderName(ada_) + QLatin1Char('/');
    EXPECT_EQ(damaged, (QStringList{base + QStringLiteral("Dec 08 2026 - Dec 14 2026.Crd"),
                                    base + QStringLiteral("Dec 09 2026 - Dec 15 2026.Crd"),
                                    base + QStringLiteral("Dec 10 2026 - Dec 16 2026.Crd")}));
    // Nothing was deleted: not the short files, not the lock file.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 5);
    EXPECT_TRUE(QFile::exists(lock));
}

// A card folder that cannot be listed is named with its reason, never taken for a folder
// without cards; a link in its place is not followed to another folder's cards. The other
// employee's cards are found all the same.
TEST_F(CardFinderTest, CardFoldersThatCannotBeListedAreNamedNotPassedOver) {
    StartProgramFolder(QStringLiteral("program"));  // with room beside it for a folder outside
    using Case = FolderFailure;
    const auto& cases = kFolderFailures;
    const QString bobs = Card(bob_, QDate(2026, 12, 7));
    const QString folder = CardFolderPath(ada_).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFolderFaultsForTest();
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        if (c.error != 0) {
            Card(ada_, QDate(2026, 12, 7));
            FailFolderOpenForTest(folder, c.error);
        } else {
            const QString outside = QDir::cleanPath(DataPath + QStringLiteral("../elsewhere"));
            QDir().mkpath(outside);
            const CardBuilder b(ada_, QDate(2026, 12, 7));
            ASSERT_TRUE(WriteCard(outside + QLatin1Char('/') + b.FileName(), b.Build()));
            ASSERT_TRUE(QFile::link(outside, folder));
        }
        const FinderResult r =
            FindCards({{Of(ada_, 3), Of(bob_, 4)}, {}, QDate(2026, 12, 1), QDate(2026, 12, 31)});
        ASSERT_EQ(r.cards.size(), 1u);
        EXPECT_EQ(r.cards[0].cardName, bobs.chopped(4));
        ASSERT_EQ(r.damaged.size(), 1);
        EXPECT_TRUE(r.damaged[0].startsWith(CardFolderName(ada_))) << r.damaged[0].toStdString();
        EXPECT_TRUE(r.damaged[0].contains(c.reason)) << r.damaged[0].toStdString();
    }
}

TEST_F(CardFinderTest, AllEmployeesInSelectorOrderAndTheRowModel) {
    Card(ada_, QDate(2026, 12, 7));
    Card(ada_, QDate(2026, 12, 14));
    Card(bob_, QDate(2026, 12, 7));
    const auto who = [this](int slot) -> std::optional<std::pair<QString, QString>> {
        const EmployeeRecord& e = slot == 3 ? ada_ : bob_;
        if (slot != 3 && slot != 4) {
            return std::nullopt;  // an employee the manager may not see
        }
        return std::pair{CardFolderName(e), ResultDisplayName(e)};
    };
    const std::vector<SelectorRow> rows = {
        {" All Current Employees", 0}, {"Builder, Bob ", 4}, {"Gone", 9}, {"Lovelace, Ada B ", 3}};
    const auto employees = FinderEmployees(rows, 0, false, who);
    ASSERT_EQ(employees.size(), 2u);
    const FinderResult r = FindCards({employees, {}, QDate(2026, 12, 1), QDate(2026, 12, 31)});
    ASSERT_EQ(r.cards.size(), 3u);
    EXPECT_EQ(r.cards[0].display, QStringLiteral("Builder, Bob   2002"));
    EXPECT_EQ(r.cards[1].display, QStringLiteral("Lovelace, Ada B  1001"));

    const ResultRows model = ResultRowsOf(r.cards);
    ASSERT_EQ(model.rows.size(), 9);
    EXPECT_EQ(model.rows[3], QStringLiteral(" Lovelace, Ada B  1001"));
    EXPECT_EQ(model.rows[4], QLatin1Char(' ') + r.cards[1].cardName);
    EXPECT_EQ(model.rows[5], QString(61, QLatin1Char('-')));
    EXPECT_EQ(model.paths[3], r.cards[1].relPath);
    EXPECT_EQ(model.paths[4], r.cards[1].relPath);
    EXPECT_EQ(model.itemData[4], 3);
    EXPECT_EQ(ResultsCounterText(model.rows.size()), QStringLiteral("Results 3"));
    EXPECT_EQ(ResultsCounterText(0), QStringLiteral("Results 0"));
    // Any row of a card selects its employee row.
    for (const auto& [row, first] : {std::pair{8, 6}, {7, 6}, {6, 6}, {0, 0}, {9, -1}, {-1, -1}}) {
        EXPECT_EQ(CardFirstRow(row, 9), first) << row;
    }
    // One employee chosen: that employee alone.
    EXPECT_EQ(FinderEmployees(rows, 3, false, who).size(), 1u);
}

TEST_F(CardFinderTest, InactiveRowsScanTheFolderAfterTheCaretAndStayOutsideAnyFolder) {
    Card(ada_, QDate(2026, 12, 7));
    const std::vector<SelectorRow> rows = {
        {" All In-Active Employees", 0},
        {"Lovelace, Ada  1001" + QString(60, ' ') + "^" + CardFolderName(ada_), 1001},
        {"Sneaky" + QString(60, ' ') + "^..", 5},
        {"Active row without caret", 7}};
    const auto employees = FinderEmployees(rows, 0, true, {});
    ASSERT_EQ(employees.size(), 2u);
    EXPECT_EQ(employees[0].display, QStringLiteral("Lovelace, Ada  1001"));
    EXPECT_TRUE(employees[0].inactive);
    EXPECT_EQ(employees[0].itemData, 0);
    // A card file one level up from the card root is never reached.
    WriteBytes(
        Data(QStringLiteral("Dec 07 2026 - Dec 13 2026.Crd")),
        ReadBytes(CardFolderPath(ada_).value() + QStringLiteral("/Dec 07 2026 - Dec 13 2026.Crd")));
    const FinderResult r = FindCards({employees, {}, QDate(2026, 12, 1), QDate(2026, 12, 31)});
    ASSERT_EQ(r.cards.size(), 1u);
    EXPECT_TRUE(r.cards[0].inactive);
    EXPECT_EQ(r.cards[0].display, QStringLiteral("Lovelace, Ada  1001"));
}

}  // namespace
}  // namespace pw::test
