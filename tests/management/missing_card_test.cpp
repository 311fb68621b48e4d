/*
 * Checks the rules behind the missing card report without its dialog: the action texts and date
 * line, who may send an alert, what a full alert table does, and when a one day card is offered.
 * Employees are put straight into Emp, and the PIN question is a callback, so a test decides its
 * outcome and sees which slot was asked about. Alerts go through the real alert file in the test's
 * data folder and are read back from there.
 */
#include "management/missing_card.h"

#include "core/card_create_settings.h"
#include "core/clock.h"
#include "core/main_face.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/alert_store.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"

namespace pw::test {
namespace {

// Stands in for the main window and keeps the last alert counter caption it was given, so a test
// can see that sending refreshed it.
class CounterFace : public MainFace {
public:
    void SetAlertCounter(const QString& caption) override { counter = caption; }
    QString counter;
};

class MissingCardTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Emp[3] = EmployeeBuilder()
                     .Name(QStringLiteral("Ada"), QStringLiteral("B"), QStringLiteral("Lovelace"))
                     .Number(QStringLiteral("1001"))
                     .Pin(QStringLiteral("4321"))
                     .Build();
        // Grace makes 1002 a number that exists but belongs to someone else, and gives her a PIN
        // other than Ada's.
        Emp[4] = EmployeeBuilder()
                     .Name(QStringLiteral("Grace"), QStringLiteral("M"), QStringLiteral("Hopper"))
                     .Number(QStringLiteral("1002"))
                     .Pin(QStringLiteral("9999"))
                     .Build();
    }
    // The identified name as the report receives it, with leading spaces and "Last , First
    // Middle". Stored alerts and messages carry it trimmed.
    static const QString& Ada() {
        static const QString name = QStringLiteral("  Lovelace , Ada B");
        return name;
    }
};

TEST_F(MissingCardTest, ActionsAndTheDateLine) {
    // The caption has leading spaces for the dialog; the text that goes into an alert has none.
    EXPECT_EQ(MissingCardActionCaption(0), QStringLiteral("      Clock Me In"));
    EXPECT_EQ(MissingCardActionText(3), QStringLiteral("End My Break"));
    EXPECT_EQ(MissingCardActionText(kTakeNoAction), QStringLiteral("Take No Action"));
    DateOrder = QStringLiteral("2");  // the date line does not follow the date order
    EXPECT_EQ(MissingCardDateLine(QDate(2026, 12, 11)), QStringLiteral("Friday - Dec 11, 2026"));
}

TEST_F(MissingCardTest, OnlyTheIdentifiedEmployeesOwnPinSendsTheAlert) {
    CounterFace face;
    InstallHook installed(Hooks.Face, &face);
    int askedFor = 0;
    bool confirm = false;
    // Notes the slot it is asked about and refuses until confirm is set, so one callback serves
    // the refused and the accepted attempt.
    const AlertPinCheck pin = [&](int slot) {
        askedFor = slot;
        return confirm && Emp[slot].Pin.Trimmed() == QStringLiteral("4321");
    };
    // Not confirmed (the keypad cancelled, or another PIN): nothing is stored.
    EXPECT_EQ(SendMissingCardAlert(Ada(), QStringLiteral("1001"), 0, pin).result,
              AlertSendResult::NotConfirmed);
    EXPECT_EQ(askedFor, 3);
    EXPECT_FALSE(QFile::exists(AlertFilePath()));
    // A name the table does not hold with that number is not asked for at all, and is told.
    askedFor = 0;
    // Name and number must belong to the same employee: 1002 is in the table, but it is Grace's.
    const AlertSendOutcome nobody = SendMissingCardAlert(Ada(), QStringLiteral("1002"), 0, pin);
    EXPECT_EQ(nobody.result, AlertSendResult::NotFound);
    EXPECT_EQ(
        nobody.message,
        QStringLiteral("No current employee is named Lovelace , Ada B with the number 1002."));
    EXPECT_EQ(askedFor, 0);

    confirm = true;
    SetClock(QDateTime(QDate(2026, 12, 11), QTime(10, 35)));
    EXPECT_EQ(SendMissingCardAlert(Ada(), QStringLiteral("1001"), 0, pin).result,
              AlertSendResult::Sent);
    AlertTable table{};
    ASSERT_TRUE(ReadAlertTable(table));
    EXPECT_EQ(CountAlerts(table), 1);
    EXPECT_EQ(table[1].Sender.Trimmed(), QStringLiteral("Lovelace , Ada B"));
    // The alert text is date, time and action in one string, taken from the clock set above.
    EXPECT_EQ(table[1].AlertText.Trimmed(), QStringLiteral("Dec 11 2026   10:35 am   Clock Me In"));
    EXPECT_EQ(face.counter, QStringLiteral("         (1) Employee Alerts"));
}

TEST_F(MissingCardTest, AFullTableDropsItsOldestAlert) {
    // Fills the table exactly, with Sender 0 as the oldest, so the next alert has to push one out.
    for (int i = 0; i < kAlertEntries; ++i) {
        ASSERT_TRUE(SendAlert(QStringLiteral("Sender %1").arg(i), QStringLiteral("old")));
    }
    ASSERT_EQ(
        SendMissingCardAlert(Ada(), QStringLiteral("1001"), kTakeNoAction, [](int) { return true; })
            .result,
        AlertSendResult::Sent);
    AlertTable table{};
    ASSERT_TRUE(ReadAlertTable(table));
    EXPECT_EQ(CountAlerts(table), kAlertEntries);
    EXPECT_EQ(table[1].Sender.Trimmed(), QStringLiteral("Lovelace , Ada B"));
    EXPECT_TRUE(table[1].AlertText.Trimmed().endsWith(QStringLiteral("Take No Action")));
    EXPECT_EQ(table[2].Sender.Trimmed(), QStringLiteral("Sender 199"));
    // Newest comes first, so after the new alert entry k holds Sender 201 - k: entry 2 has Sender
    // 199 and entry 200 has Sender 1.
    EXPECT_EQ(table[200].Sender.Trimmed(), QStringLiteral("Sender 1"));  // Sender 0 is gone
}

TEST_F(MissingCardTest, TheOneDayCardIsOfferedOnlyWhenCardCreationAllowsIt) {
    EXPECT_FALSE(OneDayCardOffered());  // no settings file
    CardCreateSettings settings{};
    settings.OneDayCard = CardCreateSettings::kOn;
    WriteBytes(Data(QStringLiteral("NCards.TXT")), EncodeRecord(settings));
    EXPECT_TRUE(OneDayCardOffered());
    // Only the exact value kOn allows the card: 1 is not zero, yet it counts as off.
    settings.OneDayCard = 1;
    WriteBytes(Data(QStringLiteral("NCards.TXT")), EncodeRecord(settings));
    EXPECT_FALSE(OneDayCardOffered());
}

}  // namespace
}  // namespace pw::test
