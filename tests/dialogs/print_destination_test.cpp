/*
 * Drives the print dialog, Form18, against a made-up list of installed printers and checks what it
 * lists, preselects, counts and answers. A test sets the printers and any stored default before it
 * builds the form, then works the controls and reads the labels or Answer(). The printer list and
 * the current printer outlive the form, so the fixture puts both back after each test.
 */
#include "core/state_dialogs.h"
#include "dialogs/dialog_test_util.h"
#include "dialogs/print_destination_window.h"
#include "platform/printers.h"
#include "support/fixture.h"
#include "support/modal_script.h"

namespace pw::test {
namespace {

class PrintDestinationTest : public PunchwellTest {
protected:
    // Names count from 1 while rows count from 0: "Printer 3" is row 2. A count of 0 installs an
    // empty list, a machine without printers.
    void SetPrinters(int count) {
        QStringList names;
        for (int i = 1; i <= count; ++i) {
            names << QStringLiteral("Printer %1").arg(i);
        }
        SetInstalledPrintersForTest(names);
        ResetCurrentPrinterForTest();
    }
    void TearDown() override {
        // nullopt takes the made-up list away; an empty list would still stand for no printers.
        SetInstalledPrintersForTest(std::nullopt);
        ResetCurrentPrinterForTest();
        PunchwellTest::TearDown();
    }
};

TEST_F(PrintDestinationTest, ListsTheFirstTwentyWithTheDefaultPreselected) {
    SetPrinters(25);
    DefaultPrinter = QStringLiteral("Printer 20");
    Form18 f;
    auto* combo = Child<QComboBox>(f, "Combo1");
    EXPECT_EQ(combo->count(), 20);
    EXPECT_EQ(combo->itemText(19), QStringLiteral("Printer 20"));
    EXPECT_EQ(Child<QLabel>(f, "Label1_1")->text(), QStringLiteral("Printer 20"));
    EXPECT_EQ(Child<QLabel>(f, "Label1_3")->text(), QStringLiteral("1"));
}

TEST_F(PrintDestinationTest, DefaultBeyondTheTwentiethIsNotPreselected) {
    SetPrinters(25);
    // Installed, but one past the last row listed. A stored default that is not listed leaves
    // nothing selected, with no fall back to the first printer.
    DefaultPrinter = QStringLiteral("Printer 21");
    Form18 f;
    EXPECT_EQ(Child<QLabel>(f, "Label1_1")->text(), QStringLiteral("None Selected"));
}

// No printer stored as the program's (DefaultPrinter empty): the system's default printer,
// here the first installed, is offered.
TEST_F(PrintDestinationTest, WithNoPrinterStoredTheSystemsDefaultIsPreselected) {
    SetPrinters(3);
    Form18 f;
    EXPECT_EQ(Child<QLabel>(f, "Label1_1")->text(), QStringLiteral("Printer 1"));
    EXPECT_EQ(Child<QComboBox>(f, "Combo1")->currentIndex(), 0);
}

TEST_F(PrintDestinationTest, PrintSelectsThePrinterAndReturnsTheCopies) {
    SetPrinters(3);
    DefaultPrinter = QStringLiteral("Printer 1");
    Form18 f;
    Child<QComboBox>(f, "Combo1")->setCurrentIndex(2);
    auto* copies = Child<QScrollBar>(f, "VScroll1");
    // The upper arrow (the bar's step back) counts the copies up, the lower one down.
    for (int i = 0; i < 120; ++i) {
        // From 1, 98 steps reach 99; the other 22 show that the count stops there.
        copies->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
    EXPECT_EQ(Child<QLabel>(f, "Label1_3")->text(), QStringLiteral("99"));
    for (int i = 0; i < 120; ++i) {
        copies->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    EXPECT_EQ(Child<QLabel>(f, "Label1_3")->text(), QStringLiteral("1"));
    copies->setValue(3);
    ClickControl(f, "IconLabel_0");
    // Stops the test here if there is no answer, since the next lines dereference it.
    ASSERT_TRUE(f.Answer());
    EXPECT_EQ(f.Answer()->copies, 3);
    EXPECT_EQ(f.Answer()->printer, QStringLiteral("Printer 3"));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Printer 3"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(PrintDestinationTest, NoPrinterRefusesPrintUntilClosedWithX) {
    SetPrinters(0);
    ModalScript script;
    // Queued before the click, because the modal message would otherwise wait for an answer.
    script.AnswerMessage();
    Form18 f;
    ClickControl(f, "IconLabel_0");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(script.Shown(), QStringList(" Printer Error:  No printer selected ......    "));
    ClickControl(f, "IconLabel_1");
    EXPECT_FALSE(f.Answer());
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace pw::test
