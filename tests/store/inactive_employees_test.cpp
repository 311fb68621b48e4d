#include "store/inactive_employees.h"
#include "cards/card_folder_share.h"
#include "core/record_codec.h"
#include "core/smtp_setup_record.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "store/employee_lists.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "store/store_messages.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "write/write_engine.h"

namespace pw::test {
namespace {

class InactiveEmployeesTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        QByteArray table(200 * 692, '\0');
        for (int n = 1; n <= 3; ++n) {
            EmployeeRecord e = EmployeeBuilder()
                                   .Name("Pat", "", QStringLiteral("Emp%1").arg(n))
                                   .Number(QString::number(n))
                                   .Pin("9753")
                                   .Build();
            table.replace((n - 1) * 692, 692, EncodeRecord(StoredEmployee(e)));
        }
        WriteBytes(Data("PwlEmployeeV6.dat"), table);
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        NewLoadEmployees();
    }
    RecordFile Past() { return RecordFile(Data("IAEmployee.Dat"), 692); }
};

TEST_F(InactiveEmployeesTest, MoveToPastAndBackKeepsTheEmployeeInOnePlace) {
    ASSERT_TRUE(LoadInactive().empty());
    EXPECT_FALSE(LookUpFile(Data("IAEmployee.Dat")).Found());  // reading creates nothing

    const auto record = MoveToPast(1);  // Emp2
    ASSERT_EQ(record, 1);
    const EmployeeRecord past = *Past().ReadRecord<EmployeeRecord>(1);
    EXPECT_EQ(past.LastName.Trimmed(), QStringLiteral("Emp2"));  // plain
    EXPECT_NE(past.Pin.Trimmed(), QStringLiteral("9753"));       // but not the PIN
    EXPECT_EQ(Emp[2].Active, 0);
    EXPECT_EQ(ReadEmployeeSlot(2)->Active, 0);
    EXPECT_EQ(EmpInUse[2], 0);
    ASSERT_EQ(PastEntries.size(), 1u);
    EXPECT_EQ(PastEntries[0], (ListEntry{QStringLiteral("Emp2 , Pat     2"), 1}));
    EXPECT_EQ(EmployeeWindowList().size(), 2u);

    const auto slot = MoveBack(1, ComeBackCardFolderTaken);
    ASSERT_EQ(slot, 2);
    EXPECT_EQ(Emp[2].Pin.Trimmed(), QStringLiteral("9753"));
    EXPECT_EQ(ReadEmployeeSlot(2)->Pin.Trimmed(), QStringLiteral("9753"));
    EXPECT_EQ(EmpInUse[2], 1);
    EXPECT_TRUE(IsFreeInactiveRecord(*Past().ReadRecord<EmployeeRecord>(1)));
    EXPECT_TRUE(PastEntries.empty());
    EXPECT_EQ(EmployeeWindowList().size(), 3u);
}

TEST_F(InactiveEmployeesTest, LowestFreePastRecordIsReusedElseOneIsAppended) {
    EmployeeRecord used = EmployeeBuilder().Build();
    ASSERT_TRUE(Past().WriteRecord(1, used));
    EmployeeRecord freeRec = EndOfFileRecord();
    freeRec.LastName = "endoffile";
    ASSERT_TRUE(Past().WriteRecord(2, freeRec));
    ASSERT_TRUE(Past().WriteRecord(3, used));
    EXPECT_EQ(MoveToPast(0), 2);
    EXPECT_EQ(MoveToPast(0), 4);
}

TEST_F(InactiveEmployeesTest, MoveBackWithAFullTableOnlyTellsTheUser) {
    ASSERT_EQ(MoveToPast(0), 1);
    QByteArray table = ReadBytes(Data("PwlEmployeeV6.dat"));
    for (int n = 1; n <= 200; ++n) {
        table.replace(
            (n - 1) * 692, 692,
            EncodeRecord(StoredEmployee(EmployeeBuilder().Number(QString::number(n)).Build())));
    }
    WriteBytes(Data("PwlEmployeeV6.dat"), table);
    const QByteArray pastBefore = ReadBytes(Data("IAEmployee.Dat"));
    MessageRecorder messages;
    EXPECT_FALSE(MoveBack(1, ComeBackCardFolderTaken).has_value());
    EXPECT_EQ(messages.presets, QList<int16_t>{kMsgNotice});
    EXPECT_EQ(messages.titles, QStringList{QStringLiteral("Unable To Re-Activate Employee")});
    EXPECT_EQ(MsgCode, 0);
    EXPECT_EQ(ReadBytes(Data("IAEmployee.Dat")), pastBefore);
    EXPECT_EQ(ReadBytes(Data("PwlEmployeeV6.dat")), table);
}

TEST_F(InactiveEmployeesTest, FailedMoveBackLeavesBothFilesAsTheyWere) {
    ASSERT_EQ(MoveToPast(0), 1);
    const QByteArray employees = ReadBytes(Data("PwlEmployeeV6.dat"));
    const QByteArray index = ReadBytes(Data("ERecs.dat"));
    const QByteArray past = ReadBytes(Data("IAEmployee.Dat"));
    // Writes of a move back: the slot, the index, then the freeing of the past record.
    for (int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        MessageRecorder messages;
        FailNthWriteForTest(failing);
        EXPECT_FALSE(MoveBack(1, ComeBackCardFolderTaken).has_value());
        FailNthWriteForTest(0);
        EXPECT_EQ(ReadBytes(Data("PwlEmployeeV6.dat")), employees);
        EXPECT_EQ(ReadBytes(Data("ERecs.dat")), index);
        EXPECT_EQ(ReadBytes(Data("IAEmployee.Dat")), past);
        EXPECT_EQ(messages.titles, QStringList{QStringLiteral("Employee Not Moved")});
    }
}

// Each move asks the question that names it, whatever the list's selection; only Yes goes on.
TEST_F(InactiveEmployeesTest, EachMoveAsksItsOwnQuestion) {
    struct Case {
        ListMove move;
        int16_t answer;
        int16_t question;
        bool goesOn;
    };
    const Case cases[] = {
        {ListMove::ToPast, kMsgYes, kMsgMoveToPast, true},
        {ListMove::ToPast, 7, kMsgMoveToPast, false},
        {ListMove::Back, kMsgYes, kMsgMoveBack, true},
        {ListMove::Back, 7, kMsgMoveBack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(MoveQuestion(c.move), c.question);
        MessageRecorder asked(c.answer);
        EXPECT_EQ(AskMoveQuestion(c.move), c.goesOn);
        EXPECT_EQ(asked.presets, QList<int16_t>{c.question});
    }
}

// The e-mail notification choice goes to the past list with the employee and comes back with
// them, to the slot they are given then: Emp2, reported, comes back to the slot Emp1 left, and is
// reported there; Emp1, never reported, comes back unreported to the slot Emp2 had.
TEST_F(InactiveEmployeesTest, TheEmailNotificationChoiceGoesAndComesBackWithTheEmployee) {
    SmtpSetupRecord setup{};
    setup.NotifyEmployees[2] = SmtpSetupRecord::kNotifyEmployee;
    const QString setupFile = Data(QString::fromLatin1(kSmtpSetupFile));
    WriteBytes(setupFile, EncodeRecord(setup));
    ASSERT_TRUE(LoadSMTPSetup());
    const auto reported = [&] {
        const auto onDisk =
            RecordFile(setupFile, SmtpSetupRecord::kRecordSize).ReadRecord<SmtpSetupRecord>(1);
        QList<int> marked;
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(onDisk->NotifyEmployees[slot], SmtpSetup.NotifyEmployees[slot]) << slot;
            if (onDisk->NotifyEmployees[slot] == SmtpSetupRecord::kNotifyEmployee) {
                marked << slot;
            }
        }
        return marked;
    };
    ASSERT_EQ(MoveToPast(1), 1);          // Emp2
    ASSERT_EQ(MoveToPast(0), 2);          // Emp1
    EXPECT_EQ(reported(), QList<int>{});  // the freed slots report nobody

    ASSERT_EQ(MoveBack(1, ComeBackCardFolderTaken), 1);  // Emp2, to slot 1
    EXPECT_EQ(Emp[1].LastName.Trimmed(), QStringLiteral("Emp2"));
    EXPECT_EQ(reported(), QList<int>{1});
    ASSERT_EQ(MoveBack(2, ComeBackCardFolderTaken), 2);  // Emp1, to slot 2
    EXPECT_EQ(reported(), QList<int>{1});
}

// A choice kept for an employee comes back with that employee alone: the kept line names the
// employee by number, names and social security number; a line kept before the social security
// number was part of the key (four parts) still comes back with the employee of that number and
// those names. A line of another employee of the same number and names stays kept.
TEST_F(InactiveEmployeesTest, AKeptChoiceComesBackWithItsOwnEmployeeOnly) {
    struct Case {
        const char* name;
        QByteArray kept;
        bool reported;
    };
    const Case cases[] = {
        {"kept for this employee", "2\tEmp2\tPat\t\t123-45-6789\n", true},
        {"kept before the social security number was in the key", "2\tEmp2\tPat\t\n", true},
        {"kept for another employee of that number and those names",
         "2\tEmp2\tPat\t\t987-65-4321\n", false},
    };
    const QString setupFile = Data(QString::fromLatin1(kSmtpSetupFile));
    const QString keptFile = Data(QString::fromLatin1(kNotifyKeptFile));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(setupFile, EncodeRecord(SmtpSetupRecord{}));
        ASSERT_TRUE(LoadSMTPSetup());
        ASSERT_EQ(MoveToPast(1), 1);  // Emp2, from slot 2
        WriteBytes(keptFile, c.kept);
        ASSERT_EQ(MoveBack(1, ComeBackCardFolderTaken), 2);
        const auto onDisk =
            RecordFile(setupFile, SmtpSetupRecord::kRecordSize).ReadRecord<SmtpSetupRecord>(1);
        ASSERT_TRUE(onDisk.has_value());
        for (int slot = 1; slot <= 3; ++slot) {
            const bool expected = c.reported && slot == 2;
            EXPECT_EQ(onDisk->NotifyEmployees[slot] == SmtpSetupRecord::kNotifyEmployee, expected)
                << slot;
            EXPECT_EQ(SmtpSetup.NotifyEmployees[slot], onDisk->NotifyEmployees[slot]) << slot;
        }
        EXPECT_EQ(ReadBytes(keptFile), c.reported ? QByteArray() : c.kept);
    }
}

}  // namespace
}  // namespace pw::test
