// The workplace panel Form19: one modal window with a panel for each tool, the one the request
// code names shown: the bulletin editor (950), the rack organizer (750), the status message
// (5100), the employee status board (4010), and the card archive's archive (-989) and retrieve
// (-988) panels. What it decides lives in bulletin_editor, rack_organizer, status_message,
// status_board and archive_panels; the archive's work is reached through Hooks.Archive.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "workplace/rack_organizer.h"
#include "workplace/status_board.h"
#include "workplace/workplace_modes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <optional>

class QMenu;

namespace pw {

// The buttons are the captions IconLabel 0 to 7 lying on their faces, Ibutton2 0 to 2 and
// iconbutton 3 to 7 (workplace_layout.h); the card archive's But5 and But7 lie on Frame5 and
// Frame7. Label3 is the bulletin editor's drag bar.
#define FORM19_CONTROLS(ONE, ARRAY)   \
    ONE(ClickLabel, CaptionLbl)       \
    ARRAY(ClickLabel, IconLabel, 8)   \
    ARRAY(QLabel, Ibutton2, 3)        \
    ARRAY(QLabel, iconbutton, 8)      \
    /* Bulletin editor */             \
    ONE(QWidget, BulletinPanel)       \
    ONE(ClickLabel, Label3)           \
    ONE(QLineEdit, Text3)             \
    ARRAY(QRadioButton, Option3, 5)   \
    ARRAY(ClickLabel, PBut, 5)        \
    ONE(ClickLabel, Label13)          \
    /* Status message */              \
    ONE(QWidget, Panel2)              \
    ONE(QLineEdit, Text2)             \
    ONE(ClickLabel, Label8)           \
    ONE(ClickLabel, Label25)          \
    /* Status board */                \
    ONE(QWidget, Panel1)              \
    ONE(QListWidget, List1)           \
    ONE(QLineEdit, Text1)             \
    ARRAY(ClickLabel, Ind, 8)         \
    ARRAY(QRadioButton, Option1, 3)   \
    ARRAY(QRadioButton, Option2, 2)   \
    ARRAY(ClickLabel, PBox, 9)        \
    ARRAY(ClickLabel, Label2, 7)      \
    ARRAY(ClickLabel, Image1, 3)      \
    ARRAY(ClickLabel, Label6, 2)      \
    ONE(QComboBox, Combo1)            \
    /* Rack organizer */              \
    ONE(QWidget, Panel6)              \
    ONE(QListWidget, List3)           \
    ONE(QListWidget, List2)           \
    ARRAY(ClickLabel, Label22, 4)     \
    ARRAY(QRadioButton, Option4, 2)   \
    ARRAY(QRadioButton, Option5, 2)   \
    ONE(ClickLabel, Picture2)         \
    /* Card archive */                \
    ONE(QWidget, Archivepanel)        \
    ONE(QWidget, RestoreArchivePanel) \
    ONE(ClickLabel, ArchiveDateLbl)   \
    ARRAY(ClickLabel, But5, 5)        \
    ARRAY(QLabel, Frame5, 5)          \
    ARRAY(ClickLabel, But7, 3)        \
    ARRAY(QLabel, Frame7, 3)          \
    ARRAY(ClickLabel, Label19, 4)

class Form19 : public BorderlessDialog {
    Q_OBJECT
public:
    // The window in the mode of `code`; an unknown code shows no panel (the opener does not
    // show it at all).
    explicit Form19(int16_t code, QWidget* parent = nullptr);

    // The result word: 11 after "Start" or "Suspend" of the bulletin editor, else the code.
    int16_t Result() const { return result_; }

    void Timer1_Timer();
    void IconLabel_Click(int index);
    // The bulletin's duration options.
    void Option3_Click(int index);
    // The board's filters and find.
    void ShowStatus();
    void ShowInd();
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Combo1_Click();
    void FindNext(int step);
    void List1_Scroll();
    // The organizer's buttons, options and rack menu.
    void Label22_Click(int index);
    void Option4_Click(int index);
    void Option5_Click(int index);
    void UpdateRackNums(int rack);
    void List2_RightPress();
    void Picture2_Click();
    // The card archive's panels (archive_panels_window.cpp).
    void But5_Click(int index);
    void But7_Click(int index);
    void ArchiveDateLbl_Change();
    void Label19_Change();
    // Chooses in place of the user from the rack menu (tests); empty: the menu pops up.
    std::function<QAction*(QMenu&)> rackMenuChooser;

    PW_CONTROL_MEMBERS(FORM19_CONTROLS)
    QTimer* Timer1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpBulletin();
    void SetUpStatusMessage();
    void SetUpBoard();
    void SetUpOrganizer();
    void SetUpArchivePanels();
    // Shows the calendar for `code` writing into `labels` (its first one, or its first two).
    void ArchiveCalendar(int16_t code, QLabel* first, QLabel* second);
    // The panel of the window's mode.
    QWidget* ModePanel() const;
    void ShowOrganizer();
    void LockControls(bool locked);
    void Mark(int pbox, bool on);
    void MarkLock(bool locked);
    BoardFilter Filter() const;

    ControlTree tree_;
    std::optional<WorkplaceMode> mode_;
    int16_t result_ = 0;
    int statusTopIndex_ = 0;
    QStringList boardLines_;
    OrganizerState organizer_;
    // The card archive's buttons, each its face with its caption.
    BoundedArray<IconButton, 0, 4> frame5_{};
    BoundedArray<IconButton, 0, 2> frame7_{};
};

// Shows Form19 modally in the mode of `code`; true when the bulletin editor started or
// suspended the bulletin (its result 11). An unknown code shows nothing.
bool ShowWorkplacePanel(int16_t code, QWidget* parent = nullptr);

// Installs the panel behind Hooks.Windows.WorkplacePanel.
void InstallWorkplacePanel();

}  // namespace pw
