// The Create Time Cards window: the pay period type and its start days, the start date and
// the number of periods, rounding, breaks, carry-over and shift adjustment, the one-day card
// switch, the credited holidays with their editor, the employees and the projects; Finished
// stores the settings, Create Cards runs the generator.
#pragma once

#include "core/bounded_array.h"
#include "core/card_create_settings.h"
#include "core/control_table.h"
#include "creation/card_generation.h"
#include "creation/creation_lists.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <functional>

class QAction;
class QMenu;

namespace pw {

inline const QString kForm4Name = QStringLiteral("Form4");
inline constexpr int kForm4Width = 11200;
inline constexpr int kForm4Height = 8760;

// Every control of the window in build order: containers before what they hold.
ControlTable Form4Controls();

class Form4 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);

    // The option groups.
    void Option2_Click(int index);      // pay period type
    void RoundOption_Click(int index);  // clock rounding
    void Option1_Click(int index);      // breaks
    void Option3_Click(int index);      // shift adjustment: 0 add, 1 subtract
    void Option4_Click(int index);      // 0 selected employees, 1 all listed
    void Check2_Click(bool ticked);     // carry-over
    void Check3_Click(bool ticked);     // shift adjustment
    void Label4_Click();                // the one-day card switch
    void Combo1_Click(int index);       // start-day lists
    void HScroll_Change(int number);    // the scroll bars 1 to 5

    // The start date.
    void SetStartDate(const QDate& date);
    QDate StartDate() const { return start_; }
    void HScroll6_Change();
    void CalBut_Click();
    void CalBut_RightPress();  // today, without the calendar

    // The lists.
    void LoadEmployees();
    void UpdateTasks();
    void ScanForCards();
    void List1_Click();
    void List2_Click(int row);
    void Label15_Click(int index);
    void Label12_Click();

    // The holiday rows and their editor.
    void Holidays_Click(int row);   // the row's tick
    void OpenEditor(int row);       // the row's name: the editor on it
    void Label13_Click(int index);  // 0 static, 1 floating date
    void Label16_Click(int index);  // exempt weekday
    void Combo2_Click();            // the floating date's day this year
    void IconLabel_Click(int index);
    // A key typed into editor field `field`; false when the key was consumed.
    bool Text1_KeyPress(int field, QChar key);
    void Text1_LostFocus(int field);

    // The commands: 0 Finished, 1 Create Cards, 2 Edit Project List, 3 the card scan.
    void iconbutton_Click(int index);
    void DisableForm(bool locked);
    // The small panel that says cards are being created, without its Hide (while a run goes).
    void ShowWorkingPanel();

    // Marks an employee's row by slot; false when the list has no such row.
    bool MarkEmployee(int slot, bool marked = true);
    void MarkProject(int row, bool marked = true);
    // The run as the window's settings and marks describe it.
    CardRun Run(bool allEmployees) const;

    const CardCreateSettings& Settings() const { return settings_; }
    // True once a run of this window has written a card: the rack must be refreshed.
    bool CardsMade() const { return cardsMade_; }
    const ControlTree& Tree() const { return tree_; }

    // Chooses in the who-menu of Create Cards instead of the user (tests); empty: the menu pops.
    std::function<QAction*(QMenu& menu)> whoChooser;
    // Answers the conflicts dialog; empty: Form6 is shown.
    ConflictAsker conflictAsker;

    // A click on the window itself (or on a control locked meanwhile): a beep while the holiday
    // editor is open, nothing otherwise.
    void Form_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildWindow();
    // The card scan panel with its list.
    void ShowScanPanel();
    void LoadSettings();
    void ShowHolidayRow(int row);
    void ShowEditor(const HolidayEditor& editor);
    HolidayEditor ReadEditor() const;
    void Message(const QString& body, const QString& title);
    void SetMark(int pictureIndex, bool on, bool box);
    std::vector<int> MarkedProjects() const;
    int BeginDay(int listIndex) const;

    ControlTree tree_;
    CardCreateSettings settings_{};
    QDate start_;
    bool loading_ = false;
    int editedRow_ = -1;
    bool floating_ = false;
    BoundedArray<bool, 0, 6> exempt_{};
    int periodType_ = 0;
    bool allEmployees_ = true;
    bool cardsMade_ = false;

    BoundedArray<QLabel*, 0, 38> Picture2{};
    BoundedArray<QComboBox*, 0, 1> Combo1{};
    BoundedArray<QLabel*, 0, 1> Label22{};
    BoundedArray<QLabel*, 0, 1> Label9{};
    BoundedArray<QScrollBar*, 0, 6> HScroll{};  // element n is HScrolln
    BoundedArray<QLabel*, 0, 13> Holidays{};
    BoundedArray<QLineEdit*, 0, 4> Text1{};
    BoundedArray<QLabel*, 0, 6> Picture9{};
    BoundedArray<IconButton, 0, 7> Buttons{};
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List4 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QWidget* Picture5 = nullptr;
    QWidget* Picture6 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* TheDate = nullptr;
    QLabel* DayWeek = nullptr;
    QPushButton* FocusBut = nullptr;
};

// Installs the window behind the icon bar's card creation entry (Hooks.Windows.CardCreation)
// and the one-day card of the missing-card path (Hooks.CreateOneDayCard).
void InstallCardCreation();

}  // namespace pw
