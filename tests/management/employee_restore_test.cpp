#include "management/employee_restore.h"

#include "core/codes.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/smtp_setup_record.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"
#include "store/employee_lists.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/folder_failures.h"
#include "support/install_hook.h"

#include <QFile>

#include <algorithm>

namespace pw::test {
namespace {

class EmployeeRestoreTest : public PunchwellTest {
protected:
    // An employee file of `count` slots with `last` in slot 1.
    static QByteArray EmployeeFile(const QString& last, int count = kMaxEmployees) {
        QByteArray bytes(count * EmployeeRecord::kRecordSize, '\0');
        const EmployeeRecord e =
            EmployeeBuilder().Name(QStringLiteral("Ada"), QStringLiteral("B"), last).Build();
        bytes.replace(0, EmployeeRecord::kRecordSize, EncodeRecord(StoredEmployee(e)));
        return bytes;
    }
    static QString CopyName(const char* day) {
        return QString::fromLatin1(day) + QLatin1String(kDailyCopyEnd);
    }
};

TEST_F(EmployeeRestoreTest, CopiesAreListedNewestFirstWithTheirShownNames) {
    for (const char* day :
         {"2026-12-09    WEDNESDAY", "2026-12-11    FRIDAY", "2026-12-10    THURSDAY"}) {
        WriteBytes(Data(CopyName(day)), EmployeeFile(QStringLiteral("Copy")));
    }
    WriteBytes(Data(QStringLiteral("EDB.dat")), "x");     // exactly the ending: not listed
    WriteBytes(Data(QStringLiteral("oddEDB.dat")), "x");  // listed, but no daily copy
    WriteBytes(Data(QStringLiteral("2026-12-11    FRIDAY  IADB.dat")), "x");
    EXPECT_EQ(DailyCopyNames(),
              (QStringList{QStringLiteral("od"), QStringLiteral("2026-12-11    FRIDAY "),
                           QStringLiteral("2026-12-10    THURSDAY "),
                           QStringLiteral("2026-12-09    WEDNESDAY ")}));
}

TEST_F(EmployeeRestoreTest, RestorePutsTheCopyInPlaceKeepsTheBackupAndReloads) {
    WriteBytes(Data(QLatin1String(kEmployeeFile)), EmployeeFile(QStringLiteral("Current")));
    WriteBytes(Data(QLatin1String(kEmployeeBackupFile)), "older backup");
    WriteBytes(Data(CopyName("2026-12-11    FRIDAY")), EmployeeFile(QStringLiteral("Friday")));
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    ASSERT_EQ(Emp[1].LastName.Trimmed(), QStringLiteral("Current"));

    const DatabaseRestoreOutcome done =
        RestoreEmployeeFile(QStringLiteral("2026-12-11    FRIDAY "));
    EXPECT_EQ(done.result, DatabaseRestoreResult::Done) << done.message.toStdString();
    EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeFile))),
              EmployeeFile(QStringLiteral("Friday")));
    EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeBackupFile))),
              EmployeeFile(QStringLiteral("Current")));
    EXPECT_EQ(Emp[1].LastName.Trimmed(), QStringLiteral("Friday"));

    // A second restore keeps only the file from before it.
    WriteBytes(Data(CopyName("2026-12-12    SATURDAY")), EmployeeFile(QStringLiteral("Saturday")));
    ASSERT_EQ(RestoreEmployeeFile(QStringLiteral("2026-12-12    SATURDAY ")).result,
              DatabaseRestoreResult::Done);
    EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeBackupFile))),
              EmployeeFile(QStringLiteral("Friday")));
}

// The employee file, spelled on disk in other letters than the program spells it, in a program
// folder whose names cannot be looked up: the restore fails with the reason, never taking the
// file for one that is not there, and puts no second employee file beside it.
TEST_F(EmployeeRestoreTest, AnEmployeeFileThatCannotBeLookedUpIsNeitherReplacedNorDoubled) {
    const QString spelled = Data(QString::fromLatin1(kEmployeeFile).toLower());
    WriteBytes(spelled, EmployeeFile(QStringLiteral("Current")));
    WriteBytes(Data(CopyName("2026-12-11    FRIDAY")), EmployeeFile(QStringLiteral("Friday")));
    const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);
    for (const FolderFailure& c : kFolderFailures) {
        if (c.error == 0) {
            continue;  // a link in the program folder's place is the program folder itself
        }
        SCOPED_TRACE(c.name);
        FailFolderOpenForTest(DataPath, c.error);
        const DatabaseRestoreOutcome r =
            RestoreEmployeeFile(QStringLiteral("2026-12-11    FRIDAY "));
        ClearFolderFaultsForTest();
        EXPECT_EQ(r.result, DatabaseRestoreResult::Failed);
        EXPECT_TRUE(r.message.contains(c.reason)) << r.message.toStdString();
        EXPECT_EQ(SnapshotFiles(DataPath), before);
    }
    const DatabaseRestoreOutcome done =
        RestoreEmployeeFile(QStringLiteral("2026-12-11    FRIDAY "));
    EXPECT_EQ(done.result, DatabaseRestoreResult::Done) << done.message.toStdString();
    EXPECT_EQ(ReadBytes(spelled), EmployeeFile(QStringLiteral("Friday")));
    EXPECT_FALSE(QFile::exists(Data(QLatin1String(kEmployeeFile))));
}

TEST_F(EmployeeRestoreTest, ACopyThatIsNotWholeEmployeeRecordsIsRefusedAndNothingMoves) {
    StartProgramFolder(QStringLiteral("program"));
    WriteBytes(Data(QLatin1String(kEmployeeFile)), EmployeeFile(QStringLiteral("Current")));
    struct Case {
        const char* shown;
        bool present;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"2026-12-01    TUESDAY ", true, QByteArray(EmployeeRecord::kRecordSize * 3 + 1, 'x')},
        {"2026-12-02    WEDNESDAY ", false, {}},
        {"2026-12-03    THURSDAY ", true, EmployeeFile(QStringLiteral("Big"), kMaxEmployees + 1)},
        {"2026-12-04    FRIDAY ", true, QByteArray()},
        {"2026-12-06    SUNDAY ", true, EmployeeFile(QStringLiteral("Few"), 3)},
        // The whole table's size, but no employee records in it: the loads would refuse it.
        {"2026-12-08    TUESDAY ", true,
         QByteArray(EmployeeRecord::kRecordSize * kMaxEmployees, 'x')},
        {"../2026-12-05    SATURDAY ", false, {}},
    };
    // A copy beside the program folder, which a name with a path would reach.
    WriteBytes(dir_.filePath(QStringLiteral("2026-12-05    SATURDAY  EDB.dat")),
               EmployeeFile(QStringLiteral("Outside")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const QString shown = QString::fromLatin1(c.shown);
        if (c.present) {
            WriteBytes(Data(shown.trimmed() + QLatin1String(kDailyCopyEnd)), c.bytes);
        }
        const DatabaseRestoreOutcome refused = RestoreEmployeeFile(shown);
        EXPECT_EQ(refused.result, DatabaseRestoreResult::Refused);
        EXPECT_FALSE(refused.message.isEmpty());
        EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeFile))),
                  EmployeeFile(QStringLiteral("Current")));
        EXPECT_FALSE(QFile::exists(Data(QLatin1String(kEmployeeBackupFile))));
    }
    // The whole table is taken.
    WriteBytes(Data(CopyName("2026-12-07    MONDAY")), EmployeeFile(QStringLiteral("Whole")));
    EXPECT_EQ(RestoreEmployeeFile(QStringLiteral("2026-12-07    MONDAY ")).result,
              DatabaseRestoreResult::Done);
}

TEST_F(EmployeeRestoreTest, WithManagementPasswordsOnlyTheSecurityRightLetsARestoreIn) {
    EXPECT_TRUE(RestoreAllowed());  // no passwords: everyone
    Config.MgmtPasswordRequired = -1;
    QList<int16_t> asked;
    int16_t grant = kPromptCancelled;
    InstallHook prompt(Hooks.PasswordPrompt, [&](int16_t request) {
        asked << request;
        return grant;
    });
    EXPECT_FALSE(RestoreAllowed());
    grant = kAskSecuritySettings;
    EXPECT_TRUE(RestoreAllowed());
    EXPECT_EQ(asked, (QList<int16_t>{kAskSecuritySettings, kAskSecuritySettings}));
}

// A copy of the employee file goes in place only with the past employees of its day: Bob, moved
// to the past list since, is current again and in the past list no more. Without that day's copy
// of the past employees the restore is refused while anyone is in the past list; whatever step
// fails, the two files are both the day's or both as they were, or the message asks for the
// restore again, which then completes.
TEST_F(EmployeeRestoreTest, ThePastEmployeesOfTheCopysDayComeBackWithItOrNothingIsRestored) {
    const EmployeeRecord bob = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Build();
    QByteArray dayTable = EmployeeFile(QStringLiteral("Lovelace"));
    dayTable.replace(EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize,
                     EncodeRecord(StoredEmployee(bob)));
    const QByteArray dayPast = EncodeRecord(EndOfFileRecord());
    const QByteArray nowTable = EmployeeFile(QStringLiteral("Lovelace"));
    const QByteArray nowPast = EncodeRecord(bob);
    StartProgramFolder(QStringLiteral("program"));  // each run starts again in this one
    const QString employees = Data(QLatin1String(kEmployeeFile));
    const QString shown = QStringLiteral("2026-12-11    FRIDAY ");
    const QString dayCopy = Data(shown.trimmed() + QLatin1String(kDailyCopyEnd));
    const QString dayPastCopy = Data(shown.trimmed() + QLatin1String(kDailyInactiveCopyEnd));
    const auto reset = [&] {
        StartProgramFolder(QStringLiteral("program"));
        WriteBytes(employees, nowTable);
        WriteBytes(InactiveFilePath(), nowPast);
        WriteBytes(dayCopy, dayTable);
    };
    const auto files = [&] {
        return QPair<QByteArray, QByteArray>{ReadBytes(employees), ReadBytes(InactiveFilePath())};
    };

    // No copy of the past employees of that day: refused, nothing moves.
    reset();
    const QMap<QString, QByteArray> before = SnapshotFiles(DataPath);
    const DatabaseRestoreOutcome refused = RestoreEmployeeFile(shown);
    EXPECT_EQ(refused.result, DatabaseRestoreResult::Refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("both lists")))
        << refused.message.toStdString();
    EXPECT_EQ(SnapshotFiles(DataPath), before);
    // One that is not whole records: refused as well.
    WriteBytes(dayPastCopy, dayPast + "x");
    EXPECT_EQ(RestoreEmployeeFile(shown).result, DatabaseRestoreResult::Refused);
    EXPECT_EQ(files(), qMakePair(nowTable, nowPast));

    // With it, both come back, and the past-employee file replaced is kept.
    reset();
    WriteBytes(dayPastCopy, dayPast);
    const DatabaseRestoreOutcome done = RestoreEmployeeFile(shown);
    EXPECT_EQ(done.result, DatabaseRestoreResult::Done) << done.message.toStdString();
    EXPECT_EQ(files(), qMakePair(dayTable, dayPast));
    EXPECT_EQ(ReadBytes(Data(QLatin1String(kInactiveBackupFile))), nowPast);
    EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeBackupFile))), nowTable);

    reset();
    WriteBytes(dayPastCopy, dayPast);
    const auto steps = CountSteps([&] { RestoreEmployeeFile(shown); });
    // The reload after a restore that went through may meet the fault too, and says so.
    InstallHook told(Hooks.SystemMessage,
                     [](const QString&, const QString&, MessageButtons, MessageIcon) { return 0; });
    int putBack = 0;
    for (const FileFault& fault : FaultsOverSteps(steps)) {
        SCOPED_TRACE(Describe(fault));
        reset();
        WriteBytes(dayPastCopy, dayPast);
        InjectFileFault(fault);
        const DatabaseRestoreOutcome r = RestoreEmployeeFile(shown);
        ClearFileFault();
        const auto after = files();
        if (r.result == DatabaseRestoreResult::Done) {
            EXPECT_EQ(after, qMakePair(dayTable, dayPast));
            continue;
        }
        putBack += r.message.contains(QStringLiteral("put back as it was")) ? 1 : 0;
        if (after != qMakePair(nowTable, nowPast)) {
            EXPECT_TRUE(r.message.contains(QStringLiteral("restore the copy again")))
                << r.message.toStdString();
            const DatabaseRestoreOutcome again = RestoreEmployeeFile(shown);
            EXPECT_EQ(again.result, DatabaseRestoreResult::Done) << again.message.toStdString();
            EXPECT_EQ(files(), qMakePair(dayTable, dayPast));
        }
    }
    // Some step failed with the employee file in place already.
    EXPECT_GT(putBack, 0);
}

// An employee deleted and brought back by the restore of a copy from before is reported by e-mail
// again, as before the deletion.
TEST_F(EmployeeRestoreTest, AnEmployeeTheRestoreBringsBackIsReportedByEmailAgain) {
    const EmployeeRecord bob = EmployeeBuilder().Name("Bob", "", "Builder").Number("2002").Build();
    QByteArray table = EmployeeFile(QStringLiteral("Lovelace"));
    table.replace(EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize,
                  EncodeRecord(StoredEmployee(bob)));
    WriteBytes(Data(QLatin1String(kEmployeeFile)), table);
    WriteBytes(Data(CopyName("2026-12-11    FRIDAY")), table);
    SmtpSetupRecord setup{};
    setup.NotifyEmployees[2] = SmtpSetupRecord::kNotifyEmployee;
    const QString setupFile = Data(QString::fromLatin1(kSmtpSetupFile));
    WriteBytes(setupFile, EncodeRecord(setup));
    ASSERT_TRUE(LoadSMTPSetup());
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    NewLoadEmployees();
    const auto reportsBob = [&] {
        const auto onDisk =
            RecordFile(setupFile, SmtpSetupRecord::kRecordSize).ReadRecord<SmtpSetupRecord>(1);
        EXPECT_EQ(onDisk->NotifyEmployees[2], SmtpSetup.NotifyEmployees[2]);
        return onDisk->NotifyEmployees[2] == SmtpSetupRecord::kNotifyEmployee;
    };
    const std::vector<ListEntry>& list = EmployeeWindowList();
    const auto entry =
        std::find_if(list.begin(), list.end(), [](const ListEntry& e) { return e.slot == 2; });
    ASSERT_NE(entry, list.end());
    ASSERT_TRUE(DeleteName(static_cast<int>(entry - list.begin())));
    EXPECT_FALSE(reportsBob());

    const DatabaseRestoreOutcome done =
        RestoreEmployeeFile(QStringLiteral("2026-12-11    FRIDAY "));
    ASSERT_EQ(done.result, DatabaseRestoreResult::Done) << done.message.toStdString();
    EXPECT_TRUE(done.message.isEmpty()) << done.message.toStdString();
    EXPECT_EQ(Emp[2].LastName.Trimmed(), QStringLiteral("Builder"));
    EXPECT_TRUE(reportsBob());
}

}  // namespace
}  // namespace pw::test
