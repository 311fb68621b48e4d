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

#define FORM23_CONTROLS(ONE, ARRAY) \
    ONE(ClickLabel, CaptionLbl)     \
    ONE(ClickLabel, Label3)         \
    ONE(ClickLabel, Image2)         \
    ONE(QListWidget, List1)         \
    ONE(QLineEdit, Text1)           \
    ARRAY(ClickLabel, Iconlbl, 15)  \
    ARRAY(ClickLabel, iconbut, 15)  \
    ONE(QFrame, Picture1)           \
    ONE(QFrame, Picture2)           \
    ONE(QFrame, Picture4)           \
    ONE(QFrame, Picture5)           \
    ONE(QListWidget, List2)         \
    ONE(QLineEdit, Text2)           \
    ONE(QPushButton, Command3)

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

    PW_CONTROL_MEMBERS(FORM23_CONTROLS)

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
