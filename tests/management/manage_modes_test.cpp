/*
 * Checks the table of modes behind the management window: ManageModeFor turns a request code into
 * a mode, and ManageWindowSize turns that mode into a window size. Codes without a mode of their
 * own become a notice, whose size also depends on the measured text. The last test covers the
 * codes with which the print options answer.
 */
#include "management/manage_modes.h"

#include "core/codes.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(ManageModesTest, EachRequestHasItsCaptionPanelSizeButtonAndAnswer) {
    struct Case {
        int16_t code;
        const char* caption;
        ManagePanel panel;
        TwipsSize size;
        const char* button5;
        bool answers;
    };
    // An empty button5 means the mode gives that button no caption. Whether a mode answers does
    // not follow from the button: the printer choice has "Select" but no answer, the missing card
    // an answer but no caption.
    const Case cases[] = {
        {kPrintEmployeeInfo,
         "Print Employee Info",
         ManagePanel::PrintOptions,
         {3910, 3630},
         "Print",
         true},
        {kPrintAlerts,
         "Print Employee Alerts",
         ManagePanel::PrintOptions,
         {3910, 3630},
         "Print",
         true},
        {kManagePrinter,
         "Select Default Printer",
         ManagePanel::Printers,
         {5895, 3765},
         "Select",
         false},
        {kRestoreEmployeeDatabase,
         "Restore Employee Database",
         ManagePanel::Restore,
         {5895, 5160},
         "",
         false},
        {kManageAlarms,
         "Set Alarms",
         ManagePanel::Alarms,
         {kAlarmPanelWidth, kAlarmPanelHeight + 450},
         "",
         false},
        // The missing card's own width 4260 is raised to the minimum.
        {kMissingCardDialog, "Time Card Missing", ManagePanel::MissingCard, {4650, 4450}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ManageMode mode = ManageModeFor(c.code);
        EXPECT_EQ(mode.code, c.code);
        EXPECT_EQ(mode.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(mode.panel, c.panel);
        EXPECT_EQ(ManageWindowSize(mode), c.size);
        EXPECT_EQ(mode.button5, QString::fromLatin1(c.button5));
        EXPECT_EQ(mode.answers, c.answers);
        // Of the modes listed here, the missing card alone goes without the click sound.
        EXPECT_EQ(mode.clickSound, c.code != kMissingCardDialog);
    }
}

TEST(ManageModesTest, AnyOtherCodeIsANoticeSizedByItsText) {
    // The keypad's refused PIN opens the notice with its own code, never a mode's.
    const ManageMode notice = ManageModeFor(kKeypadNotice);
    EXPECT_EQ(notice.panel, ManagePanel::Notice);
    EXPECT_EQ(notice.button5, QStringLiteral("OK"));
    EXPECT_FALSE(notice.clickSound);
    // A text 1000 wide stays at the minimum width of 4650, while one 6000 wide gets 7320, which is
    // 1320 more than the text.
    EXPECT_EQ(ManageWindowSize(notice, 1000, 200), (TwipsSize{4650, 1725}));
    EXPECT_EQ(ManageWindowSize(notice, 6000, 900), (TwipsSize{7320, 2400}));

    // The leading space belongs to the text that Enter closes; a similar text or an empty one does
    // not count.
    EXPECT_TRUE(EnterClosesNotice(QStringLiteral(" Access Denied")));
    EXPECT_FALSE(EnterClosesNotice(QStringLiteral("Access Denied!")));
    EXPECT_FALSE(EnterClosesNotice(QString()));
}

TEST(ManageModesTest, PrintOptionAnswers) {
    // The first argument picks the selected employee over all, the second the ticked variant, so
    // the four combinations give four different codes.
    EXPECT_EQ(EmployeePrintAnswer(false, false), kPrintAllEmployees);
    EXPECT_EQ(EmployeePrintAnswer(true, false), kPrintSelectedEmployee);
    EXPECT_EQ(EmployeePrintAnswer(false, true), kPrintAllEmployeesTicked);
    EXPECT_EQ(EmployeePrintAnswer(true, true), kPrintSelectedEmployeeTicked);
    EXPECT_EQ(AlertPrintAnswer(false), kPrintAllAlerts);
    EXPECT_EQ(AlertPrintAnswer(true), kPrintSelectedAlerts);
}

}  // namespace
}  // namespace pw
