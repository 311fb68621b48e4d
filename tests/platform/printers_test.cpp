/*
 * Exercises the choice of the current printer against a made-up list of installed printers. The
 * list and the choice outlive a single test, so the fixture clears the choice before and after
 * each one and takes the made-up list away at the end. A test first sets the list, then selects by
 * name, at once or for the first use, and reads the result through CurrentPrinterName().
 */
#include "platform/printers.h"
#include "core/state_dialogs.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

class PrintersTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        ResetCurrentPrinterForTest();
    }
    void TearDown() override {
        // std::nullopt withdraws the test's list; an empty QStringList would instead mean that no
        // printer is installed.
        SetInstalledPrintersForTest(std::nullopt);
        ResetCurrentPrinterForTest();
        PunchwellTest::TearDown();
    }
};

TEST_F(PrintersTest, SelectsOnlyAnExactlyMatchingName) {
    // Two names that differ only in case are both installed, so a match that ignored case could
    // pick the wrong one.
    SetInstalledPrintersForTest(QStringList{QStringLiteral("Front Desk"), QStringLiteral("Office"),
                                            QStringLiteral("office")});
    struct Case {
        const char* asked;
        const char* current;  // after the call, starting from "Front Desk"
    };
    const Case cases[] = {
        {"office", "office"},      {"Office", "Office"}, {"OFFICE", "Front Desk"},
        {"Office ", "Front Desk"}, {"", "Front Desk"},   {"Back Room", "Front Desk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // Each case starts again from a known printer, so a refused name shows as "Front Desk" and
        // not as the previous case's result.
        SelectPrinter(QStringLiteral("Front Desk"));
        SelectPrinter(QString::fromLatin1(c.asked));
        EXPECT_EQ(CurrentPrinterName(), QLatin1String(c.current));
    }
}

TEST_F(PrintersTest, CurrentPrinterStartsAsTheDefaultAndReturnsToIt) {
    SetInstalledPrintersForTest(QStringList{QStringLiteral("Laser"), QStringLiteral("Labels")});
    // With the made-up list in place, its first entry, "Laser", is the system default.
    DefaultPrinter = SystemDefaultPrinterName();
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Laser"));
    SelectPrinter(QStringLiteral("Labels"));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Labels"));
    SelectPrinter(DefaultPrinter);
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Laser"));
}

TEST_F(PrintersTest, NoPrintersAtAllLeavesNothingSelected) {
    SetInstalledPrintersForTest(QStringList{});
    SelectPrinter(QStringLiteral("Laser"));
    EXPECT_TRUE(CurrentPrinterName().isEmpty());
}

// The start's choice waits for the first print: the printers are asked for then, and any
// choice made in between comes after it, as if it had been made at once.
TEST_F(PrintersTest, AChoiceLeftForTheFirstUseIsMadeThenInItsTurn) {
    // "Labels" is not installed yet when it is asked for. The list is replaced before the first
    // use, so finding "Labels" afterwards proves that the name was not looked up too early.
    SetInstalledPrintersForTest(QStringList{QStringLiteral("Laser")});
    SelectPrinterAtFirstUse(QStringLiteral("Labels"));
    SetInstalledPrintersForTest(QStringList{QStringLiteral("Laser"), QStringLiteral("Labels")});
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Labels"));

    struct Case {
        const char* what;
        const char* later;  // chosen at once after the start's choice; nullptr: none
        const char* current;
    };
    const Case cases[] = {
        {"the start's choice alone", nullptr, "Labels"},
        {"a later choice wins", "Laser", "Laser"},
        {"a later choice of no printer keeps the start's", "Back Room", "Labels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reading at the end of the previous case has used up the start's choice; without a
        // reset the next one would not be a first use.
        ResetCurrentPrinterForTest();
        SelectPrinterAtFirstUse(QStringLiteral("Labels"));
        if (c.later != nullptr) {
            SelectPrinter(QString::fromLatin1(c.later));
        }
        EXPECT_EQ(CurrentPrinterName(), QLatin1String(c.current));
    }
}

}  // namespace
}  // namespace pw::test
