// The employee database window: managers page through the active employees, edit one
// employee's record in place field by field, add, deactivate, print and copy employees, set
// their rights and options, and accrue their paid leave.
#pragma once

#include "core/bounded_array.h"
#include "core/decimal_key.h"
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
#include <optional>

namespace pw {

#define FORM3_CONTROLS(ONE, ARRAY)   \
    ONE(ClickLabel, CaptionLbl)      \
    ONE(ClickLabel, ResetWindow)     \
    ONE(QComboBox, Combo1)           \
    ONE(QScrollBar, HScroll2)        \
    ARRAY(QLabel, Label4, 7)         \
    ARRAY(QWidget, Picture16, 1)     \
    ONE(QComboBox, Combo2)           \
    ARRAY(QPushButton, Command1, 2)  \
    ONE(QWidget, EditPanel)          \
    ARRAY(ClickLabel, tpos, 32)      \
    ARRAY(ClickLabel, Label1, 32)    \
    ARRAY(QLabel, Label7, 32)        \
    ARRAY(QLabel, Label15, 5)        \
    ONE(QLabel, PinNo)               \
    ONE(QLineEdit, Text1)            \
    ONE(QWidget, Picture12)          \
    ARRAY(ClickLabel, PBox, 12)      \
    ARRAY(ClickLabel, Label23, 2)    \
    ARRAY(ClickLabel, Label24, 3)    \
    ARRAY(ClickLabel, Label25, 2)    \
    ONE(ClickLabel, Label13)         \
    ARRAY(QLabel, Label33, 3)        \
    ONE(QLabel, Label34)             \
    ARRAY(ClickLabel, BrownArrow, 5) \
    ONE(QWidget, SetTimePanel)       \
    ARRAY(QScrollBar, VScroll1, 6)   \
    ARRAY(ClickLabel, Image5, 3)     \
    ONE(QLabel, Label36)             \
    ONE(QComboBox, Combo3)           \
    ARRAY(QLabel, Label21, 1)        \
    ARRAY(ClickLabel, Label20, 3)    \
    ARRAY(ClickLabel, Label8, 12)    \
    ONE(QWidget, Picture21)          \
    ONE(QWidget, Picture20)          \
    ONE(QListWidget, List1)          \
    ARRAY(QLabel, ColumnLbl, 7)      \
    ARRAY(QLabel, GroupLbl, 2)       \
    ARRAY(QLabel, Label11, 2)        \
    ARRAY(ClickLabel, CalBut, 1)     \
    ARRAY(QLabel, Label14, 6)        \
    ARRAY(ClickLabel, Button1, 4)    \
    ARRAY(ClickLabel, Button1Lbl, 4) \
    ARRAY(ClickLabel, Image1, 11)    \
    ARRAY(ClickLabel, Image1Lbl, 11) \
    ONE(QPushButton, FocusBut)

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
    // One character typed into the editor (Text1_KeyPress); false when it was consumed. A
    // character the record cannot keep is named in a message.
    bool Text1_KeyPress(QChar key);
    // Delete (46), Down (40) and Up (38); true when the key was consumed.
    bool Text1_KeyDown(int key);
    // A text pasted or dropped into the editor, at `at` (else over the selection or at the
    // caret): taken when it passes the checks of typed keys, else refused with the beep (or, for
    // a character the record cannot keep, with a message naming it).
    void Text1_Paste(const QString& text, std::optional<int> at = std::nullopt);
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
    PW_CONTROL_MEMBERS(FORM3_CONTROLS)
    // The picture-and-label buttons: the toolbar (Image1 with Image1Lbl) and the accrual
    // buttons (Button1 with Button1Lbl).
    BoundedArray<IconButton, 0, 10> ToolButtons{};
    BoundedArray<IconButton, 0, 3> AccrualButtons{};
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
    // A paste into the editor (a paste key, its menu, a drop, the middle button, an input
    // method's commit): true when `event` was one and Text1_Paste or Text1_KeyPress took it.
    bool PasteEvent(QEvent* event);
    int SelectedSlot() const;
    int SelectedPosition() const;

    // The editor.
    // Where an accepted value moves the editor: on, back, or nowhere (a click that moves it
    // itself).
    enum class EditorStep { Next, Back, Stay };
    void BeginEdit(int field);
    void PlaceEditor(int field, int leftOffset);
    // Accepts the editor's text into its field and moves as `step` says; true when a range or
    // PIN check refused it, so that a click stays on the field.
    bool AcceptEdit(EditorStep step);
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
    WholeNumberKeys accrualKeys_;  // the accrual grid's digits after a refused separator
    HeldDigits amountKeys_;        // the amounts' and hours' digits after a refused separator
    QPixmap boxOn_, boxOff_, roundOn_, roundOff_;
    ControlTree tree_;
};

// Shows the employee window modally (the main window's icon bar calls it through the seam).
void ShowEmployeeWindow();
// Puts ShowEmployeeWindow into the seams.
void InstallEmployeeWindow();

}  // namespace pw
