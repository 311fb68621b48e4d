// Transport out of one installation and in to another through a storage device: the same
// employees and cards arrive, a crafted record arrives without rights, nothing is replaced
// silently.
#include "maintenance/transport.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/card_page.h"
#include "core/employee_slot.h"
#include "core/record_codec.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"
#include "store/employee_store.h"
#include "store/safe_names.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace pw::test {
namespace {

// Runs transports between scratch program folders and a device folder that is an ordinary
// directory under the test's own directory. Each test starts in installation "one" with two
// current employees and three cards; TransportOut writes a set from there, or the test lays out a
// set by hand. PlanTransportIn then reads the set and TransportIn carries the plan out, mostly
// after a switch to another installation. Employees exist twice, in the table file on disk and in
// Emp in memory, and the tests change the two together or apart. Results are judged by the
// outcome's counts and messages and by the bytes left on disk.
class TransportTest : public PunchwellTest {
protected:
    // The order matters: the program folder has to stand before Add and Card write into it, and
    // the records must be marked current before they are stored. cards_ ends up as Ada's weeks of
    // Dec 7 and Dec 14, then Bob's of Dec 7, and later tests pick cards by that index.
    void SetUp() override {
        PunchwellTest::SetUp();
        device_ = dir_.path() + QStringLiteral("/device");
        QDir().mkpath(device_);
        Installation(QStringLiteral("one"));
        ada_ = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Pin("1234").Build();
        bob_ = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Pin("99").Build();
        // -1 marks a current employee and 0 a past one; the checks below count only records with
        // -1.
        ada_.Active = bob_.Active = -1;
        Add(3, ada_);
        Add(5, bob_);
        cards_ = {Card(ada_, QDate(2026, 12, 7)), Card(ada_, QDate(2026, 12, 14)),
                  Card(bob_, QDate(2026, 12, 7))};
    }

    // A program folder with an empty employee table.
    void Installation(const QString& name) {
        StartProgramFolder(name);
        // The file gets its full length at once, kMaxEmployees records of zero bytes, so a read of
        // an unused slot finds a blank record instead of the end of the file.
        WriteBytes(Data(QString::fromLatin1(kEmployeeFile)),
                   QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, '\0'));
    }

    // Writes the record to disk and to memory, as both are consulted later. If the write fails,
    // the assertion leaves only this helper: Emp keeps its old entry and the calling test runs on.
    void Add(int slot, const EmployeeRecord& e) {
        ASSERT_TRUE(WriteEmployeeSlot(slot, e));
        Emp[slot] = e;
    }

    // Stores a real card with one punch in the current installation and returns the reference
    // TransportOut takes: the path below the card root, and the employee's slot.
    TransportCard Card(const EmployeeRecord& e, const QDate& first) {
        CardBuilder b(e, first);
        b.Punch(1, 0, QStringLiteral("07:00 am "), first);
        QDir().mkpath(CardFolderPath(e).value());
        EXPECT_TRUE(
            WriteCard(CardFolderPath(e).value() + QLatin1Char('/') + b.FileName(), b.Build()));
        // Knows only the two fixture employees: any last name but Lovelace gives slot 5. A test
        // with a third employee has to build its reference itself.
        const int slot = e.LastName.Trimmed() == QLatin1String("Lovelace") ? 3 : 5;
        // The relative path has a backslash between folder and file, so the tests turn it into a
        // slash before they open the file.
        return {CardFolderName(e) + QLatin1Char('\\') + b.FileName(), slot};
    }

    QString device_;
    EmployeeRecord ada_;
    EmployeeRecord bob_;
    std::vector<TransportCard> cards_;
};

// Goes the whole way round: out of "one", into the empty "two", then into "two" a second time with
// one card altered in between.
TEST_F(TransportTest, OutThenInToAnEmptyInstallationGivesTheSameEmployeesAndCards) {
    std::map<QString, QByteArray> originals;
    // The bytes are read while "one" is still the current installation. The keys hold no DataPath,
    // so the same keys find the arrived cards under "two".
    for (const TransportCard& c : cards_) {
        originals[QString(c.relPath).replace('\\', '/')] = ReadBytes(
            DataPath + QStringLiteral("PwlCards/") + QString(c.relPath).replace('\\', '/'));
    }
    std::vector<TransportCard> withInactive = cards_;
    // Slot 0 stands for a card without a current employee. It must fail with a message of its own
    // and not stop the other three.
    withInactive.push_back({CardFolderName(ada_) + QStringLiteral("/x.Crd"), 0});
    const TransportOutcome out = TransportOut(device_, QStringLiteral("Week 12"), withInactive);
    EXPECT_EQ(out.copied, 3);
    ASSERT_EQ(out.failed.size(), 1);
    EXPECT_TRUE(out.failed[0].contains(QStringLiteral("in-active")));
    // The set's folder is the given name with " TSP" added, so "Week 12" goes out and "Week 12
    // TSP" is what has to be asked for on the way in.
    EXPECT_EQ(out.setFolder, TransportRootOf(device_) + QStringLiteral("/Week 12 TSP"));
    EXPECT_EQ(ListTransportSets(device_), QStringList{QStringLiteral("Week 12 TSP")});

    Installation(QStringLiteral("two"));
    const TransportPlan plan = PlanTransportIn(device_, QStringLiteral("Week 12 TSP"));
    ASSERT_TRUE(plan.error.isEmpty());
    QStringList toAdd = plan.ToAdd();
    // Sorted so that the check doesn't depend on the order in which the folders were read.
    toAdd.sort();
    EXPECT_EQ(toAdd,
              (QStringList{QStringLiteral("Builder , Bob"), QStringLiteral("Lovelace , Ada B")}));
    int added = 0;
    const TransportOutcome in = TransportIn(plan, &added);
    EXPECT_TRUE(in.Complete()) << in.failed.join('|').toStdString();
    EXPECT_EQ(added, 2);
    EXPECT_EQ(in.copied, 3);
    // Compares byte for byte: a card that was decoded and written anew with any difference would
    // fail here.
    for (const auto& [rel, bytes] : originals) {
        EXPECT_EQ(ReadBytes(DataPath + QStringLiteral("PwlCards/") + rel), bytes)
            << rel.toStdString();
    }
    QStringList names;
    // Reads the slots from disk, not from Emp, and searches them all because the new installation
    // may give other slots than 3 and 5.
    for (int s = 1; s <= kMaxEmployees; ++s) {
        const auto stored = ReadEmployeeSlot(s);
        if (stored && stored->Active == -1) {
            // The PIN is part of the text, so this also shows that an employee's own PIN survives
            // the transport.
            names << stored->LastName.Trimmed() + QLatin1Char('/') + stored->Pin.Trimmed();
        }
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Builder/99"), QStringLiteral("Lovelace/1234")}));

    // The same set again: the employees are known, the cards that are here as the set has
    // them count as transported, and a card changed since is not replaced.
    const QString one = DataPath + QStringLiteral("PwlCards/") + originals.begin()->first;
    // One extra byte makes the first card differ from the set's copy. Of the three cards two still
    // match and count as copied, and the changed one has to be the single failure.
    WriteBytes(one, originals.begin()->second + QByteArray("x"));
    const TransportPlan again = PlanTransportIn(device_, QStringLiteral("Week 12 TSP"));
    EXPECT_TRUE(again.ToAdd().isEmpty());
    // Starts at -1 so that the 0 expected below can only come from TransportIn.
    int addedAgain = -1;
    const TransportOutcome second = TransportIn(again, &addedAgain);
    EXPECT_EQ(addedAgain, 0);
    EXPECT_EQ(second.copied, 2);
    ASSERT_EQ(second.failed.size(), 1);
    EXPECT_TRUE(second.failed[0].contains(QStringLiteral("there already")));
    // The extra byte is still there, so the local card was not overwritten.
    EXPECT_EQ(ReadBytes(one), originals.begin()->second + QByteArray("x"));
}

// Taken in again before this computer read the employee table anew (the first run's record
// written on the disk, the table in memory not yet): nobody is added twice.
TEST_F(TransportTest, RunAgainBeforeTheTableIsReadAgainAddsNobodyTwice) {
    ASSERT_TRUE(TransportOut(device_, QStringLiteral("Week 12"), cards_).Complete());
    Installation(QStringLiteral("two"));
    ASSERT_TRUE(TransportIn(PlanTransportIn(device_, QStringLiteral("Week 12 TSP"))).Complete());
    // Only memory is cleared, slot 0 included; the file keeps both records. An import that looked
    // for known employees in Emp alone would add Ada and Bob a second time.
    for (int s = 0; s <= kMaxEmployees; ++s) {
        Emp[s] = EmployeeRecord{};  // the table as this computer last read it
    }
    int added = -1;
    const TransportOutcome again =
        TransportIn(PlanTransportIn(device_, QStringLiteral("Week 12 TSP")), &added);
    EXPECT_TRUE(again.Complete()) << again.failed.join('|').toStdString();
    EXPECT_EQ(added, 0);
    int active = 0;
    for (int s = 1; s <= kMaxEmployees; ++s) {
        const auto stored = ReadEmployeeSlot(s);
        // The conditional covers the whole && expression, so a slot that can't be read adds 0.
        active += stored && stored->Active == -1 ? 1 : 0;
    }
    // Counted from the file, as the added count alone would not show a second record written
    // there.
    EXPECT_EQ(active, 2);
}

// Brought back in where the employees were changed since they went out: Alan's initial, never
// filled in when he went (NULs), is blanks since the employee window saved him, and Ada has a new
// PIN. Each is still the employee of the card folder the set's folder names: nobody is added,
// and the cards go into the folders they came from.
TEST_F(TransportTest, AnEmployeeChangedSinceIsTheEmployeeOfItsCardFolder) {
    EmployeeRecord alan = EmployeeBuilder().Name("Alan", "", "Turing").Number("1002").Build();
    // Has to follow Build: the NULs go straight into the field's bytes, which sets this initial
    // apart from one of blanks.
    alan.MiddleInitial.bytes.fill('\0');
    alan.Active = -1;
    Add(7, alan);
    std::vector<TransportCard> out = cards_;
    // Alan's card is made by hand because Card() would give him Bob's slot 5.
    CardBuilder b(alan, QDate(2026, 12, 7));
    b.Punch(1, 0, QStringLiteral("07:00 am "), QDate(2026, 12, 7));
    const QString alanFolder = CardFolderPath(alan).value();
    QDir().mkpath(alanFolder);
    ASSERT_TRUE(WriteCard(alanFolder + QLatin1Char('/') + b.FileName(), b.Build()));
    out.push_back({CardFolderName(alan) + QLatin1Char('\\') + b.FileName(), 7});
    ASSERT_TRUE(TransportOut(device_, QStringLiteral("Week 12"), out).Complete());

    // Changes are made to copies, so the set on the device still holds the old records while slots
    // 7 and 3 get the new ones.
    EmployeeRecord alanSaved = alan;
    alanSaved.MiddleInitial = " ";
    EmployeeRecord adaNewPin = ada_;
    adaNewPin.Pin = "8888";
    Add(7, alanSaved);
    Add(3, adaNewPin);
    // The cards went out and are gone here since (moved to another computer, say).
    const QString adaCard =
        DataPath + QStringLiteral("PwlCards/") + QString(cards_[1].relPath).replace('\\', '/');
    // Contents are kept before the files are removed. With the files gone, TransportIn has to copy
    // them back and can't count them as there already.
    const QByteArray adaBytes = ReadBytes(adaCard);
    const QString alanCard = alanFolder + QLatin1Char('/') + b.FileName();
    const QByteArray alanBytes = ReadBytes(alanCard);
    ASSERT_TRUE(QFile::remove(adaCard));
    ASSERT_TRUE(QFile::remove(alanCard));
    // Taken after both changes, so the comparison below fails if the import puts Ada's old PIN or
    // Alan's NUL initial back.
    const QByteArray employees = ReadBytes(EmployeeFilePath());

    const TransportPlan plan = PlanTransportIn(device_, QStringLiteral("Week 12 TSP"));
    EXPECT_TRUE(plan.ToAdd().isEmpty()) << plan.ToAdd().join('|').toStdString();
    int added = -1;
    const TransportOutcome in = TransportIn(plan, &added);
    EXPECT_TRUE(in.Complete()) << in.failed.join('|').toStdString();
    EXPECT_EQ(added, 0);
    EXPECT_EQ(ReadBytes(EmployeeFilePath()), employees);
    EXPECT_EQ(ReadBytes(adaCard), adaBytes);
    EXPECT_EQ(ReadBytes(alanCard), alanBytes);
}

// A set's employee that is nobody current, but whose names and number make the card folder of a
// past employee, is not added on that folder: the past employee is named, and the folder with
// the past employee's cards stays as it was.
TEST_F(TransportTest, NobodyIsAddedOnAPastEmployeesCardFolder) {
    ASSERT_TRUE(TransportOut(device_, QStringLiteral("Week 12"), cards_).Complete());
    EmployeeRecord pastBob = bob_;
    pastBob.Active = 0;
    // Bob is cleared from slot 5 on disk and in memory, then written to the file of past
    // employees, so that file alone still knows him. The set was made earlier and holds his
    // current record.
    ASSERT_TRUE(WriteEmployeeSlot(5, EmployeeRecord{}));
    Emp[5] = EmployeeRecord{};
    ASSERT_TRUE(RecordFile(Data(QString::fromLatin1(kInactiveFile)), EmployeeRecord::kRecordSize)
                    .WriteRecord(1, pastBob));
    const QString bobFolder = CardFolderPath(bob_).value();
    // Section 1 after the backslash is the file name without its folder.
    const QString bobCard =
        bobFolder + QLatin1Char('/') + QString(cards_[2].relPath).section(QLatin1Char('\\'), 1);
    const QByteArray bobBytes = ReadBytes(bobCard);
    const QByteArray employees = ReadBytes(EmployeeFilePath());
    // Covers the whole card tree, so a card put into any other folder would show as well as a
    // change to Bob's.
    const auto before = SnapshotFiles(DataPath + QStringLiteral("PwlCards"));

    int added = -1;
    const TransportOutcome in =
        TransportIn(PlanTransportIn(device_, QStringLiteral("Week 12 TSP")), &added);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(ReadBytes(EmployeeFilePath()), employees);
    const QString told = in.failed.join(QLatin1Char('|'));
    ASSERT_EQ(in.failed.size(), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("past employee \"Bob Builder 2002\"")))
        << told.toStdString();
    EXPECT_EQ(in.copied, 2);  // Ada's cards, there already
    EXPECT_EQ(ReadBytes(bobCard), bobBytes);
    EXPECT_EQ(SnapshotFiles(DataPath + QStringLiteral("PwlCards")), before);
}

// Files of the set with the right size that the program would not read: not taken, named.
TEST_F(TransportTest, GarbageOfTheRightSizeIsRefusedAndNamed) {
    const QString set = TransportRootOf(device_) + QStringLiteral("/Junk TSP");
    const EmployeeRecord eve = EmployeeBuilder().Name("Eve", "", "New").Number("7").Build();
    // Two opposite halves: here a whole record with a card of filler bytes, and in the folder Junk
    // a record of filler bytes with a genuine card. Each folder must fail for its own bad file.
    WriteBytes(set + QStringLiteral("/EveNew7/Employee Name.EMP"), EncodeRecord(eve));
    WriteBytes(set + QStringLiteral("/EveNew7/Jan 04 2027 - Jan 10 2027.Crd"),
               QByteArray(CardPage::kRecordSize, 'g'));
    WriteBytes(set + QStringLiteral("/Junk/Employee Name.EMP"),
               QByteArray(EmployeeRecord::kRecordSize, 'j'));
    WriteBytes(set + QStringLiteral("/Junk/Jan 04 2027 - Jan 10 2027.Crd"),
               ReadBytes(DataPath + QStringLiteral("PwlCards/") +
                         QString(cards_[0].relPath).replace('\\', '/')));
    const auto before = SnapshotFiles(DataPath + QStringLiteral("PwlCards"));

    int added = 0;
    const TransportOutcome in =
        TransportIn(PlanTransportIn(device_, QStringLiteral("Junk TSP")), &added);
    EXPECT_EQ(in.copied, 0);
    const QString told = in.failed.join(QLatin1Char('|'));
    ASSERT_EQ(in.failed.size(), 2) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("EveNew7/Jan 04 2027 - Jan 10 2027.Crd")));
    // The bracket after the card's name opens with the record file, so the message blames the
    // record and not the card, which is good.
    EXPECT_TRUE(
        told.contains(QStringLiteral("Junk/Jan 04 2027 - Jan 10 2027.Crd (Employee Name.EMP")));
    EXPECT_EQ(added, 1);  // Eve's record is whole: she is added, without the card
    auto after = SnapshotFiles(DataPath + QStringLiteral("PwlCards"));
    EXPECT_EQ(after, before);
}

// The record asks for every right it can name and for a card station. It must be added as a plain
// current employee, while a folder without a record brings nothing in.
TEST_F(TransportTest, CraftedRecordArrivesWithoutRightsAndFoldersWithoutRecordMergeNothing) {
    const QString set = TransportRootOf(device_) + QStringLiteral("/Evil TSP");
    EmployeeRecord boss = EmployeeBuilder().Name("Eve", "", "Boss").Number("666").Build();
    boss.Active = 0;
    boss.AccessAll = "Y";
    boss.AccessSecurity = "Y";
    boss.CardStation = "FRONTDESK";
    // A genuine card is used in both folders, so the refusal of the one under Nobody can only be
    // due to the missing record.
    const QByteArray card = ReadBytes(DataPath + QStringLiteral("PwlCards/") +
                                      QString(cards_[0].relPath).replace('\\', '/'));
    WriteBytes(set + QStringLiteral("/EveBoss666/Employee Name.EMP"), EncodeRecord(boss));
    WriteBytes(set + QStringLiteral("/EveBoss666/Jan 04 2027 - Jan 10 2027.Crd"), card);
    WriteBytes(set + QStringLiteral("/Nobody/Jan 04 2027 - Jan 10 2027.Crd"), card);
    // Here the ending is in small letters. The folder must neither be listed as a set nor be
    // accepted by name.
    WriteBytes(TransportRootOf(device_) + QStringLiteral("/lower tsp/x"), "x");

    EXPECT_EQ(ListTransportSets(device_), QStringList{QStringLiteral("Evil TSP")});
    // The plan itself carries the error, so a bad name is refused before TransportIn is called.
    for (const QString& bad : {QStringLiteral(".."), QStringLiteral("lower tsp"), QString()}) {
        EXPECT_FALSE(PlanTransportIn(device_, bad).error.isEmpty());
    }
    int added = 0;
    const TransportOutcome in =
        TransportIn(PlanTransportIn(device_, QStringLiteral("Evil TSP")), &added);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(in.copied, 1);
    ASSERT_EQ(in.failed.size(), 1);
    EXPECT_TRUE(in.failed[0].contains(QStringLiteral("no employee record")));
    EXPECT_FALSE(QFileInfo::exists(DataPath + QStringLiteral("PwlCards/Nobody")));
    // 0 can mean "not found" because the search starts at slot 1. It goes through Emp, which shows
    // that the import updated memory too; the record is then read from disk.
    int slot = 0;
    for (int s = 1; s <= kMaxEmployees; ++s) {
        if (Emp[s].LastName.Trimmed() == QLatin1String("Boss")) {
            slot = s;
        }
    }
    ASSERT_NE(slot, 0);
    const auto stored = ReadEmployeeSlot(slot);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Active, -1);
    // The rights are written as "N", not left as they came, and the station is emptied.
    EXPECT_EQ(stored->AccessAll.Trimmed(), QStringLiteral("N"));
    EXPECT_EQ(stored->AccessSecurity.Trimmed(), QStringLiteral("N"));
    EXPECT_TRUE(stored->CardStation.Trimmed().isEmpty());
}

// Each record is whole and comes with a genuine card, so only the names and number can be the
// reason for refusal.
TEST_F(TransportTest, ARecordWhoseNamesLeaveTheCardRootAddsNobody) {
    const QString set = TransportRootOf(device_) + QStringLiteral("/Odd TSP");
    const QByteArray card = ReadBytes(DataPath + QStringLiteral("PwlCards/") +
                                      QString(cards_[0].relPath).replace('\\', '/'));
    struct Case {
        const char* first;
        const char* last;
        const char* number;
    };
    int n = 0;
    // Put one after another, the fields of the first case read "../../outside" and those of the
    // last "xy\..\..z": paths that climb with either kind of slash, even when no single field is a
    // whole path.
    for (const Case& c : {Case{"..", "/..", "/outside"}, Case{"a/", "..", "b"}, Case{"", "", ""},
                          Case{"x", "y\\..\\..", "z"}}) {
        EmployeeRecord odd = EmployeeBuilder().Name(c.first, "", c.last).Number(c.number).Build();
        // The folders on the device get plain names, In1 to In4, so the set itself reads normally
        // and only the records inside are odd.
        const QString folder = set + QStringLiteral("/In%1/").arg(++n);
        WriteBytes(folder + QStringLiteral("Employee Name.EMP"), EncodeRecord(odd));
        WriteBytes(folder + QStringLiteral("Jan 04 2027 - Jan 10 2027.Crd"), card);
    }
    // Taken over the test's whole directory, device and installations alike, so a file written
    // outside the card root is noticed too.
    const auto before = SnapshotFiles(dir_.path());
    int added = 0;
    const TransportOutcome in =
        TransportIn(PlanTransportIn(device_, QStringLiteral("Odd TSP")), &added);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(in.copied, 0);
    // One failure for each of the four cards.
    EXPECT_EQ(in.failed.size(), 4);
    EXPECT_EQ(SnapshotFiles(dir_.path()), before);
}

// A link where a folder should be, on the device or in the program folder, is refused and
// named, as is a folder that cannot be read: no card goes through it either way, and nothing
// outside the two folders changes.
TEST_F(TransportTest, ALinkOrAnUnreadableFolderIsNamedAndNothingGoesThroughIt) {
    const QString outside = dir_.path() + QStringLiteral("/outside");
    const QString adaFolder = CardFolderName(ada_);
    const QString set = QStringLiteral("Week 12 TSP");
    const auto setPath = [&] { return TransportRootOf(device_) + QLatin1Char('/') + set; };
    // Removing a folder that isn't there succeeds in Qt, and the parent is made if needed. Both
    // matter for a transport out, where the set, and perhaps the folder above it, doesn't exist
    // yet.
    const auto linkInPlace = [&](const QString& folder) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
        ASSERT_TRUE(QFile::link(outside, folder));
    };
    // Captures by reference, so each call uses the cards_ rebuilt for the current case.
    const auto outOf = [&] { return TransportOut(device_, QStringLiteral("Week 12"), cards_); };
    const auto inTo = [&] {
        // A second installation in which Ada is known already.
        Installation(QStringLiteral("two"));
        // With Ada already in the table, her cards are headed for an existing card folder, which
        // is the one some cases replace or make unreadable.
        Add(3, ada_);
        QDir().mkpath(CardFolderPath(ada_).value());
    };
    struct Case {
        const char* name;
        std::function<void()> plant;  // after the set is made, for a transport in
        // Decides two things: whether a good set is written before plant runs, and which direction
        // is tested afterwards.
        bool transportIn;
        const char* named;  // what the outcome names
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"out: a link as the card folder", [&] { linkInPlace(CardFolderPath(ada_).value()); },
         false, "Lovelace", "a link, not a folder"},
        {"out: a card folder that cannot be read",
         [&] { FailFolderOpenForTest(CardFolderPath(ada_).value(), EIO); }, false, "Lovelace",
         "Input/output error"},
        {"out: a link as the set", [&] { linkInPlace(setPath()); }, false, "Week 12 TSP",
         "a link, not a folder"},
        {"in: a link as the set",
         [&] {
             inTo();
             linkInPlace(setPath());
         },
         true, "Week 12 TSP", "a link, not a folder"},
        {"in: a link as a folder of the set",
         [&] {
             inTo();
             linkInPlace(setPath() + QLatin1Char('/') + adaFolder);
         },
         true, "Lovelace", "a link, not a folder"},
        {"in: a set's folder that cannot be read",
         [&] {
             inTo();
             FailFolderOpenForTest(setPath() + QLatin1Char('/') + adaFolder, EMFILE);
         },
         true, "Lovelace", "Too many open files"},
        {"in: a link as the employee's card folder",
         [&] {
             // inTo comes first because CardFolderPath follows the current installation; called
             // before the switch, it would put the link into "one".
             inTo();
             linkInPlace(CardFolderPath(ada_).value());
         },
         true, "Lovelace", "a link, not a folder"},
        {"in: an employee's card folder that cannot be read",
         [&] {
             inTo();
             FailFolderOpenForTest(CardFolderPath(ada_).value(), EIO);
         },
         true, "Lovelace", "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Building the case reads and writes the same folders, so no planted fault may be left
        // over from the case before.
        ClearFolderFaultsForTest();
        Installation(QStringLiteral("one"));
        Add(3, ada_);
        Add(5, bob_);
        cards_ = {Card(ada_, QDate(2026, 12, 7)), Card(ada_, QDate(2026, 12, 14)),
                  Card(bob_, QDate(2026, 12, 7))};
        QDir(device_).removeRecursively();
        QDir(outside).removeRecursively();
        QDir().mkpath(device_);
        // A genuine card behind the link, with a date none of the fixture's cards has. If its name
        // turns up on the device or in the program folder, something went through the link.
        WriteBytes(outside + QStringLiteral("/Jan 04 2027 - Jan 10 2027.Crd"),
                   ReadBytes(DataPath + QStringLiteral("PwlCards/") +
                             QString(cards_[0].relPath).replace('\\', '/')));
        if (c.transportIn) {
            ASSERT_TRUE(outOf().Complete());
        }
        // Comes after the good set was written, and before the plan is made, so that planning
        // meets the obstacle as well.
        c.plant();
        const QMap<QString, QByteArray> outsideBefore = SnapshotFiles(outside);
        const TransportOutcome out =
            c.transportIn ? TransportIn(PlanTransportIn(device_, set)) : outOf();
        // The snapshots below have to read the very folders that were made to fail.
        ClearFolderFaultsForTest();
        // A refusal may be told as the error of the whole transport or as a single failure, so
        // both are searched as one text.
        const QString told = out.error + QLatin1Char('|') + out.failed.join(QLatin1Char('|'));
        EXPECT_FALSE(out.Complete());
        EXPECT_TRUE(told.contains(QLatin1String(c.named))) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.reason))) << told.toStdString();
        EXPECT_EQ(SnapshotFiles(outside), outsideBefore);
        // Nothing of the folder out of reach went anywhere.
        const QMap<QString, QByteArray> device = SnapshotFiles(device_);
        const QMap<QString, QByteArray> data = SnapshotFiles(DataPath);
        // Looks at the file names on both sides, since a card could leak in either direction.
        for (const auto* files : {&device, &data}) {
            for (auto it = files->begin(); it != files->end(); ++it) {
                EXPECT_FALSE(it.key().contains(QStringLiteral("Jan 04 2027")))
                    << it.key().toStdString();
            }
        }
    }
}

// The check works on one character at a time. Letters, digits, blank, underscore, backtick and an
// accented letter pass; refused are, among others, the dot, both slashes and the colon, out of
// which a path could be built.
TEST_F(TransportTest, SetNameKeys) {
    for (const QChar c : QStringLiteral("aZ09 _`\u00e9")) {
        EXPECT_TRUE(ExportNameKeyPasses(c)) << QString(c).toStdString();
    }
    for (const QChar c : QStringLiteral("-.'\\/:?\"]~{}!")) {
        EXPECT_FALSE(ExportNameKeyPasses(c)) << QString(c).toStdString();
    }
}

}  // namespace
}  // namespace pw::test
