#include "messages/mail_checks.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_mainwin.h"
#include "core/state_menus.h"
#include "messages/message_files.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pw::test {
namespace {

class MailChecksTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        signs_.bulletinCaption = [this] { return caption_; };
        signs_.setBulletinCaption = [this](const QString& c) { caption_ = c; };
        signs_.marqueeRunning = [this] { return running_; };
        signs_.showMgrMail = [this](bool shown) { mgrMail_ = shown; };
        signs_.redrawRack = [this] { ++redraws_; };
        signs_.personalRack = [this] { return personal_; };
        Hooks.ScrollBulletin = [this](bool run) {
            running_ = run;
            if (!run) {
                caption_ = "No Bulletins";
            }
        };
    }

    void Employee(int slot, const QString& first, const QString& last, int32_t birthdate) {
        Emp[slot] = EmployeeBuilder().Name(first, "", last).Build();
        Emp[slot].Active = -1;
        Emp[slot].Birthdate = birthdate;
    }

    void PostBulletin(const QString& postedAt, int32_t hours, const QString& text,
                      int16_t suspended = 0) {
        NoticeRecord r;
        r.PostedAt = postedAt;
        r.ShowHours = hours;
        r.Suspended = suspended;
        r.Body = ShiftBulletinText(text);
        WriteBytes(Data(kBulletinFile), EncodeRecord(r));
        // a new file time for every posting, as the editor's rewrite gives
        QFile f(Data(kBulletinFile));
        f.open(QIODevice::ReadWrite);
        f.setFileTime(Now().addSecs(++posts_), QFileDevice::FileModificationTime);
    }

    MailSigns signs_;
    QString caption_ = "No Bulletins";
    bool running_ = false;
    std::optional<bool> mgrMail_;
    int redraws_ = 0;
    QStringList personal_;
    int posts_ = 0;
};

TEST_F(MailChecksTest, BulletinRunsWhileInForceAndStopsAfterItsHours) {
    CheckBulletins(signs_);  // no file: nothing changes
    EXPECT_EQ(caption_, "No Bulletins");
    EXPECT_FALSE(running_);

    SetClock(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    PostBulletin("12-14-26 09:00:00 AM", 1, "Staff meeting at noon");
    CheckBulletins(signs_);
    EXPECT_EQ(caption_, "Staff meeting at noon .........");
    EXPECT_TRUE(running_);

    SetClock(QDateTime(QDate(2026, 12, 14), QTime(10, 1)));  // 61 minute boundaries
    CheckBulletins(signs_);
    EXPECT_EQ(caption_, "No Bulletins");
    EXPECT_FALSE(running_);
    EXPECT_EQ(BulletinRec.Suspended, -1);  // in memory only, until the file changes

    // Day-first and year-first postings read as well; a posting that does not read is none.
    const std::pair<const char*, bool> postings[] = {
        {"14-12-26 9:30 am", true}, {"26-12-14 09:30:00", true}, {"yesterday", false}, {"", false}};
    for (const auto& [posted, inForce] : postings) {
        PostBulletin(QString::fromLatin1(posted), 4, "Shift change");
        CheckBulletins(signs_);
        EXPECT_EQ(running_, inForce) << posted;
    }
    PostBulletin("12-14-26 09:30", NoticeRecord::kUntilSuspended, "Until suspended");
    SetClock(QDateTime(QDate(2027, 12, 14), QTime(10, 0)));
    CheckBulletins(signs_);
    EXPECT_TRUE(running_);
    PostBulletin("12-14-26 09:30", NoticeRecord::kUntilSuspended, "Until suspended", -1);
    CheckBulletins(signs_);
    EXPECT_FALSE(running_);

    // A torn file is nothing for this tick.
    WriteBytes(Data(kBulletinFile), "torn");
    CheckBulletins(signs_);
    EXPECT_FALSE(running_);
}

TEST_F(MailChecksTest, EmployeeMailFlagsBySlotAlsoForThePersonalRack) {
    Employee(3, "Ada", "Lovelace", 0);
    Employee(7, "Alan", "Turing", 0);
    Employee(9, "Grace", "Hopper", 0);
    Emp[9].ListFlag = "N";  // left out of the lists
    SendMessageFiles("Management", {{"Lovelace , Ada", 0}, {"Hopper , Grace", 1}}, "hi", Now());
    DialogCode = 7;  // an open window's answer
    CheckEmployeeMail(signs_);
    EXPECT_EQ(EmpHasMail[3], 1);
    EXPECT_EQ(EmpHasMail[7], 0);
    EXPECT_EQ(EmpHasMail[9], 0);
    EXPECT_EQ(redraws_, 1);
    EXPECT_EQ(DialogCode, 7);

    personal_ = {"Turing , Alan\t1", "Lovelace , Ada   x\t2"};
    SendMessageFiles("Management", {{"Turing , Alan", 0}}, "hi", Now());
    CheckEmployeeMail(signs_);
    EXPECT_EQ(EmpHasMail[7], 1);
    EXPECT_EQ(EmpHasMail[3], 1);
    EXPECT_EQ(EmpHasMail[1], 0);
    EXPECT_EQ(EmpHasMail[2], 0);
}

// The mailboxes are looked at every few seconds and answered from what was seen while they
// are unchanged: mail that comes or goes right after a look is seen by the next one.
TEST_F(MailChecksTest, EmployeeMailIsSeenAsItComesAndGoes) {
    Employee(3, "Ada", "Lovelace", 0);
    ASSERT_FALSE(QFileInfo::exists(MessagesFolder()));
    CheckEmployeeMail(signs_);
    EXPECT_EQ(EmpHasMail[3], 0);
    EXPECT_EQ(redraws_, 1);

    SendMessageFiles("Management", {{"Lovelace , Ada", 0}}, "hi", Now());
    CheckEmployeeMail(signs_);
    EXPECT_EQ(EmpHasMail[3], 1);
    const QString box = MailboxFolder("Lovelace , Ada");
    const QStringList unread = QDir(box).entryList({"*New.txt"}, QDir::Files);
    ASSERT_EQ(unread.size(), 1);
    const QString read = QString(unread[0]).replace("New.txt", "Read.txt");
    ASSERT_TRUE(QFile::rename(box + unread[0], box + read));
    CheckEmployeeMail(signs_);
    EXPECT_EQ(EmpHasMail[3], 0);
    ASSERT_TRUE(QFile::rename(box + read, box + "later new.TXT"));
    CheckEmployeeMail(signs_);
    EXPECT_EQ(EmpHasMail[3], 1);
}

TEST_F(MailChecksTest, ManagementMailSignUnlessOnlyBirthdaysAreAsked) {
    CheckMgrMail(signs_);
    EXPECT_EQ(mgrMail_, false);
    SendMessageFiles("Lovelace , Ada", {{"Management", 0}}, "hi", Now());
    CheckMgrMail(signs_, true);
    EXPECT_EQ(mgrMail_, false);
    CheckMgrMail(signs_, false);
    EXPECT_EQ(mgrMail_, true);
}

TEST_F(MailChecksTest, NextBirthdayAcrossTheYearEndAndOnTheTwentyNinthOfFebruary) {
    struct Case {
        int32_t birthdate;
        QDate today;
        QDate next;
    };
    const Case cases[] = {
        {1010290, QDate(2026, 12, 30), QDate(2027, 1, 2)},
        {1123190, QDate(2026, 12, 31), QDate(2026, 12, 31)},
        {1022904, QDate(2027, 2, 20), QDate(2027, 2, 28)},
        {1022904, QDate(2028, 2, 20), QDate(2028, 2, 29)},
        {1022904, QDate(2027, 3, 1), QDate(2028, 2, 29)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextBirthday(c.birthdate, c.today), c.next) << c.birthdate;
    }
    for (int32_t bad : {0, 1, 1133190, 1023090, 112319099}) {
        EXPECT_FALSE(NextBirthday(bad, QDate(2026, 12, 30))) << bad;
    }
}

TEST_F(MailChecksTest, BirthdayListKeepsTheNearestFifteenAndAnnounces) {
    SetClock(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
    Employee(1, "Ada", "Lovelace", 1010290);  // Jan 02: 3 days, next year
    Employee(2, "Alan", "Turing", 1123090);   // today
    Employee(3, "Grace", "Hopper", 1122990);  // passed yesterday: a year away
    Employee(4, "Zed", "Zero", 0);
    for (int slot = 10; slot < 30; ++slot) {
        Employee(slot, QString("P%1").arg(slot), "Far", 1011190);  // Jan 11: 12 days
    }
    CheckMgrMail(signs_);  // "Never": 14 days listed, nothing announced
    ASSERT_EQ(Menus.BirthdayList.size(), 15);
    EXPECT_EQ(Menus.BirthdayList[0], "00Dec 30 - Alan Turing");
    EXPECT_EQ(Menus.BirthdayList[1], "03Jan 02 - Ada Lovelace");
    EXPECT_EQ(MenuItem("mitem_BD", 0).Caption, "Dec 30 - Alan Turing");
    EXPECT_EQ(caption_, "No Bulletins");

    // "Within 5 Days": both are announced in one line.
    for (int i = 0; i <= 3; ++i) {
        MenuItem("mitem_onBD", i).Checked = i == 3;
    }
    CheckMgrMail(signs_);
    EXPECT_EQ(Menus.BirthdayList.size(), 2);
    EXPECT_EQ(caption_, "  Happy Birthday to..  Alan Turing (Dec 30) and Ada Lovelace (Jan 02)");
    EXPECT_TRUE(running_);

    // "On Birthday" next day: nobody.
    MenuItem("mitem_onBD", 3).Checked = false;
    MenuItem("mitem_onBD", 1).Checked = true;
    SetClock(QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
    CheckMgrMail(signs_);
    EXPECT_TRUE(Menus.BirthdayList.isEmpty());
    EXPECT_EQ(caption_, "No Bulletins");
    EXPECT_FALSE(running_);
}

// The birthday menu holds a row for each birthday listed and no empty row: the rows left
// without a name, and the line over them when there is none, are not shown.
TEST_F(MailChecksTest, TheBirthdayMenuShowsARowForEachBirthdayListedAndNoEmptyRow) {
    SetClock(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
    const struct {
        const char* name;
        int farAway;  // employees with a birthday 12 days ahead
        bool today;   // and one with a birthday today
        int listed;
    } cases[] = {
        {"nobody", 0, false, 0},       {"one", 0, true, 1},
        {"three", 2, true, 3},         {"more than the menu holds", 20, true, 15},
        {"nobody again", 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int slot = 1; slot < 40; ++slot) {
            Emp[static_cast<std::size_t>(slot)] = EmployeeRecord{};
        }
        if (c.today) {
            Employee(1, "Alan", "Turing", 1123090);
        }
        for (int k = 0; k < c.farAway; ++k) {
            Employee(10 + k, QString("P%1").arg(k), "Far", 1011190);
        }
        CheckMgrMail(signs_, true);
        ASSERT_EQ(Menus.BirthdayList.size(), c.listed);
        for (int i = 0; i <= 14; ++i) {
            const MenuItemState& row = MenuItem("mitem_BD", i);
            EXPECT_EQ(row.Visible, i < c.listed) << i;
            EXPECT_EQ(row.Caption.isEmpty(), i >= c.listed) << i;
        }
        EXPECT_EQ(MenuItem("mitem_blnk").Visible, c.listed > 0);
    }
}

}  // namespace
}  // namespace pw::test
