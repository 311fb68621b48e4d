/*
 * Fills the manager panel's employee drop-down and sets its caption. A press asks through a menu
 * unless MsgCode is 99, EmployeeChoiceKind turns the answer into a list kind, and the entries come
 * from the rack's List1 or from the in-active records. MsgCode is shared with the message dialogs,
 * so its value matters before, during and after the call.
 */
#include "clock/employee_choice_ui.h"

#include "clock/employee_choice.h"
#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "mainwin/main_window.h"

#include <QComboBox>

namespace pw {

void EmpSel_Click(Form1& form) {
    std::optional<int16_t> answer;
    if (MsgCode != 99) {
        MsgCode = 0;
        if (const auto chosen = PopMenu(QStringLiteral("menu_active"))) {
            answer = chosen->msgCode;
        }
    }
    const auto kind = EmployeeChoiceKind(MsgCode, answer);
    if (!kind) {
        return;  // left without a choice: the list and its caption stay as they are
    }
    MsgCode = *kind;
    ManagerPanelView& panel = form.Manager();
    std::vector<ListEntry> list;
    if (*kind == kMenuInactiveEmployees) {
        panel.Label6[5]->setText(kInactiveEmployeesCaption);
        IoStatus status;
        list = InactiveChoiceList(status);
        if (!status) {
            // The dialog takes its text and kind from these shared variables, so MsgCode is lent
            // to it and set back to the list kind afterwards.
            MsgLines[1] = status.message;
            MsgLines[2] = QStringLiteral("In-Active Employees");
            MsgCode = kMsgNotice;
            ShowProgramMessage();
            MsgCode = *kind;
        }
    } else {
        panel.Label6[5]->setText(kActiveEmployeesCaption);
        RackView& rack = form.Rack();
        std::vector<ListEntry> employees;
        for (int i = 0; i < rack.List1->count(); ++i) {
            const QListWidgetItem* item = rack.List1->item(i);
            employees.push_back({item->text(), item->data(Qt::UserRole).toInt()});
        }
        list = ActiveChoiceList(employees);
    }
    QComboBox* combo = panel.Combo1;
    // The selection of the first entry below is the one the card panel acts on.
    {
        // Qt selects the first item added to an empty combo box and signals it; blocked, the
        // refill does not reach the panel while the list is half built.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const ListEntry& e : list) {
            combo->addItem(e.text, e.slot);
        }
        // With no selection left, choosing entry 0 after the blocker has gone is a real change and
        // sends its signal. Without this step index 0 would already be current and the panel would
        // hear nothing.
        combo->setCurrentIndex(-1);
    }
    combo->setCurrentIndex(0);
}

void ConnectEmployeeChoice(Form1& form) {
    QObject::connect(form.Manager().EmpSel, &ClickLabel::clicked, &form,
                     [&form] { EmpSel_Click(form); });
}

}  // namespace pw
