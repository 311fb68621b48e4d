#include "clock/rack.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/punch_state.h"
#include "core/clock.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "support/builders.h"
#include "support/computer_name_env.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "support/program_folder_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace pw::test {
namespace {

const QDate kToday(2026, 12, 14);  // the fixture's today

class RackTest : public PunchwellTest {
protected:
    // Employee `slot` of the table, listed in List1 under its entry text.
    EmployeeRecord& Employee(int slot, const QString& first, const QString& last,
                             const QString& number) {
        Emp[slot] = EmployeeBuilder().Name(first, "", last).Number(number).Build();
        list_.push_back({last + " , " + first + "   " + number, slot});
        return Emp[slot];
    }
    // Writes `card` for employee `slot` and returns its path.
    QString Card(int slot, const CardBuilder& card) {
        const QString folder = CardFolderPath(Emp[slot]).value();
        QDir().mkpath(folder);
        const QString path = folder + "/" + card.FileName();
        EXPECT_TRUE(WriteCard(path, card.Build()).ok);
        return path;
    }
    QString CurrentCard(int slot) { return Card(slot, CardBuilder(Emp[slot], kToday.addDays(-2))); }
    RackSlots Fill(int start = 0) { return FillRack({list_, {}, 0, start}); }

    std::vector<ListEntry> list_;
};

// The card folder's current cards, as the rack tries them: each case is a folder of its own
// holding the case's files.
TEST_F(RackTest, ScanCardFolderKeepsCardsContainingTodayEarliestStartFirst) {
    const auto name = [](QDate first, int days) {
        return CardFileName(first, first.addDays(days - 1));
    };
    struct Case {
        const char* what;
        QStringList files;
        QStringList expected;
        QDate today = kToday;
    };
    const QString endsToday = name(kToday.addDays(-6), 7);
    const QString startsToday = name(kToday, 7);
    const QString endedYesterday = name(kToday.addDays(-7), 7);
    const QString future = name(kToday.addDays(1), 7);
    const QString midway = name(kToday.addDays(-3), 7);
    const QString oneDay = FormatDate(kToday, DateFmtMedium) + ".Crd";
    // Around 2 February 2027 "Feb ..." comes before "Jan ..." in name order.
    const QDate february(2027, 2, 2);
    const QString fromJanuary = name(february.addDays(-5), 7);
    const QString fromFebruary = name(february.addDays(-1), 7);
    const Case cases[] = {
        {"ends today", {endsToday}, {endsToday}},
        {"starts today", {startsToday}, {startsToday}},
        {"ended yesterday", {endedYesterday}, {}},
        {"starts tomorrow", {future}, {}},
        {"earlier start first", {startsToday, midway, endsToday}, {endsToday, midway, startsToday}},
        {"earlier start first, whatever the name order",
         {fromFebruary, fromJanuary},
         {fromJanuary, fromFebruary},
         february},
        {"equal starts in name order", {oneDay, startsToday}, {startsToday, oneDay}},
        {"not a card", {midway.chopped(4) + ".txt"}, {}},
        {"dash too far right",
         {FormatDate(kToday, DateFmtMedium) + "xx - " + FormatDate(kToday, DateFmtMedium) + ".Crd"},
         {}},
        {"no dash: one day", {oneDay}, {oneDay}},
        {"no cards", {}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = Data(QStringLiteral("PwlCards/case%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& file : c.files) {
            WriteBytes(folder + "/" + file, "card");
        }
        const FolderRead scan = ScanCardFolder(folder, c.today, DateFmtMedium);
        EXPECT_EQ(scan.error, 0);
        EXPECT_EQ(scan.names, c.expected);
    }
    const FolderRead missing = ScanCardFolder(Data("PwlCards/none"), kToday, DateFmtMedium);
    EXPECT_TRUE(missing.Missing());
}

TEST_F(RackTest, StationBinding) {
    struct Case {
        const char* station;
        int16_t mgmt;
        bool shown;
    };
    const Case cases[] = {
        {"", 0, true},
        {"FRONT", 0, true},  // no "~": not a binding
        {"~FRONT", 0, false},
        {"~front", 0, false},
        {"~DESK7", 0, true},
        {"~desk7", 0, true},
        {"~ANY WORKSTATION", 0, true},
        {"~FRONT", -1, true},  // management computers show everyone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        EXPECT_EQ(ShownAtThisStation(c.station, c.mgmt, "Desk7"), c.shown);
    }
}

TEST_F(RackTest, FillShowsOpenCurrentCardsInListOrderAndClearsTheRest) {
    Employee(1, "Ada", "Adams", "11");
    Employee(2, "Bea", "Brown", "12");
    Employee(3, "Cy", "Cole", "13").ListFlag = "N";
    Employee(4, "Di", "Dunn", "14");
    Employee(5, "Ed", "Ernst", "15");
    Employee(6, "Flo", "Fox", "16");
    Employee(7, "Gus", "Gray", "17").MiddleInitial = "Q";
    const QString ada = CurrentCard(1);
    Card(2, CardBuilder(Emp[2], kToday.addDays(-7)));  // ended yesterday
    CurrentCard(3);
    Card(4, CardBuilder(Emp[4], kToday.addDays(-2)).Closed());
    const QString shortCard = CardFolderPath(Emp[5]).value() + "/" + CardFileName(kToday, kToday);
    QDir().mkpath(CardFolderPath(Emp[5]).value());
    WriteBytes(shortCard, QByteArray(kRackMinCardBytes - 1, 'x'));
    const QString broken = CardFolderPath(Emp[6]).value() + "/" + CardFileName(kToday, kToday);
    QDir().mkpath(CardFolderPath(Emp[6]).value());
    WriteBytes(broken, QByteArray(kRackMinCardBytes, 'x'));  // long enough, but not a card
    const QString gus = CurrentCard(7);

    const RackSlots rack = Fill();

    EXPECT_EQ(rack[0].empSlot, 1);
    EXPECT_EQ(rack[0].name, "  Adams , Ada ");
    EXPECT_EQ(rack[0].number, "11");
    EXPECT_EQ(rack[0].path, ada);
    EXPECT_EQ(rack[1].empSlot, 7);
    EXPECT_EQ(rack[1].name, "  Gray , Gus Q");
    EXPECT_EQ(rack[1].path, gus);
    for (int i = 2; i < kRackSlots; ++i) {
        EXPECT_EQ(rack[i].empSlot, 0);
        EXPECT_TRUE(rack[i].path.isEmpty());
        EXPECT_EQ(rack[i].state, kRackEmpty);
    }
    for (int i = 0; i < kRackSlots; ++i) {
        EXPECT_EQ(RackPath[i], rack[i].path);
    }
    EXPECT_TRUE(QFile::exists(shortCard)) << "a short card is skipped, never deleted";
    EXPECT_TRUE(QFile::exists(broken));
}

// An employee whose card folder cannot be read (an error of its open, or a link in its place,
// never followed to another folder's card) is not taken for one without a card: he keeps his
// slot, with no card to open and the folder and the reason, and the others are shown as before.
// A folder that is not there leaves him out.
TEST_F(RackTest, ACardFolderThatCannotBeReadKeepsTheSlotWithTheReason) {
    for (const FolderFailure& c : kFolderFailures) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("program"));  // with room beside it for a folder outside
        ClearFolderFaultsForTest();
        list_.clear();
        Employee(1, "Ada", "Adams", "11");
        Employee(2, "Bea", "Brown", "12");
        Employee(3, "Cy", "Cole", "13");  // no card folder at all
        const QString folder = CardFolderPath(Emp[1]).value();
        if (c.error != 0) {
            CurrentCard(1);
            FailFolderOpenForTest(folder, c.error);
        } else {
            const QString outside = QDir::cleanPath(DataPath + QStringLiteral("../elsewhere"));
            QDir().mkpath(outside);
            const CardBuilder b(Emp[1], kToday.addDays(-2));
            ASSERT_TRUE(WriteCard(outside + "/" + b.FileName(), b.Build()).ok);
            QDir().mkpath(QFileInfo(folder).absolutePath());
            ASSERT_TRUE(QFile::link(outside, folder));
        }
        const QString bea = CurrentCard(2);
        timespec settled[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), settled, AT_SYMLINK_NOFOLLOW);
        for (int round = 0; round < 2; ++round) {  // a settled folder that failed is not kept
            const RackSlots rack = Fill();
            EXPECT_EQ(rack[0].empSlot, 1);
            EXPECT_EQ(rack[0].name, "  Adams , Ada ");
            EXPECT_EQ(rack[0].number, "11");
            EXPECT_TRUE(rack[0].path.isEmpty()) << "no card to open";
            EXPECT_EQ(rack[0].state, kRackEmpty);
            EXPECT_EQ(rack[0].unreadable,
                      FolderErrorText(folder, c.error != 0 ? c.error : kFolderIsLink));
            EXPECT_TRUE(rack[0].unreadable.contains(QString::fromLatin1(c.reason)));
            EXPECT_EQ(RackUnreadable[0], rack[0].unreadable);
            EXPECT_EQ(RackPath[0], "");
            EXPECT_EQ(rack[1].empSlot, 2);
            EXPECT_EQ(rack[1].path, bea);
            EXPECT_TRUE(rack[1].unreadable.isEmpty());
            EXPECT_TRUE(RackUnreadable[1].isEmpty());
            EXPECT_EQ(rack[2].empSlot, 0) << "a folder that is not there: no card, no slot";
        }
    }
}

// A press on the slot of a folder that cannot be read tells the folder and the reason; a press
// on any other slot is left to the card's opening. Once the folder can be read again, the card
// is back and the press opens it as before.
TEST_F(RackTest, APressOnAnUnreadableSlotTellsWhyUntilTheFolderIsReadAgain) {
    QStringList told;
    Hooks.ProgramMessage = [&told](int16_t preset) {
        told << MsgLines[2] + ": " + MsgLines[1];
        return preset;
    };
    Employee(1, "Ada", "Adams", "11");
    Employee(2, "Bea", "Brown", "12");
    const QString ada = CurrentCard(1);
    CurrentCard(2);
    const QString folder = CardFolderPath(Emp[1]).value();
    FailFolderOpenForTest(folder, EIO);
    EXPECT_FALSE(Fill()[0].unreadable.isEmpty());
    for (int index : {1, 2, -1, kRackSlots}) {  // Bea's, an empty slot, none
        EXPECT_FALSE(TellUnreadableRackCard(index)) << index;
    }
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(TellUnreadableRackCard(0));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Time Card Not Available: ")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(FolderErrorText(folder, EIO))) << told[0].toStdString();

    ClearFolderFaultsForTest();
    const RackSlots rack = Fill();
    EXPECT_EQ(rack[0].path, ada);
    EXPECT_TRUE(rack[0].unreadable.isEmpty());
    EXPECT_FALSE(TellUnreadableRackCard(0));
    EXPECT_EQ(told.size(), 1);
}

// The card root and the card folder spelled on disk in other letters than the program spells
// them: through a program folder named by a link, or lying below a linked folder, the rack finds
// the employee's card and shows it exactly as through the folder itself.
TEST_F(RackTest, ACardFolderInOtherLettersIsFoundThroughAProgramFolderNamedByALink) {
    const QString real = DataPath;
    Employee(1, "Ada", "Adams", "11");
    const QString file = QFileInfo(CurrentCard(1)).fileName();
    const QString folder = RespellCardFolder(real, CardFolderName(Emp[1]));
    ASSERT_FALSE(folder.isEmpty());
    const QString spelled = folder + "/" + file;
    const ProgramFolderNames folders(real);
    ASSERT_FALSE(folders.names().isEmpty());
    for (const QString& programFolder : folders.names()) {
        SCOPED_TRACE(programFolder.toStdString());
        DataPath = programFolder;
        const RackSlots rack = Fill();
        EXPECT_EQ(rack[0].empSlot, 1);
        EXPECT_EQ(rack[0].path, DataPath + spelled);
        EXPECT_TRUE(rack[0].unreadable.isEmpty()) << rack[0].unreadable.toStdString();
        EXPECT_EQ(rack[0].state, kStateOut);
        EXPECT_EQ(RackPath[0], DataPath + spelled);
    }
    DataPath = real;
}

TEST_F(RackTest, EarlierStartWinsWhenTwoCardsContainToday) {
    Employee(1, "Ada", "Adams", "11");
    const QString earlier = Card(1, CardBuilder(Emp[1], kToday.addDays(-3)));
    Card(1, CardBuilder(Emp[1], kToday.addDays(-1)));
    EXPECT_EQ(Fill()[0].path, earlier);
}

TEST_F(RackTest, StripShowsTheStateOfTodaysLastPunch) {
    Employee(1, "Ada", "Adams", "11");
    Employee(2, "Bea", "Brown", "12");
    Employee(3, "Cy", "Cole", "13");
    const QDate first = kToday.addDays(-2);  // today is day row 2: slots 8 to 11
    CurrentCard(1);
    Card(2, CardBuilder(Emp[2], first).Punch(1, 8, "08:00 am ", kToday));
    Card(3, CardBuilder(Emp[3], first)
                .Punch(1, 8, "08:00 am ", kToday)
                .Punch(1, 9, "b08:30 am ", kToday));
    const RackSlots rack = Fill();
    EXPECT_EQ(rack[0].state, kStateOut);
    EXPECT_EQ(rack[1].state, kStateIn);
    EXPECT_EQ(rack[2].state, kStateOnBreak);
}

TEST_F(RackTest, TenSlotsAtMostAndStartAtTheLastEntryGivesOne) {
    for (int i = 1; i <= 12; ++i) {
        Employee(i, QString("F%1").arg(i), QString("L%1").arg(i, 2, 10, QChar('0')),
                 QString::number(100 + i));
        CurrentCard(i);
    }
    const RackSlots full = Fill();
    for (int i = 0; i < kRackSlots; ++i) {
        EXPECT_EQ(full[i].empSlot, i + 1);
    }
    const RackSlots last = Fill(11);
    EXPECT_EQ(last[0].empSlot, 12);
    EXPECT_EQ(last[1].empSlot, 0);
}

TEST_F(RackTest, NewMailFlagFollowsTheMailbox) {
    Employee(1, "Ada", "Adams", "11");
    Employee(2, "Bea", "Brown", "12").MiddleInitial = "K";
    Employee(3, "Cy", "Cole", "13");
    Employee(4, "Di", "Dunn: Jr", "14");
    for (int i = 1; i <= 4; ++i) {
        CurrentCard(i);
    }
    // The folder the messages make for a name holding a colon.
    QDir().mkpath(Data("Messages/Dunn_ Jr , Di"));
    WriteBytes(Data("Messages/Dunn_ Jr , Di/0001New.txt"), "hi");
    QDir().mkpath(Data("Messages/Adams , Ada"));
    WriteBytes(Data("Messages/Adams , Ada/0001New.txt"), "hi");
    QDir().mkpath(Data("Messages/Brown , Bea K"));
    WriteBytes(Data("Messages/Brown , Bea K/0001Old.txt"), "read");
    const RackSlots rack = Fill();
    EXPECT_TRUE(rack[0].newMail);
    EXPECT_FALSE(rack[1].newMail);
    EXPECT_FALSE(rack[2].newMail);  // no mailbox at all
    EXPECT_TRUE(rack[3].newMail);
}

// The rack remembers what it read from one refill to the next; every kind of change made to a
// card, a card folder or a mailbox is seen at the next refill all the same, even with the
// file's time put back to what it was.
TEST_F(RackTest, RefillSeesChangesToRememberedCardsAndMailboxes) {
    const auto settle = [](const QString& path) {
        timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    };
    Employee(1, "Ada", "Adams", "11");
    const QDate first = kToday.addDays(-2);
    const QString card = CurrentCard(1);
    QDir().mkpath(Data("messages/adams , ada"));  // both spelled another way
    WriteBytes(Data("messages/adams , ada/0001New.txt"), "hi");
    for (const QString& path :
         {card, CardFolderPath(Emp[1]).value(), Data("messages/adams , ada")}) {
        settle(path);
    }
    for (int pass = 0; pass < 2; ++pass) {  // read, then remembered
        const RackSlots rack = Fill();
        EXPECT_EQ(rack[0].state, kStateOut);
        EXPECT_TRUE(rack[0].newMail);
    }

    // Written in place, same size, its time put back: the change stamp tells.
    const QString punched = Data("punched.Crd");
    ASSERT_TRUE(
        WriteCard(punched, CardBuilder(Emp[1], first).Punch(1, 8, "08:00 am ", kToday).Build()).ok);
    {
        QFile f(card);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(ReadBytes(punched)), QFileInfo(card).size());
    }
    settle(card);
    EXPECT_EQ(Fill()[0].state, kStateIn);
    settle(card);
    EXPECT_EQ(Fill()[0].state, kStateIn);

    // Saved the usual way (a new file put in its place): a punch out.
    ASSERT_TRUE(WriteCard(card, CardBuilder(Emp[1], first)
                                    .Punch(1, 8, "08:00 am ", kToday)
                                    .Punch(1, 9, "09:00 am ", kToday)
                                    .Build())
                    .ok);
    settle(card);
    EXPECT_EQ(Fill()[0].state, kStateOut);

    // The message read, and a newer card that starts earlier put beside the old one.
    ASSERT_TRUE(QFile::rename(Data("messages/adams , ada/0001New.txt"),
                              Data("messages/adams , ada/0001Read.txt")));
    settle(Data("messages/adams , ada"));
    const QString earlier = Card(1, CardBuilder(Emp[1], kToday.addDays(-4)));
    settle(CardFolderPath(Emp[1]).value());
    const RackSlots rack = Fill();
    EXPECT_FALSE(rack[0].newMail);
    EXPECT_EQ(rack[0].path, earlier);
}

// A refill answered from memory keeps no whole cards but one: it still leaves RackCard
// holding the last card examined, and works today's punch state out again for another day.
TEST_F(RackTest, RememberedRefillLeavesTheLastCardExaminedAndFollowsTheDay) {
    const auto settle = [](const QString& path) {
        timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    };
    Employee(1, "Ada", "Adams", "11");
    Employee(2, "Bea", "Brown", "12");
    const QDate first = kToday.addDays(-2);  // today is day row 2 (slots 8 to 11), tomorrow row 3
    const QString ada = Card(1, CardBuilder(Emp[1], first).Punch(1, 8, "08:00 am ", kToday));
    const QString bea =
        Card(2, CardBuilder(Emp[2], first).Punch(1, 12, "08:00 am ", kToday.addDays(1)));
    for (const QString& path :
         {ada, bea, CardFolderPath(Emp[1]).value(), CardFolderPath(Emp[2]).value()}) {
        settle(path);
    }
    const auto whole = [](const QString& path) {
        CardSet set{};
        EXPECT_TRUE(ReadCard(path, set).ok);
        return set;
    };
    struct Pass {
        const char* what;
        QDate today;
        int16_t adaState;
        int16_t beaState;
    };
    const Pass passes[] = {
        {"read", kToday, kStateIn, kStateOut},
        {"remembered", kToday, kStateIn, kStateOut},
        {"remembered, the next day", kToday.addDays(1), kStateOut, kStateIn},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.what);
        SetClock(QDateTime(p.today, QTime(9, 0)));
        RackCard = CardSet{};
        PageSaved = 5;
        const RackSlots rack = Fill();
        EXPECT_EQ(rack[0].path, ada);
        EXPECT_EQ(rack[0].state, p.adaState);
        EXPECT_EQ(rack[1].path, bea);
        EXPECT_EQ(rack[1].state, p.beaState);
        EXPECT_EQ(PageSaved, -1);
        EXPECT_TRUE(RackCard == whole(bea));
    }
    // The last card examined now is one the refill remembers but keeps no copy of.
    Emp[2].ListFlag = "N";
    RackCard = CardSet{};
    EXPECT_EQ(Fill()[0].state, kStateOut);
    EXPECT_TRUE(RackCard == whole(ada));
}

TEST_F(RackTest, StationBoundEmployeeIsLeftOutElsewhere) {
    ComputerNameEnv name(QString("DESK7"));
    Employee(1, "Ada", "Adams", "11").CardStation = "~FRONT";
    Employee(2, "Bea", "Brown", "12").CardStation = "~desk7";
    CurrentCard(1);
    CurrentCard(2);
    EXPECT_EQ(Fill()[0].empSlot, 2);
    Config.MgmtAllowed = -1;
    EXPECT_EQ(Fill()[0].empSlot, 1);
}

TEST_F(RackTest, PersonalRackWalksItsOwnList) {
    const std::vector<ListEntry> list = {
        {"Adams , Ada   11", 1}, {"Adamson , Al   12", 2}, {"Brown , Bea   13", 3}};
    struct Case {
        const char* what;
        QStringList personal;
        int rack;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"its entries in their own order",
         {"Brown , Bea   13\t2", "Adams , Ada   11\t2"},
         2,
         {3, 1}},
        {"another rack's entries are left out",
         {"Brown , Bea   13\t1", "Adams , Ada   11\t2"},
         2,
         {1}},
        {"the whole entry, ignoring case", {"ADAMS , ADA   11\t2"}, 2, {1}},
        {"part of an entry names nobody", {"adams\t2"}, 2, {}},
        {"employee 1 is not employee 11", {"Adams , Ada   1\t2"}, 2, {}},
        {"no such employee", {"Zed\t2"}, 2, {}},
        {"no rack number", {"Brown , Bea   13"}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> got;
        for (const ListEntry& e : RackCandidates({list, c.personal, c.rack, 2})) {
            got.push_back(e.slot);
        }
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
}  // namespace pw::test
