/*
 * Lets an employee pick a name, prove it with a PIN, change that PIN, or enter tips or miles, in
 * one window whose constructor sets the mode. Screen keys, typed keys and pastes all end in Text1,
 * and its change handler paints the display line. Ok, Enter and the Enter key all reach
 * IconLabel_Click(2), which chooses the step from the request, pinChange_ and listShown_. The
 * outcome travels in shared words: KeypadOk is -1 once accepted and 0 after a close, beside
 * EmpSlot, MsgSender and NoticeText. Without the list, EmpPin, KeypadSlot and KeypadEmpId are used
 * as they stand, so they must be set beforehand.
 */
#include "dialogs/pin_keypad_window.h"

#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/kept_text.h"
#include "core/main_face.h"
#include "core/notice.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/state_security.h"
#include "core/system_message.h"
#include "dialogs/checked_paste_ui.h"
#include "dialogs/dialog_windows_layout.h"
#include "dialogs/entry_wait.h"
#include "dialogs/keypad_logic.h"
#include "dialogs/press_button.h"
#include "platform/modal.h"
#include "store/employee_store.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

namespace pw {

namespace {

const QString kListPrompt = QStringLiteral("Select your name and click Ok");
// The property of the warning line that says it shows the wait after wrong entries.
constexpr const char* kWaitShown = "entryWait";

}  // namespace

Form7::Form7(int16_t request, QWidget* parent) : BorderlessDialog(parent), tree_(this) {
    setObjectName(kForm7Name);
    BuildWindow();

    PlayClick();
    SetSizeTwips(kForm7Width, kForm7Height);
    // Stage 0 asks for the PIN, stage -1 for the identification number. KeypadRequest must be
    // stored before the branches below, because NumericMode and AlertMode read it.
    KeypadIdStage = 0;
    KeypadRequest = request;
    NamePanel->move(Twips(105), Twips(1110));
    KeypadOk = 0;  // word: the callers and the heartbeat read it
    Buttons[1].SetVisible(true);
    QString caption = NoticeText[0];
    while (caption.startsWith(QLatin1Char(' '))) {
        caption.remove(0, 1);
    }
    CaptionLbl->setText(caption);

    // Request 0 alone does not mean the list: with a purpose other than these three it falls
    // through to the last branch, the PIN alone. The purpose is copied to listPurpose_ because
    // KeypadPurpose is cleared once a name is taken.
    if (request == 0 && (KeypadPurpose == kListMessageCenter || KeypadPurpose == kListFindCard ||
                         KeypadPurpose == kListTimeOff)) {
        listPurpose_ = KeypadPurpose;
        CaptionLbl->setText(
            KeypadPurpose == kListMessageCenter ? QStringLiteral("Access Message Center")
            : KeypadPurpose == kListFindCard    ? QStringLiteral("Find Your Time Card")
                                                : QStringLiteral("Access Time Off Calendar"));
        Label3->setText(kListPrompt);
        FillNameList();
        NamePanel->show();
        // The display line has nothing to show beside the list: the panel covers its place.
        Label2->hide();
        listShown_ = true;
        Buttons[1].SetVisible(false);
        if (List1->count() > 0) {
            List1->setCurrentRow(0);
        }
        RefreshMailMarkers();
    } else if (NumericMode()) {
        // Numbers need no PIN, so the entry counts as accepted from the start; only CloseWithX
        // takes this back to 0.
        KeypadOk = -1;  // word: the callers and the heartbeat read it
        CaptionLbl->setText(QStringLiteral("Declare Tips"));
        Label3->setText(QStringLiteral("Enter Total Tips To Declare"));
        Enter.caption->setText(QStringLiteral("Insert"));
        Text1->setEchoMode(QLineEdit::Normal);
        Buttons[2].SetVisible(false);
        Buttons[1].SetVisible(false);
        ShowKey11(QStringLiteral("."), true);
        if (request == kKeypadMileage) {
            CaptionLbl->setText(QStringLiteral("Mileage"));
            Label3->setText(QStringLiteral("Enter Total Mileage (Maximum 999 per day)"));
            Text1->setMaxLength(3);
            ShowKey11(QStringLiteral(" "), false);
        }
        PrintMode = 0;
    } else {
        Buttons[2].SetVisible(false);
        if (AlertMode()) {
            Buttons[1].SetVisible(false);
            CaptionLbl->setText(QStringLiteral("Send Management Alert"));
            Enter.caption->setText(QStringLiteral("SEND"));
            SendIt.clear();
        }
    }
    // Nothing has been typed yet, so no change signal has come: this call gives the display line
    // its font and alignment for the mode. The first tick is likewise run at once instead of 120
    // ms later, to place the focus.
    Text1_Change();
    Timer1->start();
    Timer1_Timer();
}

// The controls must be built and then bound before anything else here, since the rest works
// through the bound members. The mode is not considered: the constructor adjusts texts, limits and
// visibility afterwards.
void Form7::BuildWindow() {
    SetBackground(this, Rgb(244, 246, 250));
    MakeHeaderBand(this, kForm7Width);
    tree_.Build(Form7Controls());
    PW_BIND_CONTROLS(FORM7_CONTROLS, tree_);
    AsCaptionLine(CaptionLbl);

    Label2->setFrameShape(QFrame::Panel);
    Label2->setFrameShadow(QFrame::Sunken);
    Label2->setContentsMargins(Twips(90), 0, Twips(90), 0);

    for (int i = 0; i < 12; ++i) {
        Image2[i]->setPixmap(ButtonFacePixmap(Image2[i]->size(), FaceStyle::Key));
        MarkPictureShown(Image2[i], PictureFill::Caption);
        ClickLabel* key = Label4[i];
        key->setCursor(ProgramCursor());
        connect(key, &ClickLabel::pressed, this, [this, i] { Label4_MouseDown(i); });
        connect(key, &ClickLabel::released, this, [this, i] { Label4_MouseUp(i); });
        // A double click counts as a second press of the key.
        connect(key, &ClickLabel::doubleClicked, this, [this, i] { Label4_MouseDown(i); });
    }

    for (int i = 0; i < 3; ++i) {
        Buttons[i] =
            AsIconButton(iconbutton[i], IconLabel[i], i == 0 ? FaceStyle::Close : FaceStyle::Plain);
        connect(Buttons[i].caption, &ClickLabel::clicked, this, [this, i] { IconLabel_Click(i); });
    }
    // Enter shares index 2 with the Ok button, so the modes that hide Buttons[2] still have a
    // button for that step.
    Enter = AsIconButton(EnterBut, EnterButLbl);
    connect(Enter.caption, &ClickLabel::clicked, this, [this] { IconLabel_Click(2); });

    List1->setUniformItemSizes(true);
    // Scrolling by whole rows makes the scroll bar's value the index of the top visible row.
    // RefreshMailMarkers relies on that, and the fixed row height keeps the rows in line with the
    // markers.
    List1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    List1->setStyleSheet(
        QStringLiteral("QListWidget::item { height: %1px; }").arg(Twips(kForm7RowTwips)));
    List1->installEventFilter(this);
    connect(List1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &Form7::RefreshMailMarkers);
    for (QLabel* marker : Image1) {
        // The envelope at its own size, not stretched over the row.
        marker->setScaledContents(false);
        ShowDrawnPicture(marker, MailMarkPixmap(Twips(240)));
    }
    for (int i = 0; i < 9; ++i) {
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }

    // Twelve characters is the limit for a PIN, an identification number or tips; the constructor
    // lowers it to 3 for mileage. QLineEdit applies the limit to setText as well as to typing.
    Text1->setMaxLength(12);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &Form7::Text1_Change);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(120);
    connect(Timer1, &QTimer::timeout, this, &Form7::Timer1_Timer);
}

bool Form7::NumericMode() const {
    return KeypadRequest == kKeypadTips || KeypadRequest == kKeypadMileage;
}

// Both screen and keyboard input pass here, so they share one memory of refusals. After a refused
// separator the digits that follow are refused too: if the point of 12.5 were dropped and the 5
// taken, the miles would read 125. CE, or a change of the entry reported through Text1_Change, is
// how heldDigits_ learns that things have moved on.
TypedKey Form7::NumericKey(QChar c) {
    if (heldDigits_.Holds(c)) {
        return TypedKey::Beep;
    }
    const TypedKey typed =
        FilterNumericKey(c, Text1->text(), KeypadRequest == kKeypadMileage, Text1->maxLength());
    if (typed == TypedKey::Beep) {
        heldDigits_.Refused(c);
    }
    return typed;
}

// The caption "SEND" doubles as the mark of an alert. The constructor has to go by the request, as
// it sets the caption only after this test; Text1_Change and CheckIdentity later look at the
// caption alone.
bool Form7::AlertMode() const {
    return Enter.caption->text() == QLatin1String("SEND") || KeypadRequest == kKeypadAlert;
}

void Form7::FillNameList() {
    List1->clear();
    for (const NameRow& row : NameListRows()) {
        auto* item = new QListWidgetItem(row.text, List1);
        // The slot travels with the row, so TakeSelection finds the right employee even when two
        // rows show the same name.
        item->setData(Qt::UserRole, static_cast<int>(row.slot));
    }
}

// Marker k belongs to the k-th visible row, not to an employee, so all are hidden and set anew
// after each scroll. With the scroll bar at 5, marker 0 stands for row 5 and marker 11 for row 16;
// a short list ends the loop earlier.
void Form7::RefreshMailMarkers() {
    for (QLabel* marker : Image1) {
        marker->hide();
    }
    if (List1->count() == 0) {
        return;
    }
    const int top = List1->verticalScrollBar()->value();
    for (int k = 0; k < 12 && top + k < List1->count(); ++k) {
        const int slot = List1->item(top + k)->data(Qt::UserRole).toInt();
        if (ValidSlot(slot) && EmpHasMail[slot] == 1) {
            Image1[k]->show();
        }
    }
}

// Looks up the first row for the letters on the button; a negative answer leaves the list where it
// is. Focus is parked on FocusBut for the moment, and the next timer tick returns it to the list.
void Form7::Command2_Click(int index) {
    FocusBut->setFocus();
    std::vector<NameRow> rows;
    for (int i = 0; i < List1->count(); ++i) {
        // Only the texts matter for the lookup, so the slot is given as 0.
        rows.push_back({List1->item(i)->text(), 0});
    }
    const int row = LetterGroupRow(rows, Command2[index]->text());
    if (row >= 0) {
        List1->setCurrentRow(row);
        // Selecting a row scrolls only as far as needed to show it; this brings it to the top,
        // with its neighbours below.
        List1->scrollToItem(List1->item(row), QAbstractItemView::PositionAtTop);
    }
    RefreshMailMarkers();
}

// Caption and key face are switched together. A disabled caption is also what makes
// Label4_MouseDown ignore the key.
void Form7::ShowKey11(const QString& caption, bool enabled) {
    Label4[11]->setText(caption);
    Label4[11]->setEnabled(enabled);
    Image2[11]->setEnabled(enabled);
}

void Form7::SetEntry(const QString& text) {
    Text1->setText(text);
}

void Form7::Label4_MouseDown(int index) {
    // The key moves even when it is disabled, because the release moves it back without asking;
    // returning first would leave it displaced.
    PressButton(Image2[index], Label4[index], 1);
    if (!Label4[index]->isEnabled()) {
        return;
    }
    if (index == 10) {
        heldDigits_.Clear();
    }
    // The tips and miles take a pressed key as they take it typed.
    const QChar typed = index == 11 ? QLatin1Char('.') : QChar(u'0' + index);
    QString entry = Text1->text();
    // The numeric check comes first, so that a refused character is remembered in heldDigits_.
    // ApplyKeypadKey works on a copy, so a refusal by either leaves Text1 as it was.
    if ((NumericMode() && index != 10 && NumericKey(typed) == TypedKey::Beep) ||
        !ApplyKeypadKey(entry, index, KeypadIdStage == -1, Text1->maxLength())) {
        Beep();
        return;
    }
    SetEntry(entry);
}

void Form7::Label4_MouseUp(int index) {
    PressButton(Image2[index], Label4[index], -1);
}

// Runs on each change of Text1, by key, paste or SetEntry, so the display line never has to be set
// elsewhere. A PIN of four characters shows as "****".
void Form7::Text1_Change() {
    const QString entry = Text1->text();
    heldDigits_.Shows(entry);
    if (NumericMode()) {
        Label2->setFont(ProgramFont(18, true));
        Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label2->setText(entry);
    } else {
        // PINs and identification numbers never show in clear.
        Label2->setFont(ProgramFont(22, true));
        Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Label2->setText(QString(entry.size(), QLatin1Char('*')));
    }
    // The test for an empty entry matters: CheckIdentity shows "INVALID PASSWORD" and then clears
    // the entry, and the message has to outlast that until the next character is typed.
    if (Enter.caption->text() == QLatin1String("SEND") && !entry.isEmpty()) {
        Label1->hide();
    }
}

// Label1 also carries other warnings, so the property kWaitShown records whether its text is the
// wait. Only then is the line hidden when the time is up; "2nd authorization is required" is left
// standing.
bool Form7::ShowEntryWait() {
    const int left = EntrySecondsLeft(KeypadGuardOf(KeypadSlot), Now());
    const bool waiting = left > 0;
    if (waiting) {
        Label1->setText(QStringLiteral("Too many wrong entries: wait %1 seconds").arg(left));
        Label1->show();
    } else if (Label1->property(kWaitShown).toBool()) {
        Label1->hide();
    }
    Label1->setProperty(kWaitShown, waiting);
    return waiting;
}

// Runs every 120 ms and pulls the focus back to the active entry. Text1 lies outside the window
// and cannot be clicked, so after a button takes the focus, typing depends on this.
void Form7::Timer1_Timer() {
    if (Label1->property(kWaitShown).toBool()) {
        ShowEntryWait();  // counts the wait down
    }
    if (PinChangeCode.View() == "1000") {
        Buttons[1].SetEnabled(false);
    }
    // isHidden reports the panel's own state, so the call from the constructor, before the window
    // is on screen, already picks the right widget; isVisible would be false there in both modes.
    if (NamePanel->isHidden()) {
        Text1->setFocus();
    } else {
        List1->setFocus();
    }
}

// Works on a copy and writes it back only when the whole paste is accepted. With "50" selected in
// "12.50" the copy is "12." and the caret 3, its end, so the text may go in. With the "2" selected
// the copy is "1.50" and the caret 1, so it is refused. A drop position given in `at` leaves the
// selection alone.
void Form7::Text1_Paste(const QString& text, std::optional<int> at) {
    QString entry = Text1->text();
    qsizetype caret = at.value_or(Text1->cursorPosition());
    if (!at && Text1->hasSelectedText()) {
        caret = Text1->selectionStart();
        entry.remove(caret, Text1->selectedText().size());
    }
    // The keys type at the end of the entry; a text put inside the amount is no row of keys.
    const std::optional<QString> pasted =
        caret == entry.size() ? PasteNumeric(entry, text, KeypadRequest == kKeypadMileage,
                                             Text1->maxLength(), heldDigits_)
                              : std::nullopt;
    if (!pasted) {
        Beep();
        return;
    }
    SetEntry(*pasted);
}

bool Form7::PasteEvent(QEvent* event) {
    return RoutePaste(
        Text1, event, [this](const QString& text, std::optional<int> at) { Text1_Paste(text, at); },
        [](QMenu& menu, const QPoint& at) { menu.exec(at); },
        [this](QChar key) { Text1_Committed(key); });
}

// Unlike in eventFilter, no key event goes on to the box here, so a passed character has to be
// inserted by hand.
void Form7::Text1_Committed(QChar key) {
    switch (NumericKey(key)) {
        case TypedKey::Pass:
            Text1->insert(QString(key));
            break;
        case TypedKey::Point:
            Text1->insert(QStringLiteral("."));
            break;
        case TypedKey::Insert:
            IconLabel_Click(2);
            break;
        case TypedKey::Beep:
            Beep();
            break;
    }
}

bool Form7::eventFilter(QObject* watched, QEvent* event) {
    // The PIN entry is left to the box; a pasted amount passes the checks of the keys.
    if (watched == Text1 && NumericMode() && PasteEvent(event)) {
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return BorderlessDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == List1) {
        if (enter) {
            IconLabel_Click(2);
            return true;
        }
        return false;
    }
    if (watched != Text1) {
        return BorderlessDialog::eventFilter(watched, event);
    }
    // The key is consumed here, so it cannot also act on the dialog itself.
    if (enter) {
        IconLabel_Click(2);
        return true;
    }
    // Caret keys are swallowed because the entry is meant to grow and shrink at its end, as with
    // the screen keys.
    if (IsCaretMoveKey(key->key())) {
        return true;
    }
    if (NumericMode() && !key->text().isEmpty()) {
        // Backspace is handed over as character 8, whatever text the key event carries. Keys
        // without text, such as Shift, skip the filter. Pass returns false so that the box does
        // the typing; Point writes "." itself, so another key may stand for the point.
        switch (NumericKey(key->key() == Qt::Key_Backspace ? QChar(8) : key->text().at(0))) {
            case TypedKey::Pass:
                return false;
            case TypedKey::Point:
                Text1->insert(QStringLiteral("."));
                return true;
            case TypedKey::Insert:
                IconLabel_Click(2);
                return true;
            case TypedKey::Beep:
                Beep();
                return true;
        }
    }
    return false;
}

// Enter during number entry or a PIN change is dealt with before the reset below. Any other press,
// the Edit Pin button included, first abandons a change under way.
void Form7::IconLabel_Click(int index) {
    if (index == 2 && NumericMode()) {
        InsertNumber();
        return;
    }
    if (index == 2 && pinChange_ == PinChange::WaitingNewPin) {
        TakeNewPin();
        return;
    }
    if (index == 2 && pinChange_ == PinChange::CheckingId) {
        // The change goes on: current PIN, then the identification number, then the new PIN.
        CheckIdentity(2);
        return;
    }
    PinChangeMode = 0;
    pinChange_ = PinChange::None;
    if (index == 1) {
        StartPinChange();
    } else if (index == 2) {
        if (listShown_) {
            TakeSelection();
        } else {
            CheckIdentity(2);
        }
    } else if (index == 0) {
        CloseWithX();
    }
}

// Copies the chosen employee into the shared words that CheckIdentity compares against. Finding a
// time card ends here without a PIN, so KeypadOk stays 0; the other lists turn the window into PIN
// entry for the chosen name.
void Form7::TakeSelection() {
    QListWidgetItem* item = List1->currentItem();
    if (List1->count() == 0 || item == nullptr) {
        Beep();
        return;
    }
    PlayClick();
    const int16_t s = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
    const EmployeeRecord& e = Emp[s];
    MsgSender = item->text().trimmed();
    MailOwner = EmployeeDisplayName(e).trimmed();
    EmpPin = e.Pin.Trimmed();
    EmpSlot = s;
    KeypadSlot = s;
    KeypadEmpId = e.Ssn.Trimmed();
    if (listPurpose_ == kListFindCard) {
        NoticeText[9] = QStringLiteral("  ") + EmployeeDisplayName(e);
        NoticeText[10] = e.EmployeeNumber.Trimmed();
        Timer1->stop();
        done(QDialog::Accepted);
        return;
    }
    if (listPurpose_ == kListMessageCenter) {
        CaptionLbl->setText(MsgSender);
    }
    KeypadPurpose = 0;
    Label3->setText(kKeypadPinPrompt);
    NamePanel->hide();
    Label2->show();
    // From now on Enter checks the PIN instead of taking a row. Edit Pin stays hidden, as the
    // constructor left it for the lists.
    listShown_ = false;
    Buttons[2].SetVisible(false);
}

// Compares the entry with EmpPin at stage 0 and with the identification number at stage -1. A
// match leads to the second stage, the new PIN or acceptance. A miss is counted and ends any PIN
// change, and at the second stage it closes the window. `index` is 1 from Edit Pin and 2 from
// Enter.
void Form7::CheckIdentity(int index) {
    // After too many wrong entries in a row the next try waits; the wait is shown.
    if (ShowEntryWait()) {
        Beep();
        SetEntry(QString());
        return;
    }
    QString expected = EmpPin;
    // Both sides go through CleanIdText, so they are compared in the same form.
    if (KeypadIdStage == -1) {
        expected = CleanIdText(KeypadEmpId);
        SetEntry(CleanIdText(Text1->text()));
    }
    Label6->setText(expected);
    if (IdentityMatches(Text1->text(), expected)) {
        // A match wipes the count for this slot, so only wrong entries in a row lead to a wait.
        KeypadGuardOf(KeypadSlot) = PromptGuardState{};
        // Requiring stage 0 keeps the second question to one round; without it a correct
        // identification number would bring the same question again.
        if (KeypadIdStage == 0 && NeedsSecondAuthorization(KeypadSlot)) {
            Label1->setText(QStringLiteral("2nd authorization is required !!!"));
            Label1->show();
            Label3->setText(QStringLiteral("Enter your ") + IdCaption.Raw().toUpper());
            ShowKey11(QStringLiteral("-"), true);
            SetEntry(QString());
            Buttons[1].SetEnabled(false);
            KeypadIdStage = -1;
            // Without this mark the next Enter would pass the reset in IconLabel_Click, lose
            // PinChangeMode and let the user in instead of asking for the new PIN.
            if (PinChangeMode == -1) {
                pinChange_ = PinChange::CheckingId;
            }
            return;
        }
        Timer1->stop();
        KeypadOk = -1;  // word: the callers and the heartbeat read it
        if (PinChangeMode == -1) {
            AskForNewPin();
            return;
        }
        if (index == 2 && Enter.caption->text() == QLatin1String("SEND")) {
            SendIt = QStringLiteral("sendit");
        }
        done(QDialog::Accepted);
        return;
    }

    // Counted before ShowEntryWait below, so a wait caused by this very entry shows at once.
    NoteWrongEntry(KeypadGuardOf(KeypadSlot), kKeypadWaitRule, Now());
    {
        // The caller's word comes back as the notice found it.
        const DialogCodeKept kept;
        // word: the keypad's documented request of its notice, held while the notice is open
        pw::DialogCode = kKeypadNotice;
        if (Enter.caption->text() != QLatin1String("SEND")) {
            ShowNotice({QStringLiteral(" Access Denied"),
                        QStringLiteral("You have entered an invalid PIN number.")});
        } else {
            Label1->setText(QStringLiteral("INVALID PASSWORD"));
            Label1->show();
            PlayNotify();
        }
    }
    SetEntry(QString());
    ShowEntryWait();
    PinChangeMode = 0;
    pinChange_ = PinChange::None;
    if (KeypadIdStage == -1) {
        SetEntry(QStringLiteral("  Invalid Entry"));
        ShowSystemMessage(QStringLiteral("Secondary Authorization has failed. ") + NL2.Raw() +
                              QStringLiteral("Your entry does not match your ") +
                              IdCaption.Raw().toUpper() + QStringLiteral("      "),
                          QStringLiteral("Authorization Failed"), MessageButtons::Ok,
                          MessageIcon::Information);
        CloseWithX();
    }
}

// The PIN already typed is checked as the current one. PinChangeMode has to be set before
// CheckIdentity, which reads it to decide between the new PIN and letting the user in.
void Form7::StartPinChange() {
    PinChangeMode = 0;
    if (Text1->text().trimmed().isEmpty()) {
        Beep();
        ShowSystemMessage(QStringLiteral("Enter current Personal ID number and click the Edit "
                                         "Pin button again.       "),
                          QStringLiteral(" Change PIN Number"), MessageButtons::Ok,
                          MessageIcon::Information);
        return;
    }
    PinChangeMode = -1;
    CheckIdentity(1);
}

void Form7::AskForNewPin() {
    // After an identification stage the keypad goes back to PIN entry.
    KeypadIdStage = 0;
    ShowKey11(QStringLiteral("."), true);
    Label1->hide();
    Label3->setText(kKeypadPinPrompt);
    Beep();
    ShowSystemMessage(QStringLiteral("Enter your new Personal ID number and then click ENTER.  "
                                     "     ") +
                          NL2.Raw() + QStringLiteral("Make sure to memorize your new PIN number."),
                      QStringLiteral(" Change PIN Number"), MessageButtons::Ok,
                      MessageIcon::Information);
    // CheckIdentity has just set this to -1. The current PIN opened only the change, so the keypad
    // counts as unanswered again; the timer it stopped is started again below.
    KeypadOk = 0;  // word: the callers and the heartbeat read it
    SetEntry(QString());
    pinChange_ = PinChange::WaitingNewPin;
    Timer1->start();
}

// Checks the length without outer blanks, so "  12  " counts as 2 and is refused. After a refusal
// pinChange_ stays at WaitingNewPin and the next Enter tries again. Once writing has been
// attempted, the change is over either way and the window stays open for ordinary PIN entry.
void Form7::TakeNewPin() {
    if (Text1->text().trimmed().size() < 4) {
        Beep();
        ShowSystemMessage(
            QStringLiteral("Your Personal ID Number must contain a least 4 characters.    "),
            QStringLiteral(" Invalid PIN"), MessageButtons::Ok, MessageIcon::Critical);
        Text1->setFocus();
        return;
    }
    // A character the employee file would hold as "?" is named; the keypad waits for another PIN.
    if (RefusedUnkept(QString::fromLatin1(kEmployeeRecordKeeper), Text1->text())) {
        Text1->setFocus();
        return;
    }
    setCursor(Qt::WaitCursor);
    const IoStatus written = RecordNewPin(EmpSlot, Text1->text());
    unsetCursor();
    SetEntry(QString());
    PinChangeMode = 0;
    pinChange_ = PinChange::None;
    Beep();
    if (!written) {
        // The old PIN stays in force, in the file and in memory.
        ShowSystemMessage(QStringLiteral("Your new Personal ID Number could not be recorded.") +
                              NL2.Raw() + written.message,
                          QStringLiteral(" PIN Not Recorded"));
        return;
    }
    ShowSystemMessage(
        QStringLiteral("Your new Personal ID Number has been recorded.   ") + NL2.Raw() +
            QStringLiteral("You may now use it to access your time cards and "
                           "messages.     "),
        QStringLiteral(" New PIN Recorded"), MessageButtons::Ok, MessageIcon::Information);
}

void Form7::InsertNumber() {
    const QString entry = Text1->text();
    // Enter on an empty entry closes as accepted but stores nothing, so the amount on the card is
    // kept.
    if (entry.isEmpty()) {
        Timer1->stop();
        done(QDialog::Accepted);
        return;
    }
    if (MainFace* face = ActiveMainFace()) {
        const bool tips = KeypadRequest == kKeypadTips;
        if (tips) {
            // The undo entry takes the caption still on the card, so it must be pushed before
            // SetTip replaces it; the same goes for the miles.
            PushUndoEntry(face->TipCaption(KeypadDay), KeypadDay, QStringLiteral("EnterTip"));
            face->SetTip(KeypadDay, TipsCaption(entry, face->OwnCardShown()),
                         CardDayTag(face->CardFirstDate(), KeypadDay));
        } else {
            PushUndoEntry(face->MilesCaption(KeypadDay), KeypadDay, QStringLiteral("Label50"));
            // Only the date tag uses KeypadDay - 7: a KeypadDay of 9 is tagged as day 2, while the
            // caption, undo entry and SetMiles get the 9.
            face->SetMiles(KeypadDay, entry, CardDayTag(face->CardFirstDate(), KeypadDay - 7));
        }
        face->ShowUndoAvailable();
    }
    Timer1->stop();
    done(QDialog::Accepted);
}

void Form7::CloseWithX() {
    PrintMode = 0;
    KeypadOk = 0;  // word: the callers and the heartbeat read it
    Timer1->stop();
    MsgSender.clear();
    // Set after the reset above, so that ShowNameKeypad can tell a closed search from a chosen
    // card; both leave KeypadOk at 0.
    if (listPurpose_ == kListFindCard) {
        PrintMode = kPrintModeFindClosed;
    }
    done(QDialog::Rejected);
}

KeypadAnswer ShowNameKeypad(int16_t purpose) {
    // The keypad's opening step reads the purpose from its request word; its request is the
    // name list or the PIN alone.
    KeypadPurpose = purpose;
    // A value left from an earlier search would make a chosen card look like a closed window, and
    // the constructor does not reset it in this mode.
    if (purpose == kListFindCard) {
        PrintMode = 0;
    }
    Form7 keypad(int16_t{0});
    ShowModal(keypad);
    // Choosing a card or closing the list leaves the purpose set. Cleared here, it cannot turn the
    // next keypad with request 0 into a name list.
    KeypadPurpose = 0;
    KeypadAnswer answer;
    answer.identified = KeypadOk == -1;
    answer.closed = PrintMode == kPrintModeFindClosed;
    if (answer.closed) {
        PrintMode = 0;
    }
    // This window writes these two texts only when a card is chosen. After a close or for another
    // purpose they hold what was there before, so `closed` and the purpose decide whether they
    // mean anything.
    answer.name = NoticeText[9];
    answer.number = NoticeText[10];
    return answer;
}

void InstallNameKeypad() {
    Hooks.Windows.NameKeypad = ShowNameKeypad;
}

}  // namespace pw
