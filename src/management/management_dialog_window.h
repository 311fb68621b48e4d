// The management dialog Form22, built from its control table (management_layout): the print
// options, the default printer, the restore of the employee database, the alarm editor, the
// missing time card report and the short notices. The request it is opened with chooses the
// panel and stays the dialog's own until it closes; the answer is Answer(), and goes into
// DialogCode when it closes, as documented.
#pragma once

#include "core/bounded_array.h"
#include "core/notice.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "management/alarm_settings.h"
#include "management/manage_modes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <functional>
#include <optional>
#include <vector>

namespace pw {

#define FORM22_CONTROLS(ONE, ARRAY)   \
    ONE(ClickLabel, CaptionLbl)       \
    ONE(ClickLabel, Label1)           \
    ONE(ClickLabel, Image1)           \
    ARRAY(ClickLabel, IconLabel, 10)  \
    ARRAY(ClickLabel, iconbutton, 10) \
    ONE(QFrame, Panel1)               \
    ONE(QComboBox, Combo1)            \
    ARRAY(ClickLabel, Option1, 2)     \
    ARRAY(ClickLabel, Picture2, 2)    \
    ONE(ClickLabel, Check1)           \
    ARRAY(ClickLabel, Box, 3)         \
    ONE(QFrame, Panel3)               \
    ONE(QListWidget, List1)           \
    ARRAY(ClickLabel, Label3, 5)      \
    ONE(QFrame, RebuildPanel)         \
    ONE(QListWidget, List2)           \
    ONE(QFrame, AlarmPanel)           \
    ARRAY(ClickLabel, ABox, 17)       \
    ARRAY(ClickLabel, Label33, 45)    \
    ARRAY(QLineEdit, Text1, 9)        \
    ARRAY(ClickLabel, Days, 7)        \
    ARRAY(ClickLabel, Label5, 4)      \
    ARRAY(ClickLabel, Label7, 3)      \
    ONE(ClickLabel, Label8)           \
    ONE(QScrollBar, VScroll2)         \
    ONE(QFrame, AlarmSet)             \
    ARRAY(QScrollBar, VScroll1, 3)    \
    ONE(QFrame, Shape1)               \
    ONE(QFrame, SoundBar)             \
    ONE(QListWidget, List4)           \
    ONE(QFrame, AlertMgr)             \
    ARRAY(ClickLabel, Label4, 6)      \
    ARRAY(ClickLabel, WhatIDid, 5)    \
    ARRAY(ClickLabel, PBox, 5)        \
    ONE(QPushButton, FocBut)

class Form22 : public BorderlessDialog {
    Q_OBJECT
public:
    // `request` is the mode (a code without a mode of its own is an empty notice).
    // `alertsSelected` tells the alert print options whether the viewer has a row selected.
    explicit Form22(int16_t request, bool alertsSelected = true, QWidget* parent = nullptr);
    // The notice: its text under its caption.
    explicit Form22(const NoticeRequest& notice, QWidget* parent = nullptr);

    int16_t Request() const { return mode_.code; }
    // What the caller reads after the dialog closed (the request itself when closed without an
    // answer, as "X" leaves it).
    int16_t Answer() const { return answer_; }

    // The buttons by their index (0 Send, 1 and 2 and 4 and 9 X, 3 Restore, 5 OK/Print/Select,
    // 6 the one-day card, 8 Apply).
    void IconLabel_Click(int index);
    // Print options.
    void Option1_Click(int index);
    void Check1_Click();
    // Restore.
    void List2_Click();
    // Alarm editor.
    void ABox_Click(int index);
    void Days_Click(int day);
    void Label33_MouseDown(int index, bool rightButton);
    void StepTime(AlarmTimePart part, bool up);
    void List4_Click(int row);
    void VScroll2_Change(int value);
    void HidePickers();
    AlarmEditorState EditorState() const;
    // Missing time card.
    void WhatIDid_Click(int index);

    PW_CONTROL_MEMBERS(FORM22_CONTROLS)

    // The keypad's confirmation of the missing-card alert (the identified employee's PIN and
    // "Send"); the window asks the PIN keypad unless a caller gives another.
    std::function<bool(int slot)> AlertPin;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayOutNotice();
    void FitCaptionBand();
    void SetUpPrintOptions(bool alertsSelected);
    void SetUpPrinters();
    void SetUpRestore();
    void SetUpAlarms();
    void SetUpMissingCard();
    void Close(int16_t answer);
    void PrintOptionsAnswer();
    void SelectPrinterAnswer();
    void Restore();
    void Apply();
    void Send();
    void CreateOneDayCard();
    void ShowBox(int index, bool on);

    ControlTree tree_;
    Form22(int16_t request, bool alertsSelected, const NoticeRequest& notice, QWidget* parent);

    ManageMode mode_;
    NoticeRequest notice_;
    int16_t answer_ = 0;
    int chosenOption_ = 0;
    bool ticked_ = false;
    BoundedArray<bool, 0, 16> boxOn_{};
    int timeLabel_ = -1;
    int soundLabel_ = -1;
    int action_ = 0;
};

// Shows `dialog` modally and gives back the caller's DialogCode, which the dialog's close set to
// its answer: the caller reads dialog.Answer().
void ShowManagementDialog(Form22& dialog);

// The PIN keypad asked for the alert of the employee in `slot`: true when that employee's own
// PIN was entered and "Send" pressed.
bool AskAlertPin(int slot);

// Installs the management dialog and the list window (list_window.h) in the seams: the menu's
// alarms and default printer, the employee window's print options and restore, the notices of
// the password prompt and the keypad, the missing time card, the project list editor and the
// card projects, and the alerts viewer.
void InstallManagementWindows();

}  // namespace pw
