#include "employees/employee_save.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_folder_share.h"
#include "core/seams.h"
#include "core/small_records.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "employees/accrual.h"
#include "employees/employee_display.h"
#include "employees/employee_rename.h"
#include "maintenance/archive.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace pw::test {
namespace {

// Two employees in the file: Ann M Smith 123 (slot 1) with two cards, Bob Jones 456 (slot 2).
class EmployeeSaveTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // The fixture's tear-down resets the seams.
        Hooks.ProgramMessage = [this](int16_t preset) {
            shown_ << MsgLines[2];
            return preset;
        };
        Hooks.SystemMessage = [this](const QString&, const QString& title, MessageButtons,
                                     MessageIcon) {
            shown_ << title;
            return kAnswerOk;
        };
        ann_ = EmployeeBuilder().Name("Ann", "M", "Smith").Number("123").Build();
        bob_ = EmployeeBuilder().Name("Bob", "", "Jones").Number("456").Build();
        ASSERT_TRUE(WriteEmployeeSlot(1, ann_));
        ASSERT_TRUE(WriteEmployeeSlot(2, bob_));
        ASSERT_TRUE(WriteEmployeeSlot(200, EmployeeRecord{}));
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        folder_ = CardFolderPath(ann_).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
        for (const QDate& first : {QDate(2026, 11, 30), QDate(2026, 12, 7)}) {
            CardBuilder b(ann_, first, 7);
            b.Projects({QStringLiteral("Front"), QStringLiteral("Back")});
            b.Punch(2, 0, QStringLiteral("08:00 am"), first);
            cards_ << b.FileName();
            ASSERT_TRUE(WriteCard(folder_ + QLatin1Char('/') + b.FileName(), b.Build()));
        }
    }

    // The window showing Ann with her first name changed.
    StoreOutcome SaveAnnAs(const QString& first) {
        const EmployeeRecord before = Emp[1];
        EmployeeWindowValues w = DisplayEmployee(before).values;
        w.Label1[1] = first;
        return StoreEmployee(w, false, 1, before, 0);
    }

    static QStringList Sorted(QStringList names) {
        names.sort();
        return names;
    }

    QByteArray CardBytes(const QString& folder, const QString& name) {
        return ReadBytes(folder + QLatin1Char('/') + name);
    }

    EmployeeRecord ann_;
    EmployeeRecord bob_;
    QString folder_;
    QStringList cards_;
    QStringList shown_;
};

TEST_F(EmployeeSaveTest, RenameMovesTheFolderAndRenamesEveryCard) {
    const QByteArray before = CardBytes(folder_, cards_[0]);
    ASSERT_TRUE(SaveAnnAs(QStringLiteral("Anne")).stored);
    const QString renamed = DataPath + QStringLiteral("PwlCards/AnneMSmith123");
    EXPECT_FALSE(QFileInfo::exists(folder_));
    for (const QString& name : cards_) {
        CardSet set{};
        ASSERT_TRUE(ReadCard(renamed + QLatin1Char('/') + name, set));
        EXPECT_EQ(set[1].EmployeeName.Trimmed(), QStringLiteral("Smith , Anne M"));
        EXPECT_EQ(set[1].EmployeeNumber.Trimmed(), QStringLiteral("123"));
        EXPECT_EQ(set[2].PunchText[0].Trimmed(), QStringLiteral("08:00 am"));
    }
    // Only the name changed: same length, and the bytes differ only within the name field.
    const QByteArray after = CardBytes(renamed, cards_[0]);
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 80; i < after.size(); ++i) {
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
    EXPECT_EQ(ReadEmployeeSlot(1)->FirstName.Trimmed(), QStringLiteral("Anne"));
    EXPECT_TRUE(QDir(renamed).entryList({QStringLiteral("*.bak")}, QDir::Files).isEmpty());
}

TEST_F(EmployeeSaveTest, RenameRefusedChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    QProcess holder;
    const QString target = DataPath + QStringLiteral("PwlCards/AnneMSmith123");
    const auto renamedCopy = [&](const QString& name) {
        CardSet set{};
        EXPECT_TRUE(ReadCard(folder_ + QLatin1Char('/') + name, set));
        set[1].EmployeeName = "Smith , Anne M";
        set[1].EmployeeNumber = "123";
        return set;
    };
    const std::vector<Case> cases = {
        {"target folder holds a file of its own",
         [&] { WriteBytes(target + QStringLiteral("/notes.txt"), "mine"); }},
        {"target folder holds a card that is not a copy of one of these",
         [&] {
             CardSet other = renamedCopy(cards_[0]);
             other[2].PunchText[1] = "05:00 pm";  // punched there since
             ASSERT_TRUE(WriteCard(target + QLatin1Char('/') + cards_[0], other));
         }},
        {"target folder holds a copy under another card's name",
         [&] {
             ASSERT_TRUE(WriteCard(target + QStringLiteral("/Jan 04 2027 - Jan 10 2027.Crd"),
                                   renamedCopy(cards_[0])));
         }},
        {"target folder holds a folder",
         [&] { ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/more"))); }},
        {"card open on another computer",
         [&] {
             holder.start(
                 QStringLiteral(PW_CARD_PROBE),
                 {DataPath, folder_ + QLatin1Char('/') + cards_[1], QStringLiteral("hold")});
             ASSERT_TRUE(holder.waitForReadyRead(30000));
             ASSERT_EQ(QString::fromLatin1(holder.readLine()).trimmed(), QStringLiteral("0 held"));
         }},
    };
    for (const Case& c : cases) {
        const QByteArray fileBefore = ReadBytes(Data("PwlEmployeeV6.dat"));
        const QByteArray card0 = CardBytes(folder_, cards_[0]);
        const QByteArray card1 = CardBytes(folder_, cards_[1]);
        ASSERT_TRUE(QDir().mkpath(target));
        c.arrange();
        shown_.clear();
        EXPECT_FALSE(SaveAnnAs(QStringLiteral("Anne")).stored) << c.name;
        EXPECT_EQ(shown_, QStringList{QStringLiteral("Employee Not Saved")}) << c.name;
        EXPECT_EQ(ReadBytes(Data("PwlEmployeeV6.dat")), fileBefore) << c.name;
        EXPECT_EQ(CardBytes(folder_, cards_[0]), card0) << c.name;
        EXPECT_EQ(CardBytes(folder_, cards_[1]), card1) << c.name;
        QDir(target).removeRecursively();
    }
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    // Once the card is closed the same save goes through.
    EXPECT_TRUE(SaveAnnAs(QStringLiteral("Anne")).stored);
}

// A folder of the new name that no rename record names is nobody's to clear, whatever it
// holds: copies of the cards that look like an earlier try's, or nothing at all. The rename is
// refused and the folder left as it is.
TEST_F(EmployeeSaveTest, AFolderOfTheNewNameWithoutARecordIsLeftAlone) {
    const QString target = DataPath + QStringLiteral("PwlCards/AnneMSmith123");
    CardSet copy{};
    ASSERT_TRUE(ReadCard(folder_ + QLatin1Char('/') + cards_[1], copy));
    copy[1].EmployeeName = "Smith , Anne M";
    copy[1].EmployeeNumber = "123";
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(WriteCard(target + QLatin1Char('/') + cards_[1], copy));
    WriteBytes(target + QLatin1Char('/') + QStringLiteral(".") + cards_[0] +
                   QStringLiteral(".pwsave-k3j2"),
               "half");

    const QByteArray copyBytes = CardBytes(target, cards_[1]);
    EXPECT_FALSE(SaveAnnAs(QStringLiteral("Anne")).stored);
    EXPECT_EQ(shown_, QStringList{QStringLiteral("Employee Not Saved")});
    EXPECT_TRUE(QFileInfo::exists(folder_ + QLatin1Char('/') + cards_[0]));
    EXPECT_EQ(CardBytes(target, cards_[1]), copyBytes);
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/.") + cards_[0] +
                                  QStringLiteral(".pwsave-k3j2")));

    // An empty folder of the new name, too.
    const QString bobFolder = CardFolderPath(bob_).value();
    ASSERT_TRUE(QDir().mkpath(bobFolder));
    CardBuilder b(bob_, QDate(2026, 12, 7), 7);
    ASSERT_TRUE(WriteCard(bobFolder + QLatin1Char('/') + b.FileName(), b.Build()));
    ASSERT_TRUE(QDir().mkpath(DataPath + QStringLiteral("PwlCards/RobJones456")));
    EmployeeWindowValues w = DisplayEmployee(Emp[2]).values;
    w.Label1[1] = QStringLiteral("Rob");
    EXPECT_FALSE(StoreEmployee(w, false, 2, Emp[2], 0).stored);
    EXPECT_TRUE(QFileInfo::exists(bobFolder + QLatin1Char('/') + b.FileName()));
    EXPECT_TRUE(QDir(DataPath + QStringLiteral("PwlCards/RobJones456")).isEmpty());
}

// A disk that fails the second card's copy and then every removal: the try stops, says that
// the new folder it made is left with a copy, and the next try (the disk well again) clears it
// by the record of the rename and goes through. The cards and the employee record keep the old
// name in between. (The first write of a try is its record.)
TEST_F(EmployeeSaveTest, ARenameThatCannotTakeItsCopyAwayIsFinishedByTheNextTry) {
    const QString target = DataPath + QStringLiteral("PwlCards/AnneMSmith123");
    const QByteArray fileBefore = ReadBytes(Data("PwlEmployeeV6.dat"));
    const QByteArray card0 = CardBytes(folder_, cards_[0]);
    struct Case {
        const char* name;
        std::vector<FileFault> faults;
        bool copyLeft;
    };
    const std::vector<Case> cases = {
        {"the folder cannot be made",
         {{FileStep::MakeDir, 1, FileFaultKind::NoSpace, false}},
         false},
        {"the second copy and every removal fail",
         {{FileStep::Write, 3, FileFaultKind::IoError, true},
          {FileStep::Remove, 1, FileFaultKind::IoError, true}},
         true},
        {"the first copy and the folder's removal fail",
         {{FileStep::Write, 2, FileFaultKind::NoSpace, true},
          {FileStep::RemoveDir, 1, FileFaultKind::IoError, true}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InjectFileFaults(c.faults);
        const QStringList messages = [&] {
            QStringList texts;
            Hooks.ProgramMessage = [&](int16_t preset) {
                texts << MsgLines[1];
                return preset;
            };
            EXPECT_FALSE(SaveAnnAs(QStringLiteral("Anne")).stored);
            Hooks.ProgramMessage = [this](int16_t preset) {
                shown_ << MsgLines[2];
                return preset;
            };
            return texts;
        }();
        ClearFileFault();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].contains(QStringLiteral("the next try clears it")), c.copyLeft)
            << messages[0].toStdString();
        EXPECT_EQ(QFileInfo::exists(target), c.copyLeft);
        EXPECT_EQ(ReadBytes(Data("PwlEmployeeV6.dat")), fileBefore);
        EXPECT_EQ(CardBytes(folder_, cards_[0]), card0);
        if (&c != &cases.back()) {
            QDir(target).removeRecursively();
        }
    }
    // The last try left the new folder with a copy in it, and its record.
    ASSERT_TRUE(SaveAnnAs(QStringLiteral("Anne")).stored);
    EXPECT_FALSE(QFileInfo::exists(folder_));
    CardSet set{};
    ASSERT_TRUE(ReadCard(target + QLatin1Char('/') + cards_[1], set));
    EXPECT_EQ(set[1].EmployeeName.Trimmed(), QStringLiteral("Smith , Anne M"));
}

TEST_F(EmployeeSaveTest, ALetterCaseChangeRenamesTheSameFolder) {
    const EmployeeRecord before = Emp[1];
    EmployeeWindowValues w = DisplayEmployee(before).values;
    w.Label1[0] = QStringLiteral("SMITH");
    ASSERT_TRUE(StoreEmployee(w, false, 1, before, 0).stored);
    const QString renamed = DataPath + QStringLiteral("PwlCards/AnnMSMITH123");
    EXPECT_TRUE(QFileInfo(renamed).isDir());
    EXPECT_FALSE(QFileInfo::exists(folder_));
    CardSet set{};
    ASSERT_TRUE(ReadCard(renamed + QLatin1Char('/') + cards_[0], set));
    EXPECT_EQ(set[1].EmployeeName.Trimmed(), QStringLiteral("SMITH , Ann M"));
}

// The card folder runs the name parts and the number together, so two employees can come to the
// same one (in any letter case, as a folder is found): a new employee, or a save of another
// one, that would have Ann's card folder is refused with the reason, and nothing is written or
// made; a folder of one's own, or Ann's own one in other letters, is saved.
TEST_F(EmployeeSaveTest, NoSaveGivesAnEmployeeTheCardFolderOfAnother) {
    struct Case {
        const char* name;
        bool adding;  // else Bob (slot 2) is saved with the name and number
        const char* first;
        const char* middle;
        const char* last;
        const char* number;
        bool refused;
    };
    const Case cases[] = {
        {"new, the initial in the last name", true, "Ann", "", "MSmith", "123", true},
        {"new, a digit of the number in the last name", true, "Ann", "M", "Smith1", "23", true},
        {"new, in other letters", true, "ANN", "m", "SMITH1", "23", true},
        {"Bob, a digit of the number in the last name", false, "Ann", "M", "Smith1", "23", true},
        {"Bob, the first name in other letters", false, "aNNm", "", "Smith", "123", true},
        {"new, a folder of one's own", true, "Ann", "M", "Smith", "1234", false},
        {"Bob, a folder of his own", false, "Bob", "", "Jones", "4567", false},
    };
    const QByteArray employees = ReadBytes(EmployeeFilePath());
    const QByteArray index = ReadBytes(SlotIndexPath());
    const QByteArray card = CardBytes(folder_, cards_[0]);
    const QString root = DataPath + QStringLiteral("PwlCards");
    const QStringList folders = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QString told;
    Hooks.ProgramMessage = [&told](int16_t preset) {
        told += MsgLines[1];
        return preset;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        EmployeeWindowValues w = c.adding ? NewEmployeeValues() : DisplayEmployee(Emp[2]).values;
        w.Label1[0] = QString::fromLatin1(c.last);
        w.Label1[1] = QString::fromLatin1(c.first);
        w.Label1[2] = QString::fromLatin1(c.middle);
        w.Label1[4] = QString::fromLatin1(c.number);
        if (c.adding) {
            w.PinNo = QStringLiteral("2468");
        }
        const StoreOutcome out = StoreEmployee(w, c.adding, c.adding ? 0 : 2, Emp[2], 0);
        EXPECT_EQ(out.stored, !c.refused) << told.toStdString();
        EXPECT_EQ(CardBytes(folder_, cards_[0]), card);
        if (c.refused) {
            EXPECT_TRUE(told.contains(QStringLiteral("AnnMSmith123"), Qt::CaseInsensitive))
                << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("\"Ann M Smith 123\""))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("The employee was not saved")));
            EXPECT_EQ(ReadBytes(EmployeeFilePath()), employees);
            EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), folders);
        }
        // The next case starts from the two employees again.
        WriteBytes(EmployeeFilePath(), employees);
        WriteBytes(SlotIndexPath(), index);
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
    }
}

// Two "Maria Garcia" without a number, made before the check or brought back from a backup,
// each with her own card in the one folder both names make. A save of either that keeps the
// folder is stored and the sharing told; a new number gives the second a folder of her own and
// leaves both cards where they were, since the cards of two identical names cannot be told
// apart. No card is moved, relabelled or lost either way.
TEST_F(EmployeeSaveTest, TwoEmployeesSharingAFolderAreSavedAndNoCardMoves) {
    const EmployeeRecord maria = EmployeeBuilder().Name("Maria", "", "Garcia").Number("").Build();
    ASSERT_TRUE(WriteEmployeeSlot(3, maria));
    ASSERT_TRUE(WriteEmployeeSlot(4, maria));
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    const QString shared = CardFolderPath(maria).value();
    ASSERT_TRUE(QDir().mkpath(shared));
    for (const QDate& first : {QDate(2026, 11, 30), QDate(2026, 12, 7)}) {
        const CardBuilder b(maria, first, 7);
        ASSERT_TRUE(WriteCard(shared + QLatin1Char('/') + b.FileName(), b.Build()));
    }
    const QString root = DataPath + QStringLiteral("PwlCards");
    const auto cards = SnapshotFiles(root);
    struct Case {
        const char* name;
        const char* payRate;
        const char* number;
        const char* told;  // what the notice says of the cards
    };
    const Case cases[] = {
        {"a new pay rate", "21.00", "", "To give this employee a card folder of its own"},
        {"a number of her own", "15.00", "2", "the cards stay in MariaGarcia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList told;
        Hooks.ProgramMessage = [&told](int16_t preset) {
            told << MsgLines[1];
            return preset;
        };
        const EmployeeRecord before = Emp[4];
        EmployeeWindowValues w = DisplayEmployee(before).values;
        w.Label1[4] = QString::fromLatin1(c.number);
        w.Label1[8] = QString::fromLatin1(c.payRate);
        ASSERT_TRUE(StoreEmployee(w, false, 4, before, 0).stored) << told.join('|').toStdString();
        ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("\"Maria Garcia\""))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QString::fromLatin1(c.told))) << told[0].toStdString();
        EXPECT_EQ(ReadEmployeeSlot(4)->PayRate.Trimmed(), QString::fromLatin1(c.payRate));
        EXPECT_EQ(ReadEmployeeSlot(4)->EmployeeNumber.Trimmed(), QString::fromLatin1(c.number));
        EXPECT_EQ(SnapshotFiles(root), cards);
    }
    // Now on folders of their own, each is saved without a word.
    QStringList told;
    Hooks.ProgramMessage = [&told](int16_t preset) {
        told << MsgLines[1];
        return preset;
    };
    EmployeeWindowValues w = DisplayEmployee(Emp[3]).values;
    w.Label1[8] = QStringLiteral("19.00");
    ASSERT_TRUE(StoreEmployee(w, false, 3, Emp[3], 0).stored);
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_EQ(SnapshotFiles(root), cards);
}

// A past employee's card folder holds that employee's cards: a new employee, a renamed one and a
// past employee brought back are refused it, with the past employee named, and nothing is
// written, made or moved.
TEST_F(EmployeeSaveTest, APastEmployeesCardFolderIsTaken) {
    const EmployeeRecord carl = EmployeeBuilder().Name("Carl", "", "Past").Number("9").Build();
    RecordFile past(DataPath + QStringLiteral("IAEmployee.Dat"), EmployeeRecord::kRecordSize);
    ASSERT_TRUE(past.WriteRecord(1, carl));
    // A past Ann on the card folder of the current Ann.
    ASSERT_TRUE(past.WriteRecord(2, ann_));
    const QString carlFolder = CardFolderPath(carl).value();
    ASSERT_TRUE(QDir().mkpath(carlFolder));
    const CardBuilder card(carl, QDate(2026, 12, 7), 7);
    ASSERT_TRUE(WriteCard(carlFolder + QLatin1Char('/') + card.FileName(), card.Build()));
    const QString root = DataPath + QStringLiteral("PwlCards");
    const auto files = SnapshotFiles(root);
    const QByteArray employees = ReadBytes(EmployeeFilePath());
    const QByteArray pastBytes = ReadBytes(DataPath + QStringLiteral("IAEmployee.Dat"));
    QString told;
    Hooks.ProgramMessage = [&told](int16_t preset) {
        told += MsgLines[1];
        return preset;
    };
    Hooks.SystemMessage = [&told](const QString& text, const QString&, MessageButtons,
                                  MessageIcon) {
        told += text;
        return kAnswerOk;
    };
    struct Case {
        const char* name;
        std::function<bool()> save;
        const char* whose;
    };
    const Case cases[] = {
        {"a new employee",
         [] {
             EmployeeWindowValues w = NewEmployeeValues();
             w.Label1[0] = QStringLiteral("Past");
             w.Label1[1] = QStringLiteral("Carl");
             w.Label1[4] = QStringLiteral("9");
             w.PinNo = QStringLiteral("2468");
             return StoreEmployee(w, true, 0, EmployeeRecord{}, 0).stored;
         },
         "\"Carl Past 9\""},
        {"Bob renamed",
         [] {
             EmployeeWindowValues w = DisplayEmployee(Emp[2]).values;
             w.Label1[0] = QStringLiteral("Past");
             w.Label1[1] = QStringLiteral("Carl");
             w.Label1[4] = QStringLiteral("9");
             return StoreEmployee(w, false, 2, Emp[2], 0).stored;
         },
         "\"Carl Past 9\""},
        {"the past Ann brought back",
         [] { return MoveBack(2, ComeBackCardFolderTaken).has_value(); }, "\"Ann M Smith 123\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        EXPECT_FALSE(c.save());
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.whose))) << told.toStdString();
        EXPECT_EQ(ReadBytes(EmployeeFilePath()), employees);
        EXPECT_EQ(ReadBytes(DataPath + QStringLiteral("IAEmployee.Dat")), pastBytes);
        EXPECT_EQ(SnapshotFiles(root), files);
    }
    told.clear();
    EXPECT_TRUE(told.isEmpty());
    // The past Carl himself comes back to his folder.
    EXPECT_TRUE(MoveBack(1, ComeBackCardFolderTaken).has_value()) << told.toStdString();
    EXPECT_EQ(SnapshotFiles(root), files);
}

// Ann, clocked in on her second card, with an unread message and a card archived: as Anne she
// finds her message in her new mailbox, the automatic clock-out entry names the card in her new
// folder, and her archived card comes back to that folder. Bob, without cards, shares his
// mailbox with another current Bob Jones: renamed, he gets a copy, and the other keeps it.
TEST_F(EmployeeSaveTest, ARenameTakesTheMailboxTheClockOutEntryAndTheArchiveAlong) {
    const QString renamed = DataPath + QStringLiteral("PwlCards/AnneMSmith123");
    const QString archived = QStringLiteral("Nov 02 2026 - Nov 08 2026.Crd");
    const QString message = QStringLiteral("12-14-26083000 am0 New.txt");
    ASSERT_TRUE(
        WriteEmployeeSlot(3, EmployeeBuilder().Name("Bob", "", "Jones").Number("789").Build()));
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    const QString annBox = DataPath + QStringLiteral("Messages/Smith , Ann M/");
    const QString bobBox = DataPath + QStringLiteral("Messages/Jones , Bob/");
    WriteBytes(annBox + message, QByteArray(1260, 'm'));
    WriteBytes(bobBox + message, QByteArray(1260, 'b'));
    const QString archive = DataPath + QStringLiteral("Card Archive/AnnMSmith123");
    ASSERT_TRUE(QDir().mkpath(archive));
    const CardBuilder old(ann_, QDate(2026, 11, 2), 7);
    ASSERT_EQ(old.FileName(), archived);
    ASSERT_TRUE(WriteCard(archive + QLatin1Char('/') + archived, old.Build()));
    const QByteArray archivedBytes = ReadBytes(archive + QLatin1Char('/') + archived);
    AutoOutEntry clockedIn{};
    clockedIn.InCode = 908001214;
    clockedIn.Slot = 8;  // the third day, first pair
    clockedIn.CardPath = folder_ + QLatin1Char('/') + cards_[1];
    RecordFile list(DataPath + QStringLiteral("AC.dat"), AutoOutEntry::kRecordSize);
    ASSERT_TRUE(list.WriteRecord(1, clockedIn));
    ASSERT_TRUE(list.WriteRecord(200, AutoOutEntry{}));
    QStringList told;
    Hooks.ProgramMessage = [&told](int16_t preset) {
        told << MsgLines[1];
        return preset;
    };

    ASSERT_TRUE(SaveAnnAs(QStringLiteral("Anne")).stored);
    const auto entry = list.ReadRecord<AutoOutEntry>(1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->CardPath.Trimmed(), renamed + QLatin1Char('/') + cards_[1]);
    EXPECT_EQ(entry->Slot, 8);
    EXPECT_EQ(entry->InCode, 908001214);
    EXPECT_EQ(ReadBytes(DataPath + QStringLiteral("Messages/Smith , Anne M/") + message),
              QByteArray(1260, 'm'));
    EXPECT_FALSE(QFileInfo::exists(annBox));
    EXPECT_EQ(QDir(renamed).entryList(QDir::Files, QDir::Name), Sorted(cards_));
    // The archived card comes back to her folder, not to the old one.
    const ArchiveOutcome back =
        RetrieveCards(ArchivedCardsBetween(QDate(2026, 11, 1), QDate(2026, 11, 30)));
    EXPECT_EQ(back.moved, 1) << back.skipped.join('|').toStdString();
    EXPECT_EQ(ReadBytes(renamed + QLatin1Char('/') + archived), archivedBytes);
    EXPECT_FALSE(QFileInfo::exists(folder_));

    EmployeeWindowValues w = DisplayEmployee(Emp[2]).values;
    w.Label1[1] = QStringLiteral("Robert");
    ASSERT_TRUE(StoreEmployee(w, false, 2, Emp[2], 0).stored);
    EXPECT_EQ(ReadBytes(DataPath + QStringLiteral("Messages/Jones , Robert/") + message),
              QByteArray(1260, 'b'));
    EXPECT_EQ(ReadBytes(bobBox + message), QByteArray(1260, 'b'));
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
}

// A rename whose old cards cannot be removed once the record is stored says so, and the next
// save of the employee, the disk well again, finishes it: the old folder goes, the copies stay,
// and nothing is said any more.
TEST_F(EmployeeSaveTest, AHalfDoneRenameIsFinishedBySavingAgain) {
    const QString renamed = DataPath + QStringLiteral("PwlCards/AnneMSmith123");
    const QByteArray card0 = CardBytes(folder_, cards_[0]);
    QStringList told;
    Hooks.ProgramMessage = [&told](int16_t preset) {
        told << MsgLines[1];
        return preset;
    };
    InjectFileFaults({{FileStep::RemoveDir, 1, FileFaultKind::IoError, true},
                      {FileStep::Remove, 1, FileFaultKind::IoError, true}});
    const bool stored = SaveAnnAs(QStringLiteral("Anne")).stored;
    ClearFileFault();
    ASSERT_TRUE(stored);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("Save the employee again")))
        << told[0].toStdString();
    ASSERT_TRUE(QFileInfo::exists(folder_));
    EXPECT_EQ(CardBytes(folder_, cards_[0]), card0);

    told.clear();
    ASSERT_TRUE(SaveAnnAs(QStringLiteral("Anne")).stored);
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder_));
    EXPECT_EQ(QDir(renamed).entryList(QDir::Files, QDir::Name), Sorted(cards_));
    for (const QString& name : cards_) {
        CardSet set{};
        ASSERT_TRUE(ReadCard(renamed + QLatin1Char('/') + name, set));
        EXPECT_EQ(set[1].EmployeeName.Trimmed(), QStringLiteral("Smith , Anne M"));
    }
}

TEST_F(EmployeeSaveTest, EmployeeWithoutCardFolderIsStoredWithoutCreatingOne) {
    QDir(folder_).removeRecursively();
    ASSERT_TRUE(SaveAnnAs(QStringLiteral("Anne")).stored);
    EXPECT_FALSE(QFileInfo::exists(DataPath + QStringLiteral("PwlCards/AnneMSmith123")));
}

// Planted records whose names lead out of the card root, or below it, have no card folder:
// correcting such a name moves and removes nothing where the name pointed, and a record is not
// stored with such a name.
TEST_F(EmployeeSaveTest, ANameThatMakesNoCardFolderMovesNothing) {
    StartProgramFolder(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(DataPath + QStringLiteral("PwlCards")));
    struct Case {
        const char* last;
        QString pointsAt;  // where the name leads from the card root
    };
    const Case cases[] = {
        {"..", DataPath},
        {"../../x", dir_.path() + QStringLiteral("/x")},
        {"a/b", DataPath + QStringLiteral("PwlCards/a/b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        const EmployeeRecord planted = EmployeeBuilder().Name("", "", c.last).Number("").Build();
        ASSERT_FALSE(CardFolderPath(planted).has_value());
        ASSERT_TRUE(QDir().mkpath(c.pointsAt));
        const CardBuilder card(planted, QDate(2026, 12, 14), 7);
        const QString cardPath = c.pointsAt + QLatin1Char('/') + card.FileName();
        ASSERT_TRUE(WriteCard(cardPath, card.Build()));
        WriteBytes(c.pointsAt + QStringLiteral("/keep.txt"), "theirs");
        const QByteArray cardBytes = ReadBytes(cardPath);

        EmployeeRecord corrected = planted;
        corrected.LastName = QStringLiteral("Fixed");
        int stores = 0;
        QString why;
        EXPECT_EQ(SaveWithRename(
                      planted, corrected, [&stores] { return ++stores > 0; }, &why),
                  RenameResult::Stored)
            << why.toStdString();
        EXPECT_EQ(stores, 1);
        EXPECT_EQ(ReadBytes(cardPath), cardBytes);
        EXPECT_EQ(ReadBytes(c.pointsAt + QStringLiteral("/keep.txt")), "theirs");
        EXPECT_FALSE(QFileInfo::exists(DataPath + QStringLiteral("PwlCards/Fixed")));

        // The other way round: the name is refused and nothing is stored or made.
        stores = 0;
        EXPECT_EQ(SaveWithRename(
                      corrected, planted, [&stores] { return ++stores > 0; }, &why),
                  RenameResult::Refused);
        EXPECT_EQ(stores, 0);
        EXPECT_TRUE(why.contains(QStringLiteral("has no time card folder"))) << why.toStdString();
        EXPECT_EQ(ReadBytes(cardPath), cardBytes);
    }
}

// A name correction never moves what a link in the card folder's place leads to, nor works on
// a card folder it cannot read: the folder is named, and nothing outside the program folder
// changes. A folder swapped for a link while the record is stored keeps its files too.
TEST_F(EmployeeSaveTest, ARenameNeverMovesFilesThroughALinkOrOutOfAnUnreadFolder) {
    const QString outside = dir_.path() + QStringLiteral("/private");
    const QString target = DataPath + QStringLiteral("PwlCards/AnneMSmith123");
    const QString kept = dir_.path() + QStringLiteral("/kept");
    // Ann's cards, with a private file, outside the program folder.
    const auto fillOutside = [&] {
        QDir(outside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(outside));
        for (const QString& card : cards_) {
            WriteBytes(outside + QLatin1Char('/') + card, CardBytes(folder_, card));
        }
        WriteBytes(outside + QStringLiteral("/diary.txt"), "private");
    };
    const auto linkInPlace = [&](const QString& folder) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QFile::link(outside, folder));
    };
    struct Case {
        const char* name;
        std::function<void()> plant;        // before the save
        std::function<void()> duringStore;  // while the record is stored
        RenameResult result;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"a link as the card folder", [&] { linkInPlace(folder_); }, nullptr, RenameResult::Refused,
         "a link, not a folder"},
        {"a link as the card root",
         [&] {
             // Ann's folder as the link leads to it holds her cards and the private file.
             const QString there = outside + QStringLiteral("/AnnMSmith123");
             ASSERT_TRUE(QDir().mkpath(there));
             for (const QString& card : cards_) {
                 WriteBytes(there + QLatin1Char('/') + card, CardBytes(folder_, card));
             }
             WriteBytes(there + QStringLiteral("/diary.txt"), "private");
             ASSERT_TRUE(QDir().rename(DataPath + QStringLiteral("PwlCards"), kept));
             ASSERT_TRUE(QFile::link(outside, DataPath + QStringLiteral("PwlCards")));
         },
         nullptr, RenameResult::Refused, "a link, not a folder"},
        {"a card folder that cannot be read", [&] { FailFolderOpenForTest(folder_, EIO); }, nullptr,
         RenameResult::Refused, "Input/output error"},
        {"a link in the new folder's place", [&] { ASSERT_TRUE(QFile::link(outside, target)); },
         nullptr, RenameResult::Refused, "already exists"},
        {"the card folder swapped for a link while the record is stored", nullptr,
         [&] {
             ASSERT_TRUE(QDir().rename(folder_, kept));
             ASSERT_TRUE(QFile::link(outside, folder_));
         },
         RenameResult::Stored, "changed for another"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillOutside();
        if (c.plant) {
            c.plant();
        }
        const QMap<QString, QByteArray> before = SnapshotFiles(outside);
        EmployeeRecord after = Emp[1];
        after.FirstName = QStringLiteral("Anne");
        int stores = 0;
        QString why;
        EXPECT_EQ(SaveWithRename(
                      Emp[1], after,
                      [&] {
                          ++stores;
                          if (c.duringStore) {
                              c.duringStore();
                          }
                          return true;
                      },
                      &why),
                  c.result);
        ClearFolderFaultsForTest();
        EXPECT_EQ(stores, c.result == RenameResult::Stored ? 1 : 0);
        EXPECT_TRUE(why.contains(QLatin1String(c.told))) << why.toStdString();
        EXPECT_EQ(SnapshotFiles(outside), before);
        // Nothing of the private folder came into the card folders (a linked card root is
        // looked at as the private folder above).
        const QString cardRoot = DataPath + QStringLiteral("PwlCards");
        for (const QString& name :
             QFileInfo(cardRoot).isSymLink() ? QStringList() : SnapshotFiles(cardRoot).keys()) {
            EXPECT_FALSE(name.endsWith(QStringLiteral("diary.txt"))) << name.toStdString();
        }

        // Ann's own folder as it was, for the next case.
        QFile::remove(target);
        QDir(target).removeRecursively();
        if (QFileInfo(DataPath + QStringLiteral("PwlCards")).isSymLink()) {
            ASSERT_TRUE(QFile::remove(DataPath + QStringLiteral("PwlCards")));
            ASSERT_TRUE(QDir().rename(kept, DataPath + QStringLiteral("PwlCards")));
        }
        if (QFileInfo(folder_).isSymLink()) {
            ASSERT_TRUE(QFile::remove(folder_));
        }
        if (QFileInfo(kept).isDir()) {
            ASSERT_TRUE(QDir().rename(kept, folder_));
        }
        if (!QFileInfo(folder_).isDir()) {
            ASSERT_TRUE(QDir().mkpath(folder_));
            for (const QString& card : cards_) {
                WriteBytes(folder_ + QLatin1Char('/') + card, before.value(card));
            }
        }
    }
}

// Run by the test below as the other computer.
TEST_F(EmployeeSaveTest, OtherComputerPunchesAndEditsBob) {
    const QString folder = qEnvironmentVariable("PW_OTHER_COMPUTER_FOLDER");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run by SaveKeepsWhatOtherComputersWrote";
    }
    DataPath = folder;
    ASSERT_TRUE(UpdateEmployeeSlot(1, [](EmployeeRecord& e) {
        e.StatusWord = "IN";
        e.StatusTime = "8:02 am";
        return true;
    }));
    ASSERT_TRUE(UpdateEmployeeSlot(2, [](EmployeeRecord& e) {
        e.PayRate = "19.00";
        return true;
    }));
}

TEST_F(EmployeeSaveTest, SaveKeepsWhatOtherComputersWrote) {
    // The window shows Ann as loaded; meanwhile another computer punches her in and changes
    // Bob's record.
    const EmployeeRecord before = Emp[1];
    EmployeeWindowValues w = DisplayEmployee(before).values;
    w.Label1[8] = QStringLiteral("21.00");

    QProcess other;
    QProcessEnvironment env = OneCaseEnvironment();
    env.insert(QStringLiteral("PW_OTHER_COMPUTER_FOLDER"), DataPath);
    other.setProcessEnvironment(env);
    other.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=EmployeeSaveTest.OtherComputerPunchesAndEditsBob")});
    ASSERT_TRUE(other.waitForFinished(60000));
    const QByteArray otherOutput = other.readAllStandardOutput();
    ASSERT_EQ(other.exitCode(), 0) << otherOutput.toStdString();
    // The other computer's case ran, not none.
    ASSERT_TRUE(
        otherOutput.contains("[       OK ] EmployeeSaveTest.OtherComputerPunchesAndEditsBob"))
        << otherOutput.toStdString();

    ASSERT_TRUE(StoreEmployee(w, false, 1, before, 0).stored);
    const EmployeeRecord ann = *ReadEmployeeSlot(1);
    EXPECT_EQ(ann.PayRate.Trimmed(), QStringLiteral("21.00"));
    EXPECT_EQ(ann.StatusWord.Trimmed(), QStringLiteral("IN"));
    EXPECT_EQ(ReadEmployeeSlot(2)->PayRate.Trimmed(), QStringLiteral("19.00"));
}

TEST_F(EmployeeSaveTest, AccrualOfAllEmployeesStoresOnePeriodForEach) {
    Emp[2].SickPreset = "2";
    Emp[2].SickPresetUnit = "hrs.";
    ASSERT_TRUE(UpdateEmployeeSlot(1, [](EmployeeRecord& e) {
        e.StatusWord = "OUT";
        return true;
    }));
    EXPECT_EQ(UpdateAccruedTimes({1, 2}, QStringLiteral("Nov 01 2026"),
                                 QStringLiteral("Nov 30 2026"), kBasisRegularAndOvertime),
              2);
    for (int slot : {1, 2}) {
        const EmployeeRecord e = *ReadEmployeeSlot(slot);
        EXPECT_EQ(e.AccrueFrom.Trimmed(), QStringLiteral("Nov 01 2026"));
        EXPECT_EQ(e.AccrueTo.Trimmed(), QStringLiteral("Nov 30 2026"));
        EXPECT_EQ(e.AccrualUpdated.Trimmed(), QStringLiteral("Dec 14 2026"));
        EXPECT_TRUE(e.AccrualBasis.IsBlank());
    }
    EXPECT_EQ(ReadEmployeeSlot(2)->AccrualSum1, 120);
    EXPECT_EQ(ReadEmployeeSlot(1)->StatusWord.Trimmed(), QStringLiteral("OUT"));
    EXPECT_EQ(DialogCode, 0);
}

// Bob's Sunday shift runs on into a card that cannot be read: the update of every employee
// stores Ann's accrual, says which card of Bob's and why, and leaves Bob's record as it was.
TEST_F(EmployeeSaveTest, AnAccrualThatNeedsACardItCannotReadIsToldAndNotStored) {
    const QDate monday(2026, 11, 23);
    const QDate sunday = monday.addDays(6);
    ASSERT_TRUE(QDir().mkpath(CardFolderPath(bob_).value()));
    CardBuilder b(bob_, monday, 7);
    b.Punch(1, PunchSlot(0, 0, 0), QStringLiteral("08:00 am"), monday);
    b.Punch(1, PunchSlot(0, 0, 1), QStringLiteral("04:00 pm"), monday);
    b.Punch(1, PunchSlot(0, 6, 0), QStringLiteral("10:00 pm"), sunday);
    ASSERT_TRUE(
        WriteCard(CardFolderPath(bob_).value() + QLatin1Char('/') + b.FileName(), b.Build()));
    const QString after = CardFileName(sunday.addDays(1), sunday.addDays(7));
    QFile broken(CardFolderPath(bob_).value() + QLatin1Char('/') + after);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));  // not a whole number of pages
    ASSERT_EQ(broken.write(QByteArray(6000, 'x')), 6000);
    broken.close();
    const EmployeeRecord bobBefore = *ReadEmployeeSlot(2);

    EXPECT_EQ(UpdateAccruedTimes({1, 2}, QStringLiteral("Nov 01 2026"),
                                 QStringLiteral("Nov 29 2026"), kBasisRegularAndOvertime),
              1);
    EXPECT_EQ(ReadEmployeeSlot(1)->AccrueTo.Trimmed(), QStringLiteral("Nov 29 2026"));
    EXPECT_EQ(*ReadEmployeeSlot(2), bobBefore);
    EXPECT_EQ(shown_, QStringList{QStringLiteral("Update Accrued Hours")});
    EXPECT_TRUE(MsgLines[1].contains(after)) << MsgLines[1].toStdString();
    EXPECT_TRUE(MsgLines[1].contains(QStringLiteral("Jones"))) << MsgLines[1].toStdString();
}

}  // namespace
}  // namespace pw::test
