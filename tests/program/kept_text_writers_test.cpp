// The writers of Latin-1 files whose text comes from outside the program by a way that no entry
// guard covers: a new PIN at the keypad, the server name recorded in the security settings, an
// alarm's sound (a file's name), an employee's workstation (a name from the program folder's
// listing). Each refuses a text holding a character its file would keep as "?", says which, and
// leaves the file as it was; a text of Latin-1 letters goes into the file as it was given.
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/state_security.h"
#include "employees/employee_display.h"
#include "employees/employee_save.h"
#include "management/alarm_settings.h"
#include "management/management_dialog_window.h"
#include "platform/message_box.h"
#include "security/config_files.h"
#include "security/security_settings.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/pin_change_keypad.h"

#include <QTest>

#include <functional>
#include <vector>

namespace pw::test {
namespace {

constexpr int kAda = 3;
const QString kUnkept = QStringLiteral("\u03a9mega");
const QString kKept = QStringLiteral("Z\u00fcrich");

class KeptTextWritersTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // Every message is kept to be read; a question is answered Yes.
        Hooks.ProgramMessage = [this](int16_t) {
            told_ << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
            return kMsgYes;
        };
        Hooks.SystemMessage = [this](const QString& text, const QString& title, MessageButtons,
                                     MessageIcon) {
            told_ << title + QStringLiteral(": ") + text;
            return kAnswerOk;
        };
        // Ada, PIN 4321, shown at any workstation.
        EmployeeRecord ada = EmployeeBuilder().Name("Ada", "B", "Lovelace").Pin("4321").Build();
        ada.CardStation = "~Any Workstation";
        Emp[kAda] = ada;
        ASSERT_TRUE(WriteEmployeeSlot(kAda, ada).ok);
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        // The host's configuration, its time server named.
        ComputerName = QStringLiteral("HOST");
        Config = ConfigRecord{};
        Config.MgmtAllowed = -1;
        Config.ServerName = "timehost";
        ASSERT_TRUE(SaveHostConfig(Config).ok);
        // The first alarm rings "bell".
        ResetAlarmTable();
        AlarmSound[1] = QStringLiteral("bell");
        ASSERT_TRUE(SaveAlarms().ok);
    }

    QStringList told_;
};

struct Writer {
    const char* what;
    const char* keeper;
    std::function<QStringList()> files;         // the files the writer keeps the text in
    std::function<void(const QString&)> store;  // the user's way to the writer with a text
    std::function<QString()> stored;            // the text as the files hold it
};

TEST_F(KeptTextWritersTest, EachWriterRefusesACharacterItsFileCannotKeepAndSaysWhich) {
    const std::vector<Writer> writers = {
        {"a new PIN at the keypad", "The employee record",
         [] { return QStringList{EmployeeFilePath()}; },
         [](const QString& pin) {
             KeypadPurpose = 0;
             EmpPin = Emp[kAda].Pin.Trimmed();
             KeypadSlot = EmpSlot = kAda;
             KeypadEmpId = Emp[kAda].Ssn.Trimmed();
             PinChangeKeypad change(EmpPin);
             // Put in whole: a key of a letter beyond Latin-1 is no key the test's keyboard sends.
             change.keypad.Text1->setText(pin);
             QTest::keyClick(change.keypad.Text1, Qt::Key_Return);
         },
         [] { return ReadEmployeeSlot(kAda).value_or(EmployeeRecord{}).Pin.Trimmed(); }},
        {"the server name of the security settings", "The security settings",
         [this] {
             QStringList copies;
             for (const char* name : kHostConfigFiles) {
                 copies << Data(QLatin1String(name));
             }
             return copies;
         },
         [](const QString& server) {
             // Typed while synchronisation was on, recorded with it off.
             SecuritySettings settings(false, 0);
             settings.ClockFromServer = [](const QString&) { return true; };
             settings.Load();
             settings.ServerEdited(server);
             const auto& sync =
                 kSettingsRowControls[static_cast<std::size_t>(SettingsRow::TimeSync)];
             settings.AnswerClicked(sync.noAnswer);
             settings.PasswordEdited(QStringLiteral("abcd"));
             settings.Command(kSettingsRecord);
         },
         [] { return ReadHostConfig().value_or(ConfigRecord{}).ServerName.Trimmed(); }},
        {"an alarm's sound", "The alarm settings",
         [this] { return QStringList{Data(QLatin1String(kAlarmsFile))}; },
         [](const QString& sound) {
             // A sound put on the row other than by the sound list, which refuses it itself.
             Form22 editor(kManageAlarms);
             editor.Label33[4]->setText(sound);
             editor.IconLabel_Click(8);  // Apply
         },
         [] {
             ResetAlarmTable();
             LoadAlarms();
             return AlarmSound[1];
         }},
        {"an employee's workstation", "The employee record",
         [] { return QStringList{EmployeeFilePath()}; },
         [](const QString& station) {
             const EmployeeRecord before = Emp[kAda];
             EmployeeWindowValues shown = DisplayEmployee(before).values;
             shown.Label36 = station;
             StoreEmployee(shown, false, kAda, before, 0);
         },
         [] {
             const QString kept =
                 ReadEmployeeSlot(kAda).value_or(EmployeeRecord{}).CardStation.Trimmed();
             return kept.mid(1);  // after its "~"
         }},
    };
    const QString refusal = QStringLiteral(" cannot store the character \"\u03a9\" (U+03A9)");
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        const QString before = w.stored();
        std::vector<QByteArray> bytes;
        for (const QString& file : w.files()) {
            bytes.push_back(ReadBytes(file));
            ASSERT_FALSE(bytes.back().isEmpty()) << file.toStdString();
        }
        told_.clear();
        w.store(kUnkept);
        // Told once, by name; nothing said to be recorded.
        const QString named = QString::fromLatin1(w.keeper) + refusal;
        EXPECT_EQ(told_.filter(named).size(), 1) << told_.join(QStringLiteral(" | ")).toStdString();
        // The files hold what they held, never a "?".
        const QStringList files = w.files();
        for (qsizetype i = 0; i < files.size(); ++i) {
            EXPECT_EQ(ReadBytes(files[i]), bytes[static_cast<std::size_t>(i)])
                << files[i].toStdString();
        }
        EXPECT_EQ(w.stored(), before);
        EXPECT_FALSE(w.stored().contains(QLatin1Char('?')));

        // Latin-1 letters go in as they were given, with no refusal.
        told_.clear();
        w.store(kKept);
        EXPECT_TRUE(told_.filter(QStringLiteral(" cannot store ")).isEmpty())
            << told_.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(w.stored(), kKept);
    }
}

}  // namespace
}  // namespace pw::test
