// The program's start and end through the real main window.
#include "mainwin/main_window.h"

#include "cards/card_file.h"
#include "cards/card_move_record.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/state_paths.h"

#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/shared_state.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "dialogs/widget_kit_ui.h"
#include "mainwin/main_window_layout.h"
#include "management/management_dialog_window.h"
#include "platform/computer.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "platform/time_service.h"
#include "security/config_files.h"
#include "security/master_password.h"
#include "security/password_prompt_window.h"
#include "security/security_settings_window.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/modal_script.h"
#include "support/stopped_close.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace pw {
namespace {

class MainWindowStartupTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        SetSingleInstanceFolderForTest(dir_.path() + QStringLiteral("/.run"));
        Hooks.ProgramMessage = [this](int16_t) {
            messages_ << MsgLines[2];
            return answer_;
        };
        exe_ = dir_.path() + QStringLiteral("/bin/Punchwell");
        WriteBytes(exe_, QByteArray("ELF"));
        ConfigRecord rec;
        rec.MgmtAllowed = 0;
        ASSERT_TRUE(SaveHostConfig(rec));
        ASSERT_TRUE(
            WriteEmployeeSlot(1, test::EmployeeBuilder().Name("Ada", "", "Lovelace").Build()));
        for (int n = 2; n <= kMaxEmployees; ++n) {
            ASSERT_TRUE(WriteEmployeeSlot(n, EmployeeRecord{}));
        }
    }
    void TearDown() override {
        SetSingleInstanceFolderForTest(QString());
        PunchwellTest::TearDown();
    }

    QStringList messages_;
    int16_t answer_ = 0;
    QString exe_;
};

// Whether `bytes` are a WAV file the sound layer plays: RIFF/WAVE, 16-bit PCM, one channel, a
// data chunk that holds the rest of the file and some sound in it.
std::string WavProblem(const QByteArray& bytes) {
    const auto u16 = [&bytes](int at) {
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                     static_cast<uint8_t>(bytes[at + 1]) << 8);
    };
    const auto u32 = [&](int at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
    if (bytes.size() < 46 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt ") {
        return "no RIFF/WAVE header";
    }
    if (u32(4) != static_cast<uint32_t>(bytes.size() - 8)) {
        return "RIFF size " + std::to_string(u32(4));
    }
    if (u16(20) != 1 || u16(22) != 1 || u32(24) != 22050 || u16(34) != 16) {
        return "not 16-bit PCM mono at 22050 Hz";
    }
    if (bytes.mid(36, 4) != "data" || u32(40) != static_cast<uint32_t>(bytes.size() - 44)) {
        return "data chunk does not hold the rest";
    }
    int loud = 0;
    for (int at = 44; at + 1 < bytes.size(); at += 2) {
        loud = std::max(loud, std::abs(static_cast<int16_t>(u16(at))));
    }
    return loud > 3000 ? std::string() : "silent";
}

// A fresh program folder gets the sounds that the build made and laid beside the program: the
// click, the notification and the alarm sounds, which the alarm editor then offers.
TEST_F(MainWindowStartupTest, AFreshProgramFolderGetsTheProgramsSoundsAndTheAlarmEditorOffersThem) {
    const QString built = QStringLiteral(PW_SOUNDS_DIR);
    const QStringList files = {QStringLiteral("PwSound1.wav"),
                               QStringLiteral("notify.wav"),
                               QStringLiteral("Alarm Sounds/Beeper.wav"),
                               QStringLiteral("Alarm Sounds/Bell.wav"),
                               QStringLiteral("Alarm Sounds/Buzzer.wav"),
                               QStringLiteral("Alarm Sounds/Chime.wav")};
    const QString beside = dir_.path() + QStringLiteral("/bin/sounds/");
    ASSERT_TRUE(QDir().mkpath(beside + QStringLiteral("Alarm Sounds")));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = ReadBytes(built + QLatin1Char('/') + file);
        EXPECT_EQ(WavProblem(bytes), "");
        WriteBytes(beside + file, bytes);
    }
    ASSERT_FALSE(QFileInfo::exists(Data(QStringLiteral("Alarm Sounds"))));

    Form1 form;
    ASSERT_TRUE(form.Form_Load(QStringLiteral("Punchwell"), exe_).run);
    for (const QString& file : files) {
        EXPECT_EQ(ReadBytes(Data(file)), ReadBytes(beside + file)) << file.toStdString();
    }
    EXPECT_EQ(ClickSound, Data(QStringLiteral("PwSound1.wav")));
    EXPECT_EQ(NotifySound, Data(QStringLiteral("notify.wav")));
    Form22 editor(kManageAlarms);
    QStringList offered;
    for (int i = 0; i < editor.List4->count(); ++i) {
        offered << editor.List4->item(i)->text();
    }
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("None"), QStringLiteral("Beeper"), QStringLiteral("Bell"),
                           QStringLiteral("Buzzer"), QStringLiteral("Chime")}));
}

TEST_F(MainWindowStartupTest, StartsShowsItsStateAndClosesThroughItsExit) {
    Form1 form;
    const StartupResult result = form.Form_Load(QStringLiteral("Punchwell"), exe_);
    ASSERT_TRUE(result.run) << result.reason.toStdString();
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Punchwell"));
    EXPECT_EQ(form.Chrome().Label22[1]->text(), QStringLiteral("Version ") + ProgramVersion());
    // The start-up's first heartbeat tick has shown the clock in the program's full date.
    EXPECT_EQ(form.Chrome().DateLabel[1]->text(), FormatDate(QDate(2026, 12, 14), DateFmtFull));
    EXPECT_EQ(form.Chrome().DateLabel[2]->text(), QStringLiteral("Monday"));
    // The heartbeat and the automatic clock-out run from now on; the inactivity close and the
    // alarms wait for a card and an alarm minute, and the guard for the highest security level.
    // The idle timer, which has no work, does not wake the program at rest.
    for (int n : {1, 14}) {
        EXPECT_TRUE(form.Timers[static_cast<std::size_t>(n)]->isActive()) << "Timer" << n;
    }
    for (int n : {2, 4, 5, 8, 9, 11, 12, 15}) {
        EXPECT_FALSE(form.Timers[static_cast<std::size_t>(n)]->isActive()) << "Timer" << n;
    }
    EXPECT_EQ(form.Rack().List1->count(), 1);
    // Without management functions the card management icon is hidden.
    EXPECT_FALSE(form.Control(QStringLiteral("iconbutton"), 6)->isVisible());
    EXPECT_NE(RackButtonGeometry[4][0][1], 0);

    // A close from outside asks first; Yes keeps the program running.
    answer_ = 6;
    EXPECT_FALSE(form.close());
    EXPECT_EQ(messages_, QStringList{QStringLiteral("Punchwell Warning")});
    EXPECT_TRUE(form.isVisible());

    // The exit control closes without the reminder and gives the folder free again.
    messages_.clear();
    DialogCode = kLeavingProgram;
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(messages_.isEmpty());
    for (QTimer* timer : form.Timers) {
        EXPECT_TRUE(timer == nullptr || !timer->isActive()) << timer->objectName().toStdString();
    }
    SingleInstance next(DataPath, QStringLiteral("Punchwell"));
    EXPECT_TRUE(next.Held());
}

// A window that starts before it is shown holds its rack: the start-up's fills come once, after
// the first frame (a fill tags every rack card, with its slot or with nothing). So do the walk
// of the program folder for the temporary files of saves a crash interrupted, the hidden
// number lists and the legend menu's captions.
TEST_F(MainWindowStartupTest, TheRackIsFilledOnceTheFirstFrameIsShown) {
    ASSERT_TRUE(QDir().mkpath(Data(QStringLiteral("cards/Ada"))));
    const QString leftover = Data(QStringLiteral("cards/Ada/.week.Crd.pwsave-abc123"));
    WriteBytes(leftover, "x");
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(Now().addDays(-2), QFileDevice::FileModificationTime));
    }
    Form1 form;
    ASSERT_TRUE(form.Form_Load(QStringLiteral("Punchwell"), exe_).run);
    ClickLabel* first = form.Rack().Cards[0];
    EXPECT_FALSE(first->property(kTagProperty).isValid());
    EXPECT_EQ(MenuItem(QStringLiteral("mitem_junj"), 2).Caption,
              QStringLiteral("PSLPaid Sick Leave"));
    EXPECT_TRUE(QFile::exists(leftover));
    for (const ControlSpec& spec : WorkingListControls()) {
        EXPECT_EQ(form.findChild<QWidget*>(ControlObjectName(spec)), nullptr)
            << ControlObjectName(spec).toStdString();
    }
    form.show();
    QElapsedTimer waited;
    waited.start();
    while ((!first->property(kTagProperty).isValid() || QFile::exists(leftover)) &&
           waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(first->property(kTagProperty).isValid());
    EXPECT_FALSE(QFile::exists(leftover));
    // The legend menu's items carry their codes once the window is drawn, before any menu can
    // be popped.
    const std::pair<int, const char*> legends[] = {{0, "Management Edited Time\t      *"},
                                                   {2, "Paid Sick Leave\t      PSL"},
                                                   {11, "Break Time\t      B"}};
    for (const auto& [index, caption] : legends) {
        EXPECT_EQ(MenuItem(QStringLiteral("mitem_junj"), index).Caption, QLatin1String(caption))
            << index;
    }
    for (const char* name : {"List12", "List13"}) {
        auto* list = qobject_cast<QListWidget*>(form.Control(QLatin1String(name)));
        ASSERT_EQ(list->count(), 1000) << name;
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("000"));
        EXPECT_EQ(list->item(999)->text(), QStringLiteral("999"));
    }
    // The working lists nothing used before the first frame came after it, hidden, where the
    // window's views find them, and each under the control after it in its container.
    const QList<QListWidget*> lists = {form.Chrome().List11, form.Chrome().List12,
                                       form.Chrome().List13, form.Chrome().List15,
                                       form.Rack().List6,    form.Rack().List8};
    for (const ControlSpec& spec : WorkingListControls()) {
        const QList<QListWidget*> found = form.findChildren<QListWidget*>(ControlObjectName(spec));
        ASSERT_EQ(found.size(), 1) << ControlObjectName(spec).toStdString();
        EXPECT_TRUE(found.front()->isHidden());
        EXPECT_TRUE(lists.contains(found.front())) << ControlObjectName(spec).toStdString();
    }
    const QObjectList& strip = form.Chrome().MainPanel->children();
    EXPECT_LT(strip.indexOf(form.Chrome().List15), strip.indexOf(form.Chrome().List11));
    EXPECT_LT(strip.indexOf(form.Chrome().List11), strip.indexOf(form.Chrome().List12));
    EXPECT_LT(strip.indexOf(form.Chrome().List13), strip.indexOf(form.Icons().Panel4));
    DialogCode = kLeavingProgram;
    EXPECT_TRUE(form.close());
}

// A move of times between cards that a crash stopped half way (here a close, the card under
// both its names) is finished by the start once the window's first frame is shown: the window
// does not wait for the look into every card folder, and the rack, filled after the finish,
// never offers the card before it. What stays of a record that cannot be read is told over the
// drawn window, before the rack is filled.
TEST_F(MainWindowStartupTest, AStoppedCardMoveIsFinishedAfterTheFirstFrameBeforeTheRackFill) {
    const EmployeeRecord ada = test::EmployeeBuilder().Name("Ada", "", "Lovelace").Build();
    const QString folder = CardFolderPath(ada).value();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDate first(2026, 12, 7);
    test::CardBuilder card(ada, first);
    card.Punch(1, 0, QStringLiteral("07:00 am "), first);
    const test::StoppedClose stopped = test::WriteStoppedClose(folder, card);
    ASSERT_FALSE(stopped.record.isEmpty());
    const QString& open = stopped.open;
    const QString& closed = stopped.closed;
    const QString& record = stopped.record;
    const QString cut = folder + QStringLiteral("/cards") + QLatin1String(kCardMoveRecordExtension);
    WriteBytes(cut, "Punchwell card move");

    Form1 form;
    ClickLabel* rackCard = form.Rack().Cards[0];
    struct Told {
        QString text;
        bool windowShown;
        bool rackFilled;
    };
    std::vector<Told> told;
    Hooks.ProgramMessage = [&](int16_t) {
        if (MsgLines[2] == CardMovesTitle()) {
            told.push_back(
                {MsgLines[1], form.isVisible(), rackCard->property(kTagProperty).isValid()});
        }
        return int16_t{0};
    };
    ASSERT_TRUE(form.Form_Load(QStringLiteral("Punchwell"), exe_).run);
    // Nothing of it before the first frame.
    EXPECT_TRUE(QFile::exists(record));
    EXPECT_TRUE(QFile::exists(open));
    EXPECT_TRUE(told.empty());

    form.show();
    QElapsedTimer waited;
    waited.start();
    while (!rackCard->property(kTagProperty).isValid() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(rackCard->property(kTagProperty).isValid());
    // Finished from its record: the card under its closed name alone, the record gone.
    EXPECT_FALSE(QFile::exists(open));
    EXPECT_TRUE(QFile::exists(closed));
    EXPECT_FALSE(QFile::exists(record));
    // The record that cannot be read, kept beside the cards as an earlier release kept it, is
    // moved where an opening of its cards looks; it stays there, and is told once, over the
    // shown window and before the rack was filled.
    const QString kept = folder + QLatin1Char('/') + QLatin1String(kCardMoveFolder) +
                         QLatin1Char('/') + QFileInfo(cut).fileName();
    EXPECT_FALSE(QFile::exists(cut));
    EXPECT_TRUE(QFile::exists(kept));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].text.contains(QDir::toNativeSeparators(kept)))
        << told[0].text.toStdString();
    EXPECT_TRUE(told[0].text.contains(QStringLiteral("cannot be read")));
    EXPECT_FALSE(told[0].text.contains(QDir::toNativeSeparators(record)));
    EXPECT_TRUE(told[0].windowShown);
    EXPECT_FALSE(told[0].rackFilled);
    DialogCode = kLeavingProgram;
    EXPECT_TRUE(form.close());
}

// A fresh folder's first start asks through the settings window and records what the owner
// chose; the next start asks for the master password, and the workstation copy starts on the
// same folder while the host runs.
TEST_F(MainWindowStartupTest, FirstStartRecordsTheSettingsThenTheWorkstationStarts) {
    for (const char* name : kHostConfigFiles) {
        QFile::remove(Data(name));
    }
    answer_ = kMsgYes;
    QStringList windows;
    const ModalHandler previous = SetModalHandler([&windows](QDialog& dialog) {
        windows << dialog.objectName();
        if (auto* settings = dynamic_cast<Form20*>(&dialog)) {
            settings->Label3_Click(4);  // no clock synchronisation
            settings->Label3_Click(7);  // a password to start the program
            settings->Text1->setText(QStringLiteral("Owner1"));
            settings->IconLabel_Click(kSettingsRecord);
            return settings->result();
        }
        if (auto* prompt = dynamic_cast<Form12*>(&dialog)) {
            prompt->Text1->setText(QStringLiteral("Owner1"));
            prompt->IconLabel_Click(1);
            return prompt->result();
        }
        return 0;
    });
    {
        Form1 first;
        const StartupResult result = first.Form_Load(QStringLiteral("Punchwell"), exe_);
        ASSERT_TRUE(result.run) << result.reason.toStdString();
        EXPECT_TRUE(messages_.contains(QStringLiteral("Required Information")));
        // The settings recorded ask for the password at this start already.
        EXPECT_EQ(windows, (QStringList{QStringLiteral("Form20"), QStringLiteral("Form12")}));
        const auto host = ReadHostConfig();
        ASSERT_TRUE(host);
        EXPECT_EQ(host->StartPasswordRequired, -1);
        EXPECT_TRUE(MasterPasswordMatches(host->MasterPassword, QStringLiteral("Owner1")));
        DialogCode = kLeavingProgram;
        first.close();
    }
    windows.clear();
    messages_.clear();
    Form1 host;
    StartupResult result = host.Form_Load(QStringLiteral("Punchwell"), exe_);
    ASSERT_TRUE(result.run) << result.reason.toStdString();
    EXPECT_EQ(windows, QStringList{QStringLiteral("Form12")});
    EXPECT_FALSE(messages_.contains(QStringLiteral("Required Information")));

    // The workstation copy, while the host runs.
    windows.clear();
    Form1 station;
    result = station.Form_Load(QStringLiteral("PwlPWS"), exe_);
    SetModalHandler(previous);
    EXPECT_TRUE(result.run) << result.reason.toStdString();
    ConfigRecord own;
    EXPECT_TRUE(LoadStationConfig(ThisComputerName(), own));
    DialogCode = kLeavingProgram;
    station.close();
    DialogCode = kLeavingProgram;
    host.close();
    // The workstation's start set its clock in the background; that ends before the test.
    EXPECT_TRUE(WaitForNetTime(10000));
}

// The switches' stored forms show as the menu marks once the program has started.
TEST_F(MainWindowStartupTest, MenuMarksFollowTheStoredSwitches) {
    struct Case {
        bool soundOff;
        bool messaging;
        bool consoleAllowed;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(c.soundOff);
        SaveSetting(QStringLiteral("Setup"), QStringLiteral("Sound"),
                    c.soundOff ? QStringLiteral("False") : QStringLiteral("True"));
        QFile::remove(Data(QStringLiteral("EME.RSC")));
        QDir(Data(QStringLiteral("PwlCOMACCESS"))).removeRecursively();
        if (c.messaging) {
            WriteBytes(Data(QStringLiteral("EME.RSC")), "1");
        }
        if (c.consoleAllowed) {
            ASSERT_TRUE(QDir().mkpath(Data(QStringLiteral("PwlCOMACCESS"))));
        }
        Form1 form;
        const StartupResult result = form.Form_Load(QStringLiteral("Punchwell"), exe_);
        ASSERT_TRUE(result.run) << result.reason.toStdString();
        EXPECT_EQ(MenuItem(QStringLiteral("mitem_sound")).Checked, !c.soundOff);
        EXPECT_EQ(MenuItem(QStringLiteral("mitem_empmsg")).Checked, c.messaging);
        EXPECT_EQ(MenuItem(QStringLiteral("mitem_disabledos")).Checked, !c.consoleAllowed);
        EXPECT_EQ(MenuItem(QStringLiteral("mitem_version")).Caption,
                  QStringLiteral("Version Number :  ") + ProgramVersion());
        DialogCode = kLeavingProgram;
        form.close();
        ResetSharedState();
        DataPath = dir_.path() + QLatin1Char('/');
    }
}

// A computer started without management functions (and without management passwords): what
// stays in sight of the management windows - the rack's "Bulletin" button, the alert count and
// its picture, the birthday bars - opens no window, no menu and shows no prompt; each click but
// the bar's says why, and the birthday setting stays as stored. The bars act for the birthday
// picture, which such a computer hides: a click on one opens no empty menu.
TEST_F(MainWindowStartupTest, WithoutManagementFunctionsNoManagementWindowOpens) {
    Form1 form;
    const StartupResult result = form.Form_Load(QStringLiteral("Punchwell"), exe_);
    ASSERT_TRUE(result.run) << result.reason.toStdString();
    form.show();
    ASSERT_EQ(Config.MgmtAllowed, 0);
    ASSERT_EQ(Config.MgmtPasswordRequired, 0);
    QStringList opened;
    Hooks.Windows.WorkplacePanel = [&opened](int16_t mode) {
        opened << QStringLiteral("Form19 %1").arg(mode);
        return false;
    };
    Hooks.Windows.ProjectsAndAlerts = [&opened] { opened << QStringLiteral("Form23"); };
    QStringList menus;
    Hooks.PopupMenu = [&menus](QMenu& menu) -> QAction* {
        menus << menu.objectName();
        QAction* chosen = nullptr;
        for (QAction* action : menu.findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String("mitem_onBD_2")) {
                chosen = action;  // chosen all the same, as a stale menu could
            }
        }
        return chosen;
    };
    test::ModalScript script;  // every window shown would fail the test

    CaptionStripView& c = form.Chrome();
    QWidget* const controls[] = {c.Command1, c.MsgLabel[1], c.Image22[1], c.Image7[2]};
    for (QWidget* control : controls) {
        ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
        messages_.clear();
        QTest::mouseClick(control, Qt::LeftButton);
        if (control != c.Image7[2]) {
            EXPECT_EQ(messages_, QStringList{QStringLiteral("Access Denied")})
                << control->objectName().toStdString();
        }
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(script.Shown().isEmpty())
        << script.Shown().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(menus.isEmpty()) << menus.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("ABD.TXT"))));
    EXPECT_TRUE(MenuItem(QStringLiteral("mitem_onBD"), 0).Checked);
    EXPECT_EQ(DialogCode, 0);
    DialogCode = kLeavingProgram;
    form.close();
}

TEST_F(MainWindowStartupTest, F1TopicAndRestoreAfterMinimise) {
    Form1 form;
    struct Case {
        bool cardOpen, managerEnabled;
        int16_t topic;
    };
    for (const Case& c : {Case{true, true, 370}, Case{false, true, 430}, Case{false, false, 10}}) {
        form.Control(QStringLiteral("Image20"))->setVisible(c.cardOpen);
        form.Manager().MgrPanel->setEnabled(c.managerEnabled);
        form.Form_KeyDown(Qt::Key_F1);
        EXPECT_EQ(form.HelpTopic(), c.topic);
    }
    form.Form_KeyDown(Qt::Key_F2);
    EXPECT_EQ(form.HelpTopic(), 10);

    form.resize(100, 100);
    DialogCode = 5;
    form.Form_Resize();
    EXPECT_EQ(form.height(), 100);
    EXPECT_EQ(DialogCode, 5);
    DialogCode = -22;
    form.Form_Resize();
    EXPECT_EQ(form.height(), Twips(10110));
    EXPECT_EQ(DialogCode, 0);
}

}  // namespace
}  // namespace pw
