/*
 * Wires a main window's ribbon and rack cards to the card in TheOpenCard. A click on a ribbon
 * button or its caption runs Press, which tidies the screen and then hands the index to
 * SSRibbon3_Click; the steps that change the screen are installed as callbacks in Hooks, where
 * other code can reach them. Two small states outlive the setup call: the inactivity hold, shared
 * by two callbacks, and the slots' design colours, used when the card view closes. A property on
 * the Undo button carries a marker between locking, unlocking, undoing and closing.
 */
#include "clock/ribbon_actions_ui.h"

#include "cards/card_face.h"
#include "cards/card_open.h"
#include "cards/punch_write.h"
#include "clock/punch_buttons.h"
#include "clock/ribbon_actions.h"
#include "core/bounded_array.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/clock_options_window.h"
#include "dialogs/press_button.h"
#include "mainwin/main_window.h"
#include "mainwin/main_window_layout.h"
#include "platform/modal.h"
#include "program/main_timers.h"

#include <QMouseEvent>
#include <QTimer>

#include <memory>

namespace pw {

namespace {

void Show(QWidget* w, bool shown) {
    if (w != nullptr) {
        w->setVisible(shown);
    }
}

void Enable(QWidget* w, bool enabled) {
    if (w != nullptr) {
        w->setEnabled(enabled);
    }
}

// The Undo marker: set while the editor has taken Undo away, so that closing it gives it back.
constexpr const char* kUndoMarker = "UndoMarker";
// Only this value makes unlocking offer Undo again; the 1 written elsewhere means there is nothing
// to give back.
constexpr int kUndoTakenByEditor = 5;

// The right mouse button on a ribbon button: the carry-over menu on In, Out and Break of a
// card that allows carrying over (the menu takes the release), else the press look.
class RibbonRightPress : public QObject {
public:
    RibbonRightPress(ClickLabel* button, int index, QWidget* caption, QWidget* second)
        : QObject(button), button_(button), index_(index), caption_(caption), second_(second) {
        button->installEventFilter(this);
    }

protected:
    // Right presses and releases end here with true, so the button does not handle them itself;
    // other events and other mouse buttons go on to the base class and the button.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonRelease) {
            return QObject::eventFilter(watched, event);
        }
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
            return QObject::eventFilter(watched, event);
        }
        const int16_t delta = event->type() == QEvent::MouseButtonPress ? 1 : -1;
        if (delta == 1 && OpensCarryOverMenu(index_, true, TheOpenCard.CurCard[1].CarryOverBlock)) {
            // Set before the call, so that a release delivered while CarryOverMenuPress is still
            // running is already recognised as the menu's.
            menuOpen_ = true;
            CarryOverMenuPress(TheOpenCard);
            return true;
        }
        if (delta == -1 && menuOpen_) {
            menuOpen_ = false;
            return true;
        }
        PressButton(button_, caption_, delta);
        if (second_ != nullptr) {
            PressButton(second_, second_, delta);
        }
        return true;
    }

private:
    ClickLabel* button_;
    int index_;
    QWidget* caption_;
    QWidget* second_;
    bool menuOpen_ = false;
};

// The ribbon's common entry on the screen: the day-note box goes away, and so do the day
// panels, except for the editor's buttons, which work beside them.
void Press(Form1& form, int16_t index) {
    Show(form.Control(QStringLiteral("Picture2"), 3), false);
    QWidget* days = form.Control(QStringLiteral("Panel"), 5);
    if (index != kRibbonComp && index != kRibbonEdit && days != nullptr && !days->isHidden()) {
        Show(form.Control(QStringLiteral("Panel"), 6), false);
        Show(days, false);
    }
    const OpenCard& card = TheOpenCard;
    // The range check comes before Emp is indexed; a slot outside 1 to 200 leaves the label as it
    // was.
    if (index == kRibbonEdit && card.EmpEditRight == 2 && card.CardSlot >= 1 &&
        card.CardSlot <= 200) {
        // The employee the card was opened for, whatever the rack shows now.
        form.Editor().Label18[0]->setText(AccrualLine(Emp[card.CardSlot]));
    }
    SSRibbon3_Click(TheOpenCard, index);
}

// Save's screen: the card view put away, its slots cleared, the rack back.
void CloseCardView(Form1& form, const BoundedArray<std::pair<QColor, QColor>, 0, 83>& slotLook) {
    const auto c = [&form](const char* name, int index = -1) {
        return form.Control(QLatin1String(name), index);
    };
    // Stopped first, so the inactivity close cannot fire for a card that is already being put
    // away.
    form.Timers[8]->stop();
    Enable(c("Panel1"), false);
    for (const auto& [name, index] : {std::pair{"CardOverButton", -1},
                                      {"SSPanel7", -1},
                                      {"Panel1", -1},
                                      {"SSPanel23", -1},
                                      {"EditedTimes", -1},
                                      {"Picture7", 0},
                                      {"Picture7", 2},
                                      {"Image26", -1},
                                      {"Panel", 5},
                                      {"Panel", 6},
                                      {"SSPanel2", -1},
                                      {"SSPanel9", -1},
                                      {"Picture11", -1},
                                      {"Picture5", -1},
                                      {"Image20", -1},
                                      {"CardBack", -1},
                                      {"Picture2", 3}}) {
        Show(c(name, index), false);
    }
    Show(c("Alertoff", 0), true);
    Enable(c("SSPanel23"), true);
    Enable(c("EditedTimes"), true);
    CardFaceView& face = form.Face();
    // Each slot loses its text, tooltip and cursor and gets back its own colours from slotLook,
    // which has the same 84 places, 0 to 83.
    for (std::size_t s = 0; s < 84; ++s) {
        if (ClickLabel* label = face.TimeLabel[s]) {
            label->unsetCursor();
            label->setText(QString());
            label->setToolTip(QString());
            SetBackground(label, slotLook[s].first);
            SetTextColor(label, slotLook[s].second);
        }
    }
    Enable(c("List1"), true);
    for (const auto& [name, index] : {std::pair{"RackPanel", -1},
                                      {"SSPanel19", -1},
                                      {"Image27", -1},
                                      {"Panel4", -1},
                                      {"Image1", 33},
                                      {"Panel", 7},
                                      {"Image23", 0},
                                      {"Image23", 1},
                                      {"iconbutton", 0}}) {
        Show(c(name, index), true);
    }
    Enable(c("MinBut"), SecurityMode < 2);
    if (QWidget* undo = c("SSRibbon3", kRibbonUndo)) {
        // Clears a marker of 5 left by the editor, so a later unlock does not offer Undo for a
        // card already gone.
        undo->setProperty(kUndoMarker, 1);
    }
    if (Hooks.CardOpening.CloseCard) {
        Hooks.CardOpening.CloseCard();
    }
    if (QWidget* dummy = c("DummyButton")) {
        dummy->setFocus();
    }
}

void ShowUndone(Form1& form) {
    RibbonView& r = form.Ribbon();
    r.SSRibbon3[kRibbonUndo]->setEnabled(false);
    if (const QPixmap grey = form.Chrome().Image23[49]->pixmap(); !grey.isNull()) {
        r.SSRibbon3[kRibbonUndo]->setPixmap(grey);
    }
    // With the marker at 1, unlocking the ribbon afterwards leaves the used Undo greyed.
    r.SSRibbon3[kRibbonUndo]->setProperty(kUndoMarker, 1);
    r.Label16[1]->setEnabled(false);
    // A slot's tag holds the text to put back; a slot whose tag was never set keeps its present
    // text.
    for (ClickLabel* label : form.Face().TimeLabel) {
        if (label != nullptr && label->property(kTagProperty).isValid()) {
            label->setText(label->property(kTagProperty).toString());
        }
    }
}

// The editor takes the ribbon: only Print and Save stay usable while it is open.
void LockRibbon(Form1& form, bool locked) {
    RibbonView& r = form.Ribbon();
    ClickLabel* undo = r.SSRibbon3[kRibbonUndo];
    if (locked) {
        // Runs from 0 to kRibbonEdit only, and each index in it must have a caption, since the
        // result of CaptionOfRibbonButton is dereferenced here.
        for (int16_t b = 0; b <= kRibbonEdit; ++b) {
            if (b != kRibbonPrint) {
                Enable(r.SSRibbon3[b], false);
                Enable(r.Label16[*CaptionOfRibbonButton(b)], false);
            }
        }
        Enable(r.Label16[1], false);
        // An Undo that was already grey gets no marker and so is not offered on unlocking. A
        // second lock finds Undo disabled and keeps the marker of the first.
        if (undo->isEnabled()) {
            undo->setProperty(kUndoMarker, kUndoTakenByEditor);
        }
        undo->setEnabled(false);
        if (const QPixmap grey = form.Chrome().Image23[49]->pixmap(); !grey.isNull()) {
            undo->setPixmap(grey);
        }
        return;
    }
    // Back as the opening left them: a button under its greyed cover stays disabled.
    const BoundedArray<std::pair<int16_t, int16_t>, 0, 3> covered = {
        std::pair<int16_t, int16_t>{kRibbonEdit, 10},
        {kRibbonPrint, 11},
        {kRibbonComp, 12},
        {kPunchBreak, 13}};
    // A cover counts only while it is shown: with cover 10 showing, kRibbonEdit stays disabled,
    // while a button missing from the table is enabled regardless.
    for (int16_t b = 0; b <= kRibbonEdit; ++b) {
        bool enabled = true;
        for (const auto& [button, cover] : covered) {
            if (button == b && !r.SSRibbon3[cover]->isHidden()) {
                enabled = false;
            }
        }
        Enable(r.SSRibbon3[b], enabled);
        Enable(r.Label16[*CaptionOfRibbonButton(b)], enabled);
    }
    // A marker that was never set reads as 0 and does not match. Resetting it to 1 makes the offer
    // happen once for each taking.
    if (undo->property(kUndoMarker).toInt() == kUndoTakenByEditor) {
        form.ShowUndoAvailable();
        undo->setProperty(kUndoMarker, 1);
    }
}

// The inactivity close held while a question of the card is open: the outermost hold stops
// the timer, and its let-go starts a fresh count when the timer was running.
struct InactivityHoldState {
    int depth = 0;
    bool wasRunning = false;
};

// Holds nest by counting. For two holds and two let-goes the depth runs 1, 2, 1, 0: the timer
// stops at the first hold and can start again only at the last let-go.
void HoldInactivity(Form1& form, InactivityHoldState& state, bool hold) {
    QTimer* timer = form.Timers[8];
    if (hold) {
        if (state.depth++ == 0) {
            state.wasRunning = timer->isActive();
            timer->stop();
        }
        return;
    }
    // A let-go without a hold is ignored, so the depth never falls below 0.
    if (state.depth == 0) {
        return;
    }
    // The count goes down whatever the other conditions say; a CardLockNo of 0 then leaves the
    // timer stopped, even if it ran before the hold.
    if (--state.depth == 0 && state.wasRunning && TheOpenCard.CardLockNo != 0) {
        timer->start(kInactivityCloseInterval);
    }
}

// Builds the reference afresh from the rack's slot: its number, its tag as a number (0 when
// unset), its path and its label text. The const_cast only serves to call Rack(); nothing is
// assigned through it here.
RackCardRef RackCardOf(const Form1& form, int index) {
    RackView& rack = const_cast<Form1&>(form).Rack();
    return RackCardRef{static_cast<int16_t>(index),
                       static_cast<int16_t>(rack.Cards[index]->property(kTagProperty).toInt()),
                       RackPath[index], rack.CardsLbl[index]->text()};
}

void ConnectRackCards(Form1& form) {
    RackView& rack = form.Rack();
    for (int i = 0; i < kRackSlots; ++i) {
        ClickLabel* card = rack.Cards[i];
        // The slot is read when the mouse acts and not at connection time, so a rack filled anew
        // is seen as it then is. The form is held by reference and must outlive the cards'
        // connections.
        QObject::connect(card, &ClickLabel::pressed, card, [&form, i] {
            PressRackCard(TheOpenCard, RackCardOf(form, i), kLeftButton);
        });
        QObject::connect(card, &ClickLabel::clicked, card,
                         [&form, i] { ClickRackCard(TheOpenCard, RackCardOf(form, i)); });
        OnRightPress(card,
                     [&form, i] { PressRackCard(TheOpenCard, RackCardOf(form, i), kRightButton); });
    }
}

}  // namespace

// To be called once for a form: a second call would connect every click again, and each press
// would then run twice.
void ConnectRibbon(Form1& form) {
    RibbonView& r = form.Ribbon();
    for (int16_t b = 0; b < kRibbonButtons; ++b) {
        const auto caption = CaptionOfRibbonButton(b);
        if (!caption) {
            continue;
        }
        ClickLabel* button = r.SSRibbon3[b];
        ClickLabel* label = r.Label16[*caption];
        QWidget* second = b == kRibbonSave ? r.Label48 : nullptr;
        PressLook(button, button, label, second);
        PressLook(label, label, button, second);
        new RibbonRightPress(button, b, label, second);
        QObject::connect(button, &ClickLabel::clicked, &form, [&form, b] { Press(form, b); });
        QObject::connect(label, &ClickLabel::clicked, &form, [&form, b] { Press(form, b); });
    }
    if (r.Label48 != nullptr) {
        PressLook(r.Label48, r.SSRibbon3[kRibbonSave], r.Label16[0], r.Label48);
        QObject::connect(r.Label48, &ClickLabel::clicked, &form,
                         [&form] { Press(form, kRibbonSave); });
    }

    // The slots' design look, which Save gives them back.
    auto slotLook = std::make_shared<BoundedArray<std::pair<QColor, QColor>, 0, 83>>();
    for (const ControlSpec& spec : Form1Controls()) {
        if (spec.name == QLatin1String("TimeLabel") && spec.index >= 0 && spec.index < 84) {
            (*slotLook)[spec.index] = {SpecColor(spec.backColor), SpecColor(spec.foreColor)};
        }
    }
    // Shared by the HoldInactivity hook and the options question below, so that holds from both
    // count on one depth.
    auto hold = std::make_shared<InactivityHoldState>();
    OpenCardHooks& h = Hooks.OpenCard;
    h.RefreshFigures = [] {
        // The mode travels to DisplayCardTimes in the global DialogCode and is set to 0
        // afterwards, so a value held there before the call is lost.
        DialogCode = kKeepSlotColours;
        DisplayCardTimes(TheOpenCard);
        DialogCode = 0;
    };
    h.HoldInactivity = [&form, hold](bool on) { HoldInactivity(form, *hold, on); };
    h.CloseCardView = [&form, slotLook] { CloseCardView(form, *slotLook); };
    h.ShowUndone = [&form] { ShowUndone(form); };
    h.LockRibbon = [&form](bool locked) { LockRibbon(form, locked); };
    // The question of a card's half-hour rule; a card closed meanwhile takes no punch.
    Hooks.ClockOptionsQuestion = [&form, hold] {
        // Taken before the question opens and compared after it closes; a different token puts
        // kOptionCancel in DialogCode over whatever was there.
        const OpenCardToken card = CurrentOpenCard(TheOpenCard);
        HoldInactivity(form, *hold, true);
        {
            Form11 question(&form);
            ShowModal(question);
        }
        HoldInactivity(form, *hold, false);
        if (CurrentOpenCard(TheOpenCard) != card) {
            DialogCode = kOptionCancel;
        }
    };
    ConnectRackCards(form);
}

}  // namespace pw
