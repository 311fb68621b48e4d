// The employee database window: managers page through the active employees, edit one
// employee's record in place field by field, add, deactivate, print and copy employees, set
// their rights and options, and accrue their paid leave.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "employees/employee_display.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <array>
#include <cstdint>

namespace pw {

class Form3 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

    // The deferred start: fills the lists and shows the first employee.
    void Timer1_Timer();
    // Shows the employee chosen in Combo1 (or clears the fields when none is).
    void Combo1_Click();
    void HScroll2_Change();
    void Combo2_Click();
    // Enter searches the list for the typed text.
    void Combo1_Search();
    // Puts the window back over the main window.
    void ResetWindow_Click();

    // Toolbar: 0 Finished, 1 Edit, 2 Save, 3 Print, 4 Delete, 5 New, 6 Cancel, 9 Restore,
    // 10 Copy.
    void Image1_Click(int index);
    // The field editor.
    void Label1_Click(int field);
    void Label8_Click(int unit);
    void tpos_Click(int field);
    // One character typed into the editor (Text1_KeyPress); false when it was consumed.
    bool Text1_KeyPress(QChar key);
    // Delete (46), Down (40) and Up (38); true when the key was consumed.
    bool Text1_KeyDown(int key);
    void Timer2_Timer();

    // Options and rights.
    void Label13_Click();
    void Label23_Click(int index);
    void Label24_Click(int index);
    void Label25_Click(int index);
    void PBox_Click(int index);
    void VScroll1_Change(int index);
    void BrownArrow_Click(int index);
    void Combo3_Click();
    void mitem_access_Click(int index);
    void mitem_deptcards_Click(int index);
    void mitem_dept_Click(int index);

    // Accrual: 0 Show Accrued Time, 1 Calculate Accrued, 2 Show Formula, 3 Access.
    void Button1Lbl_Click(int index);
    void CalBut_Click();
    // A right click on a category header renames the category; `answer` stands for the
    // input box's answer when given (tests), else the box asks.
    void Label20_RightClick(int index, const QString* answer = nullptr);
    void Image5_Click();

    // The values the window holds now, as the save reads them.
    EmployeeWindowValues WindowValues() const;
    bool Editing() const { return editing_; }
    int EditIndex() const { return editIndex_; }
    bool AddingNew() const { return addingNew_; }
    // The window's controls, built from its control table.
    const ControlTree& Controls() const { return tree_; }

    // Controls, named as the window names them; built from the window's control table.
    ClickLabel* CaptionLbl = nullptr;
    ClickLabel* ResetWindow = nullptr;
    QWidget* EditPanel = nullptr;
    BoundedArray<ClickLabel*, 0, 31> Label1{};
    BoundedArray<ClickLabel*, 0, 31> tpos{};
    BoundedArray<QLabel*, 0, 31> Label7{};  // field captions
    BoundedArray<ClickLabel*, 0, 11> Label8{};
    BoundedArray<ClickLabel*, 0, 2> Label20{};
    BoundedArray<ClickLabel*, 0, 11> PBox{};
    BoundedArray<ClickLabel*, 0, 1> Label23{};
    BoundedArray<ClickLabel*, 0, 2> Label24{};
    BoundedArray<ClickLabel*, 0, 1> Label25{};
    ClickLabel* Label13 = nullptr;
    BoundedArray<QLabel*, 0, 4> Label15{};
    BoundedArray<QLabel*, 0, 2> Label33{};
    QLabel* Label34 = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* PinNo = nullptr;
    BoundedArray<ClickLabel*, 0, 4> BrownArrow{};
    QWidget* SetTimePanel = nullptr;
    BoundedArray<QScrollBar*, 0, 5> VScroll1{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    BoundedArray<QPushButton*, 0, 1> Command1{};
    QWidget* Picture16 = nullptr;
    BoundedArray<QLabel*, 0, 6> Label4{};
    BoundedArray<IconButton, 0, 10> Image1{};
    BoundedArray<IconButton, 0, 3> Button1{};
    BoundedArray<ClickLabel*, 0, 0> Image5{};
    QWidget* Picture20 = nullptr;
    QWidget* Picture21 = nullptr;
    QWidget* Picture12 = nullptr;
    BoundedArray<QLabel*, 0, 0> Label21{};
    QListWidget* List1 = nullptr;
    BoundedArray<QLabel*, 0, 1> Label11{};
    BoundedArray<ClickLabel*, 0, 0> CalBut{};
    BoundedArray<QLabel*, 0, 5> Label14{};
    QLineEdit* Text1 = nullptr;
    QPushButton* FocusBut = nullptr;
    QMenu* menu_access = nullptr;
    BoundedArray<QAction*, 0, 12> mitem_access{};
    BoundedArray<QAction*, 0, 1> mitem_deptcards{};
    BoundedArray<QAction*, 0, 1> mitem_dept{};
    QMenu* menu_update = nullptr;
    BoundedArray<QAction*, 0, 2> mitem_update{};
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    // The controls of the table as the members that name them.
    void TakeControls();
    // What the rows do not hold: list styles, ranges, frames, pictures, the button faces.
    void DressControls();
    void ConnectControls();
    void BuildMenus();
    void Form_Load();

    void ShowDisplay(const EmployeeDisplay& d);
    void ClearDisplay();
    void SetPBox(int index, bool on);
    void SetField(int field, const QString& text);
    void SetTimeWindowEnabled(bool on);
    void SetArrow(int index, bool active);
    QAction* PopUp(QMenu& menu);
    int SelectedSlot() const;
    int SelectedPosition() const;

    // The editor.
    void BeginEdit(int field);
    void PlaceEditor(int field, int leftOffset);
    void AcceptEdit();
    void EnterEditMode(bool adding);
    void LeaveEditMode();
    void SaveCommand();
    void CancelCommand();
    void ToolbarLook(bool editing);
    void ShowCount();

    // Toolbar commands.
    void DeleteCommand();
    void CopyCommand();
    void RestoreCommand();
    void PrintCommand();
    void CalculateAccrued();
    int AskMessage(const QString& text, const QString& title, int16_t preset);

    bool loading_ = false;  // the window is filling its list: no display runs
    bool editing_ = false;  // Edit or New mode
    bool addingNew_ = false;
    int editIndex_ = 0;
    int listIndexBeforeNew_ = -1;
    EmployeeRecord editedBefore_{};  // the record as it was when Edit began
    BoundedArray<bool, 0, 11> pbox_{};
    bool compFactors_ = false;
    QPixmap boxOn_, boxOff_, roundOn_, roundOff_;
    ControlTree tree_;
};

// Shows the employee window modally (the main window's icon bar calls it through the seam).
void ShowEmployeeWindow();
// Puts ShowEmployeeWindow into the seams.
void InstallEmployeeWindow();

}  // namespace pw
