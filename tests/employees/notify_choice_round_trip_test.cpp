// The e-mail notification choice follows the one employee it was made for, not the slot the
// employee held nor another employee of the same name: through the moves to and from the past
// list, a deletion, the backup window's backup and restore and the restore of the day's copy of
// the employee database, over a program folder as a small business holds it, compared file by
// file.
#include "cards/card_folder_share.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/smtp_setup_record.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "employees/employee_commands.h"
#include "employees/employee_display.h"
#include "employees/employee_save.h"
#include "maintenance/backup_window.h"
#include "management/employee_restore.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/realistic_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>

namespace pw::test {
namespace {

class NotifyChoiceRoundTripTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        StartProgramFolder(QStringLiteral("program"));
        ASSERT_TRUE(PutRealisticFolder());
        device_ = dir_.path() + QStringLiteral("/device");
        ASSERT_TRUE(QDir().mkpath(device_));
        Hooks.ProgramMessage = [this](int16_t preset) -> int16_t {
            told_ << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
            // The restore window's question is answered Yes.
            return preset == kMsgRestoreData ? kMsgYes : preset;
        };
        Hooks.SystemMessage = [this](const QString& text, const QString& title, MessageButtons,
                                     MessageIcon) {
            told_ << title + QStringLiteral(": ") + text;
            return kAnswerOk;
        };
    }

    // The slots the mail setup reports, as its file holds them; the copy in memory agrees.
    QList<int> Reported() const {
        const auto onDisk =
            RecordFile(Data(QLatin1String(kSmtpSetupFile)), SmtpSetupRecord::kRecordSize)
                .ReadRecord<SmtpSetupRecord>(1);
        QList<int> marked;
        if (!onDisk) {
            ADD_FAILURE() << "the mail setup cannot be read";
            return marked;
        }
        for (int slot = 1; slot <= kMaxEmployees; ++slot) {
            EXPECT_EQ(onDisk->NotifyEmployees[slot], SmtpSetup.NotifyEmployees[slot]) << slot;
            if (onDisk->NotifyEmployees[slot] == SmtpSetupRecord::kNotifyEmployee) {
                marked << slot;
            }
        }
        return marked;
    }

    // The lines of the kept choices that name `last`.
    QStringList KeptFor(const QString& last) const {
        const QString kept = QString::fromLatin1(ReadBytes(Data(QLatin1String(kNotifyKeptFile))));
        return kept.split(QLatin1Char('\n')).filter(QLatin1Char('\t') + last + QLatin1Char('\t'));
    }

    // The data folder as `start` held it: what came since removed, each file of `start` written
    // back, the employees and the mail setup read again, and nothing told yet.
    void PutBack(const QMap<QString, QByteArray>& start) {
        for (const QString& name : SnapshotFiles(DataPath).keys()) {
            if (!start.contains(name)) {
                ASSERT_TRUE(QFile::remove(Data(name))) << name.toStdString();
            }
        }
        for (auto it = start.begin(); it != start.end(); ++it) {
            WriteBytes(Data(it.key()), it.value());
        }
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        ASSERT_TRUE(LoadSMTPSetup());
        told_.clear();
    }

    static int PositionOf(int slot) {
        const std::vector<ListEntry>& list = EmployeeWindowList();
        const auto it = std::find_if(list.begin(), list.end(),
                                     [slot](const ListEntry& e) { return e.slot == slot; });
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

    static bool ToPast(int slot) {
        const int position = PositionOf(slot);
        return position >= 0 && MoveToPast(position).has_value();
    }

    // The past employee whose list line holds `last` brought back: the slot given.
    static std::optional<int> Back(const QString& last) {
        LoadInactive();
        const auto it = std::find_if(PastEntries.begin(), PastEntries.end(),
                                     [&](const ListEntry& e) { return e.text.contains(last); });
        if (it == PastEntries.end()) {
            ADD_FAILURE() << last.toStdString() << " is not a past employee";
            return std::nullopt;
        }
        return MoveBack(it->slot, ComeBackCardFolderTaken);
    }

    // A new employee saved by the employee window; the slot given.
    static int Hire(const QString& first, const QString& last, const QString& number,
                    const QString& ssn) {
        EmployeeWindowValues w = NewEmployeeValues();
        w.Label1[0] = last;
        w.Label1[1] = first;
        w.Label1[3] = ssn;
        w.Label1[4] = number;
        w.PinNo = QStringLiteral("2468");
        const StoreOutcome out = StoreEmployee(w, true, 0, EmployeeRecord{}, 0);
        EXPECT_TRUE(out.stored);
        return out.stored ? out.slot : 0;
    }

    // The backup window's backup of the employee data on the device.
    void BackUpEmployees() {
        Form14 backup;
        backup.show();
        backup.Drive1->setEditText(device_);
        backup.Option1[1]->click();
        QTest::mouseClick(backup.IconLabel[0], Qt::LeftButton);
    }

    // The restore window's restore of the set `name` of the device, as chosen by a user.
    void Restore(const QString& name) {
        Form15 restore;
        restore.show();
        restore.Drive1->setEditText(device_);
        const auto found = restore.List1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        restore.List1->setCurrentItem(found[0]);
        ASSERT_TRUE(restore.Option1[1]->isChecked());
        QTest::mouseClick(restore.IconLabel[0], Qt::LeftButton);
    }

    QString Told() const { return told_.join(QStringLiteral(" | ")); }

    static std::string Differences(const QMap<QString, ListedFile>& before,
                                   const QMap<QString, ListedFile>& after) {
        QStringList lines = ListingDifferences(before, after);
        lines.sort();
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    QString device_;
    QStringList told_;
};

// Grace, reported by e-mail, goes to the past list; a backup is made; she comes back; the backup
// is restored, which takes her back to the past list; a new hire is given the slot she left, and
// she comes back into another. Her choice goes with her each time: the restore keeps it and
// clears her slot, the new hire is not reported, and she is, in her new slot.
TEST_F(NotifyChoiceRoundTripTest, ARestoreKeepsTheChoiceOfTheEmployeeItTakesOutOfASlot) {
    const int grace = RealisticSlots::kGrace;
    const int ann = RealisticSlots::kAnn;
    ASSERT_EQ(Reported(), (QList<int>{ann, grace}));
    ASSERT_TRUE(ToPast(grace)) << Told().toStdString();
    EXPECT_EQ(Reported(), QList<int>{ann});
    EXPECT_EQ(KeptFor(QStringLiteral("Hopper")).size(), 1);

    BackUpEmployees();
    const QStringList sets =
        QDir(device_ + QStringLiteral("/Pwl Backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(sets.size(), 1) << Told().toStdString();
    ASSERT_EQ(Back(QStringLiteral("Hopper")), grace) << Told().toStdString();
    EXPECT_EQ(Reported(), (QList<int>{ann, grace}));
    EXPECT_TRUE(KeptFor(QStringLiteral("Hopper")).isEmpty());

    const auto beforeRestore = ListFolder(DataPath);
    told_.clear();
    Restore(sets[0]);
    EXPECT_TRUE(Told().contains(QStringLiteral("Backup Data Restored"))) << Told().toStdString();
    EXPECT_FALSE(Told().contains(QStringLiteral("E-mail Notification"))) << Told().toStdString();
    EXPECT_NE(Emp[grace].Active, -1);  // a past employee again
    EXPECT_EQ(Reported(), QList<int>{ann});
    EXPECT_EQ(KeptFor(QStringLiteral("Hopper")).size(), 1);
    // The two employee files of the set (rewritten, they keep their mode but what it gives
    // others), and the choice kept for Grace alone: nothing else.
    const auto restored = ListFolder(DataPath);
    EXPECT_EQ(Differences(beforeRestore, restored),
              "changed bytes: IAEmployee.Dat (1384 bytes, was 1384)\n"
              "changed bytes: NotifyKept.txt (32 bytes, was 0)\n"
              "changed bytes: PwlEmployeeV6.dat (138400 bytes, was 138400)\n"
              "changed bytes: PwlSMTPSetup.inf (4375 bytes, was 4375)\n"
              "changed mode: IAEmployee.Dat (0640, was 0644)\n"
              "changed mode: PwlEmployeeV6.dat (0640, was 0644)");
    EXPECT_EQ(restored.value(QStringLiteral("NotifyKept.txt")).bytes,
              QByteArray("1004\tHopper\tGrace\tM\t123-45-6789\n"));

    const int hired = Hire(QStringLiteral("Nina"), QStringLiteral("Newhire"),
                           QStringLiteral("3001"), QStringLiteral("555-01-0001"));
    EXPECT_EQ(hired, grace);  // the slot Grace left
    const std::optional<int> graceNow = Back(QStringLiteral("Hopper"));
    ASSERT_TRUE(graceNow.has_value()) << Told().toStdString();
    EXPECT_NE(*graceNow, grace);
    EXPECT_EQ(Emp[*graceNow].LastName.Trimmed(), QStringLiteral("Hopper"));
    EXPECT_EQ(Reported(), (QList<int>{ann, *graceNow}));
    EXPECT_TRUE(KeptFor(QStringLiteral("Hopper")).isEmpty());
}

// John Smith, without a number and reported, is deleted; another John Smith without a number
// (another social security number) is hired later. Whoever comes back next, by a move back or by
// the restore of the day's copy of the employee database, the new John Smith is not reported,
// and the first one's choice stays kept, for him alone.
TEST_F(NotifyChoiceRoundTripTest, AKeptChoiceIsNotTakenByAnotherEmployeeOfTheSameName) {
    const int first = Hire(QStringLiteral("John"), QStringLiteral("Smith"), QString(),
                           QStringLiteral("111-11-1111"));
    ASSERT_NE(first, 0);
    // The manager marks him in the E-mail Notification settings.
    auto setup = RecordFile(Data(QLatin1String(kSmtpSetupFile)), SmtpSetupRecord::kRecordSize)
                     .ReadRecord<SmtpSetupRecord>(1);
    ASSERT_TRUE(setup.has_value());
    setup->NotifyEmployees[first] = SmtpSetupRecord::kNotifyEmployee;
    ASSERT_TRUE(RecordFile(Data(QLatin1String(kSmtpSetupFile)), SmtpSetupRecord::kRecordSize)
                    .WriteRecord(1, *setup));
    ASSERT_TRUE(LoadSMTPSetup());
    ASSERT_TRUE(DeleteName(PositionOf(first))) << Told().toStdString();
    ASSERT_EQ(KeptFor(QStringLiteral("Smith")).size(), 1);
    const int second = Hire(QStringLiteral("John"), QStringLiteral("Smith"), QString(),
                            QStringLiteral("222-22-2222"));
    ASSERT_EQ(second, first);
    ASSERT_FALSE(Reported().contains(second));
    ASSERT_TRUE(CopyEmployeeDatabase(Today()));
    const auto start = ListFolder(DataPath);

    struct Case {
        const char* name;
        std::function<void()> comeBack;
        const char* whoCameBack;
    };
    const Case cases[] = {
        {"Bob, a past employee, is moved back",
         [] { ASSERT_TRUE(Back(QStringLiteral("Builder")).has_value()); }, "Builder"},
        {"Ada, moved to the past list, comes back with the day's copy",
         [] {
             ASSERT_TRUE(ToPast(RealisticSlots::kAda));
             const DatabaseRestoreOutcome r = RestoreEmployeeFile(DailyCopyNames().value(0));
             ASSERT_EQ(r.result, DatabaseRestoreResult::Done) << r.message.toStdString();
             EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
         },
         "Lovelace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told_.clear();
        c.comeBack();
        IoStatus status;
        EXPECT_NE(FindEmployeeSlot(
                      [&c](const EmployeeRecord& e) {
                          return e.LastName.Trimmed() == QLatin1String(c.whoCameBack);
                      },
                      nullptr, &status),
                  0);
        EXPECT_EQ(Emp[second].Ssn.Trimmed(), QStringLiteral("222-22-2222"));
        EXPECT_EQ(Reported(), (QList<int>{RealisticSlots::kAnn, RealisticSlots::kGrace}));
        EXPECT_EQ(KeptFor(QStringLiteral("Smith")).size(), 1);
        const auto after = ListFolder(DataPath);
        for (const QString& file :
             {QString::fromLatin1(kSmtpSetupFile), QString::fromLatin1(kNotifyKeptFile)}) {
            EXPECT_EQ(after.value(file), start.value(file)) << file.toStdString();
        }
    }
}

// John, reported by e-mail, is deleted, and hired again later; then he goes to the past list and
// comes back. What the later stint chose (reported or not) is what comes back: the mail setup is
// as it was when he left, and nothing stays kept for him.
TEST_F(NotifyChoiceRoundTripTest, ALaterStintsChoiceReplacesAnEarlierOne) {
    const QMap<QString, QByteArray> start = SnapshotFiles(DataPath);
    const auto mark = [this](int slot, bool reported) {
        RecordFile file(Data(QLatin1String(kSmtpSetupFile)), SmtpSetupRecord::kRecordSize);
        auto setup = file.ReadRecord<SmtpSetupRecord>(1);
        ASSERT_TRUE(setup.has_value());
        setup->NotifyEmployees[slot] = reported ? SmtpSetupRecord::kNotifyEmployee : 0;
        ASSERT_TRUE(file.WriteRecord(1, *setup));
        ASSERT_TRUE(LoadSMTPSetup());
    };
    const auto hireJohn = [this] {
        return Hire(QStringLiteral("John"), QStringLiteral("Doe"), QStringLiteral("2001"),
                    QStringLiteral("333-33-3333"));
    };
    for (const bool laterReported : {false, true}) {
        SCOPED_TRACE(laterReported ? "reported again" : "not reported the second time");
        ASSERT_NO_FATAL_FAILURE(PutBack(start));

        const int first = hireJohn();
        ASSERT_NE(first, 0);
        mark(first, true);
        // Nothing is kept for anyone yet (the file is not there, or empty).
        const QByteArray keptBefore = SnapshotFiles(DataPath).value(kNotifyKeptFile);
        ASSERT_TRUE(DeleteName(PositionOf(first))) << Told().toStdString();
        ASSERT_EQ(KeptFor(QStringLiteral("Doe")).size(), 1);

        const int again = hireJohn();
        ASSERT_NE(again, 0);
        mark(again, laterReported);
        const QByteArray setupThen = ReadBytes(Data(QLatin1String(kSmtpSetupFile)));
        ASSERT_TRUE(ToPast(again)) << Told().toStdString();
        const std::optional<int> back = Back(QStringLiteral("Doe"));
        ASSERT_TRUE(back.has_value()) << Told().toStdString();

        EXPECT_EQ(Reported().contains(*back), laterReported);
        EXPECT_EQ(ReadBytes(Data(QLatin1String(kSmtpSetupFile))), setupThen);
        EXPECT_EQ(SnapshotFiles(DataPath).value(kNotifyKeptFile), keptBefore);
        EXPECT_TRUE(KeptFor(QStringLiteral("Doe")).isEmpty());
        EXPECT_TRUE(Told().isEmpty()) << Told().toStdString();
    }
}

// Grace, reported, is taken out of her slot by the restore of the day's copy, made while she was
// a past employee; the restore runs with each write failing in turn on a full disk, and each
// sync, rename and removal with an I/O error. Wherever it stops, her choice is not lost: a slot
// the restore did not free keeps it; a freed one gave it to the kept choices, or still reports
// her and the user is told to check the E-mail Notification settings. Nobody else is reported.
TEST_F(NotifyChoiceRoundTripTest, ARestoreFailingAtAnyStepLosesNoChoice) {
    const int grace = RealisticSlots::kGrace;
    const int ann = RealisticSlots::kAnn;
    ASSERT_TRUE(ToPast(grace));
    ASSERT_TRUE(CopyEmployeeDatabase(Today()));
    ASSERT_EQ(Back(QStringLiteral("Hopper")), grace);
    const QMap<QString, QByteArray> start = SnapshotFiles(DataPath);
    const auto startAgain = [&] {
        ClearFileFault();
        ReleaseAllLocks();
        PutBack(start);
    };
    const auto restore = [this] {
        const DatabaseRestoreOutcome r = RestoreEmployeeFile(DailyCopyNames().value(0));
        told_ << r.message;
        return r.result;
    };
    std::vector<FileFault> faults;
    for (const FileFault& f : FaultsOverSteps(CountSteps([&] { restore(); }))) {
        const bool full = f.step == FileStep::Write && f.kind == FileFaultKind::NoSpace;
        const bool io = (f.step == FileStep::Sync || f.step == FileStep::Rename ||
                         f.step == FileStep::Remove) &&
                        f.kind == FileFaultKind::IoError;
        if (full || io) {
            faults.push_back(f);
        }
    }
    ASSERT_FALSE(faults.empty());
    int freed = 0;
    for (const FileFault& fault : faults) {
        SCOPED_TRACE(Describe(fault));
        startAgain();
        InjectFileFault(fault);
        restore();
        ClearFileFault();
        const std::optional<EmployeeRecord> inSlot = ReadEmployeeSlot(grace);
        ASSERT_TRUE(inSlot.has_value());
        const QList<int> reported = Reported();
        const bool kept = !KeptFor(QStringLiteral("Hopper")).isEmpty();
        if (inSlot->Active == -1) {
            EXPECT_EQ(reported, (QList<int>{ann, grace}));
            EXPECT_FALSE(kept);
            continue;
        }
        ++freed;
        EXPECT_TRUE(reported == QList<int>{ann} || reported == (QList<int>{ann, grace}))
            << reported.size();
        EXPECT_TRUE(kept || reported.contains(grace)) << Told().toStdString();
        if (reported.contains(grace)) {
            EXPECT_TRUE(Told().contains(QStringLiteral("E-mail Notification")))
                << Told().toStdString();
        }
    }
    // Some runs stopped with the copy in place.
    EXPECT_GT(freed, 0);
}

}  // namespace
}  // namespace pw::test
