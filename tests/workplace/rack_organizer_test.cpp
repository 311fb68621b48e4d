// The rack organizer and this computer's personalized racks file: filling racks of ten,
// assigning a rack by hand, the default option, the lock behind the prompt, Apply, and what
// the main window's rack and mail check read back.
#include "workplace/rack_organizer.h"
#include "clock/rack.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/mailbox_name.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "messages/mail_checks.h"
#include "messages/message_files.h"
#include "platform/file_steps.h"
#include "program/startup.h"
#include "store/employee_lists.h"
#include "store/personal_racks.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <functional>

namespace pw::test {
namespace {

QString Name(int i) {
    return QStringLiteral("Name%1 , Al   %2").arg(i, 2, 10, QLatin1Char('0')).arg(100 + i);
}

QStringList Names(int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i) {
        out << Name(i);
    }
    return out;
}

int RackOfName(const OrganizerState& s, const QString& name) {
    for (const QString& e : s.personal) {
        if (EntryName(e) == name) {
            return e.mid(e.indexOf(QLatin1Char('\t')) + 1).toInt();
        }
    }
    return -1;
}

class RackOrganizerTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
    }
    QString File() const { return DataPath + QStringLiteral("8LWP/DESK-7PwlPersonalized"); }
    // Copies each of `names` in turn.
    static void CopyAll(OrganizerState& s, const QStringList& names) {
        for (const QString& n : names) {
            s.employeeSelected = static_cast<int>(s.employees.indexOf(n));
            ASSERT_EQ(CopyToRacks(s), CopyResult::Added) << n.toStdString();
        }
    }
};

TEST_F(RackOrganizerTest, CopiesFillRacksOfTen) {
    OrganizerState s = OpenOrganizer(Names(206), std::nullopt, false);
    CopyAll(s, Names(25));
    const RackFill fill = CountRacks(s.personal);
    EXPECT_EQ(QList<int>({fill[1], fill[2], fill[3], fill[4], fill[21]}),
              QList<int>({10, 10, 5, 0, 3}));
    // Sorted by whole text, ignoring case.
    EXPECT_EQ(EntryName(s.personal.first()), Name(1));
    EXPECT_TRUE(s.personalDefaultEnabled);

    // Copying someone already there only says so.
    s.employeeSelected = 0;
    EXPECT_EQ(CopyToRacks(s), CopyResult::AlreadyThere);
    EXPECT_EQ(s.personal.size(), 25);
    // A name removed from rack 1 makes room there for the next.
    s.personalSelected = static_cast<int>(s.personal.indexOf(Name(4) + QStringLiteral("\t1")));
    ASSERT_TRUE(RemoveFromRacks(s));
    CopyAll(s, {Name(30)});
    EXPECT_EQ(RackOfName(s, Name(30)), 1);

    // Every rack full: rack 0, counted for none.
    CopyAll(s, Names(206).mid(30, 176));
    EXPECT_EQ(s.personal.size(), 201);
    EXPECT_EQ(RackOfName(s, Name(205)), 20);
    EXPECT_EQ(RackOfName(s, Name(206)), 0);
    EXPECT_EQ(CountRacks(s.personal)[21], 0);
}

TEST_F(RackOrganizerTest, RacksAssignedByHand) {
    OrganizerState s = OpenOrganizer(Names(12), std::nullopt, false);
    CopyAll(s, Names(12));  // racks 1 (ten) and 2 (two)
    s.personalSelected = -1;
    EXPECT_EQ(AssignRack(s, 5), AssignResult::NoSelection);
    s.personalSelected = 11;  // Name12, rack 2
    ASSERT_EQ(AssignRack(s, 5), AssignResult::Assigned);
    EXPECT_EQ(s.personal[11], Name(12) + QStringLiteral("\t5"));
    // Rack 1 is full; the entry keeps its rack. Its own rack counts it too.
    EXPECT_EQ(AssignRack(s, 1), AssignResult::RackFull);
    EXPECT_EQ(s.personal[11], Name(12) + QStringLiteral("\t5"));
    s.personalSelected = 0;
    EXPECT_EQ(AssignRack(s, 1), AssignResult::RackFull);
    EXPECT_EQ(RackFullText(5),
              QStringLiteral("There are already 10 names assigned to Rack Number : 5   "));
    // An entry without a rack number is counted for none and gets one.
    s.personal[0] = Name(1);
    EXPECT_EQ(CountRacks(s.personal)[1], 9);
    EXPECT_EQ(AssignRack(s, 1), AssignResult::Assigned);
    EXPECT_EQ(CountRacks(s.personal)[1], 10);

    // Removing the last entry hands the default back to the employee list.
    OrganizerState one = OpenOrganizer(Names(2), std::nullopt, false);
    CopyAll(one, {Name(2)});
    one.personalDefault = true;
    one.personalSelected = 0;
    ASSERT_TRUE(RemoveFromRacks(one));
    EXPECT_FALSE(one.personalDefault);
    EXPECT_FALSE(one.personalDefaultEnabled);
    EXPECT_FALSE(RemoveFromRacks(one));
}

TEST_F(RackOrganizerTest, TheFileAsWrittenAndAsEachReaderTakesIt) {
    // Three entries: "3", the flag, the three, each 80 bytes blank-padded.
    const QStringList three = {Name(1) + QStringLiteral("\t1"), Name(2) + QStringLiteral("\t1"),
                               Name(3) + QStringLiteral("\t2")};
    ASSERT_TRUE(WritePersonalRacks({true, three}).ok);
    const QByteArray bytes = ReadBytes(File());
    ASSERT_EQ(bytes.size(), 5 * 80);
    EXPECT_EQ(bytes.left(80), QByteArray("3").leftJustified(80, ' '));
    EXPECT_EQ(bytes.mid(80, 80), QByteArray("yes").leftJustified(80, ' '));
    EXPECT_EQ(bytes.mid(320, 80), (Name(3) + QStringLiteral("\t2")).toLatin1().leftJustified(80));
    EXPECT_EQ(ReadPersonalRacks(), (PersonalRacks{true, three}));
    EXPECT_EQ(ReadPersonalizedList(), three);  // the main window at start-up

    struct Case {
        const char* what;
        QByteArray file;
        std::optional<PersonalRacks> read;
        QStringList mainWindow;
    };
    auto rec = [](const char* text) { return QByteArray(text).leftJustified(80, ' '); };
    const Case cases[] = {
        {"flag no: the entries are there, the main window ignores them",
         rec("1") + rec("no") + rec("A\t1"),
         PersonalRacks{false, {"A\t1"}},
         {}},
        {"flag Yes is not yes",
         rec("1") + rec("Yes") + rec("A\t1"),
         PersonalRacks{false, {"A\t1"}},
         {}},
        {"count 0 with yes: an empty list",
         rec("0") + rec("yes") + rec("A\t1"),
         PersonalRacks{true, {}},
         {}},
        {"records past the count carry no meaning",
         rec("2") + rec("yes") + rec("A\t1") + rec("B\t1") + rec("C\t1"),
         PersonalRacks{true, {"A\t1", "B\t1"}},
         {"A\t1", "B\t1"}},
        {"a count above what the file holds",
         rec("9x") + rec("yes") + rec("A\t1"),
         PersonalRacks{true, {"A\t1"}},
         {"A\t1"}},
        {"no count record", QByteArray("3"), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File(), c.file);
        EXPECT_EQ(ReadPersonalRacks(), c.read);
        EXPECT_EQ(ReadPersonalizedList(), c.mainWindow);
    }
    QFile::remove(File());
    EXPECT_EQ(ReadPersonalRacks(), std::nullopt);
}

TEST(RackEntryColumnsTest, NameAndRackStandApart) {
    EXPECT_EQ(ColumnsOfEntry(QStringLiteral("Lovelace , Ada B   1001\t12")),
              (RackEntryColumns{QStringLiteral("Lovelace , Ada B   1001"), QStringLiteral("12")}));
    EXPECT_EQ(ColumnsOfEntry(QStringLiteral("No Tab , Here   7 ")),
              (RackEntryColumns{QStringLiteral("No Tab , Here   7"), QString()}));
    // Only the first TAB parts them.
    EXPECT_EQ(ColumnsOfEntry(QStringLiteral("A\t3\tx")),
              (RackEntryColumns{QStringLiteral("A"), QStringLiteral("3\tx")}));
}

TEST_F(RackOrganizerTest, OpeningKeepsOnlyListedEmployees) {
    const QStringList employees = Names(3);
    // Name 2 renamed since; Name 3 stored in other letter case; an entry without a TAB.
    const PersonalRacks stored{
        true, {Name(2) + QStringLiteral("X\t1"), Name(3).toUpper() + "\t4", Name(1)}};
    const OrganizerState s = OpenOrganizer(employees, stored, true);
    EXPECT_EQ(s.personal, QStringList({Name(1), Name(3).toUpper() + "\t4"}));
    EXPECT_TRUE(s.personalDefault);
    EXPECT_TRUE(s.locked);
    // Nothing loads: the employee list's default, the other disabled.
    const OrganizerState none = OpenOrganizer(employees, PersonalRacks{true, {"Gone\t1"}}, false);
    EXPECT_FALSE(none.personalDefault);
    EXPECT_FALSE(none.personalDefaultEnabled);
    // No file at all: both options can be chosen.
    EXPECT_TRUE(OpenOrganizer(employees, std::nullopt, false).personalDefaultEnabled);
}

TEST_F(RackOrganizerTest, ApplyWritesThenTheRackFollows) {
    QStringList mainList = {QStringLiteral("left over")};
    int refreshed = 0;
    InstallHook set(Hooks.Windows.SetPersonalRack,
                    [&mainList](const QStringList& entries) { mainList = entries; });
    InstallHook refresh(Hooks.Windows.RefreshRack, [&refreshed] { ++refreshed; });
    OrganizerState s = OpenOrganizer(Names(3), std::nullopt, false);
    CopyAll(s, {Name(3), Name(1)});
    s.personalDefault = true;
    ASSERT_TRUE(ApplyOrganizer(s).ok);
    EXPECT_EQ(mainList, QStringList({Name(1) + "\t1", Name(3) + "\t1"}));
    EXPECT_EQ(refreshed, 1);

    // The employee list's default: the entries are stored with "no", the rack shows everyone.
    s.personalDefault = false;
    ASSERT_TRUE(ApplyOrganizer(s).ok);
    EXPECT_TRUE(mainList.isEmpty());
    EXPECT_EQ(ReadPersonalRacks(), (PersonalRacks{false, {Name(1) + "\t1", Name(3) + "\t1"}}));

    // The main window's rack: rack 1's entries by whole name, ignoring case.
    const std::vector<ListEntry> list1 = {{Name(1), 1}, {Name(2), 2}, {Name(3), 3}};
    std::vector<int> shown;
    for (const ListEntry& e : RackCandidates({list1, {Name(3).toLower() + "\t1"}, 1, 0})) {
        shown.push_back(e.slot);
    }
    EXPECT_EQ(shown, std::vector<int>{3});
}

// What Apply leaves on disk is what the main window takes at its next start: the rack shows
// each name in its rack, and the mail check finds each one's mailbox from the entry's text.
TEST_F(RackOrganizerTest, TheAppliedFileIsReadBackByTheRackAndTheMailCheck) {
    const int everyone[] = {3, 7, 9};
    Emp[3] = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
    Emp[7] = EmployeeBuilder().Name("Alan", "M", "Turing").Number("1002").Build();
    Emp[9] = EmployeeBuilder().Name("Grace", "", "Hopper").Number("1003").Build();
    std::vector<ListEntry> list1;
    for (int slot : {9, 3, 7}) {  // the list's order: by name
        list1.push_back({MainListText(Emp[slot]), slot});
    }
    OrganizerState s = OpenOrganizer(OrganizerEmployees(list1), std::nullopt, false);
    CopyAll(s, {MainListText(Emp[3]), MainListText(Emp[9])});
    s.personalSelected = static_cast<int>(s.personal.indexOf(MainListText(Emp[9]) + "\t1"));
    ASSERT_EQ(AssignRack(s, 2), AssignResult::Assigned);
    s.personalDefault = true;
    ASSERT_TRUE(ApplyOrganizer(s).ok);

    const QStringList startUp = ReadPersonalizedList();
    EXPECT_EQ(startUp, QStringList({MainListText(Emp[9]) + "\t2", MainListText(Emp[3]) + "\t1"}));
    for (int rack : {1, 2, 3}) {
        std::vector<int> shown;
        for (const ListEntry& e : RackCandidates({list1, startUp, rack, 0})) {
            shown.push_back(e.slot);
        }
        EXPECT_EQ(shown, rack == 1   ? std::vector<int>{3}
                         : rack == 2 ? std::vector<int>{9}
                                     : std::vector<int>{})
            << rack;
    }

    // Mail for all three: only the two of this computer's racks are flagged.
    std::vector<Recipient> to;
    for (int slot : everyone) {
        to.push_back({EmployeeMailbox(Emp[slot]), static_cast<int>(to.size())});
    }
    EXPECT_EQ(SendMessageFiles(QStringLiteral("Management"), to, QStringLiteral("hi"), Now()).sent,
              3);
    MailSigns signs;
    signs.personalRack = [&startUp] { return startUp; };
    CheckEmployeeMail(signs);
    EXPECT_EQ(EmpHasMail[3], 1);
    EXPECT_EQ(EmpHasMail[9], 1);
    EXPECT_EQ(EmpHasMail[7], 0);
}

TEST_F(RackOrganizerTest, LockAndUnlockOnlyThroughThePrompt) {
    QList<int16_t> asked;
    int16_t answer = kPromptCancelled;
    InstallHook prompt(Hooks.PasswordPrompt, [&](int16_t request) {
        asked << request;
        return answer;
    });
    EXPECT_FALSE(ChangeRackLock(true));  // cancelled: no marker
    EXPECT_FALSE(RacksLocked());
    answer = kAskLockRacks;
    EXPECT_TRUE(ChangeRackLock(true));
    EXPECT_TRUE(RacksLocked());
    EXPECT_TRUE(QFile::exists(DataPath + QStringLiteral("8LWP/DESK-7screen3.img")));
    answer = kPromptCancelled;
    EXPECT_FALSE(ChangeRackLock(false));
    EXPECT_TRUE(RacksLocked());
    answer = kAskUnlockRacks;
    EXPECT_TRUE(ChangeRackLock(false));
    EXPECT_FALSE(RacksLocked());
    EXPECT_EQ(asked,
              (QList<int16_t>{kAskLockRacks, kAskLockRacks, kAskUnlockRacks, kAskUnlockRacks}));
    // No prompt installed: nothing is granted.
    InstallHook none(Hooks.PasswordPrompt, {});
    EXPECT_FALSE(ChangeRackLock(true));
    EXPECT_FALSE(RacksLocked());
}

// A lock that cannot be changed says why, and stays as it was: its marker cannot be looked up
// (the racks stay locked), cannot be written, or cannot be removed.
TEST_F(RackOrganizerTest, ALockThatCannotBeChangedSaysWhyAndStaysAsItWas) {
    // In the program folder of the case at hand.
    const auto marker = [] { return DataPath + QStringLiteral("8LWP/DESK-7screen3.img"); };
    struct Case {
        const char* name;
        std::function<void()> plant;
        bool lock;         // asked to lock (true) or to unlock
        bool lockedAfter;  // as it was
        const char* says;
    };
    const Case cases[] = {
        {"unlocking a marker that cannot be looked up",
         [&] {
             ASSERT_EQ(::symlink("DESK-7screen3.img", QFile::encodeName(marker()).constData()), 0);
         },
         false, true, "cannot be looked up"},
        {"locking where the marker cannot be written",
         [] {
             InjectFileFault({FileStep::Rename, 1, FileFaultKind::IoError, true});
         },
         true, false, "Input/output error"},
        {"unlocking where the marker cannot be removed",
         [&] {
             WriteBytes(marker(), QByteArray());
             InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, true});
         },
         false, true, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
        ASSERT_TRUE(QDir().mkpath(DataPath + QStringLiteral("8LWP")));
        c.plant();
        QStringList said;
        InstallHook prompt(Hooks.PasswordPrompt, [](int16_t request) { return request; });
        InstallHook shown(Hooks.SystemMessage, [&said](const QString& text, const QString& title,
                                                       MessageButtons, MessageIcon) {
            said << title + QStringLiteral(": ") + text;
            return 0;
        });
        EXPECT_FALSE(ChangeRackLock(c.lock));
        ClearFileFault();
        EXPECT_EQ(RacksLocked(), c.lockedAfter);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QLatin1String(c.says))) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(c.lockedAfter ? QStringLiteral("stay locked")
                                                   : QStringLiteral("were not locked")))
            << said[0].toStdString();
    }
}

// A folder that tells letter case apart can hold the lock under two spellings: an unlock takes
// both away, and says it is done only when the racks are unlocked.
TEST_F(RackOrganizerTest, AnUnlockTakesEverySpellingOfTheLockAway) {
    StartProgramFolder(QStringLiteral("two-spellings"));
    PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
    ASSERT_TRUE(QDir().mkpath(DataPath + QStringLiteral("8LWP")));
    const QStringList spellings = {DataPath + QStringLiteral("8LWP/DESK-7screen3.img"),
                                   DataPath + QStringLiteral("8LWP/DESK-7SCREEN3.IMG")};
    for (const QString& path : spellings) {
        WriteBytes(path, QByteArray());
    }
    ASSERT_TRUE(RacksLocked());
    QStringList said;
    InstallHook prompt(Hooks.PasswordPrompt, [](int16_t request) { return request; });
    InstallHook shown(Hooks.SystemMessage, [&said](const QString& text, const QString& title,
                                                   MessageButtons, MessageIcon) {
        said << title + QStringLiteral(": ") + text;
        return 0;
    });
    EXPECT_TRUE(ChangeRackLock(false));
    EXPECT_FALSE(RacksLocked());
    EXPECT_TRUE(said.isEmpty()) << said.join(QStringLiteral(" | ")).toStdString();
    for (const QString& path : spellings) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
}

}  // namespace
}  // namespace pw::test
