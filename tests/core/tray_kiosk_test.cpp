#include "core/tray_kiosk.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QPixmap>

#include <vector>

namespace pw::test {
namespace {

class TrayKioskTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // The window is the panel's parent and deletes it, so the fixture never does.
        panel_ = new QWidget(&window_);
        panel_->setObjectName(QStringLiteral("MainPanel"));
        window_.show();
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::darkBlue);
        icon_ = QIcon(pixmap);
        SetScreenSaverServiceForTest({[this]() -> std::optional<uint32_t> {
                                          calls_.push_back(QStringLiteral("inhibit"));
                                          if (!serviceThere_) {
                                              return std::nullopt;
                                          }
                                          return 41;
                                      },
                                      [this](uint32_t cookie) {
                                          calls_.push_back(
                                              QStringLiteral("uninhibit %1").arg(cookie));
                                      }});
    }
    void TearDown() override {
        RemoveTrayIcon();
        // Objects queued with deleteLater go only when this event is delivered; sending it here
        // keeps them from outliving the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTrayAvailableForTest(std::nullopt);
        // The installed lambdas capture this fixture, so they must be replaced before it is
        // destroyed.
        SetScreenSaverServiceForTest({});
        PunchwellTest::TearDown();
    }

    // What the main window does before it minimises to the tray.
    void MinimizeLikeTheMainWindow(const QString& tip) {
        // A non-zero marker: it survives while the window sits in the tray and is 0 again after a
        // restore, or at once when there is no tray.
        DialogCode = -22;
        panel_->hide();
        MinimizeToTray(icon_, tip, &window_, panel_);
    }

    QWidget window_;
    QWidget* panel_ = nullptr;
    QIcon icon_;
    std::vector<QString> calls_;
    bool serviceThere_ = true;
};

TEST_F(TrayKioskTest, OnlyALeftDoubleClickCounts) {
    struct Case {
        float x;
        bool pixels;
        int16_t result;
    };
    // The position arrives in pixels or in twips, 15 to a pixel: 515 * 15 = 7725 twips matches,
    // while a bare 515 read as twips is only about 34 pixels and does not. The 515.4 row shows
    // that a small fraction is tolerated.
    const Case cases[] = {
        {515.0F * 15, false, 1}, {515.0F, true, 1},       {515.4F, true, 1},
        {514.0F * 15, false, 0}, {517.0F * 15, false, 0}, {512.0F * 15, false, 0},
        {515.0F, false, 0},      {0.0F, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTrayDblClick(c.x, c.pixels), c.result) << c.x << (c.pixels ? " px" : " twips");
    }
}

TEST_F(TrayKioskTest, MinimizeFillsTheIconRecordAndHidesTheWindow) {
    SetTrayAvailableForTest(true);
    // The tip field keeps 63 characters and a closing NUL, so of these 70 the seven digits are
    // cut, in the record and in the icon's tool tip alike.
    const QString tip = QString(63, QLatin1Char('T')) + QStringLiteral("1234567");  // 70
    MinimizeLikeTheMainWindow(tip);

    EXPECT_EQ(TrayIconData.cbSize, 88);
    EXPECT_EQ(TrayIconData.uID, 1);
    EXPECT_EQ(TrayIconData.uFlags, 7);
    EXPECT_EQ(TrayIconData.uCallbackMessage, 512);
    EXPECT_EQ(TrayIconData.szTip.Raw(), QString(63, QLatin1Char('T')) + QChar(0));
    ASSERT_NE(CurrentTrayIcon(), nullptr);
    EXPECT_EQ(CurrentTrayIcon()->toolTip(), QString(63, QLatin1Char('T')));
    EXPECT_FALSE(window_.isVisible());
    EXPECT_EQ(DialogCode, -22);
}

TEST_F(TrayKioskTest, LeftDoubleClickOnTheIconRestoresTheWindow) {
    SetTrayAvailableForTest(true);
    MinimizeLikeTheMainWindow(QStringLiteral("Punchwell"));
    QSystemTrayIcon* tray = CurrentTrayIcon();
    ASSERT_NE(tray, nullptr);

    // Other kinds of activation must leave the window hidden and the very same icon in place.
    for (const auto reason :
         {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick}) {
        emit tray->activated(reason);
        QCoreApplication::processEvents();
        EXPECT_FALSE(window_.isVisible()) << reason;
        EXPECT_EQ(CurrentTrayIcon(), tray);
    }
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_EQ(CurrentTrayIcon(), nullptr);
    EXPECT_EQ(DialogCode, 0);
}

TEST_F(TrayKioskTest, WithoutATrayTheWindowGoesToTheTaskBar) {
    SetTrayAvailableForTest(false);
    MinimizeLikeTheMainWindow(QStringLiteral("Punchwell"));
    EXPECT_EQ(CurrentTrayIcon(), nullptr);
    EXPECT_TRUE(window_.isMinimized());
    // Minimised is not hidden: the window keeps its place in the task bar, and the panel hidden
    // beforehand has to be shown again.
    EXPECT_FALSE(window_.isHidden());
    EXPECT_FALSE(panel_->isHidden());
    EXPECT_EQ(DialogCode, 0);
    RestoreFromTray(&window_, panel_);  // also safe without an icon
    EXPECT_FALSE(window_.isMinimized());
}

TEST_F(TrayKioskTest, KioskKeepsTheWindowInFrontAndOutOfTheTaskList) {
    SecurityMode = 1;
    EnterKioskMode(&window_);
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::Tool));
    // Qt hides a widget when setWindowFlags changes its flags, so visibility is checked after
    // entering and again after leaving.
    EXPECT_TRUE(window_.isVisible());
    LeaveKioskMode(&window_);
    EXPECT_FALSE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window_.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(calls_.empty());  // level 1 leaves the screen saver alone
}

TEST_F(TrayKioskTest, ScreenSaverIsHeldOffOnlyWhileTheLevelAsks) {
    struct Case {
        int16_t mode;
        int16_t flag2;
        bool held;
    };
    // Either mode 2 or a second flag of 1 is enough to hold the screen saver off; mode 1 alone is
    // not.
    for (const Case c :
         {Case{0, 0, false}, Case{1, 0, false}, Case{2, 0, true}, Case{0, 1, true}}) {
        SCOPED_TRACE(c.mode * 10 + c.flag2);
        // The log is shared by all cases, so each starts from an empty one.
        calls_.clear();
        SecurityMode = c.mode;
        SecurityFlag2 = c.flag2;
        EnterKioskMode(&window_);
        EnterKioskMode(&window_);  // a second entry takes no second hold
        EXPECT_EQ(ScreenSaverHeld(), c.held);
        LeaveKioskMode(&window_);
        EXPECT_FALSE(ScreenSaverHeld());
        // Two entries and one leave must give exactly one pair of calls, the release carrying the
        // cookie that the request returned.
        const std::vector<QString> expected =
            c.held ? std::vector<QString>{QStringLiteral("inhibit"), QStringLiteral("uninhibit 41")}
                   : std::vector<QString>{};
        EXPECT_EQ(calls_, expected);
    }
}

TEST_F(TrayKioskTest, MissingScreenSaverServiceIsIgnored) {
    serviceThere_ = false;
    SecurityMode = 2;
    EnterKioskMode(&window_);
    EXPECT_FALSE(ScreenSaverHeld());
    LeaveKioskMode(&window_);
    // The request was tried once, and with no cookie received there is nothing to release on
    // leaving.
    EXPECT_EQ(calls_, std::vector<QString>{QStringLiteral("inhibit")});
}

}  // namespace
}  // namespace pw::test
