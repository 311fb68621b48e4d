/*
 * Runs the ribbon of an open card, with the surrounding window supplied as a set of callbacks.
 * Connect takes that wiring and must come first: it builds the screen object handed to
 * SSRibbon3_Click, connects the clicks and fills the hooks. From then on a click goes through
 * Press, while Undo's marker and the inactivity hold's depth keep track of what locking and open
 * questions have taken away. The area's own methods skip a callback left empty.
 */
#include "clock/ribbon_area_ui.h"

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
#include "core/state_opening.h"
#include "dialogs/clock_options_window.h"
#include "dialogs/press_button.h"
#include "platform/modal.h"

#include <QMouseEvent>
#include <QTimer>

#include <memory>

namespace pw {

namespace {

void EnableRibbonControl(QWidget* w, bool enabled) {
    if (w != nullptr) {
        w->setEnabled(enabled);
    }
}

// The Undo marker: set while the editor has taken Undo away, so that closing it gives it back.
constexpr const char* kUndoMarker = "UndoMarker";
constexpr int kUndoTakenByEditor = 5;

// The right mouse button on a ribbon button: the carry-over menu on In, Out and Break of a
// card that allows carrying over (the menu takes the release), else the press look.
class RibbonRightPress : public QObject {
public:
    // The screen is held by reference, and its contents are looked up at the time of a press; the
    // area that owns it must outlive this filter.
    RibbonRightPress(ClickLabel* button, int index, QWidget* caption, QWidget* second,
                     const RibbonScreen& screen)
        : QObject(button),
          button_(button),
          index_(index),
          caption_(caption),
          second_(second),
          screen_(screen) {
        button->installEventFilter(this);
    }

protected:
    // When the menu opens, both the press and its release are used up here and PressButton gets
    // neither.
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
            menuOpen_ = true;
            CarryOverMenuPress(TheOpenCard, screen_);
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
    const RibbonScreen& screen_;
    bool menuOpen_ = false;
};

}  // namespace

RibbonArea::RibbonArea(const ControlTree& tree) : view_(tree) {}

// The window's part runs first, so its changes to the screen are in place when SSRibbon3_Click
// starts.
void RibbonArea::Press(int16_t index) {
    if (wiring_.beforePress) {
        wiring_.beforePress(index);
    }
    SSRibbon3_Click(TheOpenCard, index, screen_);
}

void RibbonArea::ShowUndone() {
    RibbonView& r = view_;
    r.SSRibbon3[kRibbonUndo]->setEnabled(false);
    if (const QPixmap grey = wiring_.greyUndo ? wiring_.greyUndo() : QPixmap(); !grey.isNull()) {
        r.SSRibbon3[kRibbonUndo]->setPixmap(grey);
    }
    r.SSRibbon3[kRibbonUndo]->setProperty(kUndoMarker, 1);
    r.Label16[1]->setEnabled(false);
    if (wiring_.slotsUndone) {
        wiring_.slotsUndone();
    }
}

// Sets a taken marker back to 1, so unlocking the ribbon later does not offer the next card an
// Undo that belonged to this one.
void RibbonArea::ForgetEditorUndo() {
    view_.SSRibbon3[kRibbonUndo]->setProperty(kUndoMarker, 1);
}

void RibbonArea::LockRibbon(bool locked) {
    RibbonView& r = view_;
    ClickLabel* undo = r.SSRibbon3[kRibbonUndo];
    if (locked) {
        for (int16_t b = 0; b <= kRibbonEdit; ++b) {
            if (b != kRibbonPrint) {
                EnableRibbonControl(r.SSRibbon3[b], false);
                EnableRibbonControl(r.Label16[*CaptionOfRibbonButton(b)], false);
            }
        }
        EnableRibbonControl(r.Label16[1], false);
        // Marked only while Undo is enabled, and before it is disabled below; the other order
        // would lose the Undo to be given back.
        if (undo->isEnabled()) {
            undo->setProperty(kUndoMarker, kUndoTakenByEditor);
        }
        undo->setEnabled(false);
        if (const QPixmap grey = wiring_.greyUndo ? wiring_.greyUndo() : QPixmap();
            !grey.isNull()) {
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
    for (int16_t b = 0; b <= kRibbonEdit; ++b) {
        bool enabled = true;
        // For instance, with cover 13 showing, kPunchBreak stays disabled and its caption with it,
        // while a button not in the table is enabled.
        for (const auto& [button, cover] : covered) {
            if (button == b && !r.SSRibbon3[cover]->isHidden()) {
                enabled = false;
            }
        }
        EnableRibbonControl(r.SSRibbon3[b], enabled);
        EnableRibbonControl(r.Label16[*CaptionOfRibbonButton(b)], enabled);
    }
    // The loop above does not reach Undo; it comes back through undoAvailable, and only when the
    // lock took it.
    if (undo->property(kUndoMarker).toInt() == kUndoTakenByEditor) {
        if (wiring_.undoAvailable) {
            wiring_.undoAvailable();
        }
        undo->setProperty(kUndoMarker, 1);
    }
}

void RibbonArea::HoldInactivity(bool hold) {
    QTimer* timer = wiring_.inactivityClose;
    // With no timer there is nothing to hold, and the depth is not counted either.
    if (timer == nullptr) {
        return;
    }
    if (hold) {
        if (holdDepth_++ == 0) {
            // Read before the stop, and only by the outermost hold; an inner one would find the
            // timer stopped and lose the answer.
            heldWhileRunning_ = timer->isActive();
            timer->stop();
        }
        return;
    }
    if (holdDepth_ == 0) {
        return;
    }
    // An inner let-go, a timer that was idle before, or a CardLockNo of 0 each leave the timer as
    // it is. Otherwise the full interval starts over, not the time that was left.
    if (--holdDepth_ == 0 && heldWhileRunning_ && TheOpenCard.CardLockNo != 0) {
        timer->start(wiring_.inactivityInterval);
    }
}

void RibbonArea::Connect(RibbonWiring wiring) {
    wiring_ = std::move(wiring);
    // The callbacks capture this area's address, so it must stay in place, neither moved nor
    // destroyed, while the ribbon or the hooks can call it. The window's callbacks are copied
    // here, and a later change to wiring_ would not reach them.
    screen_ = RibbonScreen{
        .refreshFigures = [] { DisplayCardTimes(TheOpenCard); },
        .holdInactivity = [this](bool on) { HoldInactivity(on); },
        .showUndone = [this] { ShowUndone(); },
        .closeCardView = wiring_.closeCardView,
        .hideEditor = wiring_.hideEditor,
        .openEditor = wiring_.openEditor,
        .lockRibbon = [this](bool locked) { LockRibbon(locked); },
        .printCard = wiring_.printCard,
    };
    // Must not be null: Qt makes no connection without a receiver. The click connections end when
    // the window is destroyed.
    QWidget* window = wiring_.window;
    RibbonView& r = view_;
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
        new RibbonRightPress(button, b, label, second, screen_);
        QObject::connect(button, &ClickLabel::clicked, window, [this, b] { Press(b); });
        QObject::connect(label, &ClickLabel::clicked, window, [this, b] { Press(b); });
    }
    if (r.Label48 != nullptr) {
        PressLook(r.Label48, r.SSRibbon3[kRibbonSave], r.Label16[0], r.Label48);
        QObject::connect(r.Label48, &ClickLabel::clicked, window, [this] { Press(kRibbonSave); });
    }

    OpenCardHooks& h = Hooks.OpenCard;
    h.RefreshFigures = [] { DisplayCardTimes(TheOpenCard); };
    h.HoldInactivity = [this](bool on) { HoldInactivity(on); };
    h.LockRibbon = [this](bool locked) { LockRibbon(locked); };
    // The question of a card's half-hour rule; a card closed meanwhile takes no punch.
    Hooks.ClockOptionsQuestion = [this, window](int16_t punch) {
        const OpenCardToken card = CurrentOpenCard(TheOpenCard);
        HoldInactivity(true);
        int16_t answer = kOptionCancel;
        {
            Form11 question(punch, window);
            answer = static_cast<int16_t>(ShowModal(question));
        }
        HoldInactivity(false);
        // The answer counts only if the token taken before the question still matches; otherwise
        // the caller gets kOptionCancel, whichever answer was given.
        return CurrentOpenCard(TheOpenCard) == card ? answer : kOptionCancel;
    };
}

}  // namespace pw
