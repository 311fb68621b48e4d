#include "cards/card_file.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_employees.h"
#include "dialogs/control_tree_ui.h"
#include "mainwin/main_window.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QLabel>

namespace pw::test {
namespace {

TEST_F(PunchwellTest, RackRefillShowsTheCardsInTheMainWindow) {
    Form1 form;
    Emp[3] = EmployeeBuilder().Name("Ada", "", "Adams").Number("11").Build();
    Emp[5] = EmployeeBuilder().Name("Bea", "", "Brown").Number("12").Build();
    const QDate first(2026, 12, 12);  // today, 12-14, is day row 2: slots 8 to 11
    for (int slot : {3, 5}) {
        QDir().mkpath(CardFolderPath(Emp[slot]));
        CardBuilder card(Emp[slot], first);
        if (slot == 5) {
            card.Punch(1, 8, "08:00 am ", QDate(2026, 12, 14));
        }
        ASSERT_TRUE(WriteCard(CardFolderPath(Emp[slot]) + "/" + card.FileName(), card.Build()).ok);
    }
    Hooks.EmployeeLists.mainEmployeeList({{"Adams , Ada   11", 3}, {"Brown , Bea   12", 5}});
    Hooks.Windows.EmpSlider(0);

    const auto label = [&form](const char* name, int i) {
        return form.findChild<QLabel*>(ControlObjectName(name, i));
    };
    EXPECT_EQ(label("CardsLbl", 0)->text(), "  Adams , Ada ");
    EXPECT_EQ(label("Label8", 1)->text(), "12");
    EXPECT_EQ(label("Cards", 1)->property(kTagProperty).toString(), "5");
    EXPECT_FALSE(label("Cards", 2)->isVisibleTo(&form));
    EXPECT_FALSE(label("MailBox", 2)->isEnabled());
    EXPECT_EQ(label("InOut", 0)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(label("InOut", 1)->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(label("InOut", 2)->palette().color(QPalette::Window), QColor(64, 64, 64));
    EXPECT_EQ(RackPath[2], "");
}

}  // namespace
}  // namespace pw::test
