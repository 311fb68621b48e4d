// The manager's card panel of the main window as one area: its controls, the employee choice
// (EmpSel and Combo1), the project chosen, the date range, the commands (MgrCommand_Click), the
// card finder's results and the card status operations on them.
#pragma once

#include "core/open_card.h"
#include "maintenance/card_status.h"
#include "maintenance/transport.h"
#include "mainwin/card_face_ui.h"
#include "mainwin/manager_panel_ui.h"

#include <QListWidget>
#include <QWidget>

#include <functional>
#include <vector>

namespace pw {

// What the panel reads of the areas around it.
struct ManagerPanelWiring {
    QWidget* window = nullptr;               // receives the panel's connections
    const QListWidget* employees = nullptr;  // the rack's employee list (List1)
    // The card face the listed cards show on, built at its first use; with `build` false,
    // nullptr while it was never built (what only hides it has nothing to do then).
    std::function<CardFaceView*(bool build)> face{};
    QWidget* rackPanel = nullptr;                 // RackPanel: hidden while the panel is open
    QWidget* dummyButton = nullptr;               // DummyButton, where the focus goes
    std::function<void()> closeCardScreen{};      // the card's screen away, the rack back
    std::function<void()> clearCardBack{};        // ClearCardBack
    std::function<bool()> backShown{};            // the card's back is up
    std::function<void()> turnFaceUp{};           // the back put away when it is up
    std::function<bool()> editorShown{};          // the card editor is open
    std::function<void()> showManagementIcons{};  // Finished with management allowed
};

class ManagerPanelArea {
public:
    explicit ManagerPanelArea(const ControlTree& tree);

    ManagerPanelView& View() { return view_; }
    const ManagerPanelView& View() const { return view_; }

    // Connects EmpSel, the selectors, the spinners, the commands and the results list, and
    // installs the card opening's panel hooks (Refused, ChosenProject) and the card status
    // operations of the Status menu.
    void Connect(ManagerPanelWiring wiring);

    // ShowManagerPanel: the panel opened over the rack with the active employees, the
    // projects and departments (one department for a manager limited to it) and the range.
    void ShowManagerPanel();

    // EmpSel pressed (or the panel opening with 99 in MsgCode): the menu of the two lists, then
    // the chosen list in Combo1 with its first entry selected and the caption over it.
    void EmpSel_Click();
    // Combo1_Click: the results reset (the list emptied, the face blank, "Results 0").
    void Combo1_Click();
    // A date spinner moved (index 0 start, 1 end; value 0 back, 2 forward).
    void HScroll2_Change(int index);
    // A card picked in the results: its first row is selected and the card shown; the hidden
    // List4 holds its path row for row.
    void List3_Click(int row);
    // The panel's commands 0 to 10.
    void MgrCommand_Click(int index);
    // A right click on End Date (8) or Start Date (9): that date becomes today.
    void DateToToday(int index);
    // Show Cards' search: the results list filled from the card folders.
    void FindCards();
    // The Status menu's operations on the listed cards.
    void CloseCards(int16_t mode);
    void DeleteCards(int16_t mode);
    // The card editor's "Update Info": the selected card's filing data from the employee's
    // record; `editing` is the card being edited, if any.
    void UpdateInfo(OpenCard* editing);

    // The results list as the status operations work on it, and back.
    CardList TakeList() const;
    void PutList(const CardList& list);

    bool InactiveMode() const;

    // The listed cards as transport out takes them: each card's path below the card root and
    // its employee's slot (0 for an in-active employee's card).
    std::vector<TransportCard> TransportCards() const;
    // After transport in added employees: the active employee choice again, with them.
    void EmployeesAdded();

private:
    // The face as one that never showed a card: nothing of the card shown before, the back put
    // away, and none of the controls that belong to a card (ShowCardControls).
    void BlankFace();
    // The turn-over button, the legend and the project selector about the face, as a face
    // showing a card or none offers them.
    void ShowCardControls(CardFaceView& face, bool cardShown);
    void ShowListedCommands(bool listed);
    void ShowRange();

    // MgrCommand_Click's commands, one each.
    void FinishedCommand();
    void TimesheetCommand();
    void StatusCommand();
    void PrintExportCommand();
    void TransportCommand();
    void ShowCardsCommand();
    void EndDateCommand();
    void StartDateCommand();
    void EmailCardsCommand();
    // End Date or Start Date: the calendar for that end of the range, unless the click follows
    // the right click that set it to today.
    void PickRangeDate(bool start);

    ManagerPanelView view_;
    ManagerPanelWiring wiring_;
};

}  // namespace pw
