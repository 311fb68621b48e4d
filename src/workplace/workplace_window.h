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

class Form19 : public BorderlessDialog {
    Q_OBJECT
public:
    // The window in the mode of `code`; an unknown code shows no panel (the opener does not
    // show it at all).
    explicit Form19(int16_t code, QWidget* parent = nullptr);

    // The result word: 11 after "Start" or "Suspend" of the bulletin editor, else the code.
    int16_t Result() const { return result_; }
    const std::optional<WorkplaceMode>& Mode() const { return mode_; }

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
    const OrganizerState& Organizer() const { return organizer_; }
    // The card archive's panels (archive_panels_window.cpp).
    void But5_Click(int index);
    void But7_Click(int index);
    void ArchiveDateLbl_Change();
    void Label19_Change();
    // Chooses in place of the user from the rack menu (tests); empty: the menu pops up.
    std::function<QAction*(QMenu&)> rackMenuChooser;

    ClickLabel* CaptionLbl = nullptr;
    BoundedArray<ClickLabel*, 0, 7> IconLabel{};
    QTimer* Timer1 = nullptr;
    // Bulletin editor
    QWidget* BulletinPanel = nullptr;
    QLineEdit* Text3 = nullptr;
    BoundedArray<QRadioButton*, 0, 4> Option3{};
    BoundedArray<ClickLabel*, 0, 4> PBut{};
    ClickLabel* Label13 = nullptr;
    // Status message
    QWidget* Panel2 = nullptr;
    QLineEdit* Text2 = nullptr;
    ClickLabel* Label8 = nullptr;
    ClickLabel* Label25 = nullptr;
    // Status board
    QWidget* Panel1 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;
    BoundedArray<ClickLabel*, 0, 7> Ind{};
    BoundedArray<QRadioButton*, 0, 2> Option1{};
    BoundedArray<QRadioButton*, 0, 1> Option2{};
    BoundedArray<ClickLabel*, 0, 8> PBox{};
    BoundedArray<ClickLabel*, 0, 6> Label2{};
    BoundedArray<ClickLabel*, 0, 2> Image1{};
    BoundedArray<ClickLabel*, 0, 1> Label6{};
    QComboBox* Combo1 = nullptr;
    // Rack organizer
    QWidget* Panel6 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List2 = nullptr;
    BoundedArray<ClickLabel*, 0, 3> Label22{};
    BoundedArray<QRadioButton*, 0, 1> Option4{};
    BoundedArray<QRadioButton*, 0, 1> Option5{};
    ClickLabel* Picture2 = nullptr;
    // Card archive
    QWidget* Archivepanel = nullptr;
    QWidget* RestoreArchivePanel = nullptr;
    ClickLabel* ArchiveDateLbl = nullptr;
    BoundedArray<ClickLabel*, 0, 4> But5{};
    BoundedArray<ClickLabel*, 0, 2> But7{};
    BoundedArray<ClickLabel*, 0, 3> Label19{};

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
