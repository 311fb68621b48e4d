// The main window's guard (Timer4) through the real window: it ticks only while the highest
// security level keeps the window in front, and what it shows on the icon bar (the security
// state, the birthday sign) is there from the start and follows each of its inputs at once.
#include "mainwin/main_window.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/shared_state.h"
#include "core/state_dialogs.h"
#include "core/state_menus.h"
#include "core/state_paths.h"
#include "platform/single_instance.h"
#include "program/menu_switches.h"
#include "program/startup.h"
#include "security/config_files.h"
#include "security/security_settings.h"
#include "store/employee_store.h"
#include "store/store_messages.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QLabel>

namespace pw {
namespace {

class MainWindowGuardTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        SetSingleInstanceFolderForTest(dir_.path() + QStringLiteral("/.run"));
        Hooks.ProgramMessage = [](int16_t preset) { return preset; };
        exe_ = dir_.path() + QStringLiteral("/bin/Punchwell");
        WriteBytes(exe_, QByteArray("ELF"));
        // Ada's birthday is today, the clock's 14 December.
        EmployeeRecord ada = test::EmployeeBuilder().Name("Ada", "", "Lovelace").Build();
        ada.Active = -1;
        ada.Birthdate = 1121490;
        ASSERT_TRUE(WriteEmployeeSlot(1, ada));
        for (int n = 2; n <= kMaxEmployees; ++n) {
            ASSERT_TRUE(WriteEmployeeSlot(n, EmployeeRecord{}));
        }
    }
    void TearDown() override {
        SetSingleInstanceFolderForTest(QString());
        PunchwellTest::TearDown();
    }

    // The program started on a host whose settings ask (or not) for the management password,
    // at security level `level` (this user's own setting).
    std::unique_ptr<Form1> Started(bool managementPassword, int16_t level) {
        ConfigRecord rec;
        rec.MgmtAllowed = -1;
        rec.MgmtPasswordRequired = managementPassword ? -1 : 0;
        EXPECT_TRUE(SaveHostConfig(rec));
        const char* const kLevelTexts[] = {"", "abclowsecurity", "abchighsecurity"};
        const QString text = QString::fromLatin1(kLevelTexts[level]);
        EXPECT_TRUE(SaveSetting(QStringLiteral("Setup"), QStringLiteral("Start"),
                                text.isEmpty() ? QString() : ScrambleSecurityText(text)));
        auto form = std::make_unique<Form1>();
        const StartupResult result = form->Form_Load(QStringLiteral("Punchwell"), exe_);
        EXPECT_TRUE(result.run) << result.reason.toStdString();
        return form;
    }

    static void Close(Form1& form) {
        DialogCode = kLeavingProgram;
        form.close();
    }

    QString exe_;
};

struct Shown {
    QString caption;
    QColor colour;
    QString tooltip;
};

Shown SecurityState(Form1& form) {
    const QLabel* state = form.Icons().Label58[5];
    return {state->text(), state->palette().color(QPalette::WindowText),
            form.Chrome().Image10->toolTip()};
}

const QColor kOnColour(151, 250, 41);
const QColor kOffColour(255, 255, 0);

// The first frame already shows the security state of the settings (no "Security On" for the
// guard's first 0.9 s where the password is off), and the guard ticks only in the highest level.
TEST_F(MainWindowGuardTest, TheSecurityStateIsShownFromTheStartAndTheGuardRestsBelowLevelTwo) {
    struct Case {
        bool password;
        int16_t level;
        Shown shown;
        bool ticking;
    };
    const Case cases[] = {
        {false, 0, {"Security Off", kOffColour, " Security is De-Activated "}, false},
        // The design's caption, in its own colour.
        {true, 1, {"Security On", QColor(), " Security is Activated "}, false},
        {false, 2, {"Security Off", kOffColour, " Security is De-Activated "}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::unique_ptr<Form1> form = Started(c.password, c.level);
        const Shown shown = SecurityState(*form);
        EXPECT_EQ(shown.caption, c.shown.caption);
        if (c.shown.colour.isValid()) {
            EXPECT_EQ(shown.colour, c.shown.colour);
        }
        EXPECT_EQ(shown.tooltip, c.shown.tooltip);
        QTimer* guard = form->Timers[4];
        EXPECT_EQ(guard->isActive(), c.ticking);
        EXPECT_EQ(guard->interval(), 900);
        Close(*form);
        EXPECT_FALSE(guard->isActive());
        ResetSharedState();
        DataPath = dir_.path() + QLatin1Char('/');
        Hooks.ProgramMessage = [](int16_t preset) { return preset; };
    }
}

// Each input of the guard's state changes what the icon bar shows at once, while the guard
// itself rests: this computer's settings record, the birthday list, its "Never" item and the
// first heartbeat tick of a new day.
TEST_F(MainWindowGuardTest, EachInputOfTheGuardShowsAtOnceWhileTheGuardRests) {
    const std::unique_ptr<Form1> form = Started(false, 0);
    QTimer* guard = form->Timers[4];
    QWidget* sign = form->Chrome().Image7[1];
    ASSERT_EQ(SecurityState(*form).caption, QStringLiteral("Security Off"));

    // The management password switched on in this computer's settings record.
    {
        SecuritySettings settings(false, 0);
        settings.ClockFromServer = [](const QString&) { return true; };
        settings.Load();
        settings.AnswerClicked(2);  // the management password: Yes
        settings.PasswordEdited(QStringLiteral("abcd"));
        test::MessageRecorder answered(kMsgYes);
        ASSERT_TRUE(settings.Command(kSettingsRecord));
    }
    ASSERT_EQ(Config.MgmtPasswordRequired, -1);
    const Shown on = SecurityState(*form);
    EXPECT_EQ(on.caption, QStringLiteral("Security On"));
    EXPECT_EQ(on.colour, kOnColour);
    EXPECT_EQ(on.tooltip, QStringLiteral(" Security is Activated "));
    EXPECT_FALSE(guard->isActive());

    // The birthday list found Ada once the birthday bulletin is chosen ...
    EXPECT_TRUE(sign->isHidden());
    mitem_onBD_Click(1);  // "On Birthday"
    ASSERT_FALSE(Menus.BirthdayList.isEmpty());
    EXPECT_FALSE(sign->isHidden());
    // ... "Never" takes the sign away, whatever the list holds ...
    mitem_onBD_Click(0);
    ASSERT_FALSE(Menus.BirthdayList.isEmpty());
    EXPECT_TRUE(sign->isHidden());
    mitem_onBD_Click(2);
    EXPECT_FALSE(sign->isHidden());
    // ... and the list's own check finds nobody any more once Ada is gone.
    Emp[1].Birthdate = 0;
    ASSERT_TRUE(Hooks.Windows.CheckMgrMail);
    Hooks.Windows.CheckMgrMail(false);
    EXPECT_TRUE(Menus.BirthdayList.isEmpty());
    EXPECT_TRUE(sign->isHidden());

    // The first heartbeat tick of a new day shows the state anew.
    Menus.BirthdayList = {QStringLiteral("00Dec 15 - Grace Hopper")};
    ASSERT_TRUE(Hooks.HeartbeatTick);
    Hooks.HeartbeatTick();  // the same day: nothing looked at
    EXPECT_TRUE(sign->isHidden());
    SetClock(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 3)));
    Hooks.HeartbeatTick();
    EXPECT_FALSE(sign->isHidden());
    EXPECT_FALSE(guard->isActive());
    Close(*form);
}

}  // namespace
}  // namespace pw
