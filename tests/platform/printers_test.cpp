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
        SetInstalledPrintersForTest(std::nullopt);
        ResetCurrentPrinterForTest();
        PunchwellTest::TearDown();
    }
};

TEST_F(PrintersTest, SelectsOnlyAnExactlyMatchingName) {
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
        SelectPrinter(QStringLiteral("Front Desk"));
        SelectPrinter(QString::fromLatin1(c.asked));
        EXPECT_EQ(CurrentPrinterName(), QLatin1String(c.current));
    }
}

TEST_F(PrintersTest, CurrentPrinterStartsAsTheDefaultAndReturnsToIt) {
    SetInstalledPrintersForTest(QStringList{QStringLiteral("Laser"), QStringLiteral("Labels")});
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

}  // namespace
}  // namespace pw::test
