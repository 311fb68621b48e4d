#include "management/printer_choice.h"

#include "core/state_dialogs.h"
#include "platform/printers.h"
#include "platform/settings_store.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

class PrinterChoiceTest : public PunchwellTest {
protected:
    static QStringList Printers(int count) {
        QStringList names;
        for (int i = 1; i <= count; ++i) {
            names << QStringLiteral("Printer %1").arg(i);
        }
        return names;
    }
};

TEST_F(PrinterChoiceTest, TheDefaultListOffersEveryPrinterAndThePrintOptionsTheFirstTwenty) {
    SetInstalledPrintersForTest(Printers(25));
    DefaultPrinter = QStringLiteral("Printer 22");
    const PrinterNames all = DefaultPrinterList();
    EXPECT_EQ(all.names.size(), 25);
    EXPECT_EQ(all.chosen, 21);
    EXPECT_EQ(CurrentPrinterCaption(all), QStringLiteral("Current Printer : Printer 22"));
    const PrinterNames options = PrintOptionPrinters();
    EXPECT_EQ(options.names, Printers(20));
    EXPECT_EQ(options.chosen, -1);

    // Letter case counts; a printer no longer installed is chosen nowhere.
    DefaultPrinter = QStringLiteral("printer 3");
    EXPECT_EQ(DefaultPrinterList().chosen, -1);
    EXPECT_EQ(CurrentPrinterCaption(DefaultPrinterList()), QStringLiteral("Current Printer :"));
    SetInstalledPrintersForTest(QStringList{QStringLiteral("Twin"), QStringLiteral("Twin")});
    DefaultPrinter = QStringLiteral("Twin");
    EXPECT_EQ(DefaultPrinterList().chosen, 0);
    EXPECT_EQ(PrintOptionPrinters().chosen, 1);  // the last one equal
}

// While no printer is stored (DefaultPrinter empty, as the start leaves it), the system's
// default printer (here the first installed) is the program's: chosen in the lists and
// current again after a print on another printer, without being stored. A manager's choice
// takes its place; without a system default nothing is chosen.
TEST_F(PrinterChoiceTest, TheSystemsDefaultIsTheProgramsUntilAManagerChoosesAnother) {
    SetInstalledPrintersForTest(Printers(3));
    ASSERT_TRUE(DefaultPrinter.isEmpty());
    const PrinterNames all = DefaultPrinterList();
    EXPECT_EQ(all.chosen, 0);
    EXPECT_EQ(CurrentPrinterCaption(all), QStringLiteral("Current Printer : Printer 1"));
    EXPECT_EQ(PrintOptionPrinters().chosen, 0);
    {
        PrinterForOnePrint chosen(QStringLiteral("Printer 3"));
        EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Printer 3"));
    }
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Printer 1"));
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Printer")), QString());

    ASSERT_TRUE(ChooseDefaultPrinter(QStringLiteral("Printer 2")));
    EXPECT_EQ(DefaultPrinterList().chosen, 1);
    EXPECT_EQ(PrintOptionPrinters().chosen, 1);

    SetInstalledPrintersForTest(QStringList{});
    DefaultPrinter.clear();
    EXPECT_EQ(DefaultPrinterList().chosen, -1);
    EXPECT_EQ(PrintOptionPrinters().chosen, -1);
    EXPECT_TRUE(DefaultPrinter.isEmpty());
}

TEST_F(PrinterChoiceTest, SelectStoresTheDefaultForTheNextStart) {
    SetInstalledPrintersForTest(Printers(3));
    EXPECT_FALSE(ChooseDefaultPrinter(QStringLiteral("   ")));
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Printer")), QString());

    ASSERT_TRUE(ChooseDefaultPrinter(QStringLiteral(" Printer 2 ")));
    EXPECT_EQ(DefaultPrinter, QStringLiteral("Printer 2"));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Printer 2"));
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Printer")),
              QStringLiteral("Printer 2"));
}

TEST_F(PrinterChoiceTest, APrinterChosenForOnePrintIsCurrentOnlyWhileItPrints) {
    SetInstalledPrintersForTest(Printers(3));
    ASSERT_TRUE(ChooseDefaultPrinter(QStringLiteral("Printer 1")));
    {
        PrinterForOnePrint chosen(QStringLiteral("Printer 3"));
        EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Printer 3"));
    }
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Printer 1"));
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Printer")),
              QStringLiteral("Printer 1"));
}

}  // namespace
}  // namespace pw::test
