/*
 * Fills the rack of a real main window from employee records and card files on disk, then checks
 * what its labels show. The tests give the list hook pairs of display text and employee slot, and
 * EmpSlider(0) then fills the rack from them. A rack position follows the order of that list, not
 * the slot: the employee in slot 5 stands at position 1 when listed second. Labels are found by
 * object names built from a control name and that position.
 */
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_employees.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/message_box_window.h"
#include "mainwin/main_window.h"
#include "platform/folder_names.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/modal_script.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace pw::test {
namespace {

TEST_F(PunchwellTest, RackRefillShowsTheCardsInTheMainWindow) {
    Form1 form;
    Emp[3] = EmployeeBuilder().Name("Ada", "", "Adams").Number("11").Build();
    Emp[5] = EmployeeBuilder().Name("Bea", "", "Brown").Number("12").Build();
    const QDate first(2026, 12, 12);  // today, 12-14, is day row 2: slots 8 to 11
    for (int slot : {3, 5}) {
        QDir().mkpath(CardFolderPath(Emp[slot]).value());
        CardBuilder card(Emp[slot], first);
        if (slot == 5) {
            // One punch in the first slot of today's row (2 * 4 = 8) with no punch after it makes
            // Bea count as in. Ada's card has none, so she counts as out.
            card.Punch(1, 8, "08:00 am ", QDate(2026, 12, 14));
        }
        ASSERT_TRUE(
            WriteCard(CardFolderPath(Emp[slot]).value() + "/" + card.FileName(), card.Build()).ok);
    }
    Hooks.EmployeeLists.mainEmployeeList({{"Adams , Ada   11", 3}, {"Brown , Bea   12", 5}});
    Hooks.Windows.EmpSlider(0);

    const auto label = [&form](const char* name, int i) {
        return form.findChild<QLabel*>(ControlObjectName(name, i));
    };
    EXPECT_EQ(label("CardsLbl", 0)->text(), "  Adams , Ada ");
    EXPECT_EQ(label("Label8", 1)->text(), "12");
    // The tag carries the employee slot, 5, while the label's own index is the rack position, 1.
    EXPECT_EQ(label("Cards", 1)->property(kTagProperty).toString(), "5");
    // Two employees leave position 2 empty: card hidden, mailbox disabled, lamp grey, path blank.
    // isVisibleTo answers for a form that was never shown, where isVisible would be false for each
    // label.
    EXPECT_FALSE(label("Cards", 2)->isVisibleTo(&form));
    EXPECT_FALSE(label("MailBox", 2)->isEnabled());
    EXPECT_EQ(label("InOut", 0)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(label("InOut", 1)->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(label("InOut", 2)->palette().color(QPalette::Window), QColor(64, 64, 64));
    EXPECT_EQ(RackPath[2], "");
}

// A stored name that looks like markup is shown as typed, not drawn: a planted last name cannot
// paint the rack.
TEST_F(PunchwellTest, RackShowsANameThatLooksLikeMarkupAsText) {
    Form1 form;
    form.show();
    Emp[3] = EmployeeBuilder().Name("Ada", "", "<h1><font color=red>Rx").Number("11").Build();
    CardBuilder card(Emp[3], QDate(2026, 12, 12));
    ASSERT_TRUE(QDir().mkpath(CardFolderPath(Emp[3]).value()));
    ASSERT_TRUE(WriteCard(CardFolderPath(Emp[3]).value() + "/" + card.FileName(), card.Build()).ok);
    // The list text says only "Rx", so the markup found on the label below must come from the
    // stored record.
    Hooks.EmployeeLists.mainEmployeeList({{"Rx , Ada   11", 3}});
    Hooks.Windows.EmpSlider(0);

    auto* name = form.findChild<QLabel*>(ControlObjectName("CardsLbl", 0));
    ASSERT_TRUE(name->text().contains(QStringLiteral("<h1><font color=red>Rx")));
    // text() returns the raw string even when a label draws it as rich text, so the format and the
    // pixels are checked as well.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    const QImage drawn = name->grab().toImage();
    int red = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            // The limits leave room for blended edges: pure red (255, 0, 0) counts, while black
            // fails on red and white on green and blue.
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    }
    EXPECT_EQ(red, 0) << "the name was drawn as markup";
}

// An employee whose card folder cannot be read keeps his card in the rack, which says so. A
// press on it, made where the window shows it, tells which folder and why instead of asking his
// PIN or opening anything; the refills every few seconds show it again without a box.
TEST_F(PunchwellTest, ACardFolderThatCannotBeReadIsToldOnItsRackCard) {
    InstallProgramMessageBox();
    Form1 form;
    ASSERT_TRUE(PutTwoRackEmployees());
    const QString folder = CardFolderPath(Emp[3]).value();
    // Only Ada's folder fails; Bea's card stays readable for comparison. EACCES is the source of
    // the "Permission denied" looked for below.
    FailFolderOpenForTest(folder, EACCES);
    Hooks.EmployeeLists.mainEmployeeList({{"Adams , Ada   11", 3}, {"Brown , Bea   12", 5}});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto label = [&form](const char* name, int i) {
        return form.findChild<QLabel*>(ControlObjectName(name, i));
    };

    ModalScript script;  // no step: a box shown by a refill fails the test
    for (int refill = 0; refill < 2; ++refill) {
        Hooks.Windows.EmpSlider(0);
        QLabel* card = label("Cards", 0);
        EXPECT_TRUE(card->isVisibleTo(&form));
        EXPECT_EQ(label("CardsLbl", 0)->text(), "  Adams , Ada ");
        EXPECT_EQ(label("Label8", 0)->text(), "11");
        EXPECT_EQ(card->text(), "cannot be read");
        EXPECT_TRUE(card->toolTip().contains(QDir::toNativeSeparators(folder)));
        EXPECT_TRUE(card->toolTip().contains("Permission denied"));
        // Grey, as at an empty position: with the card unread she is shown neither in nor out.
        EXPECT_EQ(label("InOut", 0)->palette().color(QPalette::Window), QColor(64, 64, 64));
        EXPECT_EQ(label("CardsLbl", 1)->text(), "  Brown , Bea ");
        EXPECT_EQ(label("Cards", 1)->text(), "");
        EXPECT_EQ(label("Cards", 1)->toolTip(), "");
    }
    EXPECT_TRUE(script.Shown().isEmpty());

    QStringList told;
    script.Then([&told](QDialog& d) {
        auto* box = qobject_cast<Form26*>(&d);
        EXPECT_NE(box, nullptr) << "the message box, not the PIN keypad: "
                                << d.objectName().toStdString();
        // Gathers the text of every visible label, so the checks below do not depend on which
        // label holds the title, the folder or the reason.
        for (const QLabel* line : d.findChildren<QLabel*>()) {
            if (line->isVisibleTo(&d) && !line->text().trimmed().isEmpty()) {
                told << line->text().simplified();
            }
        }
        return 0;
    });
    QLabel* number = label("Label8", 0);  // the card's number lies on the card
    const QPoint at = number->mapTo(&form, number->rect().center());
    // Sent to the window rather than to a label, so Qt picks the widget under the point as for a
    // real mouse. The point must therefore be in form coordinates, and the form already exposed.
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(script.Done()) << "nothing was told";
    const QString text = told.join(' ');
    EXPECT_TRUE(text.contains("Time Card Not Available")) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder))) << text.toStdString();
    EXPECT_TRUE(text.contains("Permission denied")) << text.toStdString();
    EXPECT_TRUE(TheOpenCard.CardPath.isEmpty()) << "no card was opened";
}

}  // namespace
}  // namespace pw::test
