/*
 * One window class serves several dialogs: the request picks a mode row, and the constructor
 * builds the controls and arranges the panel that row names. Button clicks meet in
 * IconLabel_Click, which passes them to the action of the panel, and Close stores the answer
 * before ending the modal run. The set-up methods fill the labels, boxes and choices that the
 * closing actions read back, so the widgets themselves hold much of the state. The functions at
 * the end connect the dialog to the program's hooks, where callers read Answer() after the window
 * has closed.
 */
#include "management/management_dialog_window.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/employee_record.h"
#include "core/kept_text.h"
#include "core/program_message.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/system_message.h"
#include "dialogs/kept_text_guard_ui.h"
#include "dialogs/pin_keypad_window.h"
#include "dialogs/window_pictures_ui.h"
#include "management/employee_restore.h"
#include "management/list_window.h"
#include "management/management_layout.h"
#include "management/missing_card.h"
#include "management/printer_choice.h"
#include "platform/modal.h"
#include "platform/printers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>

namespace pw {

namespace {

// The on and off pictures of the option marks and the tick boxes.
QPixmap Mark(bool on) {
    return RoundsPicture(on ? 1 : 0);
}
QPixmap Tick(bool on) {
    return Box2Picture(on ? 1 : 0);
}

// A button is two widgets, a face and the caption lying over it, so both must be shown or hidden
// together.
void Show(ClickLabel* caption, ClickLabel* face, bool shown) {
    caption->setVisible(shown);
    face->setVisible(shown);
}

}  // namespace

Form22::Form22(int16_t request, bool alertsSelected, QWidget* parent)
    : Form22(request, alertsSelected, NoticeRequest{}, parent) {}

// The true passed for alertsSelected has no effect on a notice; only the print options read it.
Form22::Form22(const NoticeRequest& notice, QWidget* parent)
    : Form22(kKeypadNotice, true, notice, parent) {}

// Both public constructors end here. The order matters: controls are built, then bound to the
// members, then wired, and only then laid out for the mode.
Form22::Form22(int16_t request, bool alertsSelected, const NoticeRequest& notice, QWidget* parent)
    : BorderlessDialog(parent), tree_(this), mode_(ManageModeFor(request)), notice_(notice) {
    setObjectName(QStringLiteral("Form22"));
    SetSizeTwips(kForm22Width, kForm22Height);
    SetBackground(this, Rgb(248, 248, 248));
    tree_.Build(Form22Controls());
    ShowWindowPictures(tree_, QStringLiteral("Form22"));
    // The control members can be used only from here on, because they are bound to what Build has
    // just created.
    PW_BIND_CONTROLS(FORM22_CONTROLS, tree_);
    // Texts of shared files are shown as they are, never read as markup.
    for (ClickLabel* label : findChildren<ClickLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }

    for (int i = 0; i <= 9; ++i) {
        // Not every index from 0 to 9 needs to have a button; gaps are null and are passed over.
        if (IconLabel[i] == nullptr) {
            continue;
        }
        AsIconButton(iconbutton[i], IconLabel[i],
                     i == 4 || i == 9 || i == 1 || i == 2 ? FaceStyle::Close : FaceStyle::Plain);
        connect(IconLabel[i], &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    DragsWindow(CaptionLbl);

    // The opening: the request is the dialog's own from here on.
    // Every opening takes a copy of its request, as documented.
    // word: every opening's copy of its request, read back by the password prompt after a notice
    SavedDialogCode = mode_.code;
    // The answer starts as the request, so closing by an X without doing anything reports the
    // request itself.
    answer_ = mode_.code;
    if (mode_.clickSound) {
        PlayClick();
    } else {
        PlayNotify();
    }
    // The print options leave early because LayOutNotice would hide button 5, which they need.
    // Their set-up therefore fits the caption band and sets the focus on its own.
    if (mode_.panel == ManagePanel::PrintOptions) {
        SetUpPrintOptions(alertsSelected);
        return;
    }
    // The other panels pass through the notice layout too, since it decides whether the
    // window-level buttons 4 and 5 are shown. Its size, caption and text are replaced below.
    LayOutNotice();
    switch (mode_.panel) {
        case ManagePanel::Printers:
            SetUpPrinters();
            break;
        case ManagePanel::Restore:
            SetUpRestore();
            break;
        case ManagePanel::Alarms:
            SetUpAlarms();
            break;
        case ManagePanel::MissingCard:
            SetUpMissingCard();
            break;
        default:
            break;
    }
    // This must follow LayOutNotice, which has just sized the window to the notice's text; the
    // panel's own size has to win.
    if (mode_.panel != ManagePanel::Notice) {
        const TwipsSize size = ManageWindowSize(mode_);
        SetSizeTwips(size.width, size.height);
        CaptionLbl->setText(mode_.caption);
        Label1->hide();
        Image1->hide();
    }
    // The band is measured from the final window width and from whether the X is hidden, so it is
    // fitted after both are settled.
    FitCaptionBand();
    FocBut->setFocus();
}

void Form22::FitCaptionBand() {
    // The band stops before the window's X where that sits at its right end; in the modes
    // that close from their own panel it runs to the edge, as far from it as from the left.
    const int right = IconLabel[4]->isHidden() ? CaptionLbl->x() : Twips(480);
    CaptionLbl->resize(width() - CaptionLbl->x() - right, CaptionLbl->height());
    iconbutton[4]->move(width() - Twips(450), iconbutton[4]->y());
    IconLabel[4]->move(iconbutton[4]->pos());
}

void Form22::LayOutNotice() {
    CaptionLbl->setText(notice_.caption.trimmed());
    Label1->setText(notice_.text);
    // The label has to take the size of its text first, because the window is sized from it.
    // Widget sizes are in pixels and NoticeSize works in twips, hence the factor.
    Label1->adjustSize();
    const TwipsSize size =
        NoticeSize(Label1->width() * kTwipsPerPixel, Label1->height() * kTwipsPerPixel);
    SetSizeTwips(size.width, size.height);
    // Centred on the new width, so the window must already be resized: a window 400 pixels wide
    // with a face of 100 puts the button at 200 - 50 = 150.
    const int faceWidth = iconbutton[5]->width();
    iconbutton[5]->move(width() / 2 - faceWidth / 2,
                        height() - iconbutton[5]->height() - Twips(180));
    IconLabel[5]->move(iconbutton[5]->pos());
    IconLabel[5]->setText(QStringLiteral("OK"));
    const bool notice = mode_.panel == ManagePanel::Notice;
    // The restore, alarm and missing card panels work with other buttons, so 4 and 5 are hidden
    // for them.
    Show(IconLabel[5], iconbutton[5], notice || mode_.panel == ManagePanel::Printers);
    Show(IconLabel[4], iconbutton[4], notice || mode_.panel == ManagePanel::Printers);
}

void Form22::SetUpPrintOptions(bool alertsSelected) {
    // These are the same numbers as in both print rows of the mode table; a change of size has to
    // be made in both places.
    SetSizeTwips(3910, 3630);
    CaptionLbl->setText(mode_.caption);
    Label1->hide();
    Image1->hide();
    if (mode_.code == kPrintAlerts) {
        Option1[0]->setText(QStringLiteral("Print all alerts."));
        Option1[1]->setText(QStringLiteral("Print selected alerts."));
        // Without selected alerts the second option stays disabled. The click handler below checks
        // that state, and PrintOptionsAnswer checks it again before answering.
        Option1[1]->setEnabled(alertsSelected);
        Picture2[1]->setEnabled(alertsSelected);
    }
    Panel1->show();
    Panel1->raise();
    IconLabel[5]->setText(QStringLiteral("Print"));
    iconbutton[5]->move(Twips(1455), Twips(3090));
    IconLabel[5]->move(iconbutton[5]->pos());
    const PrinterNames printers = PrintOptionPrinters();
    Combo1->clear();
    Combo1->addItems(printers.names);
    // The chosen printer is an index into the names just added, so the list must be filled first.
    Combo1->setCurrentIndex(printers.chosen);
    for (int i = 0; i < 2; ++i) {
        connect(Option1[i], &ClickLabel::clicked, this, [this, i] {
            if (Option1[i]->isEnabled()) {
                Option1_Click(i);
            }
        });
    }
    for (int i = 0; i < 2; ++i) {
        PressesAsCaption(Picture2[i], Option1[i]);
    }
    connect(Check1, &ClickLabel::clicked, this, [this] { Check1_Click(); });
    connect(Box[2], &ClickLabel::clicked, this, [this] { Check1_Click(); });
    // Starts with the first option, which also draws both marks and gives the focus to FocBut.
    Option1_Click(0);
    ShowDrawnPicture(Box[2], Tick(false));
    FitCaptionBand();
}

void Form22::Option1_Click(int index) {
    // Kept for PrintOptionsAnswer. Both marks are redrawn on each choice, so exactly one of them
    // is on.
    chosenOption_ = index;
    ShowDrawnPicture(Picture2[0], Mark(index == 0));
    ShowDrawnPicture(Picture2[1], Mark(index == 1));
    FocBut->setFocus();
}

void Form22::Check1_Click() {
    // The caption and the box are both connected here, so a click on either flips the tick once.
    ticked_ = !ticked_;
    ShowDrawnPicture(Box[2], Tick(ticked_));
    FocBut->setFocus();
}

void Form22::SetUpPrinters() {
    const PrinterNames printers = DefaultPrinterList();
    List1->addItems(printers.names);
    List1->setCurrentRow(printers.chosen);
    Label3[1]->setText(CurrentPrinterCaption(printers));
    Panel3->show();
    Panel3->raise();
    IconLabel[5]->setText(QStringLiteral("Select"));
    // Replaces the centred position that LayOutNotice gave the button.
    iconbutton[5]->move(Twips(2045), Twips(3030));
    IconLabel[5]->move(iconbutton[5]->pos());
    // Panel3 has just been raised over its siblings, so the window's own buttons are raised after
    // it. Each face goes up before its caption, which has to end on top.
    iconbutton[4]->raise();
    IconLabel[4]->raise();
    iconbutton[5]->raise();
    IconLabel[5]->raise();
}

void Form22::SetUpRestore() {
    List2->addItems(DailyCopyNames());
    // Nothing can be restored before a copy is chosen; List2_Click enables the button again.
    IconLabel[3]->setEnabled(false);
    iconbutton[3]->setEnabled(false);
    // A copy chosen with the arrow keys is taken with Enter, as a click takes it.
    OnRowChosen(List2, [this] { List2_Click(); });
    RebuildPanel->show();
    RebuildPanel->raise();
}

void Form22::List2_Click() {
    // currentRow() is -1 while no copy is chosen, and the button then stays as it is.
    if (List2->currentRow() >= 0) {
        IconLabel[3]->setEnabled(true);
        iconbutton[3]->setEnabled(true);
    }
}

// Fills the editor from the alarm table, then wires it. Label33 holds five labels for each alarm
// row: offset 1 is the on/off caption, 2 the time, 3 a fixed caption and 4 the sound, so row 2 has
// its time at 12 and its sound at 14.
void Form22::SetUpAlarms() {
    List4->addItems(AlarmSoundChoices());
    const AlarmEditorState s = AlarmEditorFromTable();
    for (int k = 0; k < kAlarmRows; ++k) {
        Text1[k]->setMaxLength(kAlarmMessageLength);
        GuardKeptText(Text1[k], QString::fromLatin1(kAlarmKeeper));
        Text1[k]->setText(s.rows[k].message);
        ShowBox(k, s.rows[k].on);
        Label33[5 * k + 2]->setText(s.rows[k].time);
        Label33[5 * k + 4]->setText(s.rows[k].sound);
    }
    // Boxes 9 to 15 are days 1 to 7 and box 16 allows silencing; the boxes below 9 are left for
    // the alarm rows, which use their row number as index.
    for (int d = 1; d <= 7; ++d) {
        ShowBox(8 + d, s.days[d]);
    }
    ShowBox(16, s.silenceAllowed);
    // The upper arrow counts up.
    VScroll2->setRange(1, 999);
    CountUpwards(VScroll2);
    // The value is set before the signal is connected, so filling the window does not run
    // VScroll2_Change.
    VScroll2->setValue(s.repeat);
    Label8->setText(QString::number(s.repeat));
    connect(VScroll2, &QScrollBar::valueChanged, this, [this](int v) { VScroll2_Change(v); });
    // Each spinner rests at 1 in a range of 0 to 2, so either arrow moves it off the middle by
    // one. Its index is cast to AlarmTimePart, so the order of VScroll1 has to match that of the
    // enum.
    for (int i = 0; i < 3; ++i) {
        QScrollBar* spinner = VScroll1[i];
        spinner->setRange(0, 2);
        CountUpwards(spinner);
        spinner->setValue(1);
        connect(spinner, &QScrollBar::valueChanged, this, [this, i, spinner](int v) {
            if (v == 1) {
                return;
            }
            // The upper arrow gives 2, one step up; the lower arrow 0, one step down.
            StepTime(static_cast<AlarmTimePart>(i), v == 2);
            // Back to the middle, or a second press on the same arrow would find the bar at its
            // end and change nothing. The blocker keeps this reset from calling the handler again.
            const QSignalBlocker quiet(spinner);
            spinner->setValue(1);
        });
    }
    for (int i = 0; i <= 16; ++i) {
        ABox[i]->setCursor(ProgramCursor());
        connect(ABox[i], &ClickLabel::clicked, this, [this, i] { ABox_Click(i); });
    }
    for (int d = 0; d < 7; ++d) {
        connect(Days[d], &ClickLabel::clicked, this, [this, d] { Days_Click(d); });
    }
    // The three Label7 captions belong to box 16 and toggle it like a click on the box.
    for (int i = 0; i < 3; ++i) {
        connect(Label7[i], &ClickLabel::clicked, this, [this] { ABox_Click(16); });
    }
    for (int k = 0; k < kAlarmRows; ++k) {
        // The fixed caption "Sound :" (column 3) takes no click.
        for (int j : {1, 2, 4}) {
            const int index = 5 * k + j;
            connect(Label33[index], &ClickLabel::pressed, this,
                    [this, index] { Label33_MouseDown(index, false); });
            OnRightPress(Label33[index], [this, index] { Label33_MouseDown(index, true); });
        }
    }
    for (ClickLabel* heading : {Label5[0], Label5[1], Label5[2], Label5[3], Label8}) {
        connect(heading, &ClickLabel::clicked, this, [this] { HidePickers(); });
    }
    // itemClicked also comes for a row that is already current, so the same sound can be given to
    // several alarms one after another.
    connect(List4, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { List4_Click(List4->row(item)); });
    // AlarmPanel_Click: a click on the panel's background puts the pickers away.
    OnLeftPress(AlarmPanel, [this] { HidePickers(); });
    HidePickers();
    AlarmPanel->show();
    AlarmPanel->raise();
}

// The stored state, the picture and the row's caption change together here. EditorState reads
// boxOn_, so a box redrawn in any other way would be saved with its old value.
void Form22::ShowBox(int index, bool on) {
    boxOn_[index] = on;
    ShowDrawnPicture(ABox[index], Tick(on));
    if (index < kAlarmRows) {
        Label33[5 * index + 1]->setText(AlarmRowCaption(on));
    }
}

void Form22::HidePickers() {
    // Escape calls this in every mode, so the controls are tested first; AlarmSet stands for all
    // three.
    if (AlarmSet != nullptr) {
        AlarmSet->hide();
        SoundBar->hide();
        Shape1->hide();
    }
}

void Form22::ABox_Click(int index) {
    HidePickers();
    ShowBox(index, !boxOn_[index]);
}

void Form22::Days_Click(int day) {
    // Days counts from 0 and the day boxes start at 9, so the last heading, 6, toggles box 15.
    ABox_Click(9 + day);
}

void Form22::Label33_MouseDown(int index, bool rightButton) {
    // The column is the offset within the row's five labels: index 14 is column 4, the sound of
    // row 2.
    const int column = index % 5;
    if (column == 3) {
        return;
    }
    // A right press opens no picker; on a sound it plays a preview, and elsewhere it only puts the
    // time picker away.
    if (rightButton) {
        AlarmSet->hide();
        if (column == 4) {
            PreviewAlarmSound(Label33[index]->text());
        }
        return;
    }
    // The label's position is in pixels and the offsets below are in twips, so it is converted
    // here and back again by Twips().
    const int top = Label33[index]->y() * kTwipsPerPixel;
    if (column == 2) {
        SoundBar->hide();
        Shape1->hide();
        AlarmSet->move(Twips(1795), Twips(top + 270));
        AlarmSet->show();
        AlarmSet->raise();
        // Remembers which label the spinners change. Only one picker is open at a time, so the
        // sound picker is hidden first.
        timeLabel_ = index;
    } else if (column == 4) {
        AlarmSet->hide();
        Shape1->move(Twips(5728), Twips(top + 285));
        SoundBar->move(Twips(5770), Twips(top + 330));
        Shape1->show();
        SoundBar->show();
        // Shape1 lies 42 twips left of SoundBar and 45 above it, and is raised first so that the
        // bar covers it.
        Shape1->raise();
        SoundBar->raise();
        soundLabel_ = index;
    } else {
        HidePickers();
    }
}

void Form22::StepTime(AlarmTimePart part, bool up) {
    // A negative index means that no time has been pressed yet, so there is nothing to step.
    if (timeLabel_ < 0) {
        return;
    }
    ClickLabel* label = Label33[timeLabel_];
    // The label's text is the only copy of the time: it is read, stepped and written back, and
    // EditorState later takes it from there.
    label->setText(StepAlarmTime(label->text(), part, up));
}

void Form22::List4_Click(int row) {
    // Hiding the picker does not clear soundLabel_, so the chosen sound still finds its row below.
    HidePickers();
    if (soundLabel_ < 0 || row < 0 || row >= List4->count()) {
        return;
    }
    // A sound whose name the alarm file cannot keep is named, and the row keeps its sound.
    const QString sound = List4->item(row)->text();
    if (!RefusedUnkept(QString::fromLatin1(kAlarmKeeper), sound)) {
        Label33[soundLabel_]->setText(sound);
    }
}

void Form22::VScroll2_Change(int value) {
    HidePickers();
    // The label is what EditorState reads for the repeat count, so it has to follow the scroll
    // bar.
    Label8->setText(QString::number(value));
}

// The reverse of SetUpAlarms: it gathers the edited table from the labels, the text fields and
// boxOn_ with the same index sums, so a change to the layout of either must be made in both.
AlarmEditorState Form22::EditorState() const {
    AlarmEditorState s;
    for (int k = 0; k < kAlarmRows; ++k) {
        s.rows[k] = {boxOn_[k], Label33[5 * k + 2]->text(), Text1[k]->text(),
                     Label33[5 * k + 4]->text()};
    }
    for (int d = 1; d <= 7; ++d) {
        s.days[d] = boxOn_[8 + d];
    }
    s.repeat = Label8->text().toInt();
    s.silenceAllowed = boxOn_[16];
    return s;
}

void Form22::Apply() {
    const IoStatus written = ApplyAlarmEditor(EditorState());
    // When saving fails the window stays open with the edits still in it, so the user can try
    // again.
    if (!written) {
        ShowSystemMessage(
            QStringLiteral("The alarms could not be saved.") + NL2.Raw() + written.message,
            QStringLiteral(" Alarms Not Saved"), MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    Close(0);
}

void Form22::SetUpMissingCard() {
    // The clock is read once, so the date and the time shown belong to the same moment.
    const QDateTime now = Now();
    Label4[4]->setText(MissingCardDateLine(now.date()));
    // The C locale keeps the format the same under any system language: 14:05 reads "2:05 pm".
    Label4[5]->setText(QLocale::c().toString(now.time(), QStringLiteral("h:mm ap")));
    for (int i = 0; i < kMissingCardActions; ++i) {
        WhatIDid[i]->setText(MissingCardActionCaption(i));
        WhatIDid[i]->setCursor(ProgramCursor());
        connect(WhatIDid[i], &ClickLabel::clicked, this, [this, i] { WhatIDid_Click(i); });
    }
    IconLabel[0]->setEnabled(false);
    iconbutton[0]->setEnabled(false);
    Show(IconLabel[6], iconbutton[6], OneDayCardOffered());
    AlertMgr->show();
    AlertMgr->raise();
    // Preselects an action, so Send has one from the start; this call also enables button 0,
    // disabled above.
    WhatIDid_Click(kTakeNoAction);
}

void Form22::WhatIDid_Click(int index) {
    for (int i = 0; i < kMissingCardActions; ++i) {
        ShowDrawnPicture(PBox[i], Mark(i == index));
    }
    // Send passes this index on with the alert.
    action_ = index;
    MsgShrink = static_cast<int16_t>(index);
    IconLabel[0]->setEnabled(true);
    iconbutton[0]->setEnabled(true);
}

void Form22::Send() {
    // A check placed in AlertPin replaces the keypad prompt; otherwise AskAlertPin is used.
    const AlertPinCheck check = AlertPin ? AlertPin : AlertPinCheck(AskAlertPin);
    // The employee is taken from NoticeText 9 and 10, which must be filled before the button is
    // pressed; CreateOneDayCard reads the same two.
    const AlertSendOutcome sent =
        SendMissingCardAlert(NoticeText[9], NoticeText[10], action_, check);
    switch (sent.result) {
        case AlertSendResult::Sent:
            QApplication::restoreOverrideCursor();
            Close(kMissingCardAlerted);
            return;
        case AlertSendResult::Failed:
            ShowSystemMessage(QStringLiteral("The alert could not be sent to management.") +
                                  NL2.Raw() + sent.message,
                              QStringLiteral(" Alert Not Sent"), MessageButtons::Ok,
                              MessageIcon::Critical);
            break;
        case AlertSendResult::NotFound:
            ShowSystemMessage(
                QStringLiteral("The alert was not sent to management.") + NL2.Raw() + sent.message,
                QStringLiteral(" Alert Not Sent"), MessageButtons::Ok, MessageIcon::Warning);
            break;
        // No message here: the alert was not confirmed, and the window simply stays open.
        case AlertSendResult::NotConfirmed:
            break;
    }
    // Reached only when nothing was sent. The window stays open, and closing it by the X now
    // answers 0 instead of the request.
    answer_ = 0;
}

void Form22::CreateOneDayCard() {
    const std::optional<int> slot = IdentifiedEmployeeSlot(NoticeText[9], NoticeText[10]);
    // A missing employee and a missing hook end in the same message, but only the missing employee
    // adds a reason to it.
    if (!slot || !Hooks.CreateOneDayCard) {
        ShowSystemMessage(
            QStringLiteral("No time card could be created for today.") +
                (slot ? QString()
                      : NL2.Raw() + NoEmployeeIdentifiedText(NoticeText[9], NoticeText[10])),
            QStringLiteral(" 1 Day Card"), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // The run tells the employee what became of the card, made or not: one notice.
    if (Hooks.CreateOneDayCard(static_cast<int16_t>(*slot))) {
        // Answers 0 rather than kMissingCardAlerted, so the caller does not take the card for a
        // sent alert. If no card was made the window stays open.
        Close(0);
    }
}

// Asks twice before touching the employee file. Anything but yes to the first question returns to
// the list of copies, while a refusal of the second closes the window with 0. After the rebuild,
// whether it worked or not, the window stays open.
void Form22::Restore() {
    const int row = List2->currentRow();
    if (row < 0) {
        return;
    }
    const QString shown = List2->item(row)->text();
    MsgLines[1] = shown;
    const MsgCodeKept ended(0);
    if (ShowProgramMessage(kMsgRebuildDatabase) != kMsgYes) {
        return;
    }
    const int proceed = ShowSystemMessage(
        QStringLiteral("Proceed with rebuilding the employee database ?              "),
        QStringLiteral(" Rebuild Employee Database"), MessageButtons::YesNoDefaultNo,
        MessageIcon::Information);
    if (proceed != kAnswerYes) {
        Close(0);
        return;
    }
    const DatabaseRestoreOutcome outcome = RestoreEmployeeFile(shown);
    if (outcome.result == DatabaseRestoreResult::Done) {
        ShowSystemMessage(QStringLiteral("The database rebuild is complete.    ") + NL2.Raw() +
                              QStringLiteral("You must re-start this program on all computers "
                                             "that access the employee database.") +
                              NL2.Raw() + outcome.message,
                          QStringLiteral(" Rebuild Complete"), MessageButtons::Ok,
                          MessageIcon::Information);
    } else {
        ShowSystemMessage(QStringLiteral("An error occured and the rebuild process was "
                                         "unsuccessful.     ") +
                              NL2.Raw() + outcome.message,
                          QStringLiteral(" Rebuild Unsuccessful"), MessageButtons::Ok,
                          MessageIcon::Critical);
    }
}

void Form22::PrintOptionsAnswer() {
    // The second option counts only while it is enabled, so a disabled one can never be the
    // answer.
    const bool second = chosenOption_ == 1 && Option1[1]->isEnabled();
    if (mode_.code == kPrintEmployeeInfo) {
        Close(EmployeePrintAnswer(second, ticked_));
        return;
    }
    // The tick box plays no part in the alert answers.
    Close(AlertPrintAnswer(second));
}

void Form22::SelectPrinterAnswer() {
    const int row = List1->currentRow();
    // The row is tested first because item() returns null for -1. A printer that could not be made
    // the default gets the same message, and the window stays open for another choice.
    if (row < 0 || !ChooseDefaultPrinter(List1->item(row)->text())) {
        ShowSystemMessage(QStringLiteral("No printer has been selected.                  "),
                          QStringLiteral(" No Printer Selected"), MessageButtons::Ok,
                          MessageIcon::Information);
        return;
    }
    Close(0);
}

void Form22::IconLabel_Click(int index) {
    switch (index) {
        case 0:
            Send();
            return;
        case 3:
            Restore();
            return;
        case 5:
            if (mode_.panel == ManagePanel::PrintOptions) {
                PrintOptionsAnswer();
            } else if (mode_.panel == ManagePanel::Printers) {
                SelectPrinterAnswer();
            } else {
                // Only a notice shows button 5 besides the two panels above, and its mode code is
                // 0.
                Close(mode_.code);
            }
            return;
        case 6:
            CreateOneDayCard();
            return;
        case 8:
            Apply();
            return;
        default:
            // Every "X": the request stays as the answer (the callers read it as cancelled).
            QApplication::restoreOverrideCursor();
            Close(answer_);
            return;
    }
}

void Form22::Close(int16_t answer) {
    // Stored before accept(), because callers read Answer() as soon as the modal run ends.
    answer_ = answer;
    accept();
}

void Form22::keyPressEvent(QKeyEvent* event) {
    // Escape stops here in every mode and is not passed to the base class, so it puts the pickers
    // away without closing the window.
    if (event->key() == Qt::Key_Escape) {
        HidePickers();
        return;
    }
    // Other notices, and all panels, leave their keys to the base class.
    if (mode_.panel == ManagePanel::Notice && EnterClosesNotice(CaptionLbl->text())) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Close(answer_);
        }
        return;  // every key typed in that notice is swallowed
    }
    BorderlessDialog::keyPressEvent(event);
}

// Asks the employee in the given slot for the PIN and tells whether it was confirmed. The keypad
// takes its data from shared variables, so they are filled before it is created; the slot must be
// a valid index into Emp.
bool AskAlertPin(int slot) {
    const EmployeeRecord& e = Emp[slot];
    NoticeText[0] = QStringLiteral("  ") + EmployeeDisplayName(e);
    EmpPin = e.Pin.Trimmed();
    KeypadEmpId = e.Ssn.Trimmed();
    EmpSlot = KeypadSlot = static_cast<int16_t>(slot);
    KeypadPurpose = kPinOnly;
    // Emptied before the keypad opens, so that a word left from an earlier use cannot count as
    // this confirmation.
    SendIt.clear();
    {
        // The inner block destroys the keypad before KeypadPurpose is reset and the result is
        // read.
        Form7 keypad(kKeypadAlert);
        ShowModal(keypad);
    }
    KeypadPurpose = 0;
    const bool confirmed = SendIt == QLatin1String("sendit");
    // Emptied again once read, so the confirmation serves this one alert only.
    SendIt.clear();
    return confirmed;
}

void ShowManagementDialog(Form22& dialog) {
    // The dialog's answer is taken out through Answer().
    const DialogCodeKept kept;
    ShowModal(dialog);
}

// Fills the program's hooks with functions that each build a dialog on the stack, run it modally
// and let it go. The hooks can be used only after this has run.
void InstallManagementWindows() {
    Hooks.Menus.ManagementDialog = [](int16_t request) {
        Form22 dialog(request);
        ShowManagementDialog(dialog);
    };
    Hooks.Notice = [](const NoticeRequest& notice) {
        // The notice's own request, never a mode: the caller's DialogCode stays as it is.
        Form22 dialog(notice);
        ShowModal(dialog);
    };
    Hooks.EmployeePrintChoice = [] {
        Form22 dialog(kPrintEmployeeInfo);
        ShowManagementDialog(dialog);
        // The print answers 8, 10, 16 and 18 all pass this test. An empty printer list leaves the
        // index at -1, and no printer is then selected.
        if (dialog.Answer() >= 6 && dialog.Combo1->currentIndex() >= 0) {
            // The employee window prints on the current printer and puts the default back.
            SelectPrinter(dialog.Combo1->currentText());
        }
        return static_cast<int>(dialog.Answer());
    };
    Hooks.EmployeeDatabaseRestore = [] {
        // The right is checked before the dialog is built, so a refused user never sees the list
        // of copies.
        if (!RestoreAllowed()) {
            ShowSystemMessage(QStringLiteral("The employee database can be restored only with the "
                                             "right to the security functions."),
                              QStringLiteral(" Access Denied"), MessageButtons::Ok,
                              MessageIcon::Information);
            return;
        }
        Form22 dialog(kRestoreEmployeeDatabase);
        ShowManagementDialog(dialog);
    };
    Hooks.Windows.MissingCard = [] {
        const MsgCodeKept ended(0);
        Form22 dialog(kMissingCardDialog);
        ShowManagementDialog(dialog);
        // Only a sent alert closes with this answer; the X and a created one day card do not.
        return dialog.Answer() == kMissingCardAlerted;
    };
    InstallListWindow();
}

}  // namespace pw
