// The manager's card panel (ManagerPanelArea) choosing an employee: the area made, the employee
// selector and its list, and the connections of the panel's controls.
#include "mainwin/manager_panel_area_ui.h"

#include "cards/manager_view.h"
#include "clock/employee_choice.h"
#include "core/codes.h"
#include "core/employee_slot.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "dialogs/widget_kit_ui.h"
#include "maintenance/card_finder.h"
#include "maintenance/panel_rules.h"
#include "store/inactive_employees.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace pw {

namespace {

// Keeps the keys typed while a card is selected away from the employee and project choices.
// The results list takes none of them. The focus button that holds the focus
// meanwhile takes those a button acts on: an arrow would move the focus on to a choice, where
// the next arrow changes it and empties the results; the others go on to the window.
class ResultsKeySink : public QObject {
public:
    ResultsKeySink(QObject* parent, const QObject* list) : QObject(parent), list_(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return QObject::eventFilter(watched, event);
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == list_) {
            return true;
        }
        switch (key) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Select:
                return true;
            default:
                return false;
        }
    }

private:
    const QObject* list_;
};

}  // namespace

ManagerPanelArea::ManagerPanelArea(const ControlTree& tree) : view_(tree) {}

void ManagerPanelArea::EmpSel_Click() {
    std::optional<int16_t> answer;
    if (MsgCode != 99) {
        if (const auto chosen =
                PopMenu(QStringLiteral("menu_active"), UnderControl(view_.EmpSel))) {
            answer = chosen->msgCode;
        }
    }
    const auto kind = EmployeeChoiceKind(MsgCode, answer);
    if (!kind) {
        return;  // left without a choice: the list and its caption stay as they are
    }
    ManagerPanelView& panel = view_;
    std::vector<ListEntry> list;
    if (*kind == kMenuInactiveEmployees) {
        panel.Label6[5]->setText(kInactiveEmployeesCaption);
        IoStatus status;
        list = InactiveChoiceList(status);
        if (!DepartmentLimit(DeptFilter).isEmpty()) {
            // A manager limited to one department sees that department's in-active employees.
            IoStatus read;
            const auto records = ReadInactiveRecords(read);
            list = LimitInactiveToDepartment(list, records.value_or(std::vector<EmployeeRecord>{}),
                                             DeptFilter);
        }
        if (!status) {
            ShowProgramMessage(status.message, QStringLiteral("In-Active Employees"), kMsgNotice);
        }
    } else {
        panel.Label6[5]->setText(kActiveEmployeesCaption);
        const QListWidget* all = wiring_.employees;
        std::vector<ListEntry> employees;
        for (int i = 0; i < all->count(); ++i) {
            const QListWidgetItem* item = all->item(i);
            employees.push_back({item->text(), item->data(Qt::UserRole).toInt()});
        }
        // A manager limited to one department sees that department's employees only.
        list = LimitToDepartment(ActiveChoiceList(employees), DeptFilter);
    }
    QComboBox* combo = panel.Combo1;
    // The selection of the first entry below is the one the card panel acts on.
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const ListEntry& e : list) {
            combo->addItem(e.text, e.slot);
        }
        combo->setCurrentIndex(-1);
    }
    combo->setCurrentIndex(0);
}

void ManagerPanelArea::List3_Click(int row) {
    view_.Label12->setText(QString());
    const int first = CardFirstRow(row, view_.List3->count());
    const QListWidgetItem* path = view_.List4->item(first);
    if (first < 0 || path == nullptr) {
        return;
    }
    if (view_.List3->currentRow() != first || !view_.List3->item(first)->isSelected()) {
        const QSignalBlocker quiet(view_.List3);
        view_.List3->setCurrentRow(first);
    }
    if (view_.Mgr_FocusBut != nullptr) {
        view_.Mgr_FocusBut->setFocus();
    }
    if (const QListWidgetItem* name = view_.List3->item(first + 1)) {
        view_.Label12->setText(name->text());
    }
    const QListWidgetItem* employee = view_.List3->item(first);
    const int slot = employee->data(Qt::UserRole).toInt();
    const bool inactive = employee->data(Qt::UserRole + 1).toBool();
    view_.Label38->setText(!inactive && ValidSlot(slot) ? Emp[slot].Department.Trimmed()
                                                        : QString());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString leftOut;
    const IoStatus shown = ShowCardFront(TheOpenCard, path->text(), false, &leftOut);
    QGuiApplication::restoreOverrideCursor();
    if (!shown.ok) {
        // The face keeps what it showed: the card before, or no card.
        ShowSystemMessage(shown.message, QStringLiteral("Time Card"));
        return;
    }
    if (CardFaceView* f = wiring_.face ? wiring_.face(true) : nullptr) {
        ShowCardControls(*f, true);
    }
    if (!leftOut.isEmpty()) {
        ShowSystemMessage(leftOut, QStringLiteral("Time Card"));
    }
}

void ManagerPanelArea::Connect(ManagerPanelWiring wiring) {
    wiring_ = wiring;
    QWidget* owner = wiring_.window;
    QObject::connect(view_.EmpSel, &ClickLabel::clicked, owner, [this] { EmpSel_Click(); });
    QObject::connect(view_.List3, &QListWidget::itemClicked, owner,
                     [this](QListWidgetItem* item) { List3_Click(view_.List3->row(item)); });
    // Keys typed in the results change nothing: the list never takes the focus, and the focus
    // button that holds it while a card is selected lets no key through.
    view_.List3->setFocusPolicy(Qt::NoFocus);
    auto* sink = new ResultsKeySink(owner, view_.List3);
    view_.List3->installEventFilter(sink);
    if (view_.Mgr_FocusBut != nullptr) {
        view_.Mgr_FocusBut->installEventFilter(sink);
    }
    // A selection that lands on a card's date or separator row moves to the card's first row.
    // It follows the selection, not the current row: a mouse press makes a row current before
    // it selects it, and would select the pressed row after the move.
    QObject::connect(view_.List3, &QListWidget::itemSelectionChanged, owner, [this] {
        const QList<QListWidgetItem*> chosen = view_.List3->selectedItems();
        const int row = chosen.isEmpty() ? -1 : view_.List3->row(chosen.front());
        if (row >= 0 && row % 3 != 0) {
            List3_Click(row);
        }
    });
    QObject::connect(view_.Combo1, &QComboBox::currentIndexChanged, owner,
                     [this](int) { Combo1_Click(); });
    QObject::connect(view_.Combo2, &QComboBox::currentIndexChanged, owner,
                     [this](int) { Combo1_Click(); });
    for (int i : {0, 1}) {
        QScrollBar* spinner = view_.HScroll2[i];
        spinner->setRange(0, 2);
        spinner->setValue(1);
        QObject::connect(spinner, &QScrollBar::valueChanged, owner,
                         [this, i](int) { HScroll2_Change(i); });
    }
    QObject::connect(view_.HScroll2[2], &QScrollBar::valueChanged, owner, [this](int value) {
        if (value >= 0 && value < view_.List3->count()) {
            view_.List3->setCurrentRow(value);
            List3_Click(value);
        }
    });
    for (int i = 0; i <= 10; ++i) {
        for (ClickLabel* command : {view_.MgrCommand[i], view_.MgrCommandLbl[i]}) {
            if (command == nullptr) {
                continue;
            }
            QObject::connect(command, &ClickLabel::clicked, owner,
                             [this, i] { MgrCommand_Click(i); });
            if (i == 8 || i == 9) {
                command->setContextMenuPolicy(Qt::CustomContextMenu);
                QObject::connect(command, &QWidget::customContextMenuRequested, owner,
                                 [this, i](const QPoint&) {
                                     DateToToday(i);
                                     // word: the next date command's click reads it, only clears it
                                     DialogCode = kDateRightClicked;
                                 });
            }
        }
    }
    Hooks.CardOpening.Refused = [this] {
        // The manager's "Show Cards" is offered again after a refused opening.
        if (ClickLabel* command = view_.MgrCommand[7]) {
            command->setEnabled(true);
        }
    };
    Hooks.CardOpening.ChosenProject = [this] {
        const QComboBox* projects = view_.Combo2;
        return projects != nullptr && projects->currentIndex() > 0 ? projects->currentText()
                                                                   : QString();
    };
    Hooks.Windows.ManagerPanel = [this] { ShowManagerPanel(); };
    Hooks.Menus.CloseCards = [this](int16_t mode) { CloseCards(mode); };
    Hooks.Menus.DeleteCards = [this](int16_t mode) { DeleteCards(mode); };
    Hooks.Windows.UpdateInfo = [this] {
        OpenCard* editing = wiring_.editorShown && wiring_.editorShown() ? &TheOpenCard : nullptr;
        UpdateInfo(editing);
    };
}

}  // namespace pw
