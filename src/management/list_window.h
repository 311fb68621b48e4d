// The list window Form23, built from its control table (management_layout): the project list
// editor (request 0), the project of the shown card page (-121), the projects of the open
// card (-8768) and the employee alerts viewer (-566).
#pragma once

#include "core/bounded_array.h"
#include "core/open_card.h"
#include "dialogs/alert_store.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <vector>

namespace pw {

class PageSink;

class Form23 : public BorderlessDialog {
    Q_OBJECT
public:
    // `card` is the open card the card modes work on; `department` the employee's department
    // offered above the projects in those modes.
    Form23(int16_t request, OpenCard& card, const QString& department, QWidget* parent = nullptr);

    // What the caller reads: kProjectsChanged after Add or Replace, the request itself for a
    // change of name, 0 otherwise.
    int16_t Answer() const { return answer_; }

    void Iconlbl_Click(int index);
    void List1_Click();
    void List2_Click();
    void Text2_Change();
    // The rows of the alerts viewer that are selected.
    std::vector<bool> SelectedAlerts() const;

    ClickLabel* CaptionLbl = nullptr;
    ClickLabel* Label3 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;
    BoundedArray<ClickLabel*, 0, 14> Iconlbl{};
    BoundedArray<ClickLabel*, 0, 14> iconbut{};
    QFrame* Picture1 = nullptr;
    QFrame* Picture2 = nullptr;
    QFrame* Picture4 = nullptr;
    QFrame* Picture5 = nullptr;
    QListWidget* List2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command3 = nullptr;

    // Where the alerts print (the printer chosen in the print options; tests give their own).
    std::function<std::unique_ptr<PageSink>()> AlertPrinter;

private:
    void FillProjects();
    void OpenEditBox();
    void ShowListButtons(bool list);
    void SaveEntry();
    void CancelEdit();
    void DeleteEntry();
    void NewEntry();
    void AddToCard();
    void ReplaceOnCard();
    void ChangeName();
    void SetUpAlerts();
    void PrintAlerts();
    void DeleteAlerts();
    void ShowAlertCount(int count);
    QString SelectedText() const;
    void Tell(const QString& text, const QString& title);
    void Finish(int16_t answer);

    ControlTree tree_;
    int16_t request_ = 0;
    OpenCard& card_;
    QString department_;
    int16_t answer_ = 0;
    int editIndex_ = -1;
    bool addingNew_ = false;
    AlertTable alerts_{};
};

// Installs the list window in the seams (InstallManagementWindows calls it).
void InstallListWindow();

}  // namespace pw
