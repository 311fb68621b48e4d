#include "messages/mail_settings.h"

#include "core/employee_slot.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "platform/file_steps.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "store/store_messages.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/file_modes_heeded.h"
#include "support/fixture.h"
#include "support/stored_mail_password.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <vector>

namespace pw::test {
namespace {

class MailSettingsTest : public PunchwellTest {
protected:
    QByteArray File() const { return ReadBytes(Data(QLatin1String(kSmtpSetupFile))); }
    static int16_t At16(const QByteArray& b, int offset) {
        return qFromLittleEndian<int16_t>(b.constData() + offset);
    }
};

EmailSettingsForm FilledForm() {
    EmailSettingsForm f;
    f.server = "mail.example.test";
    f.sender = "clock@example.test";
    f.port = "";
    f.recipients = {"boss@example.test", "", "hr@example.test"};
    f.recipientOn = {true, false, true};
    f.notifyOn = true;
    f.interval = "20 Minutes";
    f.useSsl = true;
    f.hours = {"08", "am", "12", "pm"};
    f.days = {false, true, true, true, true, true, false};
    f.employees = {{1, true}, {2, false}, {7, true}};
    f.sendFrom = "Server";
    return f;
}

TEST_F(MailSettingsTest, AppliedSettingsLieAtTheirOffsetsAndReadBackWhole) {
    for (int slot : {1, 2, 7, 150}) {
        Emp[slot].Active = -1;
        EmpInUse[slot] = 1;
    }
    Emp[150].ListFlag = "N";  // left out of the list: keeps its choice
    EmpInUse[160] = 1;        // in-active in its slot, not listed: keeps its choice
    SmtpSetup.NotifyEmployees[150] = SmtpSetupRecord::kNotifyEmployee;
    SmtpSetup.NotifyEmployees[151] = SmtpSetupRecord::kNotifyEmployee;  // freed slot
    SmtpSetup.NotifyEmployees[160] = SmtpSetupRecord::kNotifyEmployee;
    SmtpSetup.NotifyEmployees[2] = SmtpSetupRecord::kNotifyEmployee;
    SmtpSetupRecord setup = SmtpSetup;
    StoreEmailSettings(FilledForm(), setup);
    ASSERT_TRUE(SaveSmtpSetupFile(setup).ok);

    const QByteArray b = File();
    ASSERT_EQ(b.size(), SmtpSetupRecord::kRecordSize);
    EXPECT_EQ(b.mid(255, 17), QByteArray("mail.example.test"));
    EXPECT_EQ(b.mid(765 + 255, 18), QByteArray("clock@example.test"));
    EXPECT_EQ(b.mid(1530 + 255, 255), QByteArray(255, ' '));  // no password in the shared file
    EXPECT_EQ(At16(b, 2295), 587);                            // blank port
    EXPECT_EQ(b.mid(2297 + 3 * 255, 15), QByteArray("hr@example.test"));
    EXPECT_EQ(At16(b, 3827 + 2), -1);
    EXPECT_EQ(At16(b, 3827 + 4), 0);
    EXPECT_EQ(At16(b, 3827 + 6), -1);
    EXPECT_EQ(At16(b, 3839), -1);
    EXPECT_EQ(b.mid(3841, 20), QByteArray("20 Minutes          "));
    EXPECT_EQ(At16(b, 3861), -1);
    EXPECT_EQ(b.mid(3865, 10), QByteArray("08 am12 pm"));
    EXPECT_EQ(At16(b, 3875 + 2 * 1), 0);  // Sunday
    EXPECT_EQ(At16(b, 3875 + 2 * 2), 1);  // Monday
    EXPECT_EQ(At16(b, 3875 + 2 * 8), SmtpSetupRecord::kDaysApplied);
    EXPECT_EQ(At16(b, 3893 + 2 * 1), 9);
    EXPECT_EQ(At16(b, 3893 + 2 * 2), 0);    // unmarked in the list
    EXPECT_EQ(At16(b, 3893 + 2 * 150), 9);  // not listed: kept
    EXPECT_EQ(At16(b, 3893 + 2 * 151), 0);  // freed: cleared
    EXPECT_EQ(At16(b, 3893 + 2 * 160), 9);  // in-active: kept
    EXPECT_EQ(b.mid(4295, 7), QByteArray("Server "));

    SmtpSetup = SmtpSetupRecord{};
    ASSERT_TRUE(LoadSMTPSetup().ok);
    EXPECT_EQ(SmtpSetup, setup);
}

TEST_F(MailSettingsTest, PortFieldReadsAsANumberOr587) {
    const std::pair<const char*, int> cases[] = {{"", 587},
                                                 {"  ", 587},
                                                 {"465", 465},
                                                 {"0", 587},
                                                 {"2525", 2525},
                                                 {"x1", 587},
                                                 {"40000", static_cast<int16_t>(40000)},
                                                 {"70000", 587}};
    for (const auto& [text, port] : cases) {
        EXPECT_EQ(PortFromField(QString::fromLatin1(text)), port) << text;
    }
}

TEST_F(MailSettingsTest, LongTextsAreCutToTheirFields) {
    EmailSettingsForm f = FilledForm();
    f.server = QString(300, 's');
    f.sendFrom = QString(90, 'w');
    SmtpSetupRecord setup;
    StoreEmailSettings(f, setup);
    EXPECT_EQ(setup.MailServer[1].Trimmed(), QString(255, 's'));
    EXPECT_EQ(setup.SendFrom.Trimmed(), QString(80, 'w'));
}

const MailLogOn kEntered{"mail.example.test", 587, "clock@example.test"};

TEST_F(MailSettingsTest, PasswordStaysOnThisComputerReadableByItsUserOnly) {
    EXPECT_EQ(StoredMailPassword(), QString());
    ASSERT_TRUE(SaveLocalMailPassword("s3cret pass", kEntered).ok);
    EXPECT_EQ(StoredMailPassword(), "s3cret pass");
    ASSERT_TRUE(SaveLocalMailPassword("changed", kEntered).ok);
    EXPECT_EQ(StoredMailPassword(), "changed");
    // The password file is the only one beside the settings that holds it; it and what it
    // is for are readable by their owner only.
    const QString folder = Data(".settings");
    int found = 0;
    int private_ = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo info(it.next());
        QFile f(info.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        found += bytes.contains("changed") ? 1 : 0;
        if (bytes.contains("changed") || bytes.contains("mail.example.test")) {
            ++private_;
            EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther |
                                            QFile::WriteGroup | QFile::WriteOther),
                      QFile::Permissions());
        }
    }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(private_, 2);
    ASSERT_TRUE(ClearLocalMailPassword().ok);
    EXPECT_EQ(StoredMailPassword(), QString());
    EXPECT_EQ(LocalMailPasswordFor(kEntered).password, QString());
}

// The file of the password itself, where an older program keeps it without its server.
QString PasswordFile(const QString& settingsFolder) {
    for (QDirIterator it(settingsFolder, {"PunchwellMail.key"}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        return it.next();
    }
    return settingsFolder + "/Punchwell/PunchwellMail.key";
}

TEST_F(MailSettingsTest, ThePasswordIsGivenOnlyForTheServerPortAndUserItWasEnteredFor) {
    ASSERT_TRUE(SaveLocalMailPassword("s3cret", kEntered).ok);
    const struct {
        const char* what;
        MailLogOn logOn;
        bool given;
    } cases[] = {
        {"as entered", kEntered, true},
        {"the server's name in other letters, with blanks",
         {" Mail.EXAMPLE.test ", 587, "clock@example.test"},
         true},
        {"another server", {"mail.example.test.evil.test", 587, "clock@example.test"}, false},
        {"its address for its name", {"192.0.2.7", 587, "clock@example.test"}, false},
        {"another port", {"mail.example.test", 2525, "clock@example.test"}, false},
        {"another user", {"mail.example.test", 587, "boss@example.test"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BoundMailPassword p = LocalMailPasswordFor(c.logOn);
        EXPECT_EQ(p.password, c.given ? "s3cret" : "");
        EXPECT_EQ(p.refusal.isEmpty(), c.given);
        if (!c.given) {
            EXPECT_TRUE(
                p.refusal.startsWith("The mail server changed since the password was entered "
                                     "here: it was entered for mail.example.test, port 587, "
                                     "user clock@example.test"))
                << p.refusal.toStdString();
        }
    }

    // Entered again for the new server, it goes there, and no longer to the old one.
    const MailLogOn moved{"smtp.example.test", 465, "clock@example.test"};
    ASSERT_TRUE(SaveLocalMailPassword("s3cret", moved).ok);
    EXPECT_EQ(LocalMailPasswordFor(moved).password, "s3cret");
    EXPECT_FALSE(LocalMailPasswordFor(kEntered).refusal.isEmpty());

    // A password file written without its record (an older program, a save cut short) is
    // bound to nothing: not sent, and the user is asked to enter it again.
    const QString refusedText = "does not say which mail server it was entered for";
    WriteBytes(PasswordFile(Data(".settings")), "other");
    EXPECT_EQ(StoredMailPassword(), "other");
    EXPECT_TRUE(LocalMailPasswordFor(moved).password.isEmpty());
    EXPECT_TRUE(LocalMailPasswordFor(moved).refusal.contains(refusedText));
    ASSERT_TRUE(QFile::remove(QFileInfo(PasswordFile(Data(".settings"))).absolutePath() +
                              "/PunchwellMail.for"));
    WriteBytes(PasswordFile(Data(".settings")), "s3cret");
    EXPECT_TRUE(LocalMailPasswordFor(moved).password.isEmpty());
    EXPECT_TRUE(LocalMailPasswordFor(moved).refusal.contains(refusedText));
    EXPECT_TRUE(LocalMailPasswordFor(moved).refusal.contains("enter it again"));

    ASSERT_TRUE(ClearLocalMailPassword().ok);
    EXPECT_EQ(LocalMailPasswordFor(moved).refusal,
              "The mail password is not stored on this computer: enter it once in the e-mail "
              "settings here.");
}

// A password file that cannot be read is not an empty password. A new password whose save
// fails at any one step, while the file of the one stored before cannot be read, gives the one
// before its record back or tells the user that it is not sent; it is refused as unreadable,
// never as "not stored", and an Apply with the field left empty does not remove it.
TEST_F(MailSettingsTest, APasswordFileThatCannotBeReadIsNotAnEmptyPassword) {
    const MailLogOn other{"smtp.example.test", 465, "clock@example.test"};
    const QString file = PasswordFile(Data(".settings"));
    const auto prepare = [&] {
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner) ||
                    !QFile::exists(file));
        ASSERT_TRUE(SaveLocalMailPassword("old secret", kEntered).ok);
        ASSERT_TRUE(QFile::setPermissions(file, QFile::Permissions()));
    };
    const auto save = [&] {
        const FileModesHeeded heeded;
        return SaveLocalMailPassword("new secret", other);
    };
    prepare();
    {
        const FileModesHeeded heeded;
        QFile probe(file);
        ASSERT_FALSE(probe.open(QIODevice::ReadOnly)) << "the password file can be read";
        const BoundMailPassword bound = LocalMailPasswordFor(kEntered);
        EXPECT_TRUE(bound.password.isEmpty());
        EXPECT_TRUE(bound.stored);
        EXPECT_TRUE(bound.refusal.contains("cannot be read")) << bound.refusal.toStdString();
        EXPECT_FALSE(ApplyMailPassword(QString(), kEntered).ok);
    }
    EXPECT_TRUE(QFile::exists(file));

    // Each step failing alone, and a sync with a rename (what it takes to leave the new
    // password's record in place, not lasting).
    const auto steps = CountSteps([&] { (void)save(); });
    std::vector<std::vector<FileFault>> cases =
        PairedFaultsOverSteps(steps, FileStep::Sync, FileStep::Rename);
    for (const FileFault& fault : FaultsOverSteps(steps)) {
        cases.push_back({fault});
    }
    for (const std::vector<FileFault>& faults : cases) {
        SCOPED_TRACE(Describe(faults));
        prepare();
        InjectFileFaults(faults);
        const IoStatus saved = save();
        ClearFileFault();
        SCOPED_TRACE(saved.message.toStdString());
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        const QString forOld = LocalMailPasswordFor(kEntered).password;
        EXPECT_TRUE(forOld.isEmpty() || forOld == "old secret");
        if (!saved.ok && forOld.isEmpty()) {
            EXPECT_TRUE(saved.message.contains("not sent until it is entered again"));
        }
    }
}

TEST_F(MailSettingsTest, APasswordThatCannotBeRemovedIsSaidToBeKept) {
    ASSERT_TRUE(SaveLocalMailPassword("s3cret", kEntered).ok);
    const struct {
        const char* what;
        FileFault fault;
        const char* told;
        bool sendable;  // still given for its server
    } cases[] = {
        {"what it is for stays",
         {FileStep::Remove, 1, FileFaultKind::IoError, true},
         "The password is still stored.",
         true},
        {"the password stays",
         {FileStep::Remove, 2, FileFaultKind::IoError, true},
         "is not sent to any mail server until it is entered again",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SaveLocalMailPassword("s3cret", kEntered).ok);
        InjectFileFault(c.fault);
        const IoStatus cleared = ClearLocalMailPassword();
        ClearFileFault();
        EXPECT_FALSE(cleared.ok);
        EXPECT_TRUE(cleared.message.startsWith(
            "The mail password could not be removed from this computer."))
            << cleared.message.toStdString();
        EXPECT_TRUE(cleared.message.contains(QString::fromLatin1(c.told)))
            << cleared.message.toStdString();
        EXPECT_EQ(StoredMailPassword(), "s3cret");
        EXPECT_EQ(LocalMailPasswordFor(kEntered).password, c.sendable ? "s3cret" : "");
    }
    // Removed, but its folder not synced: removed, and said that it may not last.
    InjectFileFault({FileStep::Sync, 1, FileFaultKind::IoError, true});
    const IoStatus unsynced = ClearLocalMailPassword();
    ClearFileFault();
    EXPECT_FALSE(unsynced.ok);
    EXPECT_TRUE(unsynced.message.contains("may not survive a power failure"));
    EXPECT_EQ(StoredMailPassword(), QString());
}

// A disk that fails from each point of the removal on: the look-up of whether the password is
// still there fails too, and the message says only what that leaves known. A removal that went
// before the disk failed needs no look-up: it is said to be made, and that it may not last.
TEST_F(MailSettingsTest, APasswordWhoseRemovalCannotBeLookedUpIsSaidToBeMaybeStillStored) {
    ASSERT_TRUE(SaveLocalMailPassword("s3cret", kEntered).ok);
    const QString file = PasswordFile(Data(".settings"));
    ASSERT_TRUE(QFile::exists(file));
    const std::vector<FileStep> steps =
        StepsInOrder([] { ASSERT_TRUE(ClearLocalMailPassword().ok); });
    ASSERT_FALSE(steps.empty());
    int notLookedUp = 0;
    int removedUnsynced = 0;
    for (const std::vector<FileFault>& faults : DiskFailingOverSteps(steps)) {
        SCOPED_TRACE(Describe(faults));
        ASSERT_TRUE(SaveLocalMailPassword("s3cret", kEntered).ok);
        InjectFileFaults(faults);
        const IoStatus cleared = ClearLocalMailPassword();
        ClearFileFault();
        SCOPED_TRACE(cleared.message.toStdString());
        EXPECT_FALSE(cleared.ok);
        if (!QFile::exists(file)) {
            // Removed; only the sync of its folder after the removal failed.
            ++removedUnsynced;
            EXPECT_TRUE(cleared.Done());
            EXPECT_TRUE(cleared.message.startsWith(
                QDir::toNativeSeparators(file) +
                " was removed, but the removal may not survive a power failure ("));
            EXPECT_EQ(LocalMailPasswordFor(kEntered).password, "");
            continue;
        }
        EXPECT_TRUE(cleared.message.startsWith(
            "The mail password could not be removed from this computer."));
        if (LocalMailPasswordFor(kEntered).password == "s3cret") {
            // What it is for could not be removed: nothing was, and nothing else was tried.
            EXPECT_TRUE(QFile::exists(file));
            EXPECT_TRUE(cleared.message.contains("The password is still stored."));
            continue;
        }
        // The removal of the password itself failed, and so did the look-up after it: it may
        // be there or not, and the user hears why it is not known.
        ++notLookedUp;
        EXPECT_TRUE(cleared.partial);
        EXPECT_TRUE(
            cleared.message.contains(QDir::toNativeSeparators(file) + " cannot be looked up: "));
        EXPECT_TRUE(cleared.message.contains("The password may still be stored"));
        EXPECT_FALSE(cleared.message.contains("was removed"));
        EXPECT_EQ(LocalMailPasswordFor(kEntered).password, "");
    }
    // The open of its folder and its removal, each as a full disk and as an I/O error; the sync
    // of its folder after the removal, as both.
    EXPECT_EQ(notLookedUp, 4);
    EXPECT_EQ(removedUnsynced, 2);
}

// Apply with the password field: a typed password is kept for the settings shown; an empty
// field keeps a stored password that belongs to them and removes one that does not, which every
// sending would refuse. What is left is what a notification to those settings takes: the
// password, or no log-on at all, never a refusal.
TEST_F(MailSettingsTest, ApplyKeepsOnlyAPasswordThatBelongsToTheSettingsShown) {
    enum class Stored { None, ForEntered, Unrecorded };
    const struct {
        const char* what;
        Stored stored;
        const char* typed;
        MailLogOn shown;
        const char* kept;  // the password stored afterwards; "" for none
    } cases[] = {
        {"empty, the same settings", Stored::ForEntered, "", kEntered, "s3cret"},
        {"empty, the server in other letters",
         Stored::ForEntered,
         "",
         {" MAIL.example.test", 587, "clock@example.test"},
         "s3cret"},
        {"empty, another server",
         Stored::ForEntered,
         "",
         {"smtp.example.test", 587, "clock@example.test"},
         ""},
        {"empty, another port",
         Stored::ForEntered,
         "",
         {"mail.example.test", 2525, "clock@example.test"},
         ""},
        {"empty, another user",
         Stored::ForEntered,
         "",
         {"mail.example.test", 587, "desk@example.test"},
         ""},
        {"empty, a password not recorded for any settings", Stored::Unrecorded, "", kEntered, ""},
        {"empty, nothing stored", Stored::None, "", kEntered, ""},
        {"typed, another server",
         Stored::ForEntered,
         "n3w",
         {"smtp.example.test", 465, "clock@example.test"},
         "n3w"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLocalMailPassword();
        ASSERT_TRUE(StoredMailPassword().isEmpty());
        if (c.stored != Stored::None) {
            ASSERT_TRUE(SaveLocalMailPassword("s3cret", kEntered).ok);
        }
        if (c.stored == Stored::Unrecorded) {
            ASSERT_TRUE(QFile::remove(QFileInfo(PasswordFile(Data(".settings"))).absolutePath() +
                                      "/PunchwellMail.for"));
        }
        const IoStatus applied = ApplyMailPassword(QString::fromLatin1(c.typed), c.shown);
        EXPECT_TRUE(applied.ok) << applied.message.toStdString();
        const QString kept = QString::fromLatin1(c.kept);
        EXPECT_EQ(StoredMailPassword(), kept);
        const BoundMailPassword sent = LocalMailPasswordFor(c.shown);
        EXPECT_EQ(sent.password, kept);
        EXPECT_EQ(sent.stored, !kept.isEmpty());
    }

    // A password that cannot be removed is told, and stays.
    ASSERT_TRUE(SaveLocalMailPassword("s3cret", kEntered).ok);
    InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, true});
    const IoStatus applied =
        ApplyMailPassword(QString(), {"smtp.example.test", 587, "clock@example.test"});
    ClearFileFault();
    EXPECT_FALSE(applied.ok);
    EXPECT_TRUE(
        applied.message.startsWith("The mail password could not be removed from this computer."))
        << applied.message.toStdString();
    EXPECT_EQ(StoredMailPassword(), "s3cret");
}

TEST_F(MailSettingsTest, LegacyPasswordInTheSharedFileMovesToThisComputerOnce) {
    SmtpSetupRecord legacy;
    legacy.MailServer[1] = "mail.example.test";
    legacy.SenderAddress[1] = "clock@example.test";
    legacy.MailPassword[1] = "old-pass";
    legacy.MailPort = 25;
    WriteBytes(Data(QLatin1String(kSmtpSetupFile)), EncodeRecord(legacy));

    ASSERT_TRUE(LoadMailSettings().ok);
    EXPECT_EQ(StoredMailPassword(), "old-pass");
    // kept for the server, port and user of the file it came from
    EXPECT_EQ(LocalMailPasswordFor({"mail.example.test", 25, "clock@example.test"}).password,
              "old-pass");
    EXPECT_EQ(LocalMailPasswordFor({"mail.example.test", 587, "clock@example.test"}).password, "");
    EXPECT_TRUE(SmtpSetup.MailPassword[1].Trimmed().isEmpty());
    EXPECT_EQ(SmtpSetup.MailServer[1].Trimmed(), "mail.example.test");
    EXPECT_FALSE(File().contains("old-pass"));
    EXPECT_EQ(File().size(), SmtpSetupRecord::kRecordSize);

    // A password already kept here is not replaced by another file's.
    legacy.MailPassword[1] = "other";
    WriteBytes(Data(QLatin1String(kSmtpSetupFile)), EncodeRecord(legacy));
    ASSERT_TRUE(LoadMailSettings().ok);
    EXPECT_EQ(StoredMailPassword(), "old-pass");
    EXPECT_FALSE(File().contains("other"));
}

TEST_F(MailSettingsTest, MissingFileLeavesNotificationsOff) {
    ASSERT_TRUE(LoadMailSettings().ok);
    EXPECT_EQ(SmtpSetup.NotifyOn, 0);
    EXPECT_FALSE(QFile::exists(Data(QLatin1String(kSmtpSetupFile))));
}

TEST_F(MailSettingsTest, RemovingAnEmployeeClearsTheChoiceOfItsSlotOnly) {
    ASSERT_TRUE(WriteEmployeeSlot(kMaxEmployees, EmployeeRecord{}));  // a whole employee file
    for (int slot : {3, 4}) {
        EmployeeRecord e =
            EmployeeBuilder().Name("Ada", "", slot == 3 ? "Adams" : "Brown").Number("1").Build();
        e.Active = -1;
        ASSERT_TRUE(WriteEmployeeSlot(slot, e));
        EmpInUse[slot] = 1;
    }
    SmtpSetupRecord setup{};
    setup.MailServer[1] = "mail.example.test";
    setup.NotifyEmployees[3] = SmtpSetupRecord::kNotifyEmployee;
    setup.NotifyEmployees[4] = SmtpSetupRecord::kNotifyEmployee;
    WriteBytes(Data(QLatin1String(kSmtpSetupFile)), EncodeRecord(setup) + "tail");
    NewLoadEmployees();
    const auto position = [](int slot) {
        const auto& list = EmployeeWindowList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].slot == slot) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };

    ASSERT_TRUE(DeleteName(position(3)));
    SmtpSetupRecord expected = setup;
    expected.NotifyEmployees[3] = 0;
    EXPECT_EQ(File(), EncodeRecord(expected) + "tail") << "only the freed slot changes";
    EXPECT_EQ(SmtpSetup.NotifyEmployees[3], 0);

    // Without a settings file nothing is made.
    QFile::remove(Data(QLatin1String(kSmtpSetupFile)));
    SmtpSetup.NotifyEmployees[4] = SmtpSetupRecord::kNotifyEmployee;
    ASSERT_TRUE(DeleteName(position(4)));
    EXPECT_FALSE(QFile::exists(Data(QLatin1String(kSmtpSetupFile))));
    EXPECT_EQ(SmtpSetup.NotifyEmployees[4], 0);
}

TEST_F(MailSettingsTest, AChoiceThatCannotBeClearedIsReportedAndTheEmployeeStillGoes) {
    EmployeeRecord e = EmployeeBuilder().Name("Ada", "", "Adams").Number("1").Build();
    e.Active = -1;
    ASSERT_TRUE(WriteEmployeeSlot(kMaxEmployees, EmployeeRecord{}));  // a whole employee file
    ASSERT_TRUE(WriteEmployeeSlot(5, e));
    EmpInUse[5] = 1;
    // A settings file too short to hold its record cannot be read, and is left as it is.
    WriteBytes(Data(QLatin1String(kSmtpSetupFile)), "short");
    NewLoadEmployees();
    ASSERT_EQ(EmployeeWindowList().size(), 1u);
    MessageRecorder shown;
    EXPECT_TRUE(DeleteName(0));
    EXPECT_EQ(shown.titles, QStringList{"E-mail Notification"});
    EXPECT_EQ(ReadEmployeeSlot(5)->Active, 0);
    EXPECT_EQ(File(), "short");
}

}  // namespace
}  // namespace pw::test
