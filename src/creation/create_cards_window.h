// The Create Time Cards window: the pay period type and its start days, the start date and
// the number of periods, rounding, breaks, carry-over and shift adjustment, the one-day card
// switch, the credited holidays with their editor, the employees and the projects; Finished
// stores the settings, Create Cards runs the generator.
#pragma once

#include "core/bounded_array.h"
#include "core/card_create_settings.h"
#include "core/decimal_key.h"
#include "creation/card_generation.h"
#include "creation/create_cards_layout.h"
#include "creation/creation_lists.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <functional>

class QAction;
class QMenu;

namespace pw {

#define FORM4_CONTROLS(ONE, ARRAY)                                        \
    ONE(ClickLabel, CaptionLbl)                                           \
    ARRAY(ClickLabel, Image2, 1)                                          \
    ARRAY(QFrame, Picture10, 12)                                          \
    ARRAY(ClickLabel, Picture2, 39)                                       \
    ARRAY(ClickLabel, Option2, kPayPeriodTypes)                           \
    ARRAY(QLabel, Label9, 2)                                              \
    ARRAY(QComboBox, Combo1, 2)                                           \
    ARRAY(QLabel, Label22, 2)                                             \
    ARRAY(ClickLabel, RoundOption, 4)                                     \
    ONE(QScrollBar, HScroll1)                                             \
    ARRAY(ClickLabel, Option1, 2)                                         \
    ONE(QScrollBar, HScroll2)                                             \
    ONE(QLabel, Label2)                                                   \
    ONE(ClickLabel, Label7)                                               \
    ONE(ClickLabel, Label11)                                              \
    ONE(QScrollBar, HScroll3)                                             \
    ONE(QLabel, Label6)                                                   \
    ARRAY(ClickLabel, Option3, 2)                                         \
    ONE(QScrollBar, HScroll5)                                             \
    ARRAY(QLabel, Label5, 1)                                              \
    ONE(ClickLabel, Label4)                                               \
    ARRAY(ClickLabel, Holidays, CardCreateSettings::kShownHolidayRows)    \
    ARRAY(ClickLabel, HolidayText, CardCreateSettings::kShownHolidayRows) \
    ARRAY(QFrame, Picture5, 1)                                            \
    ARRAY(QLineEdit, Text1, 5)                                            \
    ARRAY(ClickLabel, Label13, 2)                                         \
    ONE(QComboBox, Combo2)                                                \
    ONE(QComboBox, Combo3)                                                \
    ARRAY(ClickLabel, Picture9, 7)                                        \
    ARRAY(ClickLabel, Label16, 7)                                         \
    ONE(QLabel, Label3)                                                   \
    ARRAY(ClickLabel, ibutton, 8)                                         \
    ARRAY(ClickLabel, IconLabel, 8)                                       \
    ARRAY(QLabel, DayWeek, 1)                                             \
    ARRAY(QLabel, TheDate, 1)                                             \
    ONE(QScrollBar, HScroll6)                                             \
    ARRAY(ClickLabel, CalBut, 1)                                          \
    ONE(QScrollBar, HScroll4)                                             \
    ONE(QLabel, Label17)                                                  \
    ONE(QListWidget, List1)                                               \
    ARRAY(ClickLabel, Label15, 2)                                         \
    ARRAY(ClickLabel, Option4, 2)                                         \
    ARRAY(ClickLabel, iconbutton, 4)                                      \
    ONE(QListWidget, List2)                                               \
    ARRAY(ClickLabel, Label12, 1)                                         \
    ONE(QFrame, Picture6)                                                 \
    ONE(QLabel, Label20)                                                  \
    ONE(QListWidget, List4)                                               \
    ONE(QPushButton, FocusBut)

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
    // The credit's hours and minutes: their digits after a refused separator.
    BoundedArray<WholeNumberKeys, kCreditHoursField, kCreditMinutesField> creditKeys_{};
    int periodType_ = 0;
    bool allEmployees_ = true;
    bool cardsMade_ = false;

    PW_CONTROL_MEMBERS(FORM4_CONTROLS)
    BoundedArray<QScrollBar*, 0, 6> HScroll{};  // element n is HScrolln
    BoundedArray<IconButton, 0, 7> Buttons{};
};

// Installs the window behind the icon bar's card creation entry (Hooks.Windows.CardCreation)
// and the one-day card of the missing-card path (Hooks.CreateOneDayCard).
void InstallCardCreation();

}  // namespace pw
