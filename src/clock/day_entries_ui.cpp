#include "clock/day_entries_ui.h"

#include "clock/day_entries.h"
#include "core/codes.h"
#include "core/program_sounds.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "dialogs/pin_keypad_window.h"
#include "mainwin/main_window.h"
#include "platform/modal.h"

namespace pw {

namespace {

constexpr int kHideNote = 20;

// While a card's quick view is shown its notes, tips and miles take no click.
bool QuickViewShown(Form1& form) {
    return form.Editor().Label39[19]->isVisible();
}

// The manager's panel is at work on the card shown (not the employee's own card).
bool ManagerPanelInUse(Form1& form) {
    return form.Manager().MgrPanel->isEnabled() && !form.OwnCardShown();
}

void RunKeypad(int16_t mode, int index) {
    DialogCode = mode;
    PlayClick();
    KeypadDay = static_cast<int16_t>(index);
    {
        Form7 keypad;
        ShowModal(keypad);
    }
    DialogCode = 0;
}

}  // namespace

void CardNote_Click(Form1& form, int index) {
    CardFaceView& f = form.Face();
    if (QuickViewShown(form) ||
        RefusedInAllProjects(TheOpenCard, DayEntry::Note, f.Label54->text())) {
        return;
    }
    QFrame* panel = f.Picture2[3];
    if (index == kHideNote) {
        panel->hide();
        return;
    }
    if (index < 1 || index > 7) {
        return;
    }
    panel->move(f.Panel1->x() + Twips(1295), f.CardNote[index]->y() + f.Panel1->y() - Twips(690));
    panel->show();
    panel->raise();
    const int writable = WritableNote(ManagerPanelInUse(form));
    f.Picture2[4]->setEnabled(writable == 0);
    f.Picture2[5]->setEnabled(writable == 1);
    // The tag first: loading the two texts stores the same notes back.
    panel->setProperty(kTagProperty, QString::number(index));
    const CardPage& page = TheOpenCard.CurCard[TheOpenCard.PageIndex];
    // A note never written holds NULs, which are no text.
    f.Text2[0]->setText(page.DayNote1[index].Raw().remove(QChar(0)).trimmed());
    f.Text2[1]->setText(page.DayNote2[index].Raw().remove(QChar(0)).trimmed());
    f.Text2[writable]->setFocus();
}

void EnterTip_Click(Form1& form, int row) {
    CardFaceView& f = form.Face();
    if (row < 0 || row > 6 || QuickViewShown(form) ||
        RefusedInAllProjects(TheOpenCard, DayEntry::Tips, f.Label54->text())) {
        return;
    }
    RunKeypad(kKeypadTips, row);
    // While the card is open from the rack the entry goes into the page at once; the editor's
    // save copies the labels otherwise.
    if (form.OwnCardShown()) {
        StoreDayTips(TheOpenCard, row, f.EnterTip[row]->text(), f.Label14[row]->text());
    }
}

void Label50_Click(Form1& form, int index) {
    CardFaceView& f = form.Face();
    if (index < 7 || index > 13 || QuickViewShown(form) ||
        RefusedInAllProjects(TheOpenCard, DayEntry::Miles, f.Label54->text())) {
        return;
    }
    RunKeypad(kKeypadMileage, index);
    if (form.OwnCardShown()) {
        StoreDayMiles(TheOpenCard, index, f.Label50[index]->text(), f.Label14[index - 7]->text());
    }
}

void ConnectDayEntries(Form1& form) {
    CardFaceView& f = form.Face();
    for (int w : {1, 2, 3, 4, 5, 6, 7, kHideNote}) {
        QObject::connect(f.CardNote[w], &ClickLabel::clicked, &form,
                         [&form, w] { CardNote_Click(form, w); });
    }
    for (int which = 0; which < 2; ++which) {
        QObject::connect(
            f.Text2[which], &QLineEdit::textChanged, &form, [&form, which](const QString& text) {
                StoreDayNote(TheOpenCard,
                             form.Face().Picture2[3]->property(kTagProperty).toString(), which,
                             text);
            });
    }
    for (int row = 0; row < 7; ++row) {
        QObject::connect(f.EnterTip[row], &ClickLabel::clicked, &form,
                         [&form, row] { EnterTip_Click(form, row); });
    }
    for (int index = 7; index <= 13; ++index) {
        QObject::connect(f.Label50[index], &ClickLabel::clicked, &form,
                         [&form, index] { Label50_Click(form, index); });
    }
}

}  // namespace pw
