// The card face area (FaceArea) at work on a day: the day notes, the tips and miles entered on
// the numeric keypad, and the connections of the area's controls.
#include "mainwin/card_face_area_ui.h"

#include "cards/card_face.h"
#include "clock/day_entries.h"
#include "core/clean_text.h"
#include "core/codes.h"
#include "core/kept_text.h"
#include "core/program_message.h"
#include "core/program_sounds.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "dialogs/kept_text_guard_ui.h"
#include "dialogs/pin_keypad_window.h"
#include "platform/modal.h"

#include <QEvent>

namespace pw {

namespace {

constexpr int kHideNote = 20;

// Every key pressed in the keypad, on its face or typed, and every click on it is activity on
// the open card: an employee typing a tip for over a minute keeps the card open.
class KeypadActivity : public QObject {
public:
    explicit KeypadActivity(QWidget& keypad) {
        keypad.installEventFilter(this);
        for (QWidget* w : keypad.findChildren<QWidget*>()) {
            w->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                NoteCardActivity();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

void RunKeypad(int16_t mode, int index) {
    // The entry ends any marker left in the word (a date command's right-click).
    const DialogCodeKept ended(0);
    PlayClick();
    KeypadDay = static_cast<int16_t>(index);
    Form7 keypad(mode);
    const KeypadActivity activity(keypad);
    ShowModal(keypad);
}

}  // namespace

void FaceArea::CardNote_Click(int index) {
    CardFaceView& f = view_;
    QFrame* panel = f.Picture2[3];
    const NoteAccess access = NoteAccessIn(EntryScene());
    if (!access.opens) {
        // The open card holds another card's notes than the face shows.
        panel->hide();
        return;
    }
    if (QuickViewShown() || RefusedInAllProjects(TheOpenCard, DayEntry::Note, f.Label54->text())) {
        return;
    }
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
    f.Picture2[4]->setEnabled(access.writable == 0);
    f.Picture2[5]->setEnabled(access.writable == 1);
    // The tag first: loading the two texts stores the same notes back.
    panel->setProperty(kTagProperty, QString::number(index));
    const CardPage& page = TheOpenCard.CurCard[TheOpenCard.PageIndex];
    // A note never written holds NULs, which are no text.
    f.Text2[0]->setText(CleanText(page.DayNote1[index].Raw()));
    f.Text2[1]->setText(CleanText(page.DayNote2[index].Raw()));
    if (access.writable) {
        f.Text2[*access.writable]->setFocus();
    }
}

void FaceArea::EnterTip_Click(int row) {
    CardFaceView& f = view_;
    // An entry nothing would keep is not taken: the keypad stays shut.
    if (row < 0 || row > 6 || RefusedWhereNotKept(EntryScene(), DayEntry::Tips) ||
        QuickViewShown() || RefusedInAllProjects(TheOpenCard, DayEntry::Tips, f.Label54->text())) {
        return;
    }
    const QString before = f.EnterTip[row]->text();
    RunKeypad(kKeypadTips, row);
    if (f.EnterTip[row]->text() == before) {
        return;
    }
    // While the card is open from the rack the entry goes into the page at once; the editor's
    // save copies the labels otherwise.
    if (OwnCardShown()) {
        StoreDayTips(TheOpenCard, row, f.EnterTip[row]->text(), DayEntryTag(TheOpenCard, row));
    }
    RefreshEntryFigures();
}

void FaceArea::Label50_Click(int index) {
    CardFaceView& f = view_;
    if (index < 7 || index > 13 || RefusedWhereNotKept(EntryScene(), DayEntry::Miles) ||
        QuickViewShown() || RefusedInAllProjects(TheOpenCard, DayEntry::Miles, f.Label54->text())) {
        return;
    }
    const QString before = f.Label50[index]->text();
    RunKeypad(kKeypadMileage, index);
    if (f.Label50[index]->text() == before) {
        return;
    }
    if (OwnCardShown()) {
        StoreDayMiles(TheOpenCard, index, f.Label50[index]->text(),
                      DayEntryTag(TheOpenCard, index - 7));
    }
    RefreshEntryFigures();
}

void FaceArea::RefreshEntryFigures() {
    if (OwnCardShown()) {
        DisplayCardTimes(TheOpenCard);  // the page holds the entry already
        return;
    }
    // The page takes the entries only at the editor's save: the figures come from a copy that
    // holds every day row's entries as the save will take them, labels and tags alike.
    const CardFaceView& f = view_;
    OpenCard shown = TheOpenCard;
    for (int row = 0; row < 7; ++row) {
        const ClickLabel* tip = f.EnterTip[row];
        const ClickLabel* miles = f.Label50[row + 7];
        StoreDayTips(shown, row, tip->text(), tip->property(kTagProperty).toString());
        StoreDayMiles(shown, row + 7, miles->text(), miles->property(kTagProperty).toString());
    }
    DisplayCardTimes(shown);
}

void FaceArea::Connect(FaceWiring wiring) {
    wiring_ = wiring;
    QWidget* window = wiring_.window;
    CardFaceView& f = view_;
    for (int i = 0; i < 3; ++i) {
        QObject::connect(f.Picture7[i], &ClickLabel::clicked, window,
                         [this, i] { Picture7_Click(i); });
    }
    QObject::connect(f.Label54, &ClickLabel::clicked, window, [this] { SSPanel23_Click(); });
    QObject::connect(f.Image2[2], &ClickLabel::clicked, window, [this] { Image2_Click(2); });
    for (int w : {1, 2, 3, 4, 5, 6, 7, kHideNote}) {
        QObject::connect(f.CardNote[w], &ClickLabel::clicked, window,
                         [this, w] { CardNote_Click(w); });
    }
    for (int which = 0; which < 2; ++which) {
        // A character the card cannot keep never reaches the note.
        GuardKeptText(f.Text2[which], QString::fromLatin1(kDayNoteKeeper));
        // Typing a note is activity on the open card.
        QObject::connect(f.Text2[which], &QLineEdit::textEdited, window,
                         [](const QString&) { NoteCardActivity(); });
        QObject::connect(
            f.Text2[which], &QLineEdit::textChanged, window, [this, which](const QString& text) {
                if (const std::optional<QString> refused = StoreDayNote(
                        TheOpenCard, view_.Picture2[3]->property(kTagProperty).toString(), which,
                        text)) {
                    ShowProgramMessage(*refused, UnkeptCharTitle(), kMsgNotice);
                }
            });
    }
    for (int row = 0; row < 7; ++row) {
        QObject::connect(f.EnterTip[row], &ClickLabel::clicked, window,
                         [this, row] { EnterTip_Click(row); });
    }
    for (int index = 7; index <= 13; ++index) {
        QObject::connect(f.Label50[index], &ClickLabel::clicked, window,
                         [this, index] { Label50_Click(index); });
    }
}

}  // namespace pw
