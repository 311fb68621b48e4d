// The employee window's Edit and New modes: the in-place field editor, Save and Cancel.
#include "core/employee_slot.h"
#include "employees/employee_window.h"

#include "cards/card_file.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "employees/employee_save.h"
#include "employees/field_editor.h"
#include "store/employee_lists.h"

#include <QApplication>

#include <algorithm>

namespace pw {

namespace {

ListContext ListedEmployees(const QComboBox* combo) {
    return ListContext{&EmployeeWindowList(), combo->currentIndex()};
}

}  // namespace

// Lays the one shared line editor over the field's frame and gives it that field's limits. Callers
// set the text afterwards: by then setMaxLength has replaced the limit of the field before, which
// could otherwise cut the new text short.
void Form3::PlaceEditor(int field, int leftOffset) {
    const QRect frame = tpos[field]->geometry();
    Text1->setGeometry(frame.x() + Twips(leftOffset), frame.y() + Twips(15),
                       frame.width() - Twips(60), Twips(255));
    // The label's Tag property holds the greatest number of characters, so a new Tag, such as
    // EnterEditMode gives fields 9 and 12, takes effect the next time the editor is placed there.
    Text1->setMaxLength(Label1[field]->property("Tag").toInt());
    // The PIN is never shown: its editor starts empty, and blank keeps the stored PIN.
    Text1->setEchoMode(field == kFieldPin ? QLineEdit::Password : QLineEdit::Normal);
    Text1->setPlaceholderText(field == kFieldPin ? QStringLiteral("leave blank to keep")
                                                 : QString());
    Text1->raise();
}

// Opens the editor on a field with the text its label shows. It accepts nothing: text still in the
// editor is lost, so a caller that wants it kept runs AcceptEdit or SetField first.
void Form3::BeginEdit(int field) {
    editIndex_ = field;
    Text1->clear();
    accrualKeys_.Clear();
    amountKeys_.Clear();
    PlaceEditor(field, 30);
    if (field == kFieldPin) {
        Text1->clear();
    } else if (field >= 29) {
        // Fields 29 to 31 are dates, shown with slashes but edited as bare digits: 03/15/24 opens
        // as 031524. text() returns a copy, so the label keeps its slashes.
        Text1->setText(Label1[field]->text().remove(QLatin1Char('/')));
    } else {
        Text1->setText(Label1[field]->text());
    }
    const QRect frame = tpos[field]->geometry();
    Picture12->move(frame.x() + frame.width() - 1, frame.y());
    Picture12->setVisible(field == kFieldStatus);
    Picture12->raise();
    Text1->show();
}

// Runs a typed character through the field's rules before it reaches the editor. True means the
// key may go in unchanged; false means it was refused or fully dealt with here, so the caller must
// not insert it as well.
bool Form3::Text1_KeyPress(QChar key) {
    if (pw::DialogCode == kEditorBegin) {
        // The restart a refused date asked for is used up; the next key types again.
        const DialogCodeKept ended(0);
        BeginEdit(editIndex_);
        return false;
    }
    // A character the record would store as "?" is named, not taken.
    if (const auto unkept = UnkeptCharacter(editIndex_, QString(key), false)) {
        ShowRefusal(*unkept);
        return false;
    }
    // A key typed over selected text replaces it: the filter sees the text without it.
    // The accrual grid's amounts are whole numbers: the digits after a refused separator
    // would make another number.
    if (KeyClassOf(editIndex_) == KeyClass::Accrual && accrualKeys_.Refuses(key)) {
        Beep();
        return false;
    }
    // An amount's digits typed after a refused separator would make another amount.
    if (AmountField(editIndex_) && amountKeys_.Holds(key)) {
        Beep();
        return false;
    }
    EditorText ed{Text1->text(), Text1->cursorPosition(), Text1->maxLength()};
    if (Text1->hasSelectedText()) {
        ed.caret = Text1->selectionStart();
        ed.text.remove(ed.caret, Text1->selectedText().size());
    }
    QString unit;
    const KeyOutcome out = FilterKey(editIndex_, ed, key, &unit);
    switch (out.action) {
        case KeyAction::Insert:
            if (out.insert != key) {
                Text1->insert(QString(out.insert));
                return false;
            }
            return true;
        case KeyAction::Drop:
            Text1->setCursorPosition(ed.caret);
            return false;
        case KeyAction::Beep:
            if (AmountField(editIndex_)) {
                // Remembers the refused key so that Holds can stop the digits after it: were a
                // comma refused in 12,5, letting the 5 through would leave 125.
                amountKeys_.Refused(key);
            }
            Beep();
            return false;
        case KeyAction::Replaced:
            Text1->setText(ed.text);
            Text1->setCursorPosition(ed.caret);
            return false;
        case KeyAction::Accept:
            // The unit label has to change before AcceptEdit runs, because AcceptEdit reads the
            // unit back from Label8. Grid fields 14 to 25 map to units 0 to 11, so field 18 uses
            // element 4.
            if (!unit.isEmpty()) {
                Label8[editIndex_ - 14]->setText(unit);
            }
            AcceptEdit(EditorStep::Next);
            return false;
    }
    return false;
}

// With a position in `at`, the text goes in there and selected text is kept; without one it
// replaces the selection or goes in at the caret. A refused paste leaves the editor's text as it
// was.
void Form3::Text1_Paste(const QString& text, std::optional<int> at) {
    if (pw::DialogCode == kEditorBegin) {
        // As a key: the restart a refused date asked for comes first.
        const DialogCodeKept ended(0);
        BeginEdit(editIndex_);
    }
    if (const auto unkept = UnkeptCharacter(editIndex_, text, true)) {
        ShowRefusal(*unkept);
        return;
    }
    EditorText ed{Text1->text(), at.value_or(Text1->cursorPosition()), Text1->maxLength()};
    if (!at && Text1->hasSelectedText()) {
        ed.caret = Text1->selectionStart();
        ed.text.remove(ed.caret, Text1->selectedText().size());
    }
    // Digits held back after a refused separator stay out, pasted as typed.
    const bool held = (KeyClassOf(editIndex_) == KeyClass::Accrual && accrualKeys_.Holding()) ||
                      (AmountField(editIndex_) && amountKeys_.Holding());
    const bool digits = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    const std::optional<EditorText> pasted =
        held && digits ? std::nullopt : PasteIntoField(editIndex_, ed, text);
    if (!pasted) {
        Beep();
        return;
    }
    Text1->setText(pasted->text);
    Text1->setCursorPosition(pasted->caret);
}

// Checks the open field's text and, if it passes, stores it in the window, then moves as `step`
// says. A refused text changes no label. The result is true only for a refusal whose
// dialogCodeAfter is kEditorRefused, which Label1_Click takes as the order to leave the editor
// where it is; other refusals return false, as a success does.
bool Form3::AcceptEdit(EditorStep step) {
    const int field = editIndex_;
    const QString unit = field >= 14 && field <= 25 ? Label8[field - 14]->text() : QString();
    const pw::Accepted a =
        AcceptField(field, Text1->text(), unit, PinNo->text(), ListedEmployees(Combo1));
    if (a.refusal) {
        ShowRefusal(*a.refusal);
        return a.refusal->dialogCodeAfter == kEditorRefused;
    }
    if (!a.unit.isEmpty()) {
        Label8[field - 14]->setText(a.unit);
    }
    if (field == kFieldPin) {
        PinNo->setText(a.value);
        Label1[kFieldPin]->setText(PinMask(a.value));
    } else {
        SetField(field, a.value);
    }
    if (step == EditorStep::Stay) {
        return false;
    }
    BeginEdit(NextField(field, step == EditorStep::Next));
    return false;
}

// True means the key is used up. Key 40 takes the same path as Enter, restart check included,
// while 38 accepts the field and goes back one. Key 46 is used up only if CutFraction changed the
// text.
bool Form3::Text1_KeyDown(int key) {
    if (key == 46) {
        EditorText ed{Text1->text(), Text1->cursorPosition()};
        if (CutFraction(ed)) {
            Text1->setText(ed.text);
            return true;
        }
        return false;
    }
    if (key == 40) {
        Text1_KeyPress(kEnterKey);
        return true;
    }
    if (key == 38) {
        // The Up key takes the place of a restart a refused date asked for (read by
        // Text1_KeyPress), and leaves none of its own.
        const DialogCodeKept ended(0);
        AcceptEdit(EditorStep::Back);
        return true;
    }
    return false;
}

// Accepts the open field, then moves the editor to the clicked one. A click on the field already
// open skips the accept, since the first test fails, and so keeps what has been typed.
void Form3::Label1_Click(int field) {
    if (!editing_) {
        return;
    }
    // A click ends a restart a refused date asked for (read by Text1_KeyPress), its own
    // accept's included.
    const DialogCodeKept ended(0);
    SetTimePanel->hide();
    Combo3->setEnabled(true);
    SetArrow(1, true);
    if (field != editIndex_ && !AcceptEdit(EditorStep::Stay)) {
        BeginEdit(field);
    }
}

void Form3::Label8_Click(int unit) {
    tpos_Click(unit + 14);
}

void Form3::tpos_Click(int field) {
    if (!editing_ || field == editIndex_) {
        return;
    }
    // A click ends a restart a refused date asked for (read by Text1_KeyPress), its own
    // accept's included.
    const DialogCodeKept ended(0);
    AcceptEdit(EditorStep::Stay);
    BeginEdit(field);
}

// Returns the keyboard to the editor on each tick, so typing can go on after a click elsewhere in
// the window. Hiding Text1 in LeaveEditMode is what ends its effect.
void Form3::Timer2_Timer() {
    if (isActiveWindow() && Text1->isVisible()) {
        Text1->setFocus();
    }
}

// Shows either the two buttons that end an edit, 2 for Save and 6 for Cancel, or the other nine,
// so that Delete or a second New is not offered while an edit is open.
void Form3::ToolbarLook(bool editing) {
    for (int i : {0, 1, 3, 4, 5, 7, 8, 9, 10}) {
        ToolButtons[i].SetVisible(!editing);
    }
    ToolButtons[2].SetVisible(editing);
    ToolButtons[6].SetVisible(editing);
}

// Prepares the window for editing the shown employee or for entering a new one. The labels must be
// ready before BeginEdit near the end, which copies the first field's label into the editor.
// Combo1 stays disabled until LeaveEditMode, so the user cannot pick another employee between here
// and Save.
void Form3::EnterEditMode(bool adding) {
    Text1->clear();
    ToolbarLook(true);
    Label14[5]->hide();
    addingNew_ = false;
    if (adding) {
        List1->hide();
        SetPBox(11, false);
        SetTimeWindowEnabled(false);
        SetArrow(4, true);
        Label36->setText(QStringLiteral("Any Workstation"));
        SetPBox(2, false);
        SetPBox(10, false);
        SetPBox(9, true);
        compFactors_ = false;
        Label1[9]->setProperty("Tag", 6);
        Label1[12]->setProperty("Tag", 6);
        Label15[0]->setText(QStringLiteral("As Wages"));
        Label15[1]->setText(QStringLiteral("As Wages"));
        listIndexBeforeNew_ = Combo1->currentIndex();
        Label1[28]->clear();
        for (int i = 0; i <= 25; ++i) {
            Label1[i]->clear();
            if (i < 12) {
                Label8[i]->setText(QStringLiteral("hrs."));
            }
        }
        for (int i : {6, 7, 8}) {
            SetPBox(i, false);
        }
        // The department too: the editor no longer opens over it, and a department shown
        // from the employee before would be stored for the new one unseen.
        for (int i : {26, 27, 29, 30, 31}) {
            Label1[i]->clear();
        }
        Label24_Click(0);
        Label23_Click(1);
        List1->clear();
        const QString today = FormatDate(Today(), DateFmtMedium);
        Label11[0]->setText(today);
        Label11[1]->setText(today);
        PinNo->clear();
        // A new employee starts from nothing of the one shown before.
        ClearEmployeeHolders();
        Label15[3]->setText(QStringLiteral("0.00     "));
        Label15[4]->setText(QStringLiteral("0.00     "));
        Label14[5]->setText(ResultsCaption(false, QStringLiteral("Never")));
        addingNew_ = true;
        editing_ = true;
        loading_ = true;
        Combo1->setCurrentIndex(-1);
        loading_ = false;
        ClearDisplay();
    } else {
        editedBefore_ = Emp[SelectedSlot()];
        SetArrow(1, pbox_[11]);
        SetArrow(4, true);
        editing_ = true;
    }
    BeginEdit(FirstEditField(adding));
    EditPanel->setEnabled(true);
    Combo1->setEnabled(false);
    Combo2->setEnabled(false);
    Picture16[0]->setEnabled(false);
    HScroll2->setEnabled(false);
    Timer2->start();
}

// Undoes the look and the flags of EnterEditMode. addingNew_ is reset here, so a caller that still
// needs to know the mode must copy it first, as Save and Cancel do.
void Form3::LeaveEditMode() {
    ToolbarLook(false);
    Label14[5]->show();
    List1->show();
    addingNew_ = false;
    editing_ = false;
    Text1->hide();
    Picture12->hide();
    Combo3->hide();
    SetArrow(1, false);
    Combo1->setEnabled(true);
    Combo2->setEnabled(true);
    Picture16[0]->setEnabled(true);
    HScroll2->setEnabled(true);
    EditPanel->setEnabled(false);
    FocusBut->setFocus();
}

// Saves without going through AcceptEdit: the open text is put into the window first, because
// WindowValues gathers what the window holds, and CheckBeforeSave then judges it with the rest.
// After a refusal or a failed store editing is still on, so the user can correct and save again.
void Form3::SaveCommand() {
    AccrualButtons[0].SetEnabled(true);
    SetTimePanel->hide();
    Combo3->setEnabled(true);
    SetArrow(1, true);
    SetArrow(4, false);
    const int open = editIndex_;
    const QString typed = Text1->text();
    if (open == kFieldPin) {
        if (!typed.trimmed().isEmpty()) {
            PinNo->setText(typed.trimmed());
        }
        Label1[kFieldPin]->setText(PinMask(PinNo->text()));
    } else {
        SetField(open, typed);
    }
    if (auto refusal = CheckBeforeSave(open, typed, WindowValues(), ListedEmployees(Combo1))) {
        ShowRefusal(refusal->refusal);
        if (refusal->moveToField12) {
            Label1_Click(12);
        } else if (refusal->editField >= 0) {
            const int field = refusal->editField;
            editIndex_ = field;
            PlaceEditor(field, field == 10 && FieldNumber(typed) < 1 ? 15 : 30);
            // The label already holds what was typed into the open field, so a refused value comes
            // back for correction. The PIN starts empty because its label holds only the mask.
            Text1->setText(field == kFieldPin ? QString() : Label1[field]->text());
        }
        return;
    }
    Timer2->start();
    const bool adding = addingNew_;
    const StoreOutcome stored =
        StoreEmployee(WindowValues(), adding, static_cast<int16_t>(SelectedSlot()), editedBefore_,
                      Combo1->currentIndex());
    if (!stored.stored) {
        return;  // the reason was shown; the window stays in its mode
    }
    // CopyWindowToRecord adds CompAdjust to the comp balance and total. Zeroed before a successful
    // store, it would be missing from a retry; left at 60, it would be added again by the next
    // save.
    CompAdjust = 0;
    LeaveEditMode();
    if (!adding) {
        MsgLines[1] = QStringLiteral(
            "To apply any information changes to this employee's existing time cards you must "
            "access their card in Card Management and click on the UPDATE button on the "
            "backside of the card.");
        MsgLines[2] = QStringLiteral("Information Update");
        ShowProgramMessage(kMsgNotice);
    }
    ShowCount();
}

void Form3::CancelCommand() {
    AccrualButtons[0].SetEnabled(true);
    SetTimePanel->hide();
    Combo3->setEnabled(true);
    CompAdjust = 0;
    const bool adding = addingNew_;
    LeaveEditMode();
    if (!adding) {
        const int p = Combo1->currentIndex();
        // A combo box reports a change only when its index really changes, so setting p again
        // would do nothing. Going through -1 first, with loading_ raised for that step, makes the
        // second call a real change.
        loading_ = true;
        Combo1->setCurrentIndex(-1);
        loading_ = false;
        Combo1->setCurrentIndex(p);
    } else if (listIndexBeforeNew_ >= 0) {
        Combo1->setCurrentIndex(listIndexBeforeNew_);
    }
}

void Form3::Image1_Click(int index) {
    Picture12->hide();
    if (index == 1 || index == 5) {
        Picture20->hide();
        AccrualButtons[0].SetEnabled(false);
    }
    switch (index) {
        case 0:
            FocusBut->setFocus();
            FillEmpLists();
            accept();
            return;
        case 1:
            if (Combo1->currentIndex() < 0) {
                Beep();
                return;
            }
            EnterEditMode(false);
            return;
        case 5:
            // Refuses once the list holds kMaxEmployees entries; one fewer still lets a new
            // employee in. The message spells out 200 itself, so it has to be changed along with
            // the constant.
            if (Combo1->count() > kMaxEmployees - 1) {
                MsgLines[1] =
                    QStringLiteral("A maximum of 200 employees has already been entered.") +
                    NL2.Raw() + QStringLiteral("No new employees can be entered.");
                MsgLines[2] = QStringLiteral("200 Employee Limit");
                ShowProgramMessage(kMsgNotice);
                return;
            }
            EnterEditMode(true);
            return;
        case 2:
            SaveCommand();
            return;
        case 6:
            CancelCommand();
            return;
        case 3:
            PrintCommand();
            return;
        case 4:
            DeleteCommand();
            return;
        case 9:
            RestoreCommand();
            return;
        case 10:
            CopyCommand();
            return;
        default:
            return;
    }
}

}  // namespace pw
