// The manager's card panel at work: opening it, the results reset, the date range, the
// commands and the card status operations on the listed cards.
#include "cards/card_back.h"
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/manager_view.h"
#include "clock/employee_choice.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/employee_slot.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/calendar_window.h"
#include "dialogs/dialog_dates.h"
#include "dialogs/widget_kit_ui.h"
#include "maintenance/card_finder.h"
#include "maintenance/filing_update.h"
#include "maintenance/maintenance_text.h"
#include "maintenance/panel_rules.h"
#include "mainwin/card_face_writer.h"
#include "mainwin/manager_panel_area_ui.h"
#include "platform/modal.h"
#include "printing/print_dialog_window.h"
#include "store/employee_lists.h"
#include "store/small_files.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPalette>

#include <algorithm>
#include <iterator>

namespace pw {

namespace {

// The panel's commands by index (MgrCommand and its caption MgrCommandLbl).
constexpr int kFinishedCommand = 0;
constexpr int kTimesheetCommand = 1;
constexpr int kEditCommand = 3;
constexpr int kStatusCommand = 4;
constexpr int kPrintExportCommand = 5;
constexpr int kTransportCommand = 6;
constexpr int kShowCardsCommand = 7;
constexpr int kEndDateCommand = 8;
constexpr int kStartDateCommand = 9;
constexpr int kEmailCardsCommand = 10;
constexpr int kResultsCounter = 11;

void Show(QWidget* w, bool shown) {
    if (w != nullptr) {
        w->setVisible(shown);
    }
}

void Focus(QWidget* w) {
    if (w != nullptr) {
        w->setFocus();
    }
}

DateRange SharedRange() {
    return {ReadAsDate(MgrStartDate), ReadAsDate(MgrEndDate)};
}

void SetSharedRange(const DateRange& r) {
    MgrStartDate = LongDateText(r.start);
    MgrEndDate = LongDateText(r.end);
}

}  // namespace

bool ManagerPanelArea::InactiveMode() const {
    return view_.Label6[5]->text() != kActiveEmployeesCaption;
}

void ManagerPanelArea::ShowRange() {
    const DateRange r = SharedRange();
    // Shown to the manager: in the user's own order, as the card beside it shows its dates.
    view_.Mgr_DateLabel[0]->setText(FormatDate(r.start, ShownMediumFormat()));
    view_.Mgr_DateLabel[1]->setText(FormatDate(r.end, ShownMediumFormat()));
}

void ManagerPanelArea::BlankFace() {
    CardFaceView* f = wiring_.face ? wiring_.face(true) : nullptr;
    if (f == nullptr) {
        return;
    }
    // The back of the card goes with it: the face is turned up first, as the turn shows the
    // face's own buttons that the card's going then takes away.
    if (wiring_.turnFaceUp) {
        wiring_.turnFaceUp();
    }
    // The period shown at the top of the face goes with the card: no card, no dates.
    for (ClickLabel* l :
         {f->EmpName[0], f->EmpName[1], f->Label51[0], f->Label51[1], f->Label5[0], f->Label5[1]}) {
        l->setText(QString());
    }
    for (ClickLabel* l : f->TotalHours) {
        l->setText(QStringLiteral("0") + HrSep.Raw() + QStringLiteral("00"));
    }
    f->Label29[1]->setText(QStringLiteral("0.00"));
    f->Label29[3]->setText(QStringLiteral("0"));
    f->Label20[7]->setText(QStringLiteral("0000"));
    // The day rows' tips and miles as on a face that never showed a card.
    for (int row = 0; row < 7; ++row) {
        for (const auto& [entry, blank] : {std::pair{f->EnterTip[row], QStringLiteral("0.00")},
                                           std::pair{f->Label50[row + 7], QStringLiteral("000")}}) {
            entry->setText(blank);
            entry->setProperty(kTagProperty, QString());
            entry->setToolTip(QString());
        }
    }
    for (int i = 0; i <= 83; ++i) {
        ClickLabel* l = f->TimeLabel[i];
        l->setText(QString());
        l->setToolTip(QString());
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 255));
        p.setColor(QPalette::WindowText, i % 2 == 0 ? QColor(64, 64, 64) : QColor(64, 64, 128));
        l->setPalette(p);
    }
    for (ClickLabel* l : f->OtherHrs) {
        l->setText(QString());
    }
    for (auto* arr : {&f->ASRLabel, &f->RegHours, &f->OTHours}) {
        for (ClickLabel* l : *arr) {
            l->setText(QString());
        }
    }
    for (ClickLabel* l : f->Label14) {
        l->setText(QString());
        l->setProperty(kTagProperty, QString());
    }
    f->Label54->setText(QString());
    // What belongs to the card shown goes with it: the day notes, the adjacent day's slots and
    // the buttons that would show them. The next card shown brings its own back.
    for (QWidget* w : {static_cast<QWidget*>(f->Picture2[3]), static_cast<QWidget*>(f->Panel[5]),
                       static_cast<QWidget*>(f->Panel[6]), static_cast<QWidget*>(f->Picture7[0]),
                       static_cast<QWidget*>(f->Picture7[2])}) {
        w->hide();
    }
    for (int weekday = 1; weekday <= 7; ++weekday) {
        f->CardNote[weekday]->hide();
    }
    ShowCardControls(*f, false);
    if (wiring_.clearCardBack) {
        wiring_.clearCardBack();
    }
}

void ManagerPanelArea::ShowCardControls(CardFaceView& face, bool cardShown) {
    const FaceCardControls shown =
        CardControlsAbout(cardShown, wiring_.backShown && wiring_.backShown());
    Show(face.CardOverButton, shown.turnOver);
    Show(face.EditedTimes, shown.legend);
    Show(face.SSPanel23, shown.projectSelector);
}

void ManagerPanelArea::ShowListedCommands(bool listed) {
    // Delete (2) has no work of its own (cards are deleted through the Status menu): it is
    // never shown.
    for (int i : {3, 4, 5, 10}) {
        Show(view_.MgrCommand[i], listed);
        Show(view_.MgrCommandLbl[i], listed);
    }
    Show(view_.Image6, !listed);
}

void ManagerPanelArea::ShowManagerPanel() {
    // The face is enabled: a disabled face would draw greyed, and its slots take no edit until
    // the card editor is open. The rack's card view leaves it disabled when it closes, so the
    // panel enables it rather than take it as the last card left it.
    BlankFace();
    if (CardFaceView* f = wiring_.face ? wiring_.face(true) : nullptr) {
        f->Panel1->setEnabled(true);
    }
    // word: opening the panel ends a date command's right-click marker
    DialogCode = 0;
    {
        const MsgCodeKept ended(0);
        MsgCode = 99;  // word: EmpSel_Click reads it: the active list, without the menu
        EmpSel_Click();
    }

    LoadSaveTasks(-1);
    QStringList projects;
    for (int i = 1; i <= ProjectList::kMaxProjects; ++i) {
        projects << Projects.ProjectName[i].Trimmed();
    }
    {
        const QSignalBlocker quiet(view_.Combo2);
        view_.Combo2->clear();
        view_.Combo2->addItems(ProjectChoiceRows(DepartmentList(), projects, DeptFilter));
    }
    view_.List3->clear();
    view_.List4->clear();
    view_.HScroll2[2]->setEnabled(false);
    view_.Label12->setText(QString());
    view_.MgrPanel->move(Twips(-105), Twips(540));
    if (wiring_.rackPanel != nullptr) {
        wiring_.rackPanel->hide();
    }
    if (CardFaceView* f = wiring_.face ? wiring_.face(true) : nullptr) {
        // The card's shadow frame lies under the face; the rest in front of it. The bulletin
        // strip goes away while the panel is open: the face covers its place.
        Show(f->SSPanel7, true);
        CardFaceWriter::HideUnderCard(f->Panel[7]);
        // The controls of a card lie over the face; they show with the first card picked.
        Show(f->Panel1, true);
        for (QWidget* w :
             {static_cast<QWidget*>(f->Panel1), static_cast<QWidget*>(f->SSPanel23),
              static_cast<QWidget*>(f->EditedTimes), static_cast<QWidget*>(f->CardOverButton)}) {
            w->raise();
        }
    }
    ShowRange();
    view_.MgrPanel->setEnabled(true);
    view_.MgrPanel->raise();
    {
        // The panel's own selection of the first project row resets no results.
        const QSignalBlocker quiet(view_.Combo2);
        view_.Combo2->setCurrentIndex(0);
    }
    ShowListedCommands(false);
    view_.MgrCommandLbl[kResultsCounter]->setText(ResultsCounterText(0));
    Focus(wiring_.dummyButton);
}

void ManagerPanelArea::Combo1_Click() {
    if (view_.Combo1->currentIndex() < 0) {
        return;
    }
    ShowListedCommands(false);
    BlankFace();
    view_.List3->clear();
    view_.List4->clear();
    view_.List2->clear();
    view_.HScroll2[2]->setEnabled(false);
    view_.Label12->setText(QString());
    view_.MgrCommandLbl[kResultsCounter]->setText(ResultsCounterText(0));
}

void ManagerPanelArea::HScroll2_Change(int index) {
    QScrollBar* spinner = view_.HScroll2[index];
    const int value = spinner->value();
    if (value == 1) {
        return;
    }
    SetSharedRange(
        StepRangeDate(SharedRange(), index == 0 ? RangeEnd::Start : RangeEnd::End, value));
    ShowRange();
    const QSignalBlocker quiet(spinner);
    spinner->setValue(1);
}

void ManagerPanelArea::DateToToday(int index) {
    Focus(view_.Mgr_FocusBut);
    SetSharedRange(SetRangeDate(
        SharedRange(), index == kStartDateCommand ? RangeEnd::Start : RangeEnd::End, Today()));
    ShowRange();
}

void ManagerPanelArea::FindCards() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    view_.Label6[0]->show();
    view_.Label6[0]->repaint();
    view_.Label12->setText(QString());
    view_.List3->clear();
    view_.List4->clear();
    view_.List2->clear();
    view_.HScroll2[2]->setEnabled(false);

    std::vector<SelectorRow> rows;
    for (int i = 0; i < view_.Combo1->count(); ++i) {
        rows.push_back({view_.Combo1->itemText(i), view_.Combo1->itemData(i).toInt()});
    }
    const auto active = [](int slot) -> std::optional<std::pair<QString, QString>> {
        if (!ValidSlot(slot) || !InManagersDepartment(Emp[slot], DeptFilter)) {
            return std::nullopt;
        }
        const EmployeeRecord& e = Emp[slot];
        return std::pair{CardFolderName(e), ResultDisplayName(e)};
    };
    FinderRequest request;
    request.employees = FinderEmployees(rows, view_.Combo1->currentIndex(), InactiveMode(), active);
    if (view_.Combo2->count() == 1 || view_.Combo2->currentIndex() > 0) {
        request.project = view_.Combo2->currentText().trimmed();
    }
    const DateRange range = SharedRange();
    request.start = range.start;
    request.end = range.end;
    const FinderResult found = pw::FindCards(request);
    const ResultRows model = ResultRowsOf(found.cards);
    for (const FoundCard& c : found.cards) {
        view_.List2->addItem(c.relPath);
    }
    QGuiApplication::restoreOverrideCursor();
    view_.Label6[0]->hide();
    PutList({model, model.rows.isEmpty() ? -1 : 0});
    if (!found.damaged.isEmpty()) {
        Tell(QStringLiteral("These time card files could not be read and were left out of the "
                            "list:") +
                 NL2.Raw() + found.damaged.join(NL.Raw()),
             QStringLiteral("Damaged Time Cards"), kMsgLongNotice);
    }
    if (!found.doubled.isEmpty()) {
        Tell(QStringLiteral("These time cards hold the same days, which a time sheet would count "
                            "twice. Close or remove the card that should not count, or finish "
                            "the change that left them both:") +
                 NL2.Raw() + found.doubled.join(NL.Raw()),
             QStringLiteral("Cards Sharing Days"), kMsgLongNotice);
    }
    if (found.cards.empty()) {
        Tell(QStringLiteral("    No time cards could be found for the time period selected."),
             QStringLiteral("No Cards Found"), kMsgNoCardsFound);
    }
    Focus(view_.Mgr_FocusBut);
}

CardList ManagerPanelArea::TakeList() const {
    CardList list;
    for (int i = 0; i < view_.List3->count(); ++i) {
        const QListWidgetItem* item = view_.List3->item(i);
        list.rows.rows << item->text();
        list.rows.itemData.push_back(item->data(Qt::UserRole).toInt());
        list.rows.inactive.push_back(item->data(Qt::UserRole + 1).toBool());
        list.rows.paths << (i < view_.List4->count() ? view_.List4->item(i)->text() : QString());
    }
    list.selected = CardFirstRow(view_.List3->currentRow(), list.Count());
    return list;
}

void ManagerPanelArea::PutList(const CardList& list) {
    {
        const QSignalBlocker quiet(view_.List3);
        view_.List3->clear();
        view_.List4->clear();
        for (int i = 0; i < list.Count(); ++i) {
            auto* item = new QListWidgetItem(list.rows.rows[i]);
            item->setData(Qt::UserRole, list.rows.itemData[static_cast<std::size_t>(i)]);
            item->setData(Qt::UserRole + 1,
                          static_cast<bool>(list.rows.inactive[static_cast<std::size_t>(i)]));
            view_.List3->addItem(item);
            view_.List4->addItem(list.rows.paths[i]);
        }
    }
    const bool listed = list.Count() > 0;
    ShowListedCommands(listed);
    view_.HScroll2[2]->setEnabled(listed);
    if (listed) {
        const QSignalBlocker quiet(view_.HScroll2[2]);
        view_.HScroll2[2]->setRange(0, std::max(0, list.Count() - 3));
        view_.HScroll2[2]->setSingleStep(3);
        view_.HScroll2[2]->setPageStep(3);
        view_.HScroll2[2]->setValue(std::max(0, list.selected));
    }
    if (listed && list.selected >= 0) {
        List3_Click(list.selected);
    } else if (!listed) {
        BlankFace();
        view_.Label12->setText(QString());
    }
}

void ManagerPanelArea::CloseCards(int16_t mode) {
    CardList list = TakeList();
    if (list.Count() == 0) {
        return;
    }
    pw::CloseCards(list, static_cast<CloseMode>(mode), Now());
    PutList(list);
}

void ManagerPanelArea::DeleteCards(int16_t mode) {
    CardList list = TakeList();
    if (list.Count() == 0) {
        return;
    }
    pw::DeleteCards(list, static_cast<DeleteMode>(mode));
    PutList(list);
}

void ManagerPanelArea::UpdateInfo(OpenCard* editing) {
    Focus(wiring_.dummyButton);
    const QString title = QStringLiteral("Update Filing Status");
    const CardList list = TakeList();
    const bool inactiveCard =
        list.selected >= 0 && list.rows.inactive[static_cast<std::size_t>(list.selected)];
    if (InactiveMode() || inactiveCard) {
        MsgShrink = 5300;
        Tell(QStringLiteral("You cannot update an In-Active Employee."), title, kMsgNoticeFitted);
        MsgShrink = 0;
        return;
    }
    if (list.selected < 0) {
        return;
    }
    if (!AskYes(QStringLiteral("Update the FILING STATUS for this card to the most recent "
                               "employee information on file ?"),
                title, kMsgQuestion)) {
        return;
    }
    const int slot = list.rows.itemData[static_cast<std::size_t>(list.selected)];
    if (!ValidSlot(slot)) {
        return;
    }
    const QString path =
        DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') +
        QString(list.rows.paths[list.selected]).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const CardChangeResult r = UpdateFilingData(path, Emp[slot], editing);
    if (r.change == CardChange::Done && editing == nullptr && !r.path.isEmpty() &&
        r.path.compare(path, Qt::CaseInsensitive) != 0) {
        // The card that holds the times now: a stopped move of the card was finished first.
        CardList followed = list;
        FollowUpdatedCard(followed, list.selected, r.path);
        PutList(followed);
        return;
    }
    if (r.change != CardChange::Done) {
        const auto [head, body] =
            CardChangeReport(r, CardAction::UpdateFiling, list.rows.rows[list.selected].trimmed());
        Tell(body, title, kMsgNotice);
        return;
    }
    if (editing == nullptr) {
        List3_Click(list.selected);
    } else {
        // The card being edited keeps its punches; its back shows the new header.
        BackOfCard(*editing);
    }
}

void ManagerPanelArea::MgrCommand_Click(int index) {
    if (index == kEditCommand) {
        return;  // the card editor takes the selected card and the focus (OpenForManager)
    }
    // The commands by index; the others (Delete, whose work is the Status menu's) do nothing
    // but what every command does first. The date commands leave the linked day's view open.
    struct Command {
        int index;
        void (ManagerPanelArea::*run)();
        bool closesLinkedDay;
    };
    static constexpr Command kCommands[] = {
        {kFinishedCommand, &ManagerPanelArea::FinishedCommand, true},
        {kTimesheetCommand, &ManagerPanelArea::TimesheetCommand, true},
        {kStatusCommand, &ManagerPanelArea::StatusCommand, true},
        {kPrintExportCommand, &ManagerPanelArea::PrintExportCommand, true},
        {kTransportCommand, &ManagerPanelArea::TransportCommand, true},
        {kShowCardsCommand, &ManagerPanelArea::ShowCardsCommand, true},
        {kEndDateCommand, &ManagerPanelArea::EndDateCommand, false},
        {kStartDateCommand, &ManagerPanelArea::StartDateCommand, false},
        {kEmailCardsCommand, &ManagerPanelArea::EmailCardsCommand, true},
    };
    const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                       [index](const Command& c) { return c.index == index; });
    const bool known = command != std::end(kCommands);
    Focus(view_.Mgr_FocusBut);
    if (!known || command->closesLinkedDay) {
        if (CardFaceView* f = wiring_.face ? wiring_.face(false) : nullptr) {
            // The linked day's view closes with any other command.
            Show(f->Panel[5], false);
            Show(f->Panel[6], false);
        }
    }
    if (known) {
        (this->*command->run)();
    }
}

void ManagerPanelArea::EndDateCommand() {
    PickRangeDate(false);
}

void ManagerPanelArea::StartDateCommand() {
    PickRangeDate(true);
}

void ManagerPanelArea::PickRangeDate(bool start) {
    if (DialogCode == kDateRightClicked) {
        const DialogCodeKept ended(0);  // the right-click marker is used up by this click
        return;
    }
    PlayClick();
    // Each command sets its own date: every Insert writes that end, without the menu.
    CalendarCaller caller;
    caller.labels[0] = view_.Mgr_DateLabel[0];
    caller.labels[1] = view_.Mgr_DateLabel[1];
    // It opens beside the range's spinner, over the window the panel lies in.
    const QWidget* main = view_.MgrPanel->window();
    const QPoint panels = view_.MgrPanel->mapTo(main, QPoint(0, 0));
    caller.placement.window = QPoint(PixelsToTwips(main->x()), PixelsToTwips(main->y()));
    caller.placement.panels = QPoint(PixelsToTwips(panels.x()), PixelsToTwips(panels.y()));
    for (int i = 0; i < 2; ++i) {
        const QRect s = view_.BrownScroll[i]->geometry();
        caller.placement.brownScroll.at(static_cast<std::size_t>(i)) =
            QRect(PixelsToTwips(s.x()), PixelsToTwips(s.y()), PixelsToTwips(s.width()),
                  PixelsToTwips(s.height()));
    }
    const CalendarRequest request{start ? kCalendarMgrStart : kCalendarMgrEnd,
                                  start ? CalendarEnd::Start : CalendarEnd::End};
    Form9 calendar(caller, request, view_.MgrPanel->window());
    ShowModal(calendar);
    ShowRange();
}

void ManagerPanelArea::ShowCardsCommand() {
    if (view_.Combo1->currentIndex() < 0) {
        Tell(QStringLiteral("Please select an employee name and then click the Show "
                            "Cards button."),
             QStringLiteral("No Employee Selected"), kMsgNoticeTall);
        return;
    }
    FindCards();
    view_.MgrCommandLbl[kResultsCounter]->setText(ResultsCounterText(view_.List3->count()));
}

void ManagerPanelArea::TransportCommand() {
    MenuItem(QStringLiteral("mitem_editmode"), 0).Caption =
        QStringLiteral("Transport cards to a storage device");
    MenuItem(QStringLiteral("mitem_editmode"), 2).Caption =
        QStringLiteral("Transport cards from a storage device");
    std::optional<MenuAnswer> chosen;
    {
        // The menu leaves its answer in the word; it ends, and a date right-click marker with
        // it.
        const DialogCodeKept ended(0);
        chosen = PopMenu(QStringLiteral("menu_editmode"));
    }
    if (!chosen || !chosen->dialogCode) {
        return;  // dismissed: nothing opens
    }
    const int16_t answer = *chosen->dialogCode;
    if (view_.List3->count() == 0 && answer == 0) {
        Tell(QStringLiteral("The Card List is empty.") + NL2.Raw() +
                 QStringLiteral("To transport cards you must first scan the cards into "
                                "the list.") +
                 NL2.Raw() +
                 QStringLiteral("When at least 1 card is listed the TRANSPORT function "
                                "will be active.         "),
             QStringLiteral("Function Unavailable"), kMsgNoticeTall);
        return;
    }
    const bool out = answer == 0;
    if (out && InactiveMode()) {
        // The listed rows of in-active employees carry no record to go with the cards.
        Tell(QStringLiteral("Cards of in-active employees cannot be transported."),
             QStringLiteral("Function Unavailable"), kMsgNoticeTall);
        return;
    }
    // The transport layout of the card print and export window; its work reaches back
    // here through the transport hooks the main window installs.
    PrintDialogContext context;
    context.kind = out ? PrintRequestKind::TransportOut : PrintRequestKind::TransportIn;
    // The print window leaves its answer in the word; the command ends with 0.
    const DialogCodeKept ended(0);
    ShowCardPrintDialog(context);
}

void ManagerPanelArea::FinishedCommand() {
    if (wiring_.editorShown && wiring_.editorShown()) {
        Tell(QStringLiteral("You are currently editing a time card.") + NL2.Raw() +
                 QStringLiteral("You must SAVE the time card or CANCEL editing it first."),
             QStringLiteral("Editing a Time Card"), kMsgNotice);
        return;
    }
    view_.List3->clear();
    view_.List4->clear();
    ShowListedCommands(false);
    view_.MgrPanel->setEnabled(false);
    view_.Label6[0]->hide();
    view_.MgrPanel->move(Twips(13000), view_.MgrPanel->y());
    if (wiring_.closeCardScreen) {
        wiring_.closeCardScreen();
    }
    if (Config.MgmtAllowed == -1 && wiring_.showManagementIcons) {
        wiring_.showManagementIcons();
    }
    if (Hooks.Windows.RefreshRack) {
        Hooks.Windows.RefreshRack();
    }
}

void ManagerPanelArea::TimesheetCommand() {
    // The time sheet and the card view leave words there; the command ends with 0.
    const DialogCodeKept ended(0);
    if (Hooks.Windows.TimeSheet) {
        Hooks.Windows.TimeSheet();
    }
    if (view_.List3->currentRow() >= 0) {
        List3_Click(view_.List3->currentRow());
    }
}

void ManagerPanelArea::EmailCardsCommand() {
    // The e-mail text of the selected card, whatever the menu's answer.
    {
        // The menu leaves its answer in the word; it ends, and a date right-click marker with
        // it.
        const DialogCodeKept ended(0);
        PopMenu(QStringLiteral("Email_Menu"));
    }
    PrintMode = 0;
    if (Hooks.Windows.CardPrint) {
        Hooks.Windows.CardPrint(kMenuPrintSelected, true, true);
    }
}

void ManagerPanelArea::PrintExportCommand() {
    std::optional<MenuAnswer> chosen;
    {
        // The menu leaves its answer in the word; it ends, and a date right-click marker with
        // it.
        const DialogCodeKept ended(0);
        chosen = PopMenu(QStringLiteral("menu_printCards"));
    }
    PrintMode = 0;
    if (!chosen || !chosen->msgCode || *chosen->msgCode == 0) {
        return;
    }
    PlayClick();
    if (Hooks.Windows.CardPrint) {
        Hooks.Windows.CardPrint(*chosen->msgCode, chosen->printMode == kPrintModeExport, false);
    }
}

void ManagerPanelArea::StatusCommand() {
    std::optional<MenuAnswer> chosen;
    {
        // The menu leaves its answer in the word; it ends, and a date right-click marker with
        // it.
        const DialogCodeKept ended(0);
        chosen = PopMenu(QStringLiteral("menu_closecards"));
    }
    if (chosen && chosen->dialogCode == kMenuCardsChanged && Hooks.Windows.RefreshRack) {
        Hooks.Windows.RefreshRack();
    }
}

std::vector<TransportCard> ManagerPanelArea::TransportCards() const {
    std::vector<TransportCard> cards;
    const CardList list = TakeList();
    for (int row = 0; row + 2 < list.Count(); row += 3) {
        const auto at = static_cast<std::size_t>(row);
        cards.push_back(
            {list.rows.paths[row], list.rows.inactive[at] ? 0 : list.rows.itemData[at]});
    }
    return cards;
}

void ManagerPanelArea::EmployeesAdded() {
    if (InactiveMode()) {
        return;
    }
    const MsgCodeKept ended(0);
    MsgCode = 99;  // word: EmpSel_Click reads it: the active list again, with the employees added
    EmpSel_Click();
}

}  // namespace pw
