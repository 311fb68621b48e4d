// What the record of a rename may make a save do. Ann M Smith 123 and Bob Jones 456 each have
// cards; Bob also a note in his card folder, an archived card and a message. A rename record of
// Ann's card folder, left over, damaged or written by anyone who can write the shared folder,
// moves, copies or relabels nothing that is not Ann's own: what it names and its checks refuse
// stays where it is and is named.
#include "employees/employee_rename.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "cards/card_open.h"
#include "cards/card_save.h"
#include "core/data_names.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "employees/employee_display.h"
#include "employees/employee_save.h"
#include "employees/rename_record.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/realistic_folder.h"
#include "support/stopped_close.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>

namespace pw::test {
namespace {

const QString kAnnsFolder = QStringLiteral("PwlCards/AnnMSmith123/");
const QString kBobsFolder = QStringLiteral("PwlCards/BobJones456/");
const QString kStray = QStringLiteral("PwlCards/AnnieMSmith123/");  // a folder no employee has
const QString kWeek1 = QStringLiteral("Nov 30 2026 - Dec 06 2026.Crd");
const QString kWeek2 = QStringLiteral("Dec 07 2026 - Dec 13 2026.Crd");  // Ann's and Bob's
const QString kWeek3 = QStringLiteral("Dec 14 2026 - Dec 20 2026.Crd");  // Bob's only
const QString kArchived = QStringLiteral("Nov 02 2026 - Nov 08 2026.Crd");
const QString kMessage = QStringLiteral("12-14-26083000 am0 New.txt");

class EmployeeRenameTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Populate();
    }

    // The program folder of the two, in an emptied program folder `name` when given.
    void Populate(const QString& name = QString()) {
        if (!name.isEmpty()) {
            StartProgramFolder(name);
        }
        told_.clear();
        Hooks.ProgramMessage = [this](int16_t preset) {
            told_ << MsgLines[1];
            return preset;
        };
        Hooks.SystemMessage = [this](const QString& text, const QString&, MessageButtons,
                                     MessageIcon) {
            told_ << text;
            return kAnswerOk;
        };
        ann_ = EmployeeBuilder().Name("Ann", "M", "Smith").Number("123").Build();
        bob_ = EmployeeBuilder().Name("Bob", "", "Jones").Number("456").Build();
        bob_.Ssn = "987-65-4321";
        ASSERT_TRUE(WriteEmployeeSlot(1, ann_));
        ASSERT_TRUE(WriteEmployeeSlot(2, bob_));
        ASSERT_TRUE(WriteEmployeeSlot(200, EmployeeRecord{}));
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        PutCard(ann_, kAnnsFolder, QDate(2026, 11, 30), "08:00 am");
        PutCard(ann_, kAnnsFolder, QDate(2026, 12, 7), "08:00 am");
        PutCard(bob_, kBobsFolder, QDate(2026, 12, 7), "06:30 am");
        PutCard(bob_, kBobsFolder, QDate(2026, 12, 14), "06:45 am");
        WriteBytes(Data(kBobsFolder + QStringLiteral("notes.txt")), "Bob's own notes");
        PutCard(bob_, QStringLiteral("Card Archive/BobJones456/"), QDate(2026, 11, 2), "07:00 am");
        WriteBytes(Data(QStringLiteral("Messages/Jones , Bob/") + kMessage), "for Bob only");
    }

    void PutCard(const EmployeeRecord& e, const QString& folder, const QDate& first,
                 const char* punch) {
        ASSERT_TRUE(QDir().mkpath(Data(folder)));
        CardBuilder b(e, first, 7);
        b.Punch(1, 0, QLatin1String(punch), first);
        ASSERT_TRUE(WriteCard(Data(folder + b.FileName()), b.Build()));
    }

    // A record of a rename of Ann as the employee file holds her, from Annie M Smith 123.
    RenameRecord AnnsRecord() const {
        RenameRecord r;
        r.oldName = QStringLiteral("Smith , Annie M");
        r.oldNumber = QStringLiteral("123");
        r.newName = QStringLiteral("Smith , Ann M");
        r.newNumber = QStringLiteral("123");
        r.ssn = ann_.Ssn.Trimmed();
        r.oldFolder = QStringLiteral("AnnieMSmith123");
        r.newFolder = QStringLiteral("AnnMSmith123");
        r.oldMailbox = QStringLiteral("Smith , Annie M");
        r.newMailbox = QStringLiteral("Smith , Ann M");
        return r;
    }

    QString RecordFile() const {
        return Data(QStringLiteral("AnnMSmith123") + QLatin1String(kRenameRecordExtension));
    }

    // Ann saved unchanged from the employee window.
    bool SaveAnnUnchanged() {
        const EmployeeRecord before = Emp[1];
        return StoreEmployee(DisplayEmployee(before).values, false, 1, before, 0).stored;
    }

    QString Told() const { return told_.join(QLatin1Char('|')); }

    EmployeeRecord ann_;
    EmployeeRecord bob_;
    QStringList told_;
};

// Each planted record leaves every file and folder as it was, the record gone when it could be
// read as a whole, and the save names what the record named and why it stayed.
TEST_F(EmployeeRenameTest, APlantedRecordMovesNothingThatIsNotTheEmployeesOwn) {
    struct Case {
        const char* name;
        std::function<void(RenameRecord&)> record;
        std::function<void()> plant;  // what else is put into the folder
        bool cut;                     // cut after its first card
        QStringList told;             // what the save says, each
        bool recordStays;
    };
    const auto bobsName = [](RenameRecord& r) {
        r.oldName = QStringLiteral("Jones , Bob");
        r.oldNumber = QStringLiteral("456");
        r.oldFolder = QStringLiteral("BobJones456");
        r.oldMailbox = QStringLiteral("Jones , Bob");
    };
    const auto strayCopyOfBobs = [this](const QString& card) {
        return [this, card] {
            ASSERT_TRUE(QDir().mkpath(Data(kStray)));
            ASSERT_TRUE(QFile::copy(Data(kBobsFolder + card), Data(kStray + card)));
        };
    };
    const Case cases[] = {
        {"the old folder is the new one",
         [](RenameRecord& r) {
             r.oldName = r.newName;
             r.oldFolder = r.newFolder;
             r.cards = QStringList{kWeek1, kWeek2};
         },
         {},
         false,
         {QStringLiteral("old and new card folder are the same folder")},
         true},
        // Where letter case tells folders apart, a folder in other letters is another folder,
        // as a rename changing only the letter case writes it: what it holds that the record
        // does not name stays, and so does the folder.
        {"the old folder is the new one in other letters",
         [](RenameRecord& r) {
             r.oldName = r.newName;
             r.oldFolder = QStringLiteral("annmsmith123");
             r.cards = QStringList{kWeek1, kWeek2};
         },
         [this] { WriteBytes(Data(QStringLiteral("PwlCards/annmsmith123/notes.txt")), "notes"); },
         false,
         {QStringLiteral("notes.txt (in annmsmith123; the record does not name it)")},
         false},
        {"Bob's cards, notes, archive and mailbox under his name",
         [&](RenameRecord& r) {
             bobsName(r);
             r.cards = QStringList{kWeek2, kWeek3};
             r.files = QStringList{QStringLiteral("notes.txt")};
             r.archived = QStringList{kArchived};
         },
         {},
         false,
         {QStringLiteral("the record gives this employee the name of Jones , Bob 456"),
          QStringLiteral("BobJones456 ("), QStringLiteral("the archive of BobJones456 ("),
          QStringLiteral("the mailbox Jones , Bob (")},
         false},
        {"Bob's folder under Ann's old name",
         [](RenameRecord& r) {
             r.oldFolder = QStringLiteral("BobJones456");
             r.cards = QStringList{kWeek2};
             r.files = QStringList{QStringLiteral("notes.txt")};
             r.archived = QStringList{kArchived};
         },
         {},
         false,
         {QStringLiteral("the card folder of Jones , Bob 456")},
         false},
        {"a copy of Bob's card of a week Ann also has",
         [](RenameRecord& r) { r.cards = QStringList{kWeek2}; },
         strayCopyOfBobs(kWeek2),
         false,
         {kWeek2 + QStringLiteral(" (it is now the card of Jones , Bob)")},
         false},
        {"files that are a link to Bob's notes and Bob's card",
         [](RenameRecord& r) {
             r.files = QStringList{QStringLiteral("notes.txt"), kWeek3};
         },
         [&] {
             strayCopyOfBobs(kWeek3)();
             ASSERT_TRUE(QFile::link(Data(kBobsFolder + QStringLiteral("notes.txt")),
                                     Data(kStray + QStringLiteral("notes.txt"))));
         },
         false,
         {QStringLiteral("notes.txt (not a plain file)"),
          kWeek3 + QStringLiteral(" (a card follows only as a card)")},
         false},
        {"a copy of Bob's archived card",
         [](RenameRecord& r) { r.archived = QStringList{kArchived}; },
         [this] {
             const QString archive = QStringLiteral("Card Archive/AnnieMSmith123/");
             ASSERT_TRUE(QDir().mkpath(Data(archive)));
             ASSERT_TRUE(QFile::copy(Data(QStringLiteral("Card Archive/BobJones456/") + kArchived),
                                     Data(archive + kArchived)));
         },
         false,
         {kArchived + QStringLiteral(" (archived; the card of Jones , Bob)")},
         false},
        {"Bob's mailbox under Ann's old name",
         [](RenameRecord& r) { r.oldMailbox = QStringLiteral("Jones , Bob"); },
         {},
         0,
         {QStringLiteral("the mailbox Jones , Bob (not the mailbox of Smith , Annie M)")},
         false},
        {"Bob's mailbox under his name with another number",
         [&](RenameRecord& r) {
             bobsName(r);
             r.oldNumber = QStringLiteral("999");
             r.oldFolder = QStringLiteral("BobJones999");
         },
         {},
         false,
         {QStringLiteral("the mailbox Jones , Bob (another employee has it too)")},
         false},
        {"a record cut after its first card",
         [](RenameRecord& r) {
             r.cards = QStringList{kWeek1, kWeek2};
         },
         [this] {
             EmployeeRecord annie = ann_;
             annie.FirstName = "Annie";
             PutCard(annie, kStray, QDate(2026, 11, 30), "09:00 am");
             PutCard(annie, kStray, QDate(2026, 12, 7), "09:00 am");
         },
         true,
         {QStringLiteral("it is cut short"), QStringLiteral("remove that record to end it")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Populate(QStringLiteral("case"));
        if (c.plant) {
            c.plant();
        }
        RenameRecord r = AnnsRecord();
        c.record(r);
        QByteArray bytes = EncodeRenameRecord(r);
        if (c.cut) {
            bytes.truncate(bytes.indexOf('\n', bytes.indexOf("\nCard: ") + 1) + 1);
        }
        WriteBytes(RecordFile(), bytes);
        auto expected = ListFolder(DataPath);
        if (!c.recordStays) {
            expected.remove(QFileInfo(RecordFile()).fileName());
        }

        ASSERT_TRUE(SaveAnnUnchanged()) << Told().toStdString();
        // The save writes Ann's record again; Bob's stays as it was.
        const auto employeeFile = [](const QString& path) { return path == kEmployeeFile; };
        EXPECT_EQ(ListingDifferences(expected, ListFolder(DataPath), employeeFile)
                      .join('\n')
                      .toStdString(),
                  "");
        EXPECT_EQ(ReadEmployeeSlot(2), bob_);
        for (const QString& text : c.told) {
            EXPECT_TRUE(Told().contains(text))
                << text.toStdString() << "\ntold: " << Told().toStdString();
        }
    }
}

// File names that one line of Latin-1 text cannot carry go along with the rename like any other
// file of the folder.
TEST_F(EmployeeRenameTest, AFileOfAnyNameFollowsTheRename) {
    const QStringList names = {QStringLiteral("Spesen \u20AC.txt"), QStringLiteral("two\nlines"),
                               QStringLiteral("\u65E5\u672C.txt")};
    for (const QString& name : names) {
        WriteBytes(Data(kAnnsFolder + name), name.toUtf8());
    }
    EmployeeWindowValues w = DisplayEmployee(Emp[1]).values;
    w.Label1[1] = QStringLiteral("Anne");
    ASSERT_TRUE(StoreEmployee(w, false, 1, Emp[1], 0).stored) << Told().toStdString();
    EXPECT_EQ(Told().toStdString(), "");
    for (const QString& name : names) {
        EXPECT_EQ(ReadBytes(Data(QStringLiteral("PwlCards/AnneMSmith123/") + name)), name.toUtf8());
    }
    EXPECT_FALSE(QFileInfo::exists(Data(kAnnsFolder)));
}

// When the employees cannot be read during the rename's finish, whose the mailbox is cannot be
// told: nothing moves or is copied, the record stays, and the save says so. The files readable
// again, the next save finishes it, the mailbox moved.
TEST_F(EmployeeRenameTest, AMailboxWhoseHoldersCannotBeLookedAtStaysAndIsTold) {
    const QString annsBox = QStringLiteral("Messages/Smith , Ann M/");
    const QString annesBox = QStringLiteral("Messages/Smith , Anne M/");
    WriteBytes(Data(annsBox + kMessage), "for Ann");
    const QString employeeFile = Data(QLatin1String(kEmployeeFile));
    const QString kept = dir_.filePath(QStringLiteral("kept employees"));
    EmployeeRecord anne = ann_;
    anne.FirstName = "Anne";
    // The record is stored, and then the employee file cannot be read.
    const auto storeAndLoseTheFile = [&] {
        return WriteEmployeeSlot(1, anne) && QFile::rename(employeeFile, kept) &&
               QDir().mkdir(employeeFile);
    };
    QString why;
    ASSERT_EQ(SaveWithRename(ann_, anne, storeAndLoseTheFile, &why), RenameResult::Stored);
    EXPECT_TRUE(why.contains(QStringLiteral("Save the employee again"))) << why.toStdString();
    EXPECT_TRUE(
        why.contains(QStringLiteral("the mailbox Smith , Ann M (the employees cannot be read")))
        << why.toStdString();
    EXPECT_EQ(ReadBytes(Data(annsBox + kMessage)), "for Ann");
    EXPECT_FALSE(QFileInfo::exists(Data(annesBox)));
    EXPECT_TRUE(QFileInfo::exists(Data(QStringLiteral("AnneMSmith123.rnm"))));

    ASSERT_TRUE(QDir().rmdir(employeeFile));
    ASSERT_TRUE(QFile::rename(kept, employeeFile));
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    ASSERT_TRUE(SaveAnnUnchanged()) << Told().toStdString();
    EXPECT_EQ(Told().toStdString(), "");
    EXPECT_EQ(ReadBytes(Data(annesBox + kMessage)), "for Ann");
    EXPECT_FALSE(QFileInfo::exists(Data(annsBox)));
    EXPECT_FALSE(QFileInfo::exists(Data(kAnnsFolder)));
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("AnneMSmith123.rnm"))));
}

// A rename stopped half way (a card could not be taken from the old folder) is finished by the
// next save after a workstation opened that card and punched it: the card comes across with the
// punch, and the copy the opening keeps beside the card comes along, so the old folder goes.
TEST_F(EmployeeRenameTest, ARenameFinishedAfterAPunchTakesTheCardsOpeningCopyAlong) {
    EmployeeWindowValues w = DisplayEmployee(Emp[1]).values;
    w.Label1[1] = QStringLiteral("Anne");
    InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, false});
    const bool stored = StoreEmployee(w, false, 1, Emp[1], 0).stored;
    ClearFileFault();
    ASSERT_TRUE(stored);
    ASSERT_TRUE(Told().contains(QStringLiteral("Save the employee again"))) << Told().toStdString();
    const QStringList left = QDir(Data(kAnnsFolder)).entryList({QStringLiteral("*.Crd")});
    ASSERT_EQ(left.size(), 1);
    const QString card = Data(kAnnsFolder + left[0]);
    const QString opening = OpeningCopyPath(card);
    ASSERT_TRUE(CopyFileContent(card, opening));  // as an opening makes it
    const QByteArray openingBytes = ReadBytes(opening);
    CardSet punched{};
    ASSERT_TRUE(ReadCard(card, punched));
    punched[1].PunchText[1] = QStringLiteral("12:00 pm");
    ASSERT_TRUE(WriteCard(card, punched));

    told_.clear();
    ASSERT_TRUE(SaveAnnUnchanged());
    EXPECT_EQ(Told().toStdString(), "");
    const QString renamed = QStringLiteral("PwlCards/AnneMSmith123/");
    CardSet across{};
    ASSERT_TRUE(ReadCard(Data(renamed + left[0]), across));
    EXPECT_EQ(across[1].PunchText[1].Trimmed(), QStringLiteral("12:00 pm"));
    EXPECT_EQ(across[1].EmployeeName.Trimmed(), QStringLiteral("Smith , Anne M"));
    EXPECT_EQ(ReadBytes(Data(renamed + QFileInfo(opening).fileName())), openingBytes);
    EXPECT_FALSE(QFileInfo::exists(Data(kAnnsFolder)));
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("AnneMSmith123.rnm"))));
}

// A punch as a workstation makes it: the card opened under its lock, a time written into the
// first free time of its first page, and saved.
void PunchThrough(const QString& card, const QString& text) {
    TheOpenCard.CardPath = card;
    TheOpenCard.CardSlot = 1;
    DialogCode = 0;
    LoadEditCard(TheOpenCard);
    ASSERT_EQ(DialogCode, 0) << card.toStdString();
    std::size_t slot = 0;
    while (slot <= 81 && !TheOpenCard.CurCard[1].PunchText[slot].IsBlank()) {
        ++slot;
    }
    ASSERT_LE(slot, 81U);
    TheOpenCard.CurCard[1].PunchText[slot] = text;
    TheOpenCard.CurCard[1].PunchDate[slot] = "Dec 07 2026";
    NoticeText[6] = (slot & 1) ? QStringLiteral("OUT") : QStringLiteral("IN");
    ASSERT_TRUE(SaveEditCard(TheOpenCard));
}

// The first save of Anne stops with the copy of a card in her new folder and the card still in
// the old one; workstations punch one card or both; the next save keeps every punch. A card
// punched on the new side only is kept there and the old one goes; when both were punched,
// neither is touched, the record stays and the save says so and how to get past it.
TEST_F(EmployeeRenameTest, ARenameFinishedAfterAPunchOnTheNewCardKeepsThatPunch) {
    struct Case {
        const char* name;
        bool punchOld;
        bool punchNew;
    };
    const Case cases[] = {
        {"new card punched", false, true},
        {"both cards punched", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Populate(QString::fromLatin1(c.name));
        EmployeeWindowValues w = DisplayEmployee(Emp[1]).values;
        w.Label1[1] = QStringLiteral("Anne");
        InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, false});
        const bool stored = StoreEmployee(w, false, 1, Emp[1], 0).stored;
        ClearFileFault();
        ASSERT_TRUE(stored);
        const QStringList left = QDir(Data(kAnnsFolder)).entryList({QStringLiteral("*.Crd")});
        ASSERT_EQ(left.size(), 1);
        const QString oldCard = Data(kAnnsFolder + left[0]);
        const QString newCard = Data(QStringLiteral("PwlCards/AnneMSmith123/") + left[0]);
        ASSERT_TRUE(QFileInfo::exists(newCard));
        if (c.punchOld) {
            PunchThrough(oldCard, QStringLiteral("on the old"));
        }
        if (c.punchNew) {
            PunchThrough(newCard, QStringLiteral("on the new"));
        }
        const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);
        const QByteArray punchedNew = ReadBytes(newCard);

        told_.clear();
        ASSERT_TRUE(SaveAnnUnchanged());
        if (c.punchOld) {
            EXPECT_EQ(SnapshotFiles(DataPath), before);
            EXPECT_TRUE(Told().contains(QStringLiteral("were both punched since the rename began")))
                << Told().toStdString();
            EXPECT_TRUE(Told().contains(QStringLiteral("Merge the times"))) << Told().toStdString();
            continue;
        }
        EXPECT_EQ(Told().toStdString(), "");
        EXPECT_EQ(ReadBytes(newCard), punchedNew);
        EXPECT_FALSE(QFileInfo::exists(Data(kAnnsFolder)));
        EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("AnneMSmith123.rnm"))));
        QMap<QString, QByteArray> expected = before;
        expected.remove(kAnnsFolder + left[0]);
        expected.remove(QStringLiteral("AnneMSmith123.rnm"));
        EXPECT_EQ(SnapshotFiles(DataPath), expected);
    }
}

// Ann's close of her card of Dec 07 stopped half way (the card under its open and its closed
// name, and the close's record). Renamed to Anne, the close is finished first and one card of
// the week reaches her new folder, the record carried nowhere; when the close cannot be
// finished yet (its closed card in use on another computer), or its record stays since the
// cards are no longer as it says, the rename is refused with the reason and nothing changes.
TEST_F(EmployeeRenameTest, ARenameSettlesAStoppedMoveOfTheCardFolderFirst) {
    enum class Stop { Finishable, CardInUse, RecordStays, RecordBesideCards };
    struct Case {
        const char* name;
        Stop stop;
        const char* told;  // what the refusal says; none: the rename is done
    };
    const Case cases[] = {
        {"a stopped close", Stop::Finishable, nullptr},
        {"its closed card in use elsewhere", Stop::CardInUse, "cannot be finished yet"},
        {"its open card punched since", Stop::RecordStays, "no longer as its record says"},
        {"its record beside the cards, as an earlier release kept it", Stop::RecordBesideCards,
         "20261207-20261213.cmv, the record of a move of its time cards"},
    };
    const QString anne = QStringLiteral("PwlCards/AnneMSmith123/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Populate(QString::fromLatin1(c.name));
        CardBuilder week(ann_, QDate(2026, 12, 7), 7);
        week.Punch(1, 0, QStringLiteral("08:00 am"), QDate(2026, 12, 7));
        const StoppedClose stopped = WriteStoppedClose(Data(kAnnsFolder).chopped(1), week);
        ASSERT_FALSE(stopped.record.isEmpty());
        const QString closed = QFileInfo(stopped.closed).fileName();
        LockHandle held = 0;
        if (c.stop == Stop::CardInUse) {
            held = LockCard(stopped.closed);
            ASSERT_NE(held, 0);
        } else if (c.stop == Stop::RecordStays) {
            CardSet punched{};
            ASSERT_TRUE(ReadCard(stopped.open, punched));
            punched[1].PunchText[1] = QStringLiteral("12:00 pm");
            ASSERT_TRUE(WriteCard(stopped.open, punched));
        } else if (c.stop == Stop::RecordBesideCards) {
            const QFileInfo record(stopped.record);
            ASSERT_TRUE(QFile::rename(stopped.record, Data(kAnnsFolder + record.fileName())));
            ASSERT_TRUE(QDir().rmdir(record.path()));
        }
        const auto before = ListFolder(DataPath);
        EmployeeWindowValues w = DisplayEmployee(Emp[1]).values;
        w.Label1[1] = QStringLiteral("Anne");
        const bool stored = StoreEmployee(w, false, 1, Emp[1], 0).stored;
        if (held != 0) {
            ReleaseLock(held);
        }
        if (c.told != nullptr) {
            EXPECT_FALSE(stored);
            EXPECT_TRUE(Told().contains(QLatin1String(c.told))) << Told().toStdString();
            EXPECT_TRUE(Told().contains(QStringLiteral("The employee was not saved")))
                << Told().toStdString();
            EXPECT_EQ(ListingDifferences(before, ListFolder(DataPath)).join('\n').toStdString(),
                      "");
            EXPECT_EQ(ReadEmployeeSlot(1), ann_);
            continue;
        }
        ASSERT_TRUE(stored) << Told().toStdString();
        EXPECT_EQ(Told().toStdString(), "");
        EXPECT_EQ(QDir(Data(anne))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                      .join('|')
                      .toStdString(),
                  QStringList({closed, kWeek1}).join('|').toStdString());
        CardSet across{};
        ASSERT_TRUE(ReadCard(Data(anne + closed), across));
        EXPECT_EQ(across[1].EmployeeName.Trimmed(), QStringLiteral("Smith , Anne M"));
        EXPECT_FALSE(QFileInfo::exists(Data(kAnnsFolder)));
        EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("AnneMSmith123.rnm"))));
    }
}

// A rename stopped half way (the removal of a card from the old folder failed) is finished by
// a save of the employee, whatever else that save changes: here a save that corrects her SSN
// while the card left behind is open on another computer (told: save again), then a save once
// it is closed; and a rename that changes only the letter case of the name, saved again.
TEST_F(EmployeeRenameTest, AStoppedRenameIsFinishedByTheNextSaveOfItsEmployee) {
    struct Case {
        const char* name;
        bool caseOnly;  // else Ann becomes Anne
        bool ssnCorrected;
    };
    const Case cases[] = {
        {"Anne, her SSN corrected meanwhile", false, true},
        {"SMITH", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Populate(QString::fromLatin1(c.name));
        EmployeeWindowValues w = DisplayEmployee(Emp[1]).values;
        if (c.caseOnly) {
            w.Label1[0] = QStringLiteral("SMITH");
        } else {
            w.Label1[1] = QStringLiteral("Anne");
        }
        const QString renamed =
            c.caseOnly ? QStringLiteral("AnnMSMITH123") : QStringLiteral("AnneMSmith123");
        InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, false});
        const bool stored = StoreEmployee(w, false, 1, Emp[1], 0).stored;
        ClearFileFault();
        ASSERT_TRUE(stored);
        ASSERT_TRUE(Told().contains(QStringLiteral("Save the employee again")))
            << Told().toStdString();
        const QStringList left = QDir(Data(kAnnsFolder)).entryList({QStringLiteral("*.Crd")});
        ASSERT_EQ(left.size(), 1);
        if (c.ssnCorrected) {
            const LockHandle held = LockCard(Data(kAnnsFolder + left[0]));
            ASSERT_NE(held, 0);
            const EmployeeRecord saved = Emp[1];
            EmployeeWindowValues corrected = DisplayEmployee(saved).values;
            corrected.Label1[3] = QStringLiteral("123-45-0000");
            told_.clear();
            const bool again = StoreEmployee(corrected, false, 1, saved, 0).stored;
            ReleaseLock(held);
            ASSERT_TRUE(again);
            EXPECT_TRUE(Told().contains(QStringLiteral("Save the employee again")))
                << Told().toStdString();
            ASSERT_EQ(Emp[1].Ssn.Trimmed(), QStringLiteral("123-45-0000"));
        }
        told_.clear();
        ASSERT_TRUE(SaveAnnUnchanged());
        EXPECT_EQ(Told().toStdString(), "");
        EXPECT_FALSE(QFileInfo::exists(Data(kAnnsFolder)));
        EXPECT_FALSE(QFileInfo::exists(Data(renamed + QLatin1String(kRenameRecordExtension))));
        const QString folder = QStringLiteral("PwlCards/") + renamed + QLatin1Char('/');
        EXPECT_EQ(QDir(Data(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({kWeek2, kWeek1}));
        CardSet across{};
        ASSERT_TRUE(ReadCard(Data(folder + left[0]), across));
        EXPECT_EQ(across[1].EmployeeName.Trimmed(), EmployeeDisplayName(Emp[1]).trimmed());
    }
}

// Something the rename does not take along keeps Ann's old card folder once her cards have
// followed her to Anne: a folder of records of moves of her cards left behind by a move that
// stopped (empty, or holding the temporary file of a record write cut short), or the temporary
// file of a card write cut short. The save says the folder stays and names what keeps it, or
// the folder is gone.
TEST_F(EmployeeRenameTest, WhatKeepsTheOldCardFolderIsNamed) {
    const QString moves = kAnnsFolder + QLatin1String(kCardMoveFolder) + QLatin1Char('/');
    struct Case {
        const char* name;
        QString folder;  // made in the old folder
        QString file;    // written in the old folder
    };
    const Case cases[] = {
        {"an empty folder of records", moves, {}},
        {"a folder of records holding a cut record write", moves,
         moves + QStringLiteral(".20261207-20261213.cmv.pwsave-Ab12Cd")},
        {"a cut card write",
         {},
         kAnnsFolder + QLatin1Char('.') + kWeek2 + QStringLiteral(".pwsave-Ef34Gh")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Populate(QString::fromLatin1(c.name));
        if (!c.folder.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(Data(c.folder)));
        }
        if (!c.file.isEmpty()) {
            WriteBytes(Data(c.file), "cut short");
        }
        EmployeeWindowValues w = DisplayEmployee(Emp[1]).values;
        w.Label1[1] = QStringLiteral("Anne");
        ASSERT_TRUE(StoreEmployee(w, false, 1, Emp[1], 0).stored) << Told().toStdString();
        const QString renamed = QStringLiteral("PwlCards/AnneMSmith123/");
        EXPECT_EQ(QDir(Data(renamed)).entryList({QStringLiteral("*.Crd")}),
                  QStringList({kWeek2, kWeek1}));
        EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("AnneMSmith123.rnm"))));
        if (!QFileInfo::exists(Data(kAnnsFolder))) {
            continue;  // nothing kept it
        }
        EXPECT_TRUE(Told().contains(QStringLiteral("The card folder AnnMSmith123 stays")))
            << Told().toStdString();
        const QStringList kept =
            QDir(Data(kAnnsFolder))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_FALSE(kept.isEmpty());
        for (const QString& name : kept) {
            EXPECT_TRUE(Told().contains(name + QStringLiteral(" (")))
                << name.toStdString() << "\ntold: " << Told().toStdString();
        }
    }
}

}  // namespace
}  // namespace pw::test
