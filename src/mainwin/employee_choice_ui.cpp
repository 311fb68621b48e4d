/*
 * Fills the employee choice of the manager's card panel and opens the time card picked in its
 * list. A press on EmpSel decides between active and inactive employees and refills Combo1, whose
 * selection the panel then acts on. A click in List3 opens the card at the path held in the same
 * row of List4. Connect has to run first, since it stores the wiring and joins the clicks to these
 * methods.
 */
#include "mainwin/manager_panel_area_ui.h"

#include "cards/manager_view.h"
#include "clock/employee_choice.h"
#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"

#include <QComboBox>
#include <QGuiApplication>

namespace pw {

ManagerPanelArea::ManagerPanelArea(const ControlTree& tree) : view_(tree) {}

void ManagerPanelArea::EmpSel_Click() {
    std::optional<int16_t> answer;
    // With MsgCode already 99 the menu is skipped, and 99 itself goes to EmployeeChoiceKind with
    // no answer.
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
    ManagerPanelView& panel = view_;
    std::vector<ListEntry> list;
    if (*kind == kMenuInactiveEmployees) {
        panel.Label6[5]->setText(kInactiveEmployeesCaption);
        IoStatus status;
        list = InactiveChoiceList(status);
        if (!status) {
            ShowProgramMessage(status.message, QStringLiteral("In-Active Employees"), kMsgNotice);
            // Set again after the message, so that MsgCode holds the chosen kind when the method
            // ends.
            MsgCode = *kind;
        }
    } else {
        panel.Label6[5]->setText(kActiveEmployeesCaption);
        const QListWidget* all = wiring_.employees;
        std::vector<ListEntry> employees;
        for (int i = 0; i < all->count(); ++i) {
            const QListWidgetItem* item = all->item(i);
            employees.push_back({item->text(), item->data(Qt::UserRole).toInt()});
        }
        list = ActiveChoiceList(employees);
    }
    QComboBox* combo = panel.Combo1;
    // The selection of the first entry below is the one the card panel acts on.
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const ListEntry& e : list) {
            combo->addItem(e.text, e.slot);
        }
        // Adding to an empty combo box selects its first entry by itself, here with signals
        // blocked. Going back to -1 makes the later step to 0 a real change, which is then
        // signalled.
        combo->setCurrentIndex(-1);
    }
    combo->setCurrentIndex(0);
}

void ManagerPanelArea::List3_Click(int row) {
    const QListWidgetItem* path = view_.List4->item(row);
    if (path == nullptr) {
        return;
    }
    if (view_.Mgr_FocusBut != nullptr) {
        view_.Mgr_FocusBut->setFocus();
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const IoStatus shown = ShowCardFront(TheOpenCard, path->text());
    // The cursor is restored before any message, so the message does not appear under the wait
    // cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!shown.ok) {
        ShowSystemMessage(shown.message, QStringLiteral("Time Card"));
    }
}

void ManagerPanelArea::Connect(ManagerPanelWiring wiring) {
    wiring_ = wiring;
    QObject::connect(view_.EmpSel, &ClickLabel::clicked, wiring_.window,
                     [this] { EmpSel_Click(); });
    QObject::connect(view_.List3, &QListWidget::itemClicked, wiring_.window,
                     [this](QListWidgetItem* item) { List3_Click(view_.List3->row(item)); });
    Hooks.CardOpening.Refused = [this] {
        // The manager's "Show Cards" is offered again after a refused opening.
        if (ClickLabel* command = view_.MgrCommand[7]) {
            command->setEnabled(true);
        }
    };
    Hooks.CardOpening.ChosenProject = [this] {
        const QComboBox* projects = view_.Combo2;
        // Entry 0 counts as no project chosen, so the answer is empty both for it and for no
        // selection (-1).
        return projects != nullptr && projects->currentIndex() > 0 ? projects->currentText()
                                                                   : QString();
    };
}

}  // namespace pw
