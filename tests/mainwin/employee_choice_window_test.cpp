// The manager panel's employee choice on the real main window.
#include "clock/employee_choice.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "mainwin/main_window.h"
#include "store/inactive_employees.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QTest>

namespace pw::test {
namespace {

TEST_F(PunchwellTest, EmpSelSwitchesBetweenActiveAndInactiveEmployees) {
    Form1 form;
    Hooks.EmployeeLists.mainEmployeeList({{"Adams , Ada   11", 3}, {"Brown , Bea   12", 5}});
    WriteBytes(InactiveFilePath(),
               EncodeRecord(EmployeeBuilder().Name("Zoe", "Q", "Young").Number("42").Build()));
    ManagerPanelView& panel = form.Manager();
    QStringList selected;
    QObject::connect(panel.Combo1, &QComboBox::currentIndexChanged, &form,
                     [&](int i) { selected << panel.Combo1->itemText(i); });

    // The panel opening: the active list without the menu.
    int pops = 0;
    std::optional<QString> answer;
    Hooks.Menus.Pop = [&](const QString& menu, std::optional<QPoint>) {
        EXPECT_EQ(menu, "menu_active");
        ++pops;
        return answer;
    };
    {
        // As the panel's opening asks: the request in the word, cleared after.
        const MsgCodeKept ended(0);
        MsgCode = 99;
        form.ManagerHandlers().EmpSel_Click();
    }
    EXPECT_EQ(pops, 0);
    EXPECT_EQ(panel.Label6[5]->text(), "Active Employees");
    ASSERT_EQ(panel.Combo1->count(), 3);
    EXPECT_EQ(panel.Combo1->itemText(1), "Adams , Ada   11 ");
    EXPECT_EQ(panel.Combo1->itemData(2).toInt(), 5);
    EXPECT_EQ(selected, QStringList{" All Current Employees"});

    answer = "mitem_noactiveemps";
    QTest::mouseClick(panel.EmpSel, Qt::LeftButton);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(panel.Label6[5]->text(), "    In-Active Employees");
    ASSERT_EQ(panel.Combo1->count(), 2);
    EXPECT_EQ(panel.Combo1->itemData(1).toInt(), 42);
    EXPECT_EQ(panel.Combo1->currentIndex(), 0);

    // Left without a choice: list and caption stay together as they were.
    answer.reset();
    QTest::mouseClick(panel.EmpSel, Qt::LeftButton);
    EXPECT_EQ(panel.Label6[5]->text(), "    In-Active Employees");
    EXPECT_EQ(panel.Combo1->count(), 2);
}

}  // namespace
}  // namespace pw::test
