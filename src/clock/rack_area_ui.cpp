/*
 * Runs the rack's controls: mouse events on the slider, rack buttons, page buttons and cards
 * become refills, message checks or card openings. Connect wires the controls once their layout
 * stands. From then on, the slider, the buttons and the refresh hook lead to EmpSlider, which
 * refills the slots from SliderPos and RackStart. Cards are opened from the RackPath and
 * RackUnreadable entries that the last refill left.
 */
#include "clock/rack_area_ui.h"

#include "cards/card_open.h"
#include "clock/rack.h"
#include "clock/rack_fill_ui.h"
#include "clock/rack_navigation.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "dialogs/press_button.h"
#include "dialogs/widget_kit_ui.h"

#include <QMouseEvent>

#include <memory>

namespace pw {

namespace {

RackButtonLook LookOf(const QWidget* button, const QWidget* shadow) {
    const auto t = [](int pixels) { return PixelsToTwips(pixels); };
    return {t(button->x()), t(button->y()),     t(shadow->x()),
            t(shadow->y()), t(shadow->width()), t(shadow->height())};
}

void Apply(QWidget* button, QWidget* shadow, const RackButtonLook& look) {
    button->move(Twips(look.left), Twips(look.top));
    shadow->setGeometry(Twips(look.shadowLeft), Twips(look.shadowTop), Twips(look.shadowWidth),
                        Twips(look.shadowHeight));
}

// The slider thumb follows a drag with the left button.
class SliderDragFilter : public QObject {
public:
    // The slider is the filter's parent and deletes it, so nobody keeps the pointer.
    explicit SliderDragFilter(RackView& rack) : QObject(rack.Slider), rack_(rack) {
        rack.Slider->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A move event names no button of its own; the held ones are in buttons().
            movey(mouse->buttons() & Qt::LeftButton ? 1 : 0, mouse->globalPosition().toPoint());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void movey(int button, const QPoint& global) {
        RackView& rack = rack_;
        // Measured within the rack, so that the thumb stays under the pointer wherever the
        // rack lies in the window.
        const int y = PixelsToTwips(rack.RackPanel->mapFromGlobal(global).y()) + kThumbGrip;
        // A pointer 1000 twips down the rack gives y = 1345.
        const auto move = SliderDrag(button, y, rack.List1->count(), SliderPos);
        if (!move) {
            return;
        }
        rack.Slider->move(rack.Slider->x(), Twips(move->thumbTop));
        if (move->refill) {
            // The refill takes the new index as its argument. SliderPos keeps it for later refills
            // by a rack button or the refresh hook.
            EmpSlider(rack, static_cast<int16_t>(move->index));
            SliderPos = static_cast<int16_t>(move->index);
        }
    }

    // The pointer holds the thumb at its middle: 600 twips below the pointer's place as the
    // drag counts it, less half the thumb.
    static constexpr int kThumbGrip = 600 - 255;
    // Refers to the RackArea's own view, so the area must stay in place while the slider sends
    // events.
    RackView& rack_;
};

}  // namespace

RackArea::RackArea(const ControlTree& tree) : view_(tree) {}

void RackArea::FocusAway() {
    if (wiring_.focusAway) {
        wiring_.focusAway();
    }
}

void RackArea::RackButton_Click(int16_t index) {
    // Set before the refill, which reads the rack number from the label RackNo[RackStart]: on the
    // page 11 to 20, index 2 brings up personal rack 13.
    RackStart = index;
    EmpSlider(view_, SliderPos);
}

void RackArea::Command8_Click(int16_t index) {
    FocusAway();
    const auto numbers = RackPageNumbers(index, view_.RackNo[0]->text());
    if (!numbers) {
        return;  // the page is shown already
    }
    // The labels change before the first button is chosen; the other way round, the refill would
    // still read the old page's number.
    for (std::size_t k = 0; k < numbers->size(); ++k) {
        view_.RackNo[k]->setText((*numbers)[k]);
    }
    RackButton_Click(0);
}

void RackArea::ConnectCards() {
    // Built anew at each press or click, because a refill changes the tag, path and caption under
    // the same control.
    const auto cardOf = [this](int index) {
        return RackCardRef{static_cast<int16_t>(index),
                           static_cast<int16_t>(view_.Cards[index]->property(kTagProperty).toInt()),
                           RackPath[index], view_.CardsLbl[index]->text()};
    };
    // A card whose folder cannot be read tells why at the press, and opens nothing.
    const auto press = [cardOf](int index, int button) {
        if (!TellUnreadableRackCard(index)) {
            PressRackCard(TheOpenCard, cardOf(index), button);
        }
    };
    for (int i = 0; i < kRackSlots; ++i) {
        ClickLabel* card = view_.Cards[i];
        QObject::connect(card, &ClickLabel::pressed, card, [press, i] { press(i, kLeftButton); });
        // Checks only the reason kept by the refill, so the click that ends a press doesn't repeat
        // the message.
        QObject::connect(card, &ClickLabel::clicked, card, [cardOf, i] {
            if (RackUnreadable[i].isEmpty()) {
                ClickRackCard(TheOpenCard, cardOf(i));
            }
        });
        OnRightPress(card, [press, i] { press(i, kRightButton); });
    }
}

// To be called once: a second call would add another drag filter and double the connections.
void RackArea::Connect(RackWiring wiring) {
    wiring_ = std::move(wiring);
    RackView& rack = view_;
    QWidget* window = wiring_.window;
    new SliderDragFilter(rack);
    for (int16_t i = 0; i < kRackSlots; ++i) {
        ClickLabel* button = rack.RackButton[i];
        QFrame* shadow = rack.Shape12[i];
        // Absolute rest values: repeated presses and double clicks never drift.
        const RackButtonLook rest = LookOf(button, shadow);
        QObject::connect(button, &ClickLabel::pressed, button, [button, shadow, rest] {
            Apply(button, shadow, PressedRackButton(rest));
        });
        QObject::connect(button, &ClickLabel::released, button, [this, button, shadow, rest] {
            FocusAway();
            Apply(button, shadow, rest);
        });
        QObject::connect(button, &ClickLabel::clicked, window, [this, i] { RackButton_Click(i); });
        QObject::connect(button, &ClickLabel::doubleClicked, button,
                         [] { DblClickGuard = kDblClickGuardSet; });
    }
    for (int16_t i = 0; i < 2; ++i) {
        QObject::connect(rack.Command8[i], &QPushButton::clicked, window,
                         [this, i] { Command8_Click(i); });
    }
    // Goes back to the first rack button but keeps SliderPos, so the list doesn't jump to its
    // start.
    Hooks.Windows.RefreshRack = [this] { RackButton_Click(0); };
    ConnectCards();
}

}  // namespace pw
